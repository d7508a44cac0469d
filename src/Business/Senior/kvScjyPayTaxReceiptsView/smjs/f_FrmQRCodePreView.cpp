#include "f_FrmQRCodePreView.h"

#include <QHBoxLayout>
#include <QPixmap>
#include <QPointer>
#include <QVBoxLayout>

#include "f_BusinessIntf.h"
#include "f_KitFont.h"
#include "f_QRCodeCard.h"
#include "f_ScjyPayTaxReceiptsViewManager.h"

namespace kv {
namespace {

// The design's 429, and the card's band the deeper for its amount.
constexpr int kWidth = 304, kHeight = 429 + (kCardHeight - 320);

// The card shown now; a second one waits for it.
QPointer<TfrmQRCodePreView>& CurrentCard() {
    static QPointer<TfrmQRCodePreView> card;
    return card;
}

QLabel* AppMark(const QString& caption, const QString& colour, QWidget* parent) {
    auto* mark = new QLabel(caption, parent);
    mark->setFont(KitFont(12));
    mark->setAlignment(Qt::AlignCenter);
    mark->setFixedSize(84, 26);
    mark->setStyleSheet("QLabel { color: white; background: " + colour + "; border-radius: 4px; }");
    return mark;
}

}  // namespace

TfrmQRCodePreView::TfrmQRCodePreView(const QImage& card, QWidget* parent) : TKitDialog(parent) {
    setObjectName("TfrmQRCodePreView");
    pnl_Titile->hide();
    pnl_Bottom->hide();
    setFixedSize(kWidth, kHeight);
    ClientArea()->setStyleSheet("background: white;");
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(24, 0, 24, 10);
    layout->setSpacing(8);
    imgQRCode = new QLabel(ClientArea());
    imgQRCode->setObjectName("imgQRCode");
    imgQRCode->setFixedSize(card.size());
    imgQRCode->setPixmap(QPixmap::fromImage(card));
    layout->addWidget(imgQRCode, 0, Qt::AlignHCenter);
    auto* marks = new QHBoxLayout;
    marks->setSpacing(2);
    marks->addWidget(AppMark(QStringLiteral("支付宝支付"), "#1677FF", ClientArea()));
    marks->addWidget(AppMark(QStringLiteral("云闪付"), "#E60012", ClientArea()));
    marks->addWidget(AppMark(QStringLiteral("微信支付"), "#07C160", ClientArea()));
    layout->addLayout(marks);
    auto* buttons = new QHBoxLayout;
    btnZFWC = NewKitButton(QStringLiteral("支付完成"), ClientArea(), true, 100);
    btnWZF = NewKitButton(QStringLiteral("支付未完成"), ClientArea(), false, 100);
    buttons->addStretch(1);
    buttons->addWidget(btnZFWC);
    buttons->addWidget(btnWZF);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    connect(btnZFWC, &QPushButton::clicked, this, [this] {
        paid_ = true;
        done(QDialog::Accepted);
    });
    connect(btnWZF, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
}

bool ShowQRCodeCard(const QImage& card) {
    TLogScope trace("ShowQRCodePreView");
    try {
        if (CurrentCard()) return false;
        TfrmQRCodePreView dialog(card, ScjyPayViews().AppWindow());
        CurrentCard() = &dialog;
        dialog.ShowModal();
        CurrentCard() = nullptr;
        return dialog.Paid();
    } catch (const std::exception& e) {
        CurrentCard() = nullptr;
        LogError(std::string("[ShowQRCodePreView]") + e.what());
        return false;
    }
}

}  // namespace kv
