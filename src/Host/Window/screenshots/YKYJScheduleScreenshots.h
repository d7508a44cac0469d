// The schedule step of the YKYJ main view for make screenshots: step 3
// pressed on the demo month, the chooser with the month's four schedules.
#pragma once

#include <QImage>
#include <QString>
#include <functional>

class QWidget;

namespace kvhost {

class TMainWindow;

// When the shown view is the YKYJ main view: presses its schedule step and
// saves the window; false only when a save fails.
bool WriteYKYJScheduleScreenshots(TMainWindow& window, QWidget* view,
                                  const std::function<bool(const QImage&, const QString&)>& save);

// The editor a schedule view opens on its first line (the demo's policy),
// as "<editor>.png"; nothing for another view or a view without lines.
bool WriteYKYJScheduleEditorScreenshot(QWidget* view, const std::function<bool(const QImage&, const QString&)>& save);

}  // namespace kvhost
