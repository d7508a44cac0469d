#include "MorvScrollBarView.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace kv {

namespace {
const TRect kNoRect{-1, -1, -1, -1};
bool Inside(const TRect& r, int x, int y) { return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom; }
}  // namespace

using L = TScrollBarViewLogic;

void L::SetKind(TKind k) {
    if (k == kind_) return;
    kind_ = k;
    LayoutParts();
}

void L::UpdateEnabled() { SetEnabled(max_ - min_ >= page_); }

void L::SetEnabled(bool v) {
    if (v == enabled_) return;
    enabled_ = v;
    if (!v) {
        pressed_ = hover_ = hpNone;
        timer_ = 0;
    }
    visible_ = !autoHide_ || enabled_;
    if (OnEnabledChange) OnEnabledChange();
}

void L::SetAutoHide(bool v) {
    autoHide_ = v;
    visible_ = !autoHide_ || enabled_;
}

void L::SetPosition(int v) {
    v = std::max(std::min(v, max_), min_);
    if (v == position_) return;
    position_ = v;
    if (!dragging_) LayoutParts();
    if (OnChange) OnChange();
}

void L::SetMax(int v) {
    v = std::max(v, min_);
    if (v == max_) return;
    max_ = v;
    if (page_ <= 0) {
        if (position_ > max_) SetPosition(max_);
    } else if (position_ > max_ - page_ + 1) {
        SetPosition(max_ - page_ + 1);
    }
    UpdateEnabled();
    LayoutParts();
}

void L::SetMin(int v) {
    v = std::min(v, max_);
    if (v == min_) return;
    min_ = v;
    if (position_ < min_) SetPosition(min_);
    UpdateEnabled();
    LayoutParts();
}

void L::SetPageSize(int v) {
    if (v < 0 || v == page_) return;
    page_ = v;
    UpdateEnabled();
    LayoutParts();
}

void L::SetRange(int minimum, int maximum, int page, int position) {
    min_ = minimum, max_ = maximum, page_ = page;
    if (position < min_)
        position_ = min_;
    else
        position_ = page_ > 0 ? std::min(position, max_ - page_ + 1) : std::min(position, max_);
    UpdateEnabled();
    LayoutParts();
}

void L::SetSize(int width, int height) {
    width_ = width, height_ = height;
    LayoutParts();
}

int L::ScrollRange() const { return std::min(max_, max_ - min_ - page_ + 1); }

int L::ThumbSize() const {
    if (page_ == 0) return btn_;
    const int64_t span = int64_t(max_) - min_ + 1;
    if (!enabled_ || page_ >= span) return 0;
    const int track = StartOf(second_) - EndOf(first_);
    const double ratio = int64_t(max_) - min_ > 2147483646 ? 0.0 : double(page_) / double(span);
    int minThumb = btn_ / 2 + 1;
    if (minThumb <= 0) minThumb = 9;
    return std::max(int(std::lround(track * ratio)), minThumb);
}

int L::ThumbStart() const {
    const int track = StartOf(second_) - EndOf(first_);
    const int range = ScrollRange();
    const double r = range > 0 ? double(std::min(range, position_ - min_)) / range : 0.0;
    return EndOf(first_) + int(std::lround((track - ThumbSize()) * r));
}

TRect L::Make(int start, int end) const {
    return kind_ == sbVertical ? TRect{0, start, width_, end} : TRect{start, 0, end, height_};
}

void L::LayoutParts() {
    const int len = Length();
    if (2 * btn_ < len) {
        first_ = Make(0, btn_);
        second_ = Make(len - btn_, len);
    } else {
        first_ = Make(0, len / 2);
        second_ = Make(len / 2, len);
    }
    if (ThumbFits()) {
        const int start = ThumbStart();
        thumb_ = Make(start, start + ThumbSize());
        before_ = Make(EndOf(first_), start);
        after_ = Make(EndOf(thumb_), StartOf(second_));
    } else {
        thumb_ = before_ = kNoRect;
        after_ = EndOf(first_) < StartOf(second_) ? Make(EndOf(first_), StartOf(second_)) : kNoRect;
    }
    space_ = {before_.Left, before_.Top, after_.Right, after_.Bottom};
}

