#include "f_FrmNDQRTips.h"

#include <QLabel>

#include "f_BusinessIntf.h"
#include "f_KitFont.h"
#include "f_ZXFJKCMgrLogic.h"

namespace kv {

std::string TfrmNDQRTips::Text(const std::string& year) {
    return "根据政策要求，" + year +
           "年需要享受专项附加扣除的纳税人，需要进行确认\r\n或重新采集。\r\n"
           "       此前由扣缴单位代为采集（采集来源为【扣缴义务人】）专项附加\r\n扣除信息的，系统可以为您自动迁入，以便进行快"
           "速确认，是否需要自\r\n动迁入？\r\n注：\r\n       1. 选择暂不迁入的，可以稍后手动发起迁入功能，也可以通过手动\r\n"
           "           方式采集或由纳税人自行采集。\r\n"
           "       2. 此前由纳税人自行采集（采集来源为【纳税人】）的，只能通过\r\n           手动方式采集，或由纳税人自行采集。";
}

TfrmNDQRTips::TfrmNDQRTips(IARU_ZXFJKC_ZrrXXManager* manager, const std::string& year, QWidget* parent)
    : TKitDialog(parent), mgr_(manager), year_(year) {
    setObjectName("TfrmNDQRTips");
    SetTitle(QStringLiteral("提示"));
    resize(560, 360);
    auto* text = new QLabel(QString::fromStdString(StringReplace(Text(year), "\r\n", "\n")), ClientArea());
    text->setFont(KitFont());
    text->setGeometry(30, 16, 500, 260);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    btnLater = NewKitButton(QStringLiteral("稍后迁入"), pnl_Bottom);
    btnNow = NewKitButton(QStringLiteral("马上迁入"), pnl_Bottom, true);
    btnLater->move(344, 12);
    btnNow->move(444, 12);
    connect(btnLater, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnNow, &QPushButton::clicked, this, [this] {
        try {
            if (mgr_) MigrateZXFJKCLastYear(mgr_.get(), year_);
        } catch (const std::exception& e) {
            LogError(std::string("[TfrmNDQRTips.btnNowClick]") + e.what());
        }
        accept();
    });
}

bool ShowNDQRTips(IARU_ZXFJKC_ZrrXXManager* manager, const std::string& year, QWidget* parent) {
    TfrmNDQRTips dialog(manager, year, parent);
    return dialog.ShowModal() == QDialog::Accepted;
}

}  // namespace kv
