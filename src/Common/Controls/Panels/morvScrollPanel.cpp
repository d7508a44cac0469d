#include "morvScrollPanel.h"

#include <QChildEvent>
#include <QScrollBar>
#include <QWheelEvent>

namespace kv {
namespace {

constexpr int kBarThickness = 10;

QString BarSheet(const TMorvScrollBar& bar) {
    const QColor c = ToQColor(bar.Color());
    const int thumb = bar.AppliedThumbSize();
    const bool vertical = bar.Kind() == sbVertical;
    return QString("QScrollBar { background: #F4F4F4; border: none; %1: %2px; }"
                   "QScrollBar::handle { background: %3; %4: %5px; border-radius: 3px; }"
                   "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }")
        .arg(vertical ? "width" : "height")
        .arg(bar.Size() > 0 ? bar.Size() : kBarThickness)
        .arg(c.name())
        .arg(vertical ? "min-height" : "min-width")
        .arg(thumb > 0 ? thumb : 20);
}

}  // namespace

TMorvScrollPanel::TMorvScrollPanel(QWidget* parent) : TMorvPanel(parent) {
    hbar_ = new QScrollBar(Qt::Horizontal, this);
    vbar_ = new QScrollBar(Qt::Vertical, this);
    horz_.SetAutoScroll(true);
    vert_.SetAutoScroll(true);
    for (const TScrollBarKind kind : {sbHorizontal, sbVertical}) {
        QScrollBar* w = BarWidget(kind);
        w->hide();
        connect(w, &QScrollBar::actionTriggered, this, [this, kind, w](int action) {
            if (syncing_) return;
            static const std::pair<int, TScrollCode> kCodes[] = {
                {QAbstractSlider::SliderSingleStepSub, scLineUp}, {QAbstractSlider::SliderSingleStepAdd, scLineDown},
                {QAbstractSlider::SliderPageStepSub, scPageUp},   {QAbstractSlider::SliderPageStepAdd, scPageDown},
                {QAbstractSlider::SliderToMinimum, scTop},        {QAbstractSlider::SliderToMaximum, scBottom},
                {QAbstractSlider::SliderMove, scTrack}};
            for (const auto& [a, code] : kCodes)
                if (a == action) {
                    const int thumb = w->sliderPosition();
                    w->setSliderPosition(Bar(kind).Position());  // the panel moves, then the bar
                    Scroll(kind, code == scTrack ? (Bar(kind).Tracking() ? scTrack : scEndScroll) : code, thumb);
                    return;
                }
        });
        connect(w, &QScrollBar::sliderReleased, this, [this, kind, w] { Scroll(kind, scPosition, w->sliderPosition()); });
    }
    smooth_.setSingleShot(false);
    connect(&smooth_, &QTimer::timeout, this, &TMorvScrollPanel::NextSmoothStep);
    setAttribute(Qt::WA_StaticContents);
}

void TMorvScrollPanel::SetAutoScroll(bool v) {
    autoScroll_ = v;
    horz_.SetAutoScroll(v);
    vert_.SetAutoScroll(v);
    if (!v) {
        horz_.SetRange(0);
        vert_.SetRange(0);
    }
    RefreshScrollBars();
}

void TMorvScrollPanel::SetPosition(TScrollBarKind kind, int position) {
    const int delta = Bar(kind).SetPosition(position);
    kind == sbVertical ? ShiftChildren(0, delta) : ShiftChildren(delta, 0);
    SyncBarWidget(kind);
}

void TMorvScrollPanel::SetRange(TScrollBarKind kind, int range) {
    Bar(kind).SetRange(range);
    RefreshScrollBars();
}

void TMorvScrollPanel::Move(TScrollBarKind kind, int delta) { SetPosition(kind, Bar(kind).Position() + delta); }

void TMorvScrollPanel::Scroll(TScrollBarKind kind, TScrollCode code, int thumbPosition) {
    const TMorvScrollBar& bar = Bar(kind);
    if (!bar.Visible()) return;
    const std::vector<int> steps = bar.ScrollSteps(code, thumbPosition);
    if (bar.Smooth() && code <= scPageDown) {
        for (const int s : steps) steps_.emplace_back(kind, s);
        if (!smooth_.isActive()) {
            NextSmoothStep();
            smooth_.start(std::max(1, bar.Delay()));
        }
        return;
    }
    for (const int s : steps) Move(kind, s);
}

void TMorvScrollPanel::NextSmoothStep() {
    if (steps_.empty()) {
        smooth_.stop();
        return;
    }
    const auto [kind, delta] = steps_.front();
    steps_.pop_front();
    Move(kind, delta);
    repaint();
}

std::vector<TScrollChild> TMorvScrollPanel::Children(TScrollBarKind kind) const {
    std::vector<TScrollChild> out;
    for (QWidget* c : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (c == hbar_ || c == vbar_ || c->isHidden() || c->isWindow()) continue;
        const QRect g = c->geometry();
        out.push_back({ControlAlignOf(c), ControlAnchorsOf(c), kind == sbVertical ? g.top() : g.left(),
                       kind == sbVertical ? g.height() : g.width()});
    }
    return out;
}

int TMorvScrollPanel::VisibleExtent(TScrollBarKind kind) const {
    const QScrollBar* other = kind == sbVertical ? hbar_ : vbar_;
    const int otherSize = other->isVisibleTo(this) ? (kind == sbVertical ? other->height() : other->width()) : 0;
    return (kind == sbVertical ? height() : width()) - otherSize;
}

void TMorvScrollPanel::CalcAutoRanges() {
    for (const TScrollBarKind kind : {sbHorizontal, sbVertical})
        if (Bar(kind).AutoScroll()) Bar(kind).CalcRangeFromChildren(Children(kind));
}

void TMorvScrollPanel::RefreshScrollBars() {
    if (refreshing_) return;
    refreshing_ = true;
    // A bar given a range of its own keeps it.
    CalcAutoRanges();
    // Twice: a bar that appears takes room from the other's extent.
    for (int pass = 0; pass < 2; ++pass)
        for (const TScrollBarKind kind : {sbHorizontal, sbVertical}) {
            const int delta = Bar(kind).Refresh(VisibleExtent(kind));
            kind == sbVertical ? ShiftChildren(0, delta) : ShiftChildren(delta, 0);
            SyncBarWidget(kind);
        }
    refreshing_ = false;
}

void TMorvScrollPanel::SyncBarWidget(TScrollBarKind kind) {
    const TMorvScrollBar& bar = Bar(kind);
    QScrollBar* w = BarWidget(kind);
    syncing_ = true;
    w->setStyleSheet(BarSheet(bar));
    w->setRange(0, bar.ScrollRange());
    w->setPageStep(std::max(1, VisibleExtent(kind)));
    w->setSingleStep(bar.Increment());
    w->setValue(bar.Position());
    const int thick = bar.Size() > 0 ? bar.Size() : kBarThickness;
    if (kind == sbVertical) w->setGeometry(width() - thick, 0, thick, height() - (hbar_->isVisibleTo(this) ? hbar_->height() : 0));
    else w->setGeometry(0, height() - thick, width() - (vbar_->isVisibleTo(this) ? vbar_->width() : 0), thick);
    w->setVisible(bar.Visible() && bar.ScrollRange() > 0);
    w->raise();
    syncing_ = false;
}

void TMorvScrollPanel::ShiftChildren(int dx, int dy) {
    if (dx == 0 && dy == 0) return;
    shifting_ = true;
    for (QWidget* c : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (c != hbar_ && c != vbar_ && !c->isWindow()) c->move(c->x() + dx, c->y() + dy);
    shifting_ = false;
}

void TMorvScrollPanel::ScrollControlIntoView(QWidget* control) {
    if (!control || !isAncestorOf(control)) return;
    QRect r(control->mapTo(this, QPoint(0, 0)), control->size());
    r.adjust(-horz_.Margin(), -vert_.Margin(), horz_.Margin(), vert_.Margin());
    const int w = VisibleExtent(sbHorizontal), h = VisibleExtent(sbVertical);
    if (r.left() < 0) Move(sbHorizontal, r.left());
    else if (r.right() + 1 > w) Move(sbHorizontal, r.width() > w ? r.left() : r.right() + 1 - w);
    if (r.top() < 0) Move(sbVertical, r.top());
    else if (r.bottom() + 1 > h) Move(sbVertical, r.height() > h ? r.top() : r.bottom() + 1 - h);
}

void TMorvScrollPanel::resizeEvent(QResizeEvent* e) {
    TMorvPanel::resizeEvent(e);
    RefreshScrollBars();
}

void TMorvScrollPanel::childEvent(QChildEvent* e) {
    TMorvPanel::childEvent(e);
    if (e->child() == hbar_ || e->child() == vbar_ || !e->child()->isWidgetType()) return;
    if (e->added()) e->child()->installEventFilter(this);
    if (e->added() || e->removed()) ScheduleRanges();
}

bool TMorvScrollPanel::eventFilter(QObject* watched, QEvent* e) {
    switch (e->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            if (!shifting_) ScheduleRanges();
            break;
        default: break;
    }
    return TMorvPanel::eventFilter(watched, e);
}

void TMorvScrollPanel::ScheduleRanges() {
    if (rangesPending_) return;
    rangesPending_ = true;
    QTimer::singleShot(0, this, [this] {
        rangesPending_ = false;
        RefreshScrollBars();
    });
}

void TMorvScrollPanel::wheelEvent(QWheelEvent* e) {
    const int notches = e->angleDelta().y() / 120;
    if (notches == 0 || !vbar_->isVisible()) return TMorvPanel::wheelEvent(e);
    Move(sbVertical, -notches * vert_.Increment() * 3);
    e->accept();
}

}  // namespace kv
