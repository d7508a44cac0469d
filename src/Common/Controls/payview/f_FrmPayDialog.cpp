#include "f_FrmPayDialog.h"

#include <QVBoxLayout>

#include "f_BusinessIntf.h"
#include "f_KitFont.h"

namespace kv {

TfrmDialog::TfrmDialog(const std::string& title, const std::string& message, QWidget* parent) : TKitDialog(parent) {
    setObjectName("TfrmDialog");
    SetTitle(QStringLiteral("提示"));
    btn_Close->hide();
    resize(480, 240);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(40, 20, 40, 10);
    layout->setSpacing(12);
    lblTitle = new QLabel(QString::fromStdString(title), ClientArea());
    lblTitle->setFont(KitFont(16, true));
    lblMessage = new QLabel(QString::fromStdString(message), ClientArea());
    lblMessage->setFont(KitFont(14));
    lblMessage->setWordWrap(true);
    layout->addWidget(lblTitle);
    layout->addWidget(lblMessage, 1);
    btnLeft = NewKitButton(QStringLiteral("支付完成"), pnl_Bottom, true, 100);
    btnCenter = NewKitButton(QStringLiteral("支付未完成"), pnl_Bottom, false, 100);
    btnLeft->move(480 - 240, 12);
    btnCenter->move(480 - 124, 12);
    connect(btnLeft, &QPushButton::clicked, this, [this] {
        result_ = 1;
        done(QDialog::Accepted);
    });
    connect(btnCenter, &QPushButton::clicked, this, [this] {
        result_ = 2;
        done(QDialog::Accepted);
    });
}

int ShowPayDialog(const std::string& title, const std::string& message) {
    TLogScope trace("ShowPayDialog");
    try {
        TfrmDialog dialog(title, message);
        dialog.ShowModal();
        return dialog.Result();
    } catch (const std::exception& e) {
        LogError(std::string("[ShowPayDialog]") + e.what());
        return 0;
    }
}

}  // namespace kv
