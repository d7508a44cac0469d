// The scan-to-pay card: the card picture, the three payment apps that can
// scan it, "支付完成" and "支付未完成"; no title bar, no bottom bar.
#pragma once

#include <QImage>
#include <QLabel>
#include <QPushButton>

#include "f_KitDialog.h"

namespace kv {

class TfrmQRCodePreView : public TKitDialog {
    Q_OBJECT
public:
    explicit TfrmQRCodePreView(const QImage& card, QWidget* parent = nullptr);
    // True when the payer pressed "支付完成".
    bool Paid() const { return paid_; }

    QLabel* imgQRCode;
    QPushButton *btnZFWC, *btnWZF;

private:
    bool paid_ = false;
};

// Shows the card modally, one at a time; true for "支付完成".
bool ShowQRCodeCard(const QImage& card);

}  // namespace kv
