// The prompt TFrm_ImportConfig in front of an FJM import, bound to
// TFJMImportPromptLogic: last month's copy, the standard template, zero
// wages.
#pragma once

#include "f_FJMEditPrompts.h"
#include "f_KitDialog.h"

class QLabel;
class QPushButton;
class QRadioButton;

namespace kv {

class TFrm_FJMImportConfig : public TKitDialog {
    Q_OBJECT
public:
    TFrm_FJMImportConfig(IARU_FJM_TaxItemManager* manager, const std::string& period);
    TFJMImportPromptLogic& Logic() { return logic_; }
    void Sync();
    QRadioButton *rbCopyHis, *RBtnImport, *RBtn0GZ;
    QLabel* lblWXTS;
    QPushButton* btnOk;

private:
    TFJMImportPromptLogic logic_;
};

// True with the mode (1 copy, 2 template, 3 zero wages) when confirmed;
// the period handed back unchanged.
bool ShowPromtImp(std::string& period, int& mode, IARU_FJM_TaxItemManager* manager);

}  // namespace kv
