// One scroll bar of the scroll panel, without a widget: range from the
// children, scroll range, clamped position, line and page increments, the
// steps of a smooth scroll, and the stored look.
#pragma once

#include <cstdint>
#include <vector>

#include "morvCommon.h"

class QWidget;

namespace kv {

// How a child sits in its parent, kept on the child (SetControlAlign).
enum TControlAlign : uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
enum TAnchor : uint8_t { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
void SetControlAlign(QWidget* child, TControlAlign align);
TControlAlign ControlAlignOf(const QWidget* child);
void SetControlAnchors(QWidget* child, uint8_t anchors);
uint8_t ControlAnchorsOf(const QWidget* child);  // akLeft | akTop unless set

enum TScrollBarKind : uint8_t { sbHorizontal, sbVertical };
enum TScrollBarStyle : uint8_t { ssRegular, ssFlat, ssHotTrack };
// The scroll codes of a bar.
enum TScrollCode : uint8_t {
    scLineUp, scLineDown, scPageUp, scPageDown, scPosition, scTrack, scTop, scBottom, scEndScroll
};

// A visible child as the range sees it: its place along the bar's axis.
struct TScrollChild {
    TControlAlign Align = alNone;
    uint8_t Anchors = akLeft | akTop;
    int Start = 0, Size = 0;  // left and width, or top and height
};

class TMorvScrollBar {
public:
    explicit TMorvScrollBar(TScrollBarKind kind) : kind_(kind) {}

    TScrollBarKind Kind() const { return kind_; }
    int Position() const { return position_; }
    // Clamped to 0..ScrollRange; the answer is how far the children move
    // (old - new).
    int SetPosition(int v);
    int Range() const { return range_; }
    // Switches AutoScroll off.
    void SetRange(int v);
    int ScrollRange() const { return scrollRange_; }
    bool AutoScroll() const { return autoScroll_; }
    void SetAutoScroll(bool v) { autoScroll_ = v; }
    int Increment() const { return increment_; }
    void SetIncrement(int v) { increment_ = std::clamp(v, 1, 32767); }
    int PageIncrement() const { return pageIncrement_; }
    int Margin() const { return margin_; }
    void SetMargin(int v) { margin_ = v; }
    bool Visible() const { return visible_; }
    void SetVisible(bool v) { visible_ = v; }
    bool Tracking() const { return tracking_; }
    void SetTracking(bool v) { tracking_ = v; }
    bool Smooth() const { return smooth_; }
    void SetSmooth(bool v) { smooth_ = v; }
    int Delay() const { return delay_; }
    void SetDelay(int v) { delay_ = v; }
    TColor Color() const { return color_; }
    void SetColor(TColor v) { color_ = v, parentColor_ = false; }
    bool ParentColor() const { return parentColor_; }
    // On: the kit's bar colour again.
    void SetParentColor(bool v) {
        if (v) color_ = kBarColor;
        parentColor_ = false;
    }
    TScrollBarStyle Style() const { return style_; }
    void SetStyle(TScrollBarStyle v) { style_ = v; }
    int ThumbSize() const { return thumbSize_; }
    void SetThumbSize(int v) { thumbSize_ = v; }
    // The thumb the bar gets: 10 pixels whenever a size is set, else 0
    // (the platform's).
    int AppliedThumbSize() const { return thumbSize_ > 0 ? 10 : 0; }
    int Size() const { return size_; }
    void SetSize(int v) { size_ = v; }
    int ButtonSize() const { return buttonSize_; }
    void SetButtonSize(int v) { buttonSize_ = v; }

    // Takes the other bar's Visible, Position and Increment.
    void Assign(const TMorvScrollBar& other) {
        visible_ = other.visible_;
        position_ = other.position_;
        increment_ = other.increment_;
    }

    // The range of the children along the bar: the furthest end of a child
    // laid from the start, plus the sizes of children aligned to the end,
    // plus Margin; the position counts, the children being shifted by it.
    int RangeFromChildren(const std::vector<TScrollChild>& children) const;
    // AutoScroll: takes the children's range.
    void CalcRangeFromChildren(const std::vector<TScrollChild>& children) { StoreRange(RangeFromChildren(children)); }
    // With the extent the panel shows: scroll range, page increment (and
    // with Smooth the increment), the position clamped; the answer is how
    // far the children move.
    int Refresh(int visibleExtent);
    // Pixels a scroll code moves by, one entry a step (several for a smooth
    // line or page scroll, to be spaced by Delay); for the thumb codes the
    // one entry is the new position's distance.
    std::vector<int> ScrollSteps(TScrollCode code, int thumbPosition) const;

    static constexpr TColor kBarColor = 0xE0C9A1;

private:
    void StoreRange(int v) { range_ = std::max(0, v); }

    TScrollBarKind kind_;
    int increment_ = 8, pageIncrement_ = 80, position_ = 0, range_ = 0, scrollRange_ = 0, margin_ = 0;
    int extent_ = 0, delay_ = 10, buttonSize_ = 0, size_ = 0, thumbSize_ = 0, pageDiv_ = 12, lineDiv_ = 4;
    bool visible_ = true, tracking_ = false, smooth_ = false, parentColor_ = false, autoScroll_ = false;
    TColor color_ = kBarColor;
    TScrollBarStyle style_ = ssRegular;
};

}  // namespace kv
