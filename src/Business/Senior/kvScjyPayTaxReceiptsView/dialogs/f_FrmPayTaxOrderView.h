// "支付订单管理": the issued, unpaid electronic tax tickets of an issue-date
// range and "作废", bound to TPayTaxOrderLogic.
#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <memory>

#include "f_KitDialog.h"
#include "f_PayTaxOrderLogic.h"
#include "kvXPDateEdit.h"

namespace kv {

class TVSTGridViewer;

class TfrmPayTaxOrderView : public TKitDialog {
    Q_OBJECT
public:
    explicit TfrmPayTaxOrderView(QWidget* parent = nullptr);
    ~TfrmPayTaxOrderView() override;

    TPayTaxOrderLogic& Logic() { return logic_; }
    TVSTGridViewer* Grid() const { return grid_.get(); }
    Q_INVOKABLE void FireInit();

    QLineEdit* edtEdtXM;
    TkvXPTrellisDateEdit *dtKJRQQ, *dtKJRQZ;
    QPushButton *btnZF, *btnQuery, *btnClear;
    QWidget* pnlJKList;
    QTimer tmInit;

protected:
    void FormShow() override;

private:
    void ResetConditions();
    void QueryOrders();
    void btnZFClick();
    void ShowVSTGrid();

    TPayTaxOrderLogic logic_;
    std::unique_ptr<TVSTGridViewer> grid_;
};

// Shows the order management; true when tickets were voided (the payment
// list reloads).
bool ShowPayTaxOrderView();

}  // namespace kv
