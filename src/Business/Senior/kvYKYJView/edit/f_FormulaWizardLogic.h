// The formula wizard "适用公式向导" and the income details "境内外所得明细填写"
// of wage and equity-incentive rows of persons without a resident identity
// card, without their widgets.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "f_ARU_YKYJ_MgrIntf.h"

namespace kv {

// Four questions to the applicable formula.
class TFormulaWizardLogic {
public:
    static constexpr const char* kChoose = "-请选择-";

    explicit TFormulaWizardLogic(int mode) : mode_(mode) {}

    // FormShow: nothing remembered, the first answers.
    void Show();
    // A radio answer changed (rbZS_NoClick).
    void SetDomicile(bool has);
    void SetTreaty(bool treaty);
    void SetExecutive(bool executive);
    // The days list chosen (cbbEdtJZTSClick).
    void ChooseDays(const std::string& text);

    bool Domicile() const { return domicile_; }
    bool Treaty() const { return treaty_; }
    bool Executive() const { return executive_; }
    // The questions other than domicile answer only without domicile.
    bool QuestionsEnabled() const { return !domicile_; }
    bool DomicileEnabled() const { return mode_ == 1; }
    const std::vector<std::string>& Days() const { return days_; }
    const std::string& DaysChoice() const { return choice_; }
    const std::string& Formula() const { return formula_; }
    // The follow-help hint of a question label.
    static std::string LabelHint(const std::string& label);

private:
    void Refill();
    void Compute();

    int mode_;
    bool domicile_ = false, treaty_ = false, executive_ = false;
    std::vector<std::string> days_;
    std::string choice_, remembered_, formula_;
};

// The domestic and foreign days and pay of a row: a working copy of the
// record that takes the four values and recomputes the totals.
class TSREDetailsLogic {
public:
    TSREDetailsLogic(IARU_YKYJ_TaxItemManager* manager, IARU_YKYJ_TaxItem* record)
        : manager_(manager), record_(record) {}

    // The working copy; false (logged) when it cannot be made.
    bool Init();
    // The head texts and the six values as shown.
    std::string Head(const std::string& field) const;
    std::string Value(const std::string& field) const;
    // The four editable values typed; the totals follow (edtJNTSExit).
    void Take(const std::string& jnts, const std::string& jwts, const std::string& jnzf, const std::string& jwzf);
    // "确定": true when the record took the details; the field hints of
    // the refused values otherwise.
    bool Save(const std::string& jnts, const std::string& jwts, const std::string& jnzf, const std::string& jwzf);
    const std::string& Hint(const std::string& field) const;

private:
    IPtr<IARU_YKYJ_TaxItemManager> manager_;
    IPtr<IARU_YKYJ_TaxItem> record_, copy_;
    std::map<std::string, std::string> hints_;
};

}  // namespace kv
