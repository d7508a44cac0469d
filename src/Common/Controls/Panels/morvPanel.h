// The container of nearly every form: a panel with a configurable frame
// (outer and inner styles on any of the four sides, a BorderWidth band in
// BorderColor between them), a flat, gradient, picture or transparent
// background, an optional grid and an aligned caption. The frame lies in the
// contents margins; children laid out in the panel keep a further gap of the
// frame's width. Disabling the panel disables its children and remembers
// which were enabled, so re-enabling restores exactly those. A panel can be
// a dock site: its docked clients are laid out by its dock manager under
// caption bands (morvPanelDock), or fill it without one.
#pragma once

#include <QHash>
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <vector>

#include "../Drawing/morvFrameController.h"
#include "../Drawing/morvGrafx.h"

namespace kv {

class TMorvPanelDockManager;

class TMorvPanel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(int AlignmentVertical READ AlignmentVertical WRITE SetAlignmentVertical)
    Q_PROPERTY(int BevelWidth READ BevelWidth WRITE SetBevelWidth)
    Q_PROPERTY(int BorderOuter READ BorderOuter WRITE SetBorderOuter)
    Q_PROPERTY(int BorderInner READ BorderInner WRITE SetBorderInner)
    Q_PROPERTY(int BorderSides READ BorderSides WRITE SetBorderSides)
    Q_PROPERTY(int BorderColor READ BorderColor WRITE SetBorderColor)
    Q_PROPERTY(int BorderHighlight READ BorderHighlight WRITE SetBorderHighlight)
    Q_PROPERTY(int BorderShadow READ BorderShadow WRITE SetBorderShadow)
    Q_PROPERTY(int BorderWidth READ BorderWidth WRITE SetBorderWidth)
    Q_PROPERTY(int FlatColor READ FlatColor WRITE SetFlatColor)
    Q_PROPERTY(int FlatColorAdjustment READ FlatColorAdjustment WRITE SetFlatColorAdjustment)
    Q_PROPERTY(int GradientColorStart READ GradientColorStart WRITE SetGradientColorStart)
    Q_PROPERTY(int GradientColorStop READ GradientColorStop WRITE SetGradientColorStop)
    Q_PROPERTY(int GradientDirection READ GradientDirection WRITE SetGradientDirection)
    Q_PROPERTY(int GridColor READ GridColor WRITE SetGridColor)
    Q_PROPERTY(int GridStyle READ GridStyle WRITE SetGridStyle)
    Q_PROPERTY(int GridXSize READ GridXSize WRITE SetGridXSize)
    Q_PROPERTY(int GridYSize READ GridYSize WRITE SetGridYSize)
    Q_PROPERTY(bool ShowGrid READ ShowGrid WRITE SetShowGrid)
    Q_PROPERTY(bool ThemeAware READ ThemeAware WRITE SetThemeAware)
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
    Q_PROPERTY(bool UseGradients READ UseGradients WRITE SetUseGradients)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(int Color READ Color WRITE SetColor)
    Q_PROPERTY(bool ParentColor READ ParentColor WRITE SetParentColor)
    Q_PROPERTY(bool DockSite READ DockSite WRITE SetDockSite)
    Q_PROPERTY(bool UseDockManager READ UseDockManager WRITE SetUseDockManager)
    Q_PROPERTY(bool ShowDockClientCaptions READ ShowDockClientCaptions WRITE SetShowDockClientCaptions)
    Q_PROPERTY(bool Locked READ Locked WRITE SetLocked)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
public:
    enum TAlignment { taLeftJustify, taRightJustify, taCenter };
    enum TAlignmentVertical { avTop, avCenter, avBottom };
    enum TMorvGridStyle { gsDots, gsDottedLines, gsSolidLines };
    static constexpr int poStretch = 1;

    explicit TMorvPanel(QWidget* parent = nullptr);
    ~TMorvPanel() override;

