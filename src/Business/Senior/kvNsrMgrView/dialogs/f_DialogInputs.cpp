#include "f_DialogInputs.h"

#include "f_IntelligentSearch.h"
#include "kvXPDateEdit.h"

namespace kv {

std::vector<std::string> DictLines(const std::string& list) {
    std::vector<std::string> out;
    for (std::string line : SplitString(list, '\n')) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) out.push_back(line);
    }
    return out;
}

TkvXPTrellisDateEdit* NewDialogDateEdit(QWidget* parent) {
    auto* edit = new TkvXPTrellisDateEdit(parent);
    edit->SetDateFmt("yyyy-mm-dd");
    edit->SetText({});
    return edit;
}

TDateTime DialogDate(TkvXPTrellisDateEdit* edit) {
    return edit->Text().trimmed().isEmpty() ? TDateTime(kEmptyDate) : edit->Date();
}

void ShowDialogDate(TkvXPTrellisDateEdit* edit, TDateTime date) {
    if (date.Value == kEmptyDate) edit->SetText({});
    else edit->SetDate(date);
}

TIntelligentSearch* NewDialogSearch(QWidget* parent, const QString& defaultText) {
    auto* box = new TIntelligentSearch(parent);
    box->SetDefaultText(defaultText);
    return box;
}

std::string DialogSearchText(TIntelligentSearch* box) {
    const QString text = box->Text().trimmed();
    return text == box->DefaultText() ? std::string() : text.toStdString();
}

}  // namespace kv
