#include "f_FrmPayTaxUpgradeTips.h"

#include <QVBoxLayout>

#include "f_BusinessIntf.h"
#include "f_KitFont.h"
#include "f_PayTaxViewServices.h"

namespace kv {

namespace {

constexpr const char* kUpgradeText =
    "尊敬的扣缴义务人：\r\n      您好！\r\n      税款缴纳功能已全新升级，升级后将支持单位所有扣缴申报\r\n"
    "欠税记录的税款缴纳。\r\n      该功能尚在试运行期间，如您需要使用原缴税功能，可点击\r\n"
    "【切换缴税功能】按钮进行换切。\r\n      试运行结束后，原缴税功能将停用，请您知晓。";

constexpr const char* kChangeLines[] = {
    "1. 切换后将无法手动切换回新功能，需在试运行结束后统一切换回新功能。",
    "2. 切换前，如您进行了“立即缴税”操作，且未完成税款缴纳，建议您先",
    "通过“支付订单管理”功能将已有订单作废，以避免切换后，可能无法对",
    "该笔申报表进行更正或作废操作。",
};

void HideTools(Tfrm_DlgBase& dialog) {
    dialog.btn_Close->hide();
    dialog.btn_Max->hide();
    dialog.btn_Restore->hide();
}

QLabel* Line(const QString& text, QWidget* parent, int size = 14, bool bold = false) {
    auto* label = new QLabel(text, parent);
    label->setFont(KitFont(size, bold));
    return label;
}

}  // namespace

TfrmPayTaxUpgradeTips::TfrmPayTaxUpgradeTips(QWidget* parent) : TKitDialog(parent) {
    setObjectName("TfrmPayTaxUpgradeTips");
    SetTitle(QStringLiteral("税款缴纳功能升级通知"));
    HideTools(*this);
    resize(600, 400);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 10);
    auto* banner = Line(QStringLiteral("税款缴纳功能升级通知"), ClientArea(), 22, true);
    banner->setAlignment(Qt::AlignCenter);
    banner->setFixedHeight(80);
    banner->setStyleSheet("color: white; background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #2C7BE5, stop:1 #5AA9F8);");
    layout->addWidget(banner);
    lbl7 = Line(QString::fromUtf8(kUpgradeText).replace("\r\n", "\n"), ClientArea());
    lbl7->setContentsMargins(40, 10, 40, 0);
    layout->addWidget(lbl7, 1);
    btnOK = NewKitButton(QStringLiteral("立即体验"), pnl_Bottom, true, 110);
    btnOK->move((600 - 110) / 2, 12);
    connect(btnOK, &QPushButton::clicked, this, [this] {
        PayTaxViewServices().SetUserValue("SysConfig", "HasShowPayTaxUpgrade", "1");
        done(QDialog::Accepted);
    });
}

TfrmPayTaxModelChangeTips::TfrmPayTaxModelChangeTips(QWidget* parent) : TKitDialog(parent) {
    setObjectName("TfrmPayTaxModelChangeTips");
    SetTitle(QStringLiteral("切  换  提  醒"));
    HideTools(*this);
    resize(600, 300);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(40, 20, 40, 10);
    layout->setSpacing(6);
    layout->addWidget(Line(QStringLiteral("建议在新功能有问题情况下才使用该功能。"), ClientArea(), 14, true));
    for (const char* line : kChangeLines) layout->addWidget(Line(QString::fromUtf8(line), ClientArea()));
    layout->addStretch(1);
    btnOk = NewKitButton(QStringLiteral("立即切换"), pnl_Bottom, true, 100);
    btnCancle = NewKitButton(QStringLiteral("暂不切换"), pnl_Bottom, false, 100);
    btnOk->move(600 - 232, 12);
    btnCancle->move(600 - 120, 12);
    connect(btnOk, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    connect(btnCancle, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
}

void ShowPayTaxUpgradeTips() {
    TLogScope trace("ShowPayTaxUpgradeTips");
    try {
        if (PayTaxViewServices().UserValue("SysConfig", "HasShowPayTaxUpgrade", "") == "1") return;
        TfrmPayTaxUpgradeTips dialog;
        dialog.ShowModal();
    } catch (const std::exception& e) {
        LogError(std::string("[ShowPayTaxUpgradeTips]") + e.what());
    }
}

bool ShowPayTaxModelChangeTips() {
    TLogScope trace("ShowPayTaxModelChangeTips");
    try {
        TfrmPayTaxModelChangeTips dialog;
        return dialog.ShowModal() == QDialog::Accepted;
    } catch (const std::exception& e) {
        LogError(std::string("[ShowPayTaxModelChangeTips]") + e.what());
        return false;
    }
}

}  // namespace kv
