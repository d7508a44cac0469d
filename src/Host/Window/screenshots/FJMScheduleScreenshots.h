// The non-residents' relief view for make screenshots: its treaty tab and
// the treaty editor on the demo's record, each saved.
#pragma once

#include <QImage>
#include <QString>
#include <functional>

class QWidget;

namespace kvhost {

// When the view is the relief view: false only when a save fails.
bool WriteFJMScheduleScreenshots(QWidget* view, const std::function<bool(const QImage&, const QString&)>& save);

}  // namespace kvhost
