// A scroll bar the program draws itself: two arrow buttons, a track with
// page areas and a proportional thumb, press-and-hold repeat, thumb
// dragging and an owner-draw hook. TScrollBarViewLogic holds the measures,
// parts, hit tests, steps and the repeat schedule without a window;
// TMorvScrollBarView paints it and runs the timer.
#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>

#include "morvCommon.h"

namespace kv {

class TScrollBarViewLogic {
public:
    enum TKind : uint8_t { sbHorizontal, sbVertical };
    enum TDrawScrollBar : uint8_t { dsBackground, dsLeftBtn, dsRightBtn, dsTrack, dsSpace, dsSpaceLeft, dsSpaceRight };
    enum TButtonState : uint8_t { bsUp, bsDisabled, bsDown, bsExclusive };
    enum TScrollCode : uint8_t { scLarge, scSmall, scTrackMove, scCustom };
    enum TScrollMode : uint8_t { smAdd, smDec };
    // Hit areas: none, first button, second button, thumb, page before, page after.
    enum THitPart : uint8_t { hpNone, hpFirstBtn, hpSecondBtn, hpThumb, hpPageBefore, hpPageAfter };
    static constexpr int kRepeatInterval = 50;

    std::function<void()> OnChange, OnLastChange, OnEnabledChange;
    std::function<void(bool startChange, TScrollCode, TScrollMode, int change)> OnScroll;

    TKind Kind() const { return kind_; }
    void SetKind(TKind k);
    int Min() const { return min_; }
    int Max() const { return max_; }
    int PageSize() const { return page_; }
    int Position() const { return position_; }
    void SetMin(int v);
    void SetMax(int v);
    void SetPageSize(int v);
    void SetPosition(int v);
    // Without events, as the panel sets its bars.
    void SetRange(int minimum, int maximum, int page, int position);
    int SmallChange() const { return small_; }
    void SetSmallChange(int v) { small_ = std::clamp(v, 1, 32767); }
    int LargeChange() const { return large_; }
    void SetLargeChange(int v) { large_ = std::clamp(v, 1, 32767); }
    int BarBtnSize() const { return btn_; }
    void SetBarBtnSize(int v) { btn_ = v, LayoutParts(); }
    int WaitInterval() const { return wait_; }
    void SetWaitInterval(int v) { wait_ = v; }
    bool AutoHide() const { return autoHide_; }
    void SetAutoHide(bool v);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v);
    bool Visible() const { return visible_; }

    void SetSize(int width, int height);
    int Length() const { return kind_ == sbVertical ? height_ : width_; }
    int ScrollRange() const;
    int ThumbSize() const;
    int ThumbStart() const;
    bool ThumbFits() const { return ThumbSize() + 2 * btn_ < Length(); }
    void LayoutParts();
    TRect PartRect(TDrawScrollBar part) const;
    THitPart HitPart(int x, int y) const;
    TButtonState PartState(TDrawScrollBar part) const;
    THitPart Hovered() const { return hover_; }
    THitPart Pressed() const { return pressed_; }
    bool Dragging() const { return dragging_; }

    // Mouse; after each the repeat timer should run at TimerInterval()
    // (0: stopped).
    void MouseDown(int x, int y);
    void MouseMove(int x, int y);
    void MouseUp();
    void MouseLeave() { hover_ = hpNone; }
    void Tick();
    int TimerInterval() const { return timer_; }
    void StepBy(bool large, bool down);

private:
    int Along(int x, int y) const { return kind_ == sbVertical ? y : x; }
    TRect Make(int start, int end) const;
    int StartOf(const TRect& r) const { return kind_ == sbVertical ? r.Top : r.Left; }
    int EndOf(const TRect& r) const { return kind_ == sbVertical ? r.Bottom : r.Right; }
    void UpdateEnabled();
    void DragThumb(int start);
    bool Repeating() const { return pressed_ != hpNone && pressed_ != hpThumb; }

    TKind kind_ = sbVertical;
    int min_ = 0, max_ = 100, page_ = 0, position_ = 0;
    int small_ = 1, large_ = 8, btn_ = 16, wait_ = 500;
    bool autoHide_ = false, enabled_ = true, visible_ = true;
    int width_ = 16, height_ = 121;
    TRect first_, second_, thumb_, before_, after_, space_;
    THitPart hover_ = hpNone, pressed_ = hpNone;
    bool dragging_ = false, firstStep_ = false;
    int timer_ = 0;
    int mouseX_ = 0, mouseY_ = 0, pressAlong_ = 0, thumbAtPress_ = 0;
};

class TMorvScrollBarView : public QWidget {
    Q_OBJECT
public:
    using TDrawEvent = std::function<void(QPainter&, TScrollBarViewLogic::TKind, TScrollBarViewLogic::TDrawScrollBar,
                                          const TRect&, TScrollBarViewLogic::TButtonState, bool mouseIn)>;
    explicit TMorvScrollBarView(QWidget* parent = nullptr);

    TScrollBarViewLogic& Logic() { return logic_; }
    const TScrollBarViewLogic& Logic() const { return logic_; }
    void SetKind(TScrollBarViewLogic::TKind k);
    bool OwnerDraw = false;
    TDrawEvent OnDrawControl;
    // Set by the panel while the other bar shows; not used here.
    bool Both = false;
    TColor Color = clWindow;
    // Applies the logic's enabled and visible states to the widget.
    void SyncState();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;
    void changeEvent(QEvent*) override;
    virtual void DrawPart(QPainter& p, TScrollBarViewLogic::TDrawScrollBar part, TScrollBarViewLogic::TButtonState state,
                          const TRect& r);

private:
    void SyncTimer();
    TScrollBarViewLogic logic_;
    QTimer timer_;
    bool mouseIn_ = false;
};

// A solid arrow of lines centred in r; nothing when r is too small.
enum TBarArrow : uint8_t { baUp, baDown, baLeft, baRight };
int ArrowSteps(TBarArrow d, const TRect& r);
void DrawArrow(QPainter& p, TBarArrow d, const TRect& r);

}  // namespace kv