TRect L::PartRect(TDrawScrollBar part) const {
    switch (part) {
    case dsBackground: return {0, 0, width_, height_};
    case dsLeftBtn: return first_;
    case dsRightBtn: return second_;
    case dsTrack: return thumb_;
    case dsSpace: return space_;
    case dsSpaceLeft: return before_;
    case dsSpaceRight: return after_;
    }
    return kNoRect;
}

L::THitPart L::HitPart(int x, int y) const {
    if (Inside(first_, x, y)) return hpFirstBtn;
    if (Inside(before_, x, y)) return hpPageBefore;
    if (Inside(thumb_, x, y)) return hpThumb;
    if (Inside(after_, x, y)) return hpPageAfter;
    if (Inside(second_, x, y)) return hpSecondBtn;
    return hpNone;
}

L::TButtonState L::PartState(TDrawScrollBar part) const {
    if (!enabled_) return bsDisabled;
    auto pressable = [&](THitPart hit) {
        if (pressed_ == hit && hover_ == hit) return bsDown;
        if (pressed_ == hpNone && hover_ == hit) return bsUp;
        return bsExclusive;
    };
    switch (part) {
    case dsLeftBtn: return pressable(hpFirstBtn);
    case dsRightBtn: return pressable(hpSecondBtn);
    case dsTrack: return pressable(hpThumb);
    case dsSpace:
        if (pressed_ == hpNone) return bsUp;
        return pressed_ == hpFirstBtn || pressed_ == hpSecondBtn ? bsExclusive : bsDown;
    case dsSpaceLeft: return pressed_ == hpPageBefore ? bsDown : bsExclusive;
    case dsSpaceRight: return pressed_ == hpPageAfter ? bsDown : bsExclusive;
    case dsBackground: break;
    }
    return bsExclusive;
}

void L::StepBy(bool large, bool down) {
    const int change = large ? large_ : small_;
    int v = down ? position_ - change : position_ + change;
    v = std::max(v, min_);
    v = std::min(v, max_ - page_ + 1);
    v = std::min(v, max_);
    if (v == position_) return;
    const int old = position_;
    SetPosition(v);
    if (OnScroll) OnScroll(firstStep_, large ? scLarge : scSmall, down ? smDec : smAdd, std::abs(v - old));
}

void L::MouseDown(int x, int y) {
    if (!enabled_) return;
    timer_ = 0;
    firstStep_ = true;
    mouseX_ = x, mouseY_ = y;
    hover_ = HitPart(x, y);
    pressed_ = hover_;
    if (pressed_ == hpPageAfter && !ThumbFits()) pressed_ = hpNone;
    switch (pressed_) {
    case hpFirstBtn: StepBy(false, true); break;
    case hpSecondBtn: StepBy(false, false); break;
    case hpPageBefore: StepBy(true, true); break;
    case hpPageAfter: StepBy(true, false); break;
    case hpThumb:
        dragging_ = true;
        pressAlong_ = Along(x, y);
        thumbAtPress_ = StartOf(thumb_);
        return;
    case hpNone: return;
    }
    timer_ = wait_;
}

void L::Tick() {
    if (!Repeating()) return;
    if (pressed_ == hpPageBefore || pressed_ == hpPageAfter) hover_ = HitPart(mouseX_, mouseY_);
    firstStep_ = false;
    if (pressed_ == hover_) {
        switch (pressed_) {
        case hpFirstBtn: StepBy(false, true); break;
        case hpSecondBtn: StepBy(false, false); break;
        case hpPageBefore: StepBy(true, true); break;
        case hpPageAfter: StepBy(true, false); break;
        default: break;
        }
    }
    timer_ = kRepeatInterval;
}

