// The dialogs of the wage filling view's imports for make screenshots: the
// import option dialog, the batch delete by list and an import's result
// view as the view pictures them, and the special-deduction reminders,
// which open by themselves when the view loads or the calculation starts.
#pragma once

#include <QImage>
#include <QString>
#include <QTimer>
#include <functional>
#include <set>

class QWidget;

namespace kvhost {

using TSaveShot = std::function<bool(const QImage&, const QString&)>;

// While it lives, each reminder dialog that shows is shot once and confirmed.
class TYKYJReminderCloser {
public:
    explicit TYKYJReminderCloser(TSaveShot save);

private:
    TSaveShot save_;
    QTimer tick_;
    std::set<QString> shot_;
};

// fillView: the wage filling view ("TFrm_YKYJView_ReportFill"); nothing
// when it is missing. False only when a save fails.
bool WriteYKYJImportScreenshots(QWidget* fillView, const TSaveShot& save);

}  // namespace kvhost
