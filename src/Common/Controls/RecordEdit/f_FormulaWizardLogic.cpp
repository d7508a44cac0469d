#include "f_FormulaWizardLogic.h"

#include "f_BusinessIntf.h"
#include "f_CodeDictIntf.h"
#include "f_UIIntf.h"

namespace kv {
namespace {

IPtr<ICodeDictService> Dicts() { return GetCodeDictService(); }

// The days a person without domicile may have stayed, by treaty answer.
std::vector<std::string> DaysCodes(bool treaty) {
    IPtr<ILJJZTSCodeDict> d = Dicts()->GetLJJZTSCodeDict();
    if (treaty) return {d->GetNotOver183Code(), d->GetTreatyResidentCode()};
    return {d->GetNotOver90Code(), d->GetOver90Under183Code(), d->GetUnderSixYearsCode(), d->GetSixYearsCode()};
}

}  // namespace

// ---- the formula wizard -----------------------------------------------------------------------

void TFormulaWizardLogic::Show() {
    remembered_.clear();
    Refill();
    Compute();
}

void TFormulaWizardLogic::SetDomicile(bool has) {
    domicile_ = has;
    Refill();
    Compute();
}

void TFormulaWizardLogic::SetTreaty(bool treaty) {
    treaty_ = treaty;
    Refill();
    Compute();
}

void TFormulaWizardLogic::SetExecutive(bool executive) {
    executive_ = executive;
    Refill();
    Compute();
}

void TFormulaWizardLogic::ChooseDays(const std::string& text) {
    remembered_ = text;
    choice_ = text;
    Compute();
}

void TFormulaWizardLogic::Refill() {
    days_ = {kChoose};
    // Kind 3, the non-residents' dialogs, has the same lists with the domicile
    // fixed at "无".
    if (!domicile_ && (mode_ == 1 || mode_ == 3)) {
        IPtr<ILJJZTSCodeDict> d = Dicts()->GetLJJZTSCodeDict();
        for (const std::string& code : DaysCodes(treaty_)) days_.push_back(d->GetNameByCode(code).Text());
    }
    choice_ = kChoose;
    for (const std::string& day : days_)
        if (day == remembered_) choice_ = day;
}

void TFormulaWizardLogic::Compute() {
    const std::string days = choice_ == kChoose ? std::string() : Dicts()->GetLJJZTSCodeDict()->GetCodeByName(choice_).Text();
    IPtr<ISYGSCodeDict> formulas = Dicts()->GetSYGSCodeDict();
    const std::string code = formulas->GetFormulaCode(domicile_, !domicile_ && treaty_, !domicile_ && executive_, days);
    formula_ = code.empty() ? std::string() : formulas->GetNameByCode(code).Text();
}

std::string TFormulaWizardLogic::LabelHint(const std::string& label) {
    IPtr<IFollowHelpCodeDict> help = Dicts()->GetFollowHelpCodeDict();
    return help ? help->HintByPropName(label, "SYGS").Text() : std::string();
}

}  // namespace kv
