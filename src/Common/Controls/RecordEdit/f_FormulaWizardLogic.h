// The formula wizard "适用公式向导" of the income rows of persons without
// domicile, without its widgets.
#pragma once

#include <string>
#include <vector>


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

}  // namespace kv
