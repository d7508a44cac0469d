// The calculation step of the YKYJ main view for make screenshots: step 2
// pressed on the demo month, the view calculated on opening with its
// persons, income and tax totals.
#pragma once

#include <QImage>
#include <QString>
#include <functional>

class QWidget;

namespace kvhost {

class TMainWindow;

// When the shown view is the YKYJ main view: presses its calculation step
// and saves the window; false only when a save fails.
bool WriteYKYJCalcTaxScreenshots(TMainWindow& window, QWidget* view,
                                 const std::function<bool(const QImage&, const QString&)>& save);

}  // namespace kvhost
