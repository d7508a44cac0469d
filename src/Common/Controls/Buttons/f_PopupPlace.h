// Where the kit's pop-ups go: a button's menu and a box's drop-down list
// open under their control and stay inside the control's window, right-
// aligned to the control where they would pass the window's right edge and
// above it where they would pass the bottom. The host watches every
// button's menu (TPopupsInWindow); the kit's own drop-downs ask PopupPlace.
#pragma once

#include <QObject>
#include <QRect>

class QWidget;

namespace kv {

// The top-left corner of a pop-up of that size for the anchor's rectangle,
// inside area (all in screen coordinates): under the anchor from its left
// edge; ending at the anchor's right edge when the area ends first; above
// the anchor when the area ends below and there is room above; never past
// the area's left or top.
QPoint PopupPlace(const QSize& size, const QRect& anchor, const QRect& area);

// The rectangle a pop-up of the control stays in: the control's window
// (its frame on the screen), cut to the screen when the control is on it.
QRect PopupArea(const QWidget* control);
// The control's rectangle in screen coordinates.
QRect GlobalRect(const QWidget* control);

// Installed on the application: every menu of a button, once shown, moves
// to PopupPlace under its button.
class TPopupsInWindow : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
};

}  // namespace kv
