// Docking into the kit's panels. A panel that is a dock site takes clients
// (TMorvPanel::DockClient); its dock manager lays them out one zone each,
// side by side for a top- or bottom-aligned site and stacked otherwise, and
// draws a 14-pixel band for each with the client's caption and a close
// glyph: across the zone's top, or down its left for a top- or
// bottom-aligned site (the caption turned by 90 degrees). The close glyph
// hides the client; dragging a band moves the client to the dock site under
// the pointer, or floats it in a small window of its own whose band docks
// it again. The rules are plain functions; the manager binds them.
#pragma once

#include <QObject>
#include <QPointer>
#include <QRubberBand>
#include <vector>

#include "../Drawing/morvCommon.h"
#include "morvScrollBar.h"  // TControlAlign

namespace kv {

class TMorvPanel;
class TMorvCustomPanelEx;

inline constexpr int kDockGrabberSize = 14;

// A top- or bottom-aligned site puts its bands down the clients' left.
bool DockBandsOnLeft(TControlAlign siteAlign);
// The client's rectangle in its zone: the zone less the grabber band.
TRect AdjustDockRect(TControlAlign siteAlign, TRect zone);

// Where a zone's band, caption and close glyph go.
struct TDockFrameLayout {
    TRect Band;
    QPoint TextAt;     // the caption's top-left, or its base line's start when Vertical
    bool Vertical = false;
    TRect CloseGlyph;
};
TDockFrameLayout DockFrameLayout(TControlAlign siteAlign, TRect zone);

// The zones of count clients in the site's dock area.
std::vector<TRect> DockZones(TControlAlign siteAlign, TRect area, int count);

// The caption a docked client shows: its window title, else the kit
// panel's caption, else its object name.
QString DockCaption(const QWidget* client);

class TMorvPanelDockManager : public QObject {
    Q_OBJECT
public:
    explicit TMorvPanelDockManager(TMorvPanel* site);
    ~TMorvPanelDockManager() override;

    TMorvPanel* Site() const { return site_; }
    // The visible clients with their zones.
    std::vector<std::pair<QWidget*, TRect>> Zones() const;
    // Every visible client into its zone.
    void ResetBounds();
    virtual TRect AdjustDockRect(QWidget* client, TRect zone) const;
    // The band of a client: with ShowDockClientCaptions the caption in the
    // active or inactive caption colours and the close glyph, else the
    // platform's grabber (two raised lines) and a framed close button.
    virtual void PaintDockFrame(QPainter& p, QWidget* client, TRect zone) const;
    void PaintSite(QPainter& p) const;
    // The active colours: a client that has the focus, or holds it, or can
    // take none at all.
    static bool CaptionActive(const QWidget* client);

    // The client whose band is at a point of the site; onClose says whether
    // the point is on its close glyph.
    QWidget* ClientAtBand(QPoint at, bool* onClose = nullptr) const;
    // The dock site under a point of the screen, dragged and what it holds
    // left out; nil over none.
    static TMorvPanel* DockSiteAt(QPoint global, const QWidget* dragged);
    // Undocks the client into a floating window at the point of the screen.
    TMorvPanel* Float(QWidget* client, QPoint globalTopLeft);
    // Ends a band's drag at a point of the screen: docks into the site
    // there, else floats the client there (a floating window just moves).
    void Drop(QWidget* client, QPoint global);

signals:
    // The close glyph hid a client.
    void ClientClosed(QWidget* client);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void BeginDrag(QWidget* client, QPoint global);
    void MoveDrag(QPoint global);
    void EndDrag(bool drop, QPoint global);

    TMorvPanel* site_;
    QFont captionFont_;
    QPointer<QWidget> pressed_;
    bool pressedClose_ = false, dragging_ = false;
    QPoint pressAt_, grabOffset_;
    QRubberBand* outline_ = nullptr;
};

// The extended panel's manager: the same bands over the panel's scrolled
// child area.
class TMorvPanelDockManagerEx : public TMorvPanelDockManager {
    Q_OBJECT
public:
    explicit TMorvPanelDockManagerEx(TMorvCustomPanelEx* site);
};

}  // namespace kv
