// Routines the editor dialogs and grids of the views share: the neutral
// first entry of a list, showing the outcome of a business call, a
// snapshot of a dialog's inputs to tell whether the user changed
// anything, a validation report from JSON, and moving the selection to
// the previous or next row of a grid.
#pragma once

#include <QString>
#include <string>

#include "f_PleaseChoose.h"

class QTreeView;
class QWidget;

namespace kv {

struct IErrorInfo;

// "－请选择－" alone for an empty (after trimming) list, else that entry,
// a line break and the list unchanged.
std::string PrependPleaseChoose(const std::string& items);

// Code 2 with a message: the message is a file of results whose lines the
// result dialog shows (its save proposing proposedName when given), then
// deleted when it lies in the module's temporary folder. Otherwise a
// message is shown as information.
void ShowErrorInfo(const std::string& caption, IErrorInfo* error, const std::string& buttonText,
                   const std::string& proposedName = "");
// Whether a file lies inside the module's temporary folder or the one the
// host writes its result files to.
bool IsInModuleTempFolder(const std::string& fileName);
// A result file's text in UTF-8: the managers write theirs in the 8-bit
// code page; a file already in UTF-8 is taken as it is.
std::string LoadResultFileText(const std::string& fileName);

// The texts of the dialog's visible inputs in child order, joined: edits
// and combo boxes by their text, labels named "lb…" by their caption, check
// and radio buttons as "是" or "否", date edits as "YYYYMMDD".
QString GetDialogInputText(const QWidget* dialog);

// Each element of the JSON array whose "Type" is not "Hint" becomes a line
// "【title】编辑错误:ErrorMsg"; the lines are shown as information. 0 when
// only hints were met, -1 otherwise (and for an empty text).
int ShowJSONResultMessage(const std::string& title, const std::string& json, const std::string& buttonText);

// To the next (previous) sibling of the focused row: false without moving
// at the end; true when a further sibling follows (precedes) it. Without a
// focused row, the first row.
bool SelectNextNode(QTreeView* tree);
bool SelectPrevNode(QTreeView* tree);
// Selects and focuses the first row; false when the tree has none.
bool VSTHasFirstNode(QTreeView* tree);

}  // namespace kv
