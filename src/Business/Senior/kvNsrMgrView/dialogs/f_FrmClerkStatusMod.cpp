#include "f_FrmClerkStatusMod.h"

#include "f_KitFont.h"
#include "f_UIIntf.h"

namespace kv {

TClerkStatusModLogic::TClerkStatusModLogic(uint8_t available) : available_(available) {
    if (!IdenEnabled()) bank_ = true;
    if (!BankEnabled()) iden_ = true;
    if (!IdenEnabled() && !BankEnabled()) iden_ = bank_ = false;
}

uint8_t TClerkStatusModLogic::Chosen(bool iden, bool bank, uint8_t chosen) const {
    chosen = uint8_t(iden ? chosen | 1 : chosen & ~1);
    return uint8_t(bank ? chosen | 2 : chosen & ~2);
}

bool TClerkStatusModLogic::Confirm(bool iden, bool bank) const {
    if (iden || bank) return true;
    GetUIService()->ShowInfo("请选择待更新的状态。");
    return false;
}

Tfrm_ClerkStatusMod::Tfrm_ClerkStatusMod(uint8_t available, QWidget* parent)
    : TKitDialog(parent), logic_(available) {
    setObjectName("Tfrm_ClerkStatusMod");
    SetTitle(QStringLiteral("状态更新"));
    resize(420, 260);
    QWidget* client = ClientArea();
    auto* caption = new QLabel(QStringLiteral("请选择本次需要更新的状态："), client);
    caption->setFont(KitFont());
    caption->setGeometry(40, 20, 340, 28);
    chkIden = new QCheckBox(QStringLiteral("身份验证状态"), client);
    chkBank = new QCheckBox(QStringLiteral("银行卡状态"), client);
    lblIden = new QLabel(QStringLiteral("(不存在需要更新该状态的人员)"), client);
    lblBank = new QLabel(QStringLiteral("(不存在需要更新该状态的人员)"), client);
    int y = 60;
    for (auto [box, note, enabled, checked] :
         {std::tuple{chkIden, lblIden, logic_.IdenEnabled(), logic_.IdenChecked()},
          std::tuple{chkBank, lblBank, logic_.BankEnabled(), logic_.BankChecked()}}) {
        box->setFont(KitFont());
        box->setGeometry(40, y, 130, 28);
        box->setEnabled(enabled);
        box->setChecked(checked);
        note->setFont(KitFont(12));
        note->setStyleSheet("color: #999999;");
        note->setGeometry(172, y, 220, 28);
        note->setVisible(!enabled);
        y += 40;
    }
    btnConfirm = NewKitButton(QStringLiteral("更新"), pnl_Bottom, true);
    btn1 = NewKitButton(QStringLiteral("取消"), pnl_Bottom);
    btnConfirm->move(208, 12);
    btn1->move(308, 12);
    connect(btnConfirm, &QPushButton::clicked, this, [this] {
        if (logic_.Confirm(chkIden->isChecked(), chkBank->isChecked())) accept();
    });
    connect(btn1, &QPushButton::clicked, this, &QDialog::reject);
}

bool ShowClerkStatusMod(QWidget* owner, uint8_t available, uint8_t& chosen) {
    Tfrm_ClerkStatusMod dialog(available, owner);
    const bool ok = dialog.ShowModal() == QDialog::Accepted;
    chosen = dialog.Logic().Chosen(dialog.chkIden->isChecked(), dialog.chkBank->isChecked(), chosen);
    return ok;
}

}  // namespace kv
