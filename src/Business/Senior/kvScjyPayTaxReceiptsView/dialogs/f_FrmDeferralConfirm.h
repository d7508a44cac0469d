// The two deferral questions of the business-operation payments: the forms
// "延期缴税提示" and "请确认" over their logic, and the calls that read and
// write the key=value parameter strings of the payment sequence.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <string>

#include "f_DeferralConfirmLogic.h"
#include "f_KitDialog.h"

namespace kv {

class Tfrm_DelayPayConfirm : public TKitDialog {
    Q_OBJECT
public:
    Tfrm_DelayPayConfirm(const std::string& sizeCode, int months, QWidget* parent = nullptr);
    TDelayPayConfirmLogic& Logic() { return logic_; }

    QWidget* pnlHint;
    QLabel *lblHint, *lblReasonStar, *lblMemoStar;
    QRadioButton *rbYes, *rbNo;
    QComboBox* cbbReason;
    QPlainTextEdit* mmoRemark;
    QPushButton *btnOK, *btnCancel;

protected:
    void FormShow() override;

private:
    void ShowState();
    TDelayPayConfirmLogic logic_;
};

class Tfrm_AdvancePayConfirm : public TKitDialog {
    Q_OBJECT
public:
    explicit Tfrm_AdvancePayConfirm(bool hasEarlierDeadline, QWidget* parent = nullptr);
    TAdvancePayConfirmLogic& Logic() { return logic_; }

    QLabel* lblHint;
    QRadioButton *rbYes, *rbNo;
    QWidget* pnlReason;
    QPlainTextEdit* mmoReason;
    QPushButton *btnOK, *btnCancel;

protected:
    void FormShow() override;

private:
    void ShowState();
    TAdvancePayConfirmLogic logic_;
};

// The deferral question for the size code and months of params; writes
// yqjnLx, jsyyDm, jsyymc and bz whatever the button; true on OK.
bool ShowDelayPayCOnfirm(std::string& params);
// The advance-payment question; writes tqjnLx and bz; true on OK.
bool ShowAdvancePayConfirm(std::string& params, bool hasEarlierDeadline);

}  // namespace kv