    // The rectangle less the BorderWidth band (when asked) and the frames on
    // the frame's sides.
    TRect AdjustFrameRect(TRect r, bool includeBorderWidth) const;
    TRect GetFullRect() const { return {0, 0, width(), height()}; }
    // The area inside the frame and band, where the background is drawn.
    TRect ClientRect() const { return AdjustFrameRect(GetFullRect(), true); }
    void DrawCaptionText(QPainter& p, TRect r) const;
    void DrawGridPattern(QPainter& p, TRect r) const;
    // The frame controller's look, when it shows frames.
    void ApplyFrameController();
    // The children's enabled states recorded when the panel was disabled.
    bool RecordedEnabled(QWidget* child, bool& enabled) const;

    int Alignment() const { return alignment_; }
    int AlignmentVertical() const { return alignmentVertical_; }
    int BevelWidth() const { return frame_.BevelWidth; }
    int BorderOuter() const { return frame_.Outer; }
    int BorderInner() const { return frame_.Inner; }
    int BorderSides() const { return frame_.Sides; }
    TColor BorderColor() const { return frame_.BorderColor; }
    TColor BorderHighlight() const { return frame_.BorderHighlight; }
    TColor BorderShadow() const { return frame_.BorderShadow; }
    int BorderWidth() const { return frame_.BorderWidth; }
    TColor FlatColor() const { return frame_.FlatColor; }
    int FlatColorAdjustment() const { return frame_.FlatColorAdjustment; }
    TColor GradientColorStart() const { return gradientStart_; }
    TColor GradientColorStop() const { return gradientStop_; }
    int GradientDirection() const { return gradientDirection_; }
    TColor GridColor() const { return gridColor_; }
    int GridStyle() const { return gridStyle_; }
    int GridXSize() const { return gridX_; }
    int GridYSize() const { return gridY_; }
    bool ShowGrid() const { return showGrid_; }
    bool ThemeAware() const { return themeAware_; }
    bool Transparent() const { return transparent_; }
    bool UseGradients() const { return useGradients_; }
    QString Caption() const { return caption_; }
    TColor Color() const { return color_; }
    bool ParentColor() const { return parentColor_; }
    // The colour the panel paints with: its own, or its parent's.
    TColor EffectiveColor() const;
    const QImage& BackgroundPicture() const { return picture_; }
    int BackgroundOptions() const { return pictureOptions_; }
    TMorvFrameController* FrameController() const { return controller_; }

    void SetAlignment(int v) { Repaint(alignment_, v); }
    void SetAlignmentVertical(int v) { Repaint(alignmentVertical_, v); }
    void SetBevelWidth(int v) { Reframe(frame_.BevelWidth, v); }
    void SetBorderOuter(int v) { Reframe(frame_.Outer, TFrameStyleEx(v)); }
    void SetBorderInner(int v) { Reframe(frame_.Inner, TFrameStyleEx(v)); }
    void SetBorderSides(int v) { Reframe(frame_.Sides, TSides(v)); }
    void SetBorderColor(TColor v) { Repaint(frame_.BorderColor, v); }
    void SetBorderHighlight(TColor v) { Repaint(frame_.BorderHighlight, v); }
    void SetBorderShadow(TColor v) { Repaint(frame_.BorderShadow, v); }
    void SetBorderWidth(int v) { Reframe(frame_.BorderWidth, v); }
    void SetFlatColor(TColor v) { Repaint(frame_.FlatColor, v); }
    void SetFlatColorAdjustment(int v) { Repaint(frame_.FlatColorAdjustment, v); }
    void SetGradientColorStart(TColor v) { Repaint(gradientStart_, v); }
    void SetGradientColorStop(TColor v) { Repaint(gradientStop_, v); }
    void SetGradientDirection(int v) { Repaint(gradientDirection_, v); }
    void SetGridColor(TColor v) { Repaint(gridColor_, v); }
    void SetGridStyle(int v) { Repaint(gridStyle_, v); }
    void SetGridXSize(int v) { Repaint(gridX_, v); }
    void SetGridYSize(int v) { Repaint(gridY_, v); }
    void SetShowGrid(bool v) { Repaint(showGrid_, v); }
    void SetThemeAware(bool v) { Repaint(themeAware_, v); }
    void SetTransparent(bool v);
    void SetUseGradients(bool v) { Repaint(useGradients_, v); }
    void SetCaption(const QString& v) { Repaint(caption_, v); }
    void SetColor(TColor v);
    void SetParentColor(bool v) { Repaint(parentColor_, v); }
    // A copy of the picture; a null image removes it.
    void SetBackgroundPicture(const QImage& picture);
    void SetBackgroundOptions(int v);
    void SetFrameController(TMorvFrameController* controller);

