// "扫码缴税": the payment list whose "生成二维码" issues the QR voucher of
// one ticked row and shows its card (or exports the cards of several);
// bound to TSMJSLogic.
#pragma once

#include "f_FrmScjyPayListView.h"
#include "f_SMJSLogic.h"

namespace kv {

class TfrmSMJSView : public TfrmScjyPayListView {
    Q_OBJECT
public:
    explicit TfrmSMJSView(QWidget* parent = nullptr);

    TSMJSLogic& Logic() { return static_cast<TSMJSLogic&>(ListLogic()); }
    // The card of the first row's voucher over the view, for the
    // screenshots: the voucher asked of the office without the reminder.
    Q_INVOKABLE void OpenCardForPicture();

protected:
    void PayClick() override;
};

}  // namespace kv
