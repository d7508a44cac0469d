// The modal relief summary editor of every return ("减免事项附表填写"): the
// person's head, the grid of lines with the operation words, and the steps
// to the neighbouring summaries, bound to a TReliefEditLogicBase.
#pragma once

#include <QImage>
#include <QString>

class QWidget;

namespace kv {

class TReliefEditLogicBase;

// What the returns' editors are named and titled.
struct TReliefEditLook {
    const char* Name;        // the dialog's object name
    const char* ModuleCode;  // the form's module code
    QString Title;
};

// Shows the editor modally over logic (which outlives it).
void ShowReliefEdit(TReliefEditLogicBase& logic, const TReliefEditLook& look, QWidget* owner);
// The editor as it opens, for the screenshots.
QImage ReliefEditPicture(TReliefEditLogicBase& logic, const TReliefEditLook& look);

}  // namespace kv
