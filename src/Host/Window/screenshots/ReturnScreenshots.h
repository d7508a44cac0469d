// The return main windows of the non-residents and of the classified
// income for make screenshots: their schedules' step and their filing step
// pressed on the demo month, each saved; a message or dialog the steps
// raise is saved and closed.
#pragma once

#include <QImage>
#include <QString>
#include <functional>

class QWidget;

namespace kvhost {

class TMainWindow;

using TShotSave = std::function<bool(const QImage&, const QString&)>;

// When the shown view is the return main window of that object name:
// presses steps 2 and 3 and saves the window after each as
// "<name>_Step2.png", "<name>_Step3.png", then the filed step as
// "<name>_Filed.png" and step 1; false only when a save fails.
bool WriteReturnScreenshots(TMainWindow& window, QWidget* view, const QString& name, const TShotSave& save);

inline bool WriteFJMScreenshots(TMainWindow& window, QWidget* view, const TShotSave& save) {
    return WriteReturnScreenshots(window, view, "TFrmFJMMgr", save);
}
inline bool WriteFLSDScreenshots(TMainWindow& window, QWidget* view, const TShotSave& save) {
    return WriteReturnScreenshots(window, view, "TFrmFLSDMgr", save);
}

}  // namespace kvhost
