// The classified-income schedules for make screenshots: from the main
// window, the relief view on both tabs with its summary editor, and the
// donation view with its edit frame and its error dialog, each saved; the
// main window is shown again afterwards.
#pragma once

#include <QImage>
#include <QString>
#include <functional>

class QWidget;

namespace kvhost {

class TMainWindow;

// When the shown view is the classified-income main window; false only
// when a save fails.
bool WriteFLSDScheduleScreenshots(TMainWindow& window, QWidget* view,
                                  const std::function<bool(const QImage&, const QString&)>& save);

}  // namespace kvhost
