// The staff view's dialogs for `make screenshots`: the batch change, the
// special situations page by page and the declaration confirmation, each
// opened through the view's own commands on the demo company.
#pragma once

#include <QImage>
#include <QString>
#include <functional>

class QWidget;

namespace kvhost {

// view is the shown staff list; false when a dialog did not open or a
// picture could not be written.
bool WriteStaffDialogScreenshots(QWidget* view, const std::function<bool(const QImage&, const QString&)>& save);

}  // namespace kvhost
