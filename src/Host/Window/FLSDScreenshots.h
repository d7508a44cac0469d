// The classified-income main window for make screenshots: its schedules'
// step and its sending step pressed on the demo month, each saved; a
// message or dialog the steps raise is saved and closed.
#pragma once

#include <QImage>
#include <QString>
#include <functional>

class QWidget;

namespace kvhost {

class TMainWindow;

// When the shown view is the classified-income main window: presses steps 2
// and 3 and saves the window after each; false only when a save fails.
bool WriteFLSDScreenshots(TMainWindow& window, QWidget* view,
                         const std::function<bool(const QImage&, const QString&)>& save);

}  // namespace kvhost
