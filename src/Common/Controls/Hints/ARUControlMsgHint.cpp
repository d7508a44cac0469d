#include "ARUControlMsgHint.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include "f_Compositing.h"

namespace kv {

QRect ScreenRectOf(const QWidget* control) { return QRect(control->mapToGlobal(QPoint(0, 0)), control->size()); }

TControlMsgHint::TControlMsgHint(QWidget* owner)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
}

TControlMsgHint::~TControlMsgHint() { Unwatch(); }

void TControlMsgHint::ShowHintAt(const QRect& target, const QString& text, uint16_t offsets,
                                 TArrowDirection direction) {
    setAccessibleDescription(text);  // what a screen reader (and a test) reads of the balloon
    layout_.Take(target, text, offsets, direction);
    const QScreen* screen = QGuiApplication::screenAt(target.center());
    if (!screen) screen = QGuiApplication::primaryScreen();
    layout_.Arrange(screen ? screen->geometry().bottom() + 1 : 1 << 20);
    picture_ = layout_.Render();
    resize(picture_.size());
    ShapeToPicture(*this, picture_);
    // Shown beside the control at once; the posted $8001 applies OffsetX.
    const int top = layout_.Side() == kSideAbove ? target.top() - layout_.BalloonHeight() - layout_.Gap()
                                                  : target.top() + target.height() + layout_.Gap();
    move(target.left(), top);
    show();
    update();
    Post(kMsgPlaceBalloon, 0);
    followed_ = layout_.DirectionFixed() ? watched_ : nullptr;
}

void TControlMsgHint::ShowHintFor(const QString& text, QWidget* control, uint16_t offsets,
                                  TArrowDirection direction) {
    Watch(control);
    ShowHintAt(control ? ScreenRectOf(control) : QRect(), text, offsets, direction);
}

void TControlMsgHint::Watch(QWidget* control) {
    Unwatch();
    watched_ = control;
    if (!control) return;
    control->installEventFilter(this);
    watchedWindow_ = control->window();
    if (watchedWindow_ != control) watchedWindow_->installEventFilter(this);
}

void TControlMsgHint::Unwatch() {
    if (watched_) watched_->removeEventFilter(this);
    if (watchedWindow_) watchedWindow_->removeEventFilter(this);
    watched_ = watchedWindow_ = followed_ = nullptr;
}

void TControlMsgHint::Post(uint32_t msg, intptr_t wparam) {
    // Without the host's message service (a bare tool) the message applies at once.
    if (!PostViewMessage(this, msg, wparam)) {
        TViewMessageEvent e(msg, wparam, 0, {});
        event(&e);
    }
}

void TControlMsgHint::Place() { move(layout_.Place()); }

void TControlMsgHint::FollowControl(QWidget* control) {
    if (!control || !control->isEnabled()) return;
    if (layout_.Follow(ScreenRectOf(control))) Place();
}

// Only the control the balloon is shown for or its owner is taken from a
// message: any other number could name a window that is gone.
QWidget* TControlMsgHint::KnownControl(QWidget* w) const {
    if (w && (w == followed_ || w == watched_)) return w;
    return w && w == parentWidget() ? parentWidget() : nullptr;
}

bool TControlMsgHint::event(QEvent* e) {
    if (TViewMessageEvent* m = TViewMessageEvent::Of(e)) {
        if (m->Msg == kMsgPlaceBalloon) Place();
        else if (m->Msg == kMsgFollowControl) FollowControl(KnownControl(WidgetOf(m->WParam)));
        else return QWidget::event(e);
        return true;
    }
    if (e->type() == QEvent::WindowDeactivate) hide();
    return QWidget::event(e);
}

bool TControlMsgHint::eventFilter(QObject* watched, QEvent* e) {
    if (followed_ && (e->type() == QEvent::Move || e->type() == QEvent::Resize))
        Post(kMsgFollowControl, HandleOf(followed_));
    return QWidget::eventFilter(watched, e);
}

void TControlMsgHint::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, picture_);
}

}  // namespace kv
