#include "f_PopupPlace.h"

#include <QAbstractButton>
#include <QEvent>
#include <QMenu>
#include <QScreen>
#include <algorithm>

namespace kv {

QPoint PopupPlace(const QSize& size, const QRect& anchor, const QRect& area) {
    int x = anchor.left(), y = anchor.bottom() + 1;
    if (x + size.width() > area.right() + 1) x = std::min(anchor.right() + 1, area.right() + 1) - size.width();
    if (y + size.height() > area.bottom() + 1 && anchor.top() - size.height() >= area.top()) y = anchor.top() - size.height();
    return {std::max(x, area.left()), std::max(y, area.top())};
}

QRect GlobalRect(const QWidget* control) { return QRect(control->mapToGlobal(QPoint(0, 0)), control->size()); }

QRect PopupArea(const QWidget* control) {
    const QWidget* window = control->window();
    const QRect frame = window->frameGeometry();
    const QScreen* screen = window->screen();
    if (!screen) return frame;
    // A window larger than its screen (the offscreen one) keeps its own frame.
    const QRect seen = frame.intersected(screen->availableGeometry());
    return seen.contains(GlobalRect(control)) ? seen : frame;
}

bool TPopupsInWindow::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::Show) {
        auto* menu = qobject_cast<QMenu*>(watched);
        auto* button = menu ? qobject_cast<QAbstractButton*>(menu->parentWidget()) : nullptr;
        if (button && button->isVisible()) menu->move(PopupPlace(menu->size(), GlobalRect(button), PopupArea(button)));
    }
    return QObject::eventFilter(watched, e);
}

}  // namespace kv
