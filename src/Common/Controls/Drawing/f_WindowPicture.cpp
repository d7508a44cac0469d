#include "f_WindowPicture.h"

#include <QApplication>
#include <QPainter>
#include <QWidget>

namespace kv {
namespace {

// Pop-ups and tool windows of this window, or ownerless ones, shown now.
bool ShownOver(const QWidget* w, const QWidget* window) {
    if (w == window || !w->isVisible() || !w->isWindow()) return false;
    const Qt::WindowType type = w->windowType();
    if (type != Qt::Popup && type != Qt::Tool && type != Qt::ToolTip) return false;
    // A frame's shadow is no window of its own to the clerk.
    if (w->windowFlags() & Qt::WindowTransparentForInput) return false;
    const QWidget* owner = w->parentWidget() ? w->parentWidget()->window() : nullptr;
    return !owner || owner == window || window->isAncestorOf(owner);
}

}  // namespace

QImage WindowPicture(QWidget* window) {
    const QPoint origin = window->mapToGlobal(QPoint(0, 0));
    QRect canvas(origin, window->size());
    std::vector<QWidget*> over;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (ShownOver(w, window)) {
            over.push_back(w);
            canvas |= QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
        }
    QImage picture(canvas.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(QColor(0xE9, 0xED, 0xF2));
    QPainter p(&picture);
    p.drawPixmap(origin - canvas.topLeft(), window->grab());
    for (QWidget* w : over) p.drawPixmap(w->mapToGlobal(QPoint(0, 0)) - canvas.topLeft(), w->grab());
    return picture;
}

}  // namespace kv
