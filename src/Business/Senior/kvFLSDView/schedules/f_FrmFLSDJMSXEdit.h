// The modal editor "减免事项附表填写" of one relief summary's lines: the
// kit's relief editor over TJMSXEditLogic, with the steps to the
// neighbouring summaries.
#pragma once

#include <QImage>
#include <functional>

#include "f_ARU_FLSD_JMXXIntf.h"

class QWidget;

namespace kv {

// Shows the editor on the list's summary at index; true when it saved at
// least once (saved is told after each good save).
bool ShowFLSDJMSXEdit(int mode, IARU_FLSD_JMSummarys* list, int index, std::function<void()> saved, QWidget* owner);
// The editor as it opens, for the screenshots.
QImage FLSDJMSXEditPicture(int mode, IARU_FLSD_JMSummarys* list, int index);

}  // namespace kv
