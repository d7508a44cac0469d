// What the staff dialogs' inputs share: the lines of a dictionary's list,
// the kit's date edit for "yyyy-mm-dd" dates with kEmptyDate for an empty
// one, and the kit's search box with its default text.
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "f_SysUtils.h"

class QWidget;

namespace kv {

class TkvXPTrellisDateEdit;
class TIntelligentSearch;

// The non-empty lines of a dictionary's name or code list.
std::vector<std::string> DictLines(const std::string& list);

TkvXPTrellisDateEdit* NewDialogDateEdit(QWidget* parent);
// kEmptyDate while the edit is empty.
TDateTime DialogDate(TkvXPTrellisDateEdit* edit);
void ShowDialogDate(TkvXPTrellisDateEdit* edit, TDateTime date);

TIntelligentSearch* NewDialogSearch(QWidget* parent, const QString& defaultText);
// The box's text, empty while its default text shows.
std::string DialogSearchText(TIntelligentSearch* box);

}  // namespace kv
