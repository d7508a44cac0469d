// "三方协议缴税": the payment list paid by the investors' three-party
// agreements, with "更新三方协议", the agreement column's drop-down and the
// hint label that shows the long account text; bound to TSFXYJSLogic.
#pragma once

#include "f_FrmScjyPayListView.h"
#include "f_SFXYJSLogic.h"

namespace kv {

class TfrmSFXYJSView : public TfrmScjyPayListView {
    Q_OBJECT
public:
    explicit TfrmSFXYJSView(QWidget* parent = nullptr);

    TSFXYJSLogic& Logic() { return static_cast<TSFXYJSLogic&>(ListLogic()); }
    // A dialog opened over the view for the screenshots: "delay" (the
    // deferral question of a small enterprise in 2022), "advance" or
    // "orders".
    Q_INVOKABLE void OpenDialogForPicture(const QString& which);

    QPushButton* btnGXSFXY;
    QLabel* lblHint;

protected:
    void PayClick() override;

private:
    void btnGXSFXYClick();
};

}  // namespace kv
