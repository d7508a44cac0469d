// The validation balloon: a translucent tool window that takes no focus,
// with a wrapped red text in a rounded box whose arrow points at a control
// above or below it. Shown for a control with a fixed direction it follows
// the control when it moves (an event filter on the control and its
// window posts the move to the balloon as $8002).
#pragma once

#include <QPointer>
#include <QWidget>

#include "BalloonLayout.h"
#include "f_ViewMessages.h"

namespace kv {

// The balloon's own messages: $8001 places it after a show, $8002 (WParam
// the control: the followed one or the balloon's owner) moves it to where
// the control is now.
inline constexpr uint32_t kMsgPlaceBalloon = 0x8001;
inline constexpr uint32_t kMsgFollowControl = 0x8002;

class TControlMsgHint : public QWidget {
    Q_OBJECT
public:
    explicit TControlMsgHint(QWidget* owner = nullptr);
    ~TControlMsgHint() override;

    // target in screen coordinates; offsets: low byte OffsetX, high byte the gap.
    void ShowHintAt(const QRect& target, const QString& text, uint16_t offsets, TArrowDirection direction);
    // For the control's rectangle; with a fixed direction the balloon follows it.
    void ShowHintFor(const QString& text, QWidget* control, uint16_t offsets, TArrowDirection direction);

    int FoneSize() const { return layout_.FoneSize; }
    void SetFoneSize(int v) { layout_.FoneSize = v; }
    TColor FontColor() const { return layout_.FontColor; }
    void SetFontColor(TColor v) { layout_.FontColor = v; }
    TColor BKColor() const { return layout_.BKColor; }
    void SetBKColor(TColor v) { layout_.BKColor = v; }

    const TBalloonLayout& Layout() const { return layout_; }
    // The control the balloon follows; nil when it does not.
    QWidget* Followed() const { return followed_; }

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void Watch(QWidget* control);
    void Unwatch();
    void Place();
    void FollowControl(QWidget* control);
    QWidget* KnownControl(QWidget* w) const;
    void Post(uint32_t msg, intptr_t wparam);

    TBalloonLayout layout_;
    QImage picture_;
    QPointer<QWidget> watched_, followed_, watchedWindow_;
};

// The control's rectangle in screen coordinates.
QRect ScreenRectOf(const QWidget* control);

}  // namespace kv