    // Docking.
    bool DockSite() const { return dockSite_; }
    void SetDockSite(bool v);
    bool UseDockManager() const { return useDockManager_; }
    void SetUseDockManager(bool v);
    bool ShowDockClientCaptions() const { return showDockCaptions_; }
    void SetShowDockClientCaptions(bool v) { Repaint(showDockCaptions_, v); }
    bool Locked() const { return locked_; }
    void SetLocked(bool v) { locked_ = v; }
    // An auto-sized site without a height (top or bottom aligned) or a width
    // (left or right aligned) takes that of the client docking into it.
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool v) { autoSize_ = v; }
    // A panel counts as a tool control unless locked: floating, it is a tool window.
    bool IsToolControl() const { return !locked_; }
    // The site's manager, made when first asked for a dock site that uses
    // one; nil otherwise.
    TMorvPanelDockManager* DockManager();
    // Takes the client from where it was docked; false when this panel is
    // no dock site, or the client is the panel or holds it.
    bool DockClient(QWidget* client);
    // The client leaves the site; it stays a child until docked elsewhere.
    void UndockClient(QWidget* client);
    std::vector<QWidget*> DockClients() const;
    // Where the docked clients are laid out: inside the frames.
    virtual TRect DockArea() const;
    void LayoutDockClients();
    // The site a client is docked in; nil when none.
    static TMorvPanel* HostSiteOf(const QWidget* client);

signals:
    void DockDrop(QWidget* client);
    void UnDock(QWidget* client);
    void MouseEnter(TMorvPanel* sender);
    void MouseLeave(TMorvPanel* sender);
    // At the end of painting, on the panel's painter.
    void Painting(QPainter* painter);

protected:
    // The weight of the fill of a transparent panel over what lies behind
    // it (0: none).
    virtual double BackgroundOpacity() const { return 0.0; }
    virtual void PaintPicture(QPainter& p, const TRect& client);
    // After the picture or its options changed.
    virtual void BackgroundPictureChanged() { update(); }
    virtual TMorvPanelDockManager* NewDockManager();
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    // Docked clients shown or hidden: the zones change.
    bool eventFilter(QObject* watched, QEvent* e) override;
    void changeEvent(QEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    template <class T>
    void Repaint(T& field, T value) {
        if (field == value) return;
        field = value;
        update();
    }
    template <class T>
    void Reframe(T& field, T value) {
        if (field == value) return;
        field = value;
        UpdateFrameMargins();
    }
    void UpdateFrameMargins();
    void SetDockSetting(bool& setting, bool v);
    TColor ParentColorValue() const;
    void RememberChildren();
    void RestoreChildren();

    TPanelFrame frame_;
    int alignment_ = taCenter, alignmentVertical_ = avCenter;
    TColor gradientStart_ = 0xFFFFFF, gradientStop_ = clBtnFace, gridColor_ = clBtnShadow;
    int gradientDirection_ = gdHorizontalEnd, gridStyle_ = gsDots, gridX_ = 8, gridY_ = 8;
    bool showGrid_ = false, themeAware_ = true, transparent_ = false, useGradients_ = false;
    QString caption_;
    TColor color_ = clBtnFace;
    bool parentColor_ = false;
    QImage picture_;
    int pictureOptions_ = 0;
    QPointer<TMorvFrameController> controller_;
    bool explicitlyEnabled_ = true;
    QHash<QWidget*, bool> childrenEnabled_;
    bool dockSite_ = false, useDockManager_ = true, showDockCaptions_ = true, locked_ = false, autoSize_ = false;
    TMorvPanelDockManager* dockManager_ = nullptr;
    std::vector<QPointer<QWidget>> docked_;
};

}  // namespace kv
