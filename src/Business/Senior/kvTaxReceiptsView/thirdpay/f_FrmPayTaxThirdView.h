// The third-party payment views: the embedded view of the agent's arrears
// paid on the payment platform's page, the dialog "税款缴纳" while the page
// is open in the browser, and "支付订单管理"; the widgets bind the logic
// classes of f_PayTaxThirdLogic.h.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "f_FrmPayTaxMonthList.h"
#include "f_KitDialog.h"
#include "f_PayTaxThirdLogic.h"
#include "f_frmViewBase.h"

namespace kv {

class TVSTGridViewer;

class TfrmPayTaxThirdMainView : public Tfrm_CustomedViewer {
    Q_OBJECT
public:
    explicit TfrmPayTaxThirdMainView(QWidget* parent = nullptr);
    ~TfrmPayTaxThirdMainView() override;

    TPayTaxThirdLogic& Logic() { return logic_; }
    TVSTGridViewer* Grid() const { return grid_.get(); }
    std::vector<ITaxPayThirdQsxxItem*> Ticked();
    // Runs the first load now instead of waiting for the timer.
    Q_INVOKABLE void FireInit();
    // The dialogs of the view for the screenshots: "orders" or "page".
    Q_INVOKABLE void OpenDialogForPicture(const QString& which);

    QWidget *pnlHint, *pnlLink, *pnlVST;
    QLabel *lblHintIcon, *lblHint, *lblZfdd;
    QPushButton *btnTaxPay, *btnChange;
    QTimer tmrInit;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void tmrInitTimer();
    void ShowArrears();
    void LayOutHint();
    void Guarded(const char* name, const std::function<void()>& command);

    TPayTaxThirdLogic logic_;
    std::unique_ptr<TVSTGridViewer> grid_;
};

// "税款缴纳" over the page's address: opened in the browser, or to be copied
// there when no browser could be started; "复制链接" copies the address.
class TfrmPayTaxThirdOperateView : public TKitDialog {
    Q_OBJECT
public:
    TfrmPayTaxThirdOperateView(const std::string& address, bool opened, QWidget* parent = nullptr);
    const std::string& Address() const { return address_; }

    QWidget *pnlWEB, *pnlSucc;
    QLabel *Label1, *lblCopy, *Label7;

private:
    void CopyAddress();

    std::string address_;
};

class TfrmPayTaxOrderView : public TPayTaxMonthListDialog {
    Q_OBJECT
public:
    explicit TfrmPayTaxOrderView(QWidget* parent = nullptr);
    TPayTaxOrderLogic& Logic() { return logic_; }

private:
    void LoadMonth(const std::string& month) override { logic_.Load(month); }
    void ShowList() override;

    TPayTaxOrderLogic logic_;
};

// The payment dialog over the address, until the payer closes it.
void ShowThirdPayPage(const std::string& address, bool opened);
// "支付订单管理"; changed tells whether an order was invalidated.
void ShowPayTaxOrderView(bool& changed);

}  // namespace kv
