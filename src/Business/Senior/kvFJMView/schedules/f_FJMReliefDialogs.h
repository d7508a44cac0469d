// The relief view's two modal editors: a person's relief summary with its
// lines (TfrmFJMJMSXEdit, over TFJMReliefEditLogic) and a treaty record
// (TfrmFJMSSXDMXEdit, over TFJMTreatyEditLogic).
#pragma once

#include <QImage>
#include <functional>

#include "f_ARU_FJM_ScheduleIntf.h"

class QWidget;

namespace kv {

// Shows the summary editor on the list's summary at index; the index the
// clerk ended on. saved is told after each good save.
int ShowJMSXEdit(int mode, IARU_FJM_JMSummarys* list, int index, std::function<void()> saved, QWidget* owner);
// Shows the treaty editor; the record changes only after a good save.
void ShowSSXDMXEdit(IARU_FJM_SSXDItem* record, std::function<void()> saved, QWidget* owner);

// The editors as they open, for the screenshots.
QImage JMSXEditPicture(int mode, IARU_FJM_JMSummarys* list, int index);
QImage SSXDMXEditPicture(IARU_FJM_SSXDItem* record);

}  // namespace kv
