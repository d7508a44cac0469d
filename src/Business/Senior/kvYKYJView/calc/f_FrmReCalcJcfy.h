// "提示信息": before a re-calculation the user chooses whether the
// cumulative basic deduction of the persons is recomputed from their
// current data or kept.
#pragma once

#include <QLabel>
#include <QPushButton>

#include "ARURadioButton.h"
#include "f_KitDialog.h"

namespace kv {

class Tfrm_ReCalcJcfy : public TKitDialog {
    Q_OBJECT
public:
    explicit Tfrm_ReCalcJcfy(QWidget* parent = nullptr);
    TARURadioButton *rbUse, *rbRemain;
    QPushButton *btnConfirm, *btnCancel;

    // OK when an option is chosen; else the reason is shown and the dialog stays.
    void btnConfirmClick();
    void btnCancelClick() { reject(); }
};

// True when confirmed; updateJcfy takes whether "更新累计扣除的减除费用" is
// chosen, also when cancelled.
bool ShowReCalcJcfy(QWidget* view, bool& updateJcfy);

}  // namespace kv
