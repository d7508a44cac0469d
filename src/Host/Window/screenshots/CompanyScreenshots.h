// The company forms the main-view module lent the company manager, each
// shown on the demo installation and grabbed (the wizard step by step),
// and the company's settings views embedded in the main window.
#pragma once

#include <QImage>
#include <QString>
#include <functional>

namespace kvhost {

class TMainWindow;

bool WriteCompanyScreenshots(TMainWindow& window, const std::function<bool(const QImage&, const QString&)>& save);

}  // namespace kvhost