void L::MouseMove(int x, int y) {
    hover_ = HitPart(x, y);
    if (pressed_ == hpThumb) {
        DragThumb(thumbAtPress_ + Along(x, y) - pressAlong_);
        return;
    }
    mouseX_ = x, mouseY_ = y;
    if (!Repeating()) return;
    if (hover_ != pressed_)
        timer_ = 0;
    else if (timer_ == 0)
        timer_ = kRepeatInterval;
}

void L::DragThumb(int start) {
    const int size = EndOf(thumb_) - StartOf(thumb_);
    const int trackStart = EndOf(first_);
    start = std::max(trackStart, std::min(start, StartOf(second_) - size));
    thumb_ = Make(start, start + size);
    before_ = Make(trackStart, start);
    after_ = Make(start + size, StartOf(second_));
    space_ = {before_.Left, before_.Top, after_.Right, after_.Bottom};
    const int room = StartOf(second_) - trackStart - size;
    const int v = room > 0 ? int(std::lround(double(ScrollRange()) * (start - trackStart) / room)) + min_ : min_;
    if (v == position_) return;
    const int old = position_;
    SetPosition(v);
    if (OnScroll) OnScroll(firstStep_, scTrackMove, old >= v ? smDec : smAdd, std::abs(v - old));
    firstStep_ = false;
}

void L::MouseUp() {
    timer_ = 0;
    dragging_ = firstStep_ = false;
    pressed_ = hpNone;
    LayoutParts();
    hover_ = HitPart(mouseX_, mouseY_);
    if (OnLastChange) OnLastChange();
}

// The widget.

TMorvScrollBarView::TMorvScrollBarView(QWidget* parent) : QWidget(parent) {
    resize(16, 121);
    setMouseTracking(true);
    timer_.setSingleShot(false);
    connect(&timer_, &QTimer::timeout, this, [this] {
        logic_.Tick();
        SyncTimer();
        update();
    });
    logic_.OnEnabledChange = [this] { SyncState(); };
}

void TMorvScrollBarView::SetKind(TScrollBarViewLogic::TKind k) {
    if (k == logic_.Kind()) return;
    logic_.SetKind(k);
    resize(height(), width());
}

void TMorvScrollBarView::SyncState() {
    setEnabled(logic_.Enabled());
    setVisible(logic_.Visible());
    SyncTimer();
    update();
}

void TMorvScrollBarView::SyncTimer() {
    const int interval = logic_.TimerInterval();
    if (interval == 0) {
        timer_.stop();
    } else if (!timer_.isActive() || timer_.interval() != interval) {
        timer_.start(interval);
    }
}

void TMorvScrollBarView::resizeEvent(QResizeEvent*) { logic_.SetSize(width(), height()); }

void TMorvScrollBarView::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    logic_.MouseDown(e->position().toPoint().x(), e->position().toPoint().y());
    SyncTimer();
    update();
}

void TMorvScrollBarView::mouseMoveEvent(QMouseEvent* e) {
    logic_.MouseMove(e->position().toPoint().x(), e->position().toPoint().y());
    SyncTimer();
    update();
}

void TMorvScrollBarView::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    logic_.MouseUp();
    SyncTimer();
    update();
}

void TMorvScrollBarView::enterEvent(QEnterEvent*) {
    mouseIn_ = true;
    repaint();
}

void TMorvScrollBarView::leaveEvent(QEvent*) {
    mouseIn_ = false;
    logic_.MouseLeave();
    update();
}

void TMorvScrollBarView::changeEvent(QEvent* e) {
    if (e->type() == QEvent::EnabledChange) logic_.SetEnabled(isEnabled());
    QWidget::changeEvent(e);
}

