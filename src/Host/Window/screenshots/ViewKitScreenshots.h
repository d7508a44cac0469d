// The view kit's pictures for make screenshots: the grid over the demo
// company's wage rows of the month, with its footer, and the grid's two
// dialogs ("显示列设置" and the batch column edit) prepared over it.
#pragma once

#include <QImage>
#include <QString>
#include <functional>

namespace kvhost {

// Saves each picture through `save`; false as soon as one save fails.
bool WriteViewKitScreenshots(const std::function<bool(const QImage&, const QString&)>& save);

}  // namespace kvhost
