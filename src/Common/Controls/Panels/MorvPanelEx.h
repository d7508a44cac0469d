// The extended panel: the panel with a translucent background mixed over
// what lies behind it, the picture's rectangle by the picture options, and
// two attached self-drawn scroll bars that follow the children's extent and
// scroll them; as a dock site its manager is TMorvPanelDockManagerEx. The rules are plain functions; the widget binds them.
#pragma once

#include <QImage>
#include <QPointer>

#include "MorvScrollBarView.h"
#include "morvPanel.h"
#include "morvScrollBar.h"  // TControlAlign

namespace kv {

enum TMorvPictureOption : int {
    poStretch = 1, poProportional = 2, poTile = 4, poCenter = 8, poTransparent = 16, poAutoSize = 32
};

// Where a w x h picture goes in a W x H destination.
TRect PictureRect(int w, int h, int options, int W, int H);
// A picture drawn transparent: one with an alpha channel as it is, any
// other with the colour of its bottom-left pixel made see-through.
QImage TransparentPicture(const QImage& picture);
// Every channel := round((alpha * painting + (255 - alpha) * background) / 255).
void MixWithBackground(QImage& painting, const QImage& background, uint8_t alpha);

// One bar's synchronisation with the children: extent E (largest end of the
// visible children), the bar's position P and maximum, the client length C
// and the growth G since the last resize.
struct TBarSync {
    bool Show = false;
    int Max = 0, Page = 0, Position = 0;
    int Shift = 0;   // the children move by this towards the end
    int Growth = 0;  // what remains of G
};
TBarSync SyncBar(int extent, int position, int currentMax, int client, int growth);

// The bounds a resize of an aligned panel takes: a bottom-aligned panel
// keeps its bottom edge, a right-aligned one its right edge.
TRect KeptEdgeBounds(TControlAlign align, const TRect& old, const TRect& requested);

// The area the children live in: along a visible bar it starts at minus
// the bar's position and spans the larger of the bar's maximum and the
// client length; then the padding comes off.
struct TBarState {
    bool Visible = false;
    int Position = 0, Max = 0;
};
TRect ScrolledChildArea(int clientWidth, int clientHeight, const TBarState& h, const TBarState& v,
                        const TRect& padding);

class TMorvCustomPanelEx : public TMorvPanel {
    Q_OBJECT
public:
    explicit TMorvCustomPanelEx(QWidget* parent = nullptr);

    uint8_t TransparentValue() const { return transparentValue_; }
    void SetTransparentValue(uint8_t v);
    // The bars are siblings or children the panel drives; null detaches.
    void SetHScrollBar(TMorvScrollBarView* bar);
    void SetVScrollBar(TMorvScrollBarView* bar);
    TMorvScrollBarView* HScrollBar() const { return hbar_; }
    TMorvScrollBarView* VScrollBar() const { return vbar_; }
    void SyncScrollBars();
    TRect PictureRectFor(const QImage& picture) const;
    // Moves and sizes the panel by the aligned-edge rule; the growth feeds
    // the bars' synchronisation.
    void SetBounds(int left, int top, int width, int height);
    TRect ChildArea() const;
    // Docked clients live in the scrolled child area.
    TRect DockArea() const override { return ChildArea(); }

protected:
    TMorvPanelDockManager* NewDockManager() override;
    double BackgroundOpacity() const override;
    void PaintPicture(QPainter& p, const TRect& client) override;
    void resizeEvent(QResizeEvent* e) override;
    // With poAutoSize the panel takes the picture's size, keeping its place.
    void BackgroundPictureChanged() override;

private:
    void Sync(bool horizontal);
    void ShiftChildren(int dx, int dy);
    QList<QWidget*> Content() const;

    QImage shown_;  // the picture as painted, after poTransparent
    uint8_t transparentValue_ = 255;
    QPointer<TMorvScrollBarView> hbar_, vbar_;
    int lastH_ = 0, lastV_ = 0, growH_ = 0, growV_ = 0;
    bool syncing_ = false;
};

}  // namespace kv
