#include "morvScrollBar.h"

#include <QVariant>
#include <QWidget>
#include <algorithm>

namespace kv {
namespace {

constexpr const char* kAlignProperty = "kvAlign";
constexpr const char* kAnchorsProperty = "kvAnchors";

}  // namespace

void SetControlAlign(QWidget* child, TControlAlign align) { child->setProperty(kAlignProperty, int(align)); }

TControlAlign ControlAlignOf(const QWidget* child) {
    const QVariant v = child->property(kAlignProperty);
    return v.isValid() ? TControlAlign(v.toInt()) : alNone;
}

void SetControlAnchors(QWidget* child, uint8_t anchors) { child->setProperty(kAnchorsProperty, int(anchors)); }

uint8_t ControlAnchorsOf(const QWidget* child) {
    const QVariant v = child->property(kAnchorsProperty);
    return v.isValid() ? uint8_t(v.toInt()) : uint8_t(akLeft | akTop);
}

int TMorvScrollBar::SetPosition(int v) {
    const int clamped = std::clamp(v, 0, scrollRange_);
    const int moved = position_ - clamped;
    position_ = clamped;
    return moved;
}

void TMorvScrollBar::SetRange(int v) {
    autoScroll_ = false;
    StoreRange(v);
}

int TMorvScrollBar::RangeFromChildren(const std::vector<TScrollChild>& children) const {
    const bool horizontal = kind_ == sbHorizontal;
    const TControlAlign fromStart = horizontal ? alLeft : alTop, atEnd = horizontal ? alRight : alBottom;
    const uint8_t startAnchor = horizontal ? akLeft : akTop, endAnchor = horizontal ? akRight : akBottom;
    int newRange = 0, alignMargin = 0;
    for (const TScrollChild& c : children) {
        const bool anchoredToStart = (c.Anchors & startAnchor) && !(c.Anchors & endAnchor);
        if (c.Align == fromStart || (c.Align == alNone && anchoredToStart))
            newRange = std::max(newRange, position_ + c.Start + c.Size);
        else if (c.Align == atEnd)
            alignMargin += c.Size;
    }
    return newRange + alignMargin + margin_;
}

int TMorvScrollBar::Refresh(int visibleExtent) {
    extent_ = visibleExtent;
    scrollRange_ = visible_ ? std::max(0, range_ - visibleExtent) : 0;
    pageIncrement_ = visibleExtent * 9 / 10;
    if (smooth_) increment_ = std::max(1, pageIncrement_ / 10);
    return SetPosition(position_);
}

std::vector<int> TMorvScrollBar::ScrollSteps(TScrollCode code, int thumbPosition) const {
    const int sign = code == scLineUp || code == scPageUp ? -1 : 1;
    if (smooth_ && code <= scPageDown) {
        const bool line = code <= scLineDown;
        const int amount = line ? increment_ : pageIncrement_;
        const int count = line ? lineDiv_ : pageDiv_;
        std::vector<int> steps(size_t(count), sign * (amount / count));
        if (amount % count > 0) steps.push_back(sign * (amount % count));
        return steps;
    }
    switch (code) {
        case scLineUp:
        case scLineDown: return {sign * increment_};
        case scPageUp:
        case scPageDown: return {sign * extent_};
        case scPosition: return {thumbPosition - position_};
        case scTrack: return tracking_ ? std::vector<int>{thumbPosition - position_} : std::vector<int>{};
        case scTop: return {-position_};
        case scBottom: return {scrollRange_ - position_};
        case scEndScroll: break;
    }
    return {};
}

}  // namespace kv
