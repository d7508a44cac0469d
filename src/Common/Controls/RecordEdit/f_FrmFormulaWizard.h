// The formula wizard "适用公式向导", bound to its logic.
#pragma once

#include "f_FormulaWizardLogic.h"
#include "f_KitDialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kv {

class TfrmFormulaWizard : public TKitDialog {
    Q_OBJECT
public:
    explicit TfrmFormulaWizard(int mode);
    TFormulaWizardLogic& Logic() { return logic_; }
    const std::string& Result() const { return result_; }
    void Sync();

    QRadioButton *rbZS_No, *rbZS_Yes, *rbSSXD_No, *rbSSXD_Yes, *rbGG_No, *rbGG_Yes;
    QComboBox* cbbEdtJZTS;
    QLineEdit* edtEdtSYGS;
    QPushButton *btnSave, *btnCancel;

protected:
    void FormShow() override;

private:
    TFormulaWizardLogic logic_;
    std::string result_;
    bool syncing_ = false;
};

// The formula wizard: the formula chosen with "确定", empty otherwise. Kind
// 1 asks the domicile, kind 3 has it fixed at "无".
void ShowFormulaWizard(int mode, std::string& formula);

}  // namespace kv
