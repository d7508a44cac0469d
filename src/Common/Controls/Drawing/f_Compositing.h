// Whether the display blends a translucent top-level window with what lies
// under it, and the shape a picture with clear parts needs where it does not.
#pragma once

#include <QImage>

class QWidget;

namespace kv {

// An X display composites only while a compositing manager holds the
// selection "_NET_WM_CM_S<screen>"; other platforms do. Asked anew at each
// call (a manager may come and go).
bool DisplayComposites();

// A top-level window that paints picture, whose clear pixels would come out
// black on a display that does not composite: there it takes the picture's
// opaque part as its shape; elsewhere it keeps the whole rectangle.
void ShapeToPicture(QWidget& window, const QImage& picture);

}  // namespace kv
