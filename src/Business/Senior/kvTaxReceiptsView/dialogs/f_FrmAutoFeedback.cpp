#include "f_FrmAutoFeedback.h"

#include <QVBoxLayout>

#include "f_BusinessIntf.h"
#include "f_PayTaxViewKit.h"
#include "f_PayTaxViewServices.h"
#include "f_TaxReceiptsViewManager.h"

namespace kv {

namespace {
int gIntervalMs = 1000;
constexpr int kBarWidth = 420;
}  // namespace

Tfrm_AutoFeedback::Tfrm_AutoFeedback(int seconds, int intervalMs, QWidget* parent)
    : TKitDialog(parent), logic_(seconds) {
    setObjectName("Tfrm_AutoFeedback");
    SetTitle(QStringLiteral("获取缴款结果"));
    btn_Close->hide();
    resize(520, 240);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(50, 24, 50, 16);
    layout->setSpacing(14);
    lbl2 = NewPayLabel(QStringLiteral("您的缴款请求已接收成功，正在为您获取缴款结果。"), ClientArea(), 14);
    layout->addWidget(lbl2);
    pnlBar = new QWidget(ClientArea());
    pnlBar->setFixedSize(kBarWidth, 12);
    pnlBar->setStyleSheet("background: #E6EBF2; border-radius: 6px;");
    pnlBarInner = new QWidget(pnlBar);
    pnlBarInner->setStyleSheet("background: #2C7BE5; border-radius: 6px;");
    pnlBarInner->setGeometry(0, 0, 0, 12);
    layout->addWidget(pnlBar);
    lbl3 = NewPayLabel(Q(TAutoFeedbackLogic::Text(0)), ClientArea(), 14);
    lbl3->setObjectName("lbl3");
    layout->addWidget(lbl3);
    layout->addStretch(1);
    tmr1.setInterval(intervalMs);
    connect(&tmr1, &QTimer::timeout, this, &Tfrm_AutoFeedback::tmr1Timer);
    tmr1.start();
}

void Tfrm_AutoFeedback::tmr1Timer() {
    const int percent = logic_.Tick();
    pnlBarInner->setFixedWidth(kBarWidth * std::min(percent, 100) / 100);
    lbl3->setText(Q(TAutoFeedbackLogic::Text(percent)));
    if (percent >= 100) {
        tmr1.stop();
        done(QDialog::Accepted);
    }
}

int SetAutoFeedbackInterval(int ms) {
    const int before = gIntervalMs;
    gIntervalMs = ms;
    return before;
}

void ShowAutoFeedback() {
    TLogScope trace("ShowAutoFeedback");
    TWorkStateBracket busy;
    try {
        Tfrm_AutoFeedback dialog(PayTaxViewServices().AutoFeedbackTime(), gIntervalMs, PayTaxViews().AppWindow());
        dialog.ShowModal();
    } catch (const std::exception& e) {
        LogError(std::string("[ShowAutoFeedback]") + e.what());
    }
}

}  // namespace kv