void TMorvScrollBarView::paintEvent(QPaintEvent*) {
    if (!logic_.Dragging()) logic_.LayoutParts();
    QPainter p(this);
    using D = TScrollBarViewLogic;
    static constexpr D::TDrawScrollBar kOrder[] = {D::dsBackground, D::dsSpace, D::dsTrack, D::dsLeftBtn,
                                                   D::dsRightBtn, D::dsSpaceLeft, D::dsSpaceRight};
    for (D::TDrawScrollBar part : kOrder) {
        const TRect r = logic_.PartRect(part);
        const D::TButtonState state = part == D::dsBackground ? D::bsExclusive : logic_.PartState(part);
        if (OwnerDraw && OnDrawControl)
            OnDrawControl(p, logic_.Kind(), part, r, state, mouseIn_ || logic_.Dragging());
        else
            DrawPart(p, part, state, r);
    }
}

void TMorvScrollBarView::DrawPart(QPainter& p, TScrollBarViewLogic::TDrawScrollBar part,
                                  TScrollBarViewLogic::TButtonState state, const TRect& r) {
    using D = TScrollBarViewLogic;
    if (r.IsEmpty()) return;
    const QColor face = ToQColor(Color);
    if (part == D::dsSpaceLeft || part == D::dsSpaceRight) {
        p.fillRect(r.ToQRect(), state == D::bsDown ? QColor(Qt::black) : face);
        return;
    }
    p.fillRect(r.ToQRect(), face);
    if (part == D::dsBackground || part == D::dsSpace) return;
    // Raised inner edge, or sunken outer edge while pressed.
    const bool down = state == D::bsDown;
    const QColor light = down ? ToQColor(clBtnShadow) : ToQColor(clBtnHighlight);
    const QColor dark = down ? ToQColor(clBtnHighlight) : ToQColor(clBtnShadow);
    p.setPen(light);
    p.drawLine(r.Left, r.Top, r.Right - 1, r.Top);
    p.drawLine(r.Left, r.Top, r.Left, r.Bottom - 1);
    p.setPen(dark);
    p.drawLine(r.Left, r.Bottom - 1, r.Right - 1, r.Bottom - 1);
    p.drawLine(r.Right - 1, r.Top, r.Right - 1, r.Bottom - 1);
    TRect inner = r;
    if (down) inner = {r.Left + 3, r.Top + 3, r.Right - 3, r.Bottom - 3};
    const bool vertical = logic_.Kind() == D::sbVertical;
    if (part == D::dsLeftBtn) DrawArrow(p, vertical ? baUp : baLeft, inner);
    if (part == D::dsRightBtn) DrawArrow(p, vertical ? baDown : baRight, inner);
}

int ArrowSteps(TBarArrow d, const TRect& r) {
    const bool upDown = d == baUp || d == baDown;
    const int w = upDown ? r.Width() : r.Height(), h = upDown ? r.Height() : r.Width();
    if (w >= 8 && h >= 11) return 4;
    if (w >= 7 && h >= 9) return 3;
    if (w >= 6 && h >= 7) return 2;
    return 0;
}

void DrawArrow(QPainter& p, TBarArrow d, const TRect& r) {
    const int steps = ArrowSteps(d, r);
    if (steps == 0) return;
    const int cx = r.Left + (r.Width() - 1) / 2, cy = r.Top + (r.Height() - 1) / 2;
    p.setPen(Qt::black);
    const int first = -(steps - 1) / 2 - 1;
    for (int i = 0; i < steps; ++i) {
        // Row i of the triangle is 2i + 1 wide; the tip points in d.
        const int along = first + 1 + i;
        switch (d) {
        case baUp: p.drawLine(cx - i, cy + along, cx + i, cy + along); break;
        case baDown: p.drawLine(cx - i, cy - along, cx + i, cy - along); break;
        case baLeft: p.drawLine(cx + along, cy - i, cx + along, cy + i); break;
        case baRight: p.drawLine(cx - along, cy - i, cx - along, cy + i); break;
        }
    }
}

}  // namespace kv
