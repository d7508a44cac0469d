// The YKYJ return's last steps for make screenshots: the record editor of
// the wage filling view on a demo employee with the formula wizard over it,
// and the declaration step of the main view before and after the clerk
// files the calculated demo month.
#pragma once

#include <QImage>
#include <QString>
#include <functional>

class QWidget;

namespace kvhost {

class TMainWindow;

using TSaveYKYJShot = std::function<bool(const QImage&, const QString&)>;

// fillView: the wage filling view ("TFrm_YKYJView_ReportFill"); nothing
// when it is another or has no row. False only when a save fails.
bool WriteYKYJEditScreenshots(QWidget* fillView, const TSaveYKYJShot& save);
// Opens the YKYJ main view from its menu, its declaration step, shoots it,
// files the month as the clerk would (the feedback fetched at once) and
// shoots it again. False only when a save fails.
bool WriteYKYJDeclareScreenshots(TMainWindow& window, const TSaveYKYJShot& save);

}  // namespace kvhost
