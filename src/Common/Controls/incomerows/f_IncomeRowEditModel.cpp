#include "f_IncomeRowEditModel.h"

#include <algorithm>

#include "f_CodeDictIntf.h"
#include "f_Currency.h"

namespace kv {

int TIncomeRowEditModel::AskSaveOnClose() const {
    if (mode_ == 2) return 0;
    if (!saveEnabled_) return 2;
    const int answer = AskSaveChanges();
    return answer == 255 ? 0 : answer;
}

bool TIncomeRowEditModel::MayClose() {
    switch (AskSaveOnClose()) {
        case 1: return DoSave();
        case 3: return false;
        default: return true;
    }
}

std::string TIncomeRowEditModel::PropOf(const std::string& control) const {
    for (const auto& [prop, bound] : bindings_)
        if (bound == control) return prop;
    return {};
}

void TIncomeRowEditModel::Quiet(const std::function<void()>& f) {
    const bool was = live_;
    live_ = false;
    f();
    live_ = was;
}

void TIncomeRowEditModel::SetLive() {
    for (const std::string& name : Order()) {
        TEditField& f = *Field(name);
        f.Live = mode_ != 2 && f.Visible && f.Enabled && !f.ReadOnly &&
                 (f.Control == TEditControl::Money || f.Control == TEditControl::Text ||
                  f.Control == TEditControl::Combo) &&
                 !PropOf(name).empty();
    }
}

std::string TIncomeRowEditModel::ItemName(const std::string& code) {
    return GetCodeDictService()->GetSDXMCodeDict()->GetNameByCode(code).Text();
}

std::string TIncomeRowEditModel::ItemCode(const std::string& name) {
    return GetCodeDictService()->GetSDXMCodeDict()->GetCodeByName(name).Text();
}

std::vector<std::string> FieldLines(const std::string& text) {
    std::vector<std::string> out;
    for (std::string line : SplitString(text, '\n'))
        if (line = Trim(line); !line.empty()) out.push_back(line);
    return out;
}

void SetFieldItems(TEditField& f, const std::vector<std::string>& texts) {
    f.Items.clear();
    for (const std::string& t : texts) f.Items.emplace_back(t, t);
}

void ChooseAmount(TEditField& f, std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '%'), text.end());
    Currency want, item;
    if (Currency::TryParse(Trim(text), want))
        for (const auto& choice : f.Items)
            if (Currency::TryParse(choice.first, item) && item == want) {
                f.Text = choice.first;
                return;
            }
    TEditFormModel::SetChoice(f, text);
}

std::string DateFieldText(TDate d) { return d.Value > 1 ? FormatDateTime("yyyy-mm-dd", d) : std::string(); }

}  // namespace kv
