// A picture of a window as the clerk sees it: the window's own grab with
// the pop-ups and tool windows shown over or beside it (a cell editor's
// list, a button's menu, the on-screen keyboard) drawn where they are, on
// a canvas grown to hold them.
#pragma once

#include <QImage>

class QWidget;

namespace kv {

QImage WindowPicture(QWidget* window);

}  // namespace kv
