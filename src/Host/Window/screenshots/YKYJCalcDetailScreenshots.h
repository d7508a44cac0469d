// The wage detail dialog of a demo employee for make screenshots: the first
// row of the calculation view's results opened as its double click does.
#pragma once

#include <QImage>
#include <QString>
#include <functional>

class QWidget;

namespace kvhost {

// calcView: the embedded calculation view ("Tfrm_YKYJCalcTax"); nothing
// when it is missing or lists no row. False only when a save fails.
bool WriteYKYJCalcDetailScreenshots(QWidget* calcView, const std::function<bool(const QImage&, const QString&)>& save);

}  // namespace kvhost
