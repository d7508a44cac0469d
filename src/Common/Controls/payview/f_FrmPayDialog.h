// The question after a payment in the browser: "支付完成" or "支付未完成".
// Both payment view modules ask it.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <string>

#include "f_KitDialog.h"

namespace kv {

class TfrmDialog : public TKitDialog {
    Q_OBJECT
public:
    TfrmDialog(const std::string& title, const std::string& message, QWidget* parent = nullptr);
    // 1 "支付完成", 2 "支付未完成", 0 closed otherwise.
    int Result() const { return result_; }

    QLabel *lblTitle, *lblMessage;
    QPushButton *btnLeft, *btnCenter;

private:
    int result_ = 0;
};

// 1 when the user says the payment is complete, 2 not complete, 0 closed.
int ShowPayDialog(const std::string& title, const std::string& message);

}  // namespace kv
