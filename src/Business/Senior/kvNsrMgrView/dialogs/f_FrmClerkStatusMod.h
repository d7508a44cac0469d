// "状态更新": which verification states the status update fetches.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <cstdint>
#include <string>

#include "f_KitDialog.h"

namespace kv {

// The two boxes as the available kinds allow them; bit 1 the identity
// state, bit 2 the bank card's.
class TClerkStatusModLogic {
public:
    explicit TClerkStatusModLogic(uint8_t available);
    bool IdenEnabled() const { return available_ & 1; }
    bool BankEnabled() const { return available_ & 2; }
    bool IdenChecked() const { return iden_; }
    bool BankChecked() const { return bank_; }
    // The chosen bits from the boxes, other bits of chosen kept.
    uint8_t Chosen(bool iden, bool bank, uint8_t chosen) const;
    // True when the dialog may close with OK; else the reason is shown.
    bool Confirm(bool iden, bool bank) const;

private:
    uint8_t available_;
    bool iden_ = false, bank_ = false;
};

class Tfrm_ClerkStatusMod : public TKitDialog {
    Q_OBJECT
public:
    explicit Tfrm_ClerkStatusMod(uint8_t available, QWidget* parent = nullptr);
    QCheckBox *chkIden, *chkBank;
    QLabel *lblIden, *lblBank;
    QPushButton *btnConfirm, *btn1;
    const TClerkStatusModLogic& Logic() const { return logic_; }

private:
    TClerkStatusModLogic logic_;
};

// True when the dialog closed with OK; chosen takes the boxes in every case.
bool ShowClerkStatusMod(QWidget* owner, uint8_t available, uint8_t& chosen);

}  // namespace kv
