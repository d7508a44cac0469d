#include "f_FrmFeedbackWaiting.h"

#include "f_KitFont.h"
#include "f_SysConfigIntf.h"
#include "f_VarConstIntf.h"

namespace kv {

Tfrm_FeedbackWaiting::Tfrm_FeedbackWaiting(const std::string& serialNumber, const std::string& buttonName,
                                           int seconds, QWidget* parent)
    : TKitDialog(parent), serial_(serialNumber), seconds_(seconds) {
    SetModuleCode("FrmFeedbackWaiting");
    pnl_Titile->hide();
    resize(480, 220);
    QWidget* client = ClientArea();
    auto label = [client](const QString& text, int x, int y, int w) {
        auto* l = new QLabel(text, client);
        l->setFont(KitFont());
        l->setGeometry(x, y, w, 30);
        return l;
    };
    label(QStringLiteral("系统将在"), 40, 40, 70);
    lblTimes = label(QString::number(seconds_), 110, 40, 40);
    lblTimes->setAlignment(Qt::AlignCenter);
    lblTimes->setStyleSheet("color: #F28541; font-weight: bold;");
    label(QStringLiteral("秒后自动获取申报结果，请您耐心等待。"), 150, 40, 300);
    QString hint = QStringLiteral("    您也可以通过【获取反馈】按钮手动获取申报结果。");
    if (!buttonName.empty()) hint.replace(QStringLiteral("【获取反馈】"), QString::fromStdString(buttonName));
    lbl4 = label(hint, 40, 80, 420);
    btnFeedback = NewKitButton(QStringLiteral("立即获取"), client, true);
    btnCancel = NewKitButton(QStringLiteral("取消"), client);
    btnUpdate = new QPushButton(QStringLiteral("取消"), pnl_Bottom);
    pnl_Bottom->setFixedHeight(0);
    btnFeedback->move(140, 140);
    btnCancel->move(250, 140);
    tmr1.setInterval(1000);
    connect(&tmr1, &QTimer::timeout, this, &Tfrm_FeedbackWaiting::Tick);
    connect(btnFeedback, &QPushButton::clicked, this, [this] {
        tmr1.stop();
        done(kFeedbackNow);
    });
    connect(btnCancel, &QPushButton::clicked, this, &Tfrm_FeedbackWaiting::CancelClick);
    connect(btnUpdate, &QPushButton::clicked, this, [this] { done(2); });
}

void Tfrm_FeedbackWaiting::FormShow() {
    TKitDialog::FormShow();
    tmr1.start();
}

void Tfrm_FeedbackWaiting::Tick() {
    --seconds_;
    lblTimes->setText(QString::number(std::max(0, seconds_)));
    if (seconds_ > 0) return;
    tmr1.stop();
    done(1);
}

void Tfrm_FeedbackWaiting::CancelClick() {
    tmr1.stop();
    try {
        GetGlobalVars()->WriteDKDJLog(
            Format("用户在报表申报后弹出的自动反馈界面点击了取消按钮，对应申报唯一识别号或异步流水号：%s。", {serial_}));
    } catch (const std::exception& e) {
        LogError(std::string("[Tfrm_FeedbackWaiting.btnCancelClick]") + e.what());
    }
    done(2);
}

int ShowFeedbackWaiting(const std::string& serialNumber, const std::string& buttonName) {
    IPtr<ISysConfig> config = GetGlobalSysConfig();
    if (!config || !config->GetIfAutoGetFeedback()) return 1;
    Tfrm_FeedbackWaiting dialog(serialNumber, buttonName, config->GetAutoGetFeedbackWaittingTime());
    return dialog.ShowModal();
}

}  // namespace kv
