#include "f_TipsNZJ.h"

#include <QVBoxLayout>

#include "f_HomePageStartup.h"
#include "f_KitFont.h"

namespace kv::appmain {
namespace {

constexpr const char* kNZJTitle = "关于延续实施全年一次性奖金等优惠政策的温馨提示";
constexpr const char* kNZJText =
    "尊敬的扣缴义务人：\r\n      根据国务院常务会议决定和财政部、税务总局公告，全年一次性奖金、\r\n"
    "外籍人员有关津补贴等个人所得税优惠政策延续实施，请您知悉。详细政\r\n"
    "策内容可查阅财政部、税务总局公告（2021年第42号、43号）。如有疑\r\n问，可拨打12366纳税服务热线或者咨询主管税务机关。";

}  // namespace

Tfrm_TipsBase::Tfrm_TipsBase(QWidget* parent) : Tfrm_CustomDlgNew(parent) {
    resize(560, 330);
    lblSysTitle->hide();
    pnl_Titile->SetColor(0xF48542);
    lblTitle = new QLabel(pnl_Titile);
    lblTitle->setAlignment(Qt::AlignCenter);
    lblTitle->setFont(KitFont(16, true));
    lblTitle->setStyleSheet("color:#ffffff;");
    lblTitle->setGeometry(0, 0, width(), 44);
    pnlSysTools->raise();
    auto* body = new QVBoxLayout(pnl_client);
    body->setContentsMargins(30, 16, 30, 8);
    lblText = new QLabel(pnl_client);
    lblText->setWordWrap(true);
    lblText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblText->setFont(KitFont(14));
    body->addWidget(lblText, 1);
    chkRember = new QCheckBox(QStringLiteral("我已知晓，无需再次提醒"), pnl_bottom);
    chkRember->move(30, 15);
    btnConfirm = new QPushButton(QStringLiteral("确定"), pnl_bottom);
    btnConfirm->setObjectName(QStringLiteral("btnConfirm"));
    btnConfirm->setGeometry(width() - 130, 10, 100, 30);
    connect(btnConfirm, &QPushButton::clicked, this, [this] { btnConfirmClick(); });
}

Tfrm_TipsNZJ::Tfrm_TipsNZJ(QWidget* parent) : Tfrm_TipsBase(parent) {
    setObjectName(QStringLiteral("Tfrm_TipsNZJ"));
    lblTitle->setText(QString::fromUtf8(kNZJTitle));
    SetTitle(QString::fromUtf8(kNZJTitle));
    lblSysTitle->hide();
    lblText->setText(QString::fromUtf8(kNZJText).replace("\r\n", "\n"));
}

void Tfrm_TipsNZJ::btnConfirmClick() {
    THomePageStartup::ConfirmPolicyNotice();
    accept();
}

}  // namespace kv::appmain
