// The basic-deduction confirmation list for make screenshots: opened from
// the wage filling view's "减除费用扣除确认", a demo employee added through
// "新增人员", then the list and the local notice of the year.
#pragma once

#include <QImage>
#include <QString>
#include <functional>

class QWidget;

namespace kvhost {

// fillView: the wage filling view; nothing when it has no such entry.
// False only when a save fails.
bool WriteYKYJJcfyScreenshots(QWidget* fillView, const std::function<bool(const QImage&, const QString&)>& save);

}  // namespace kvhost
