// "三方协议选择": the agreements to pay the batch from, one ticked, the
// amount, "确认扣款" and "取消"; the widgets bind TPayTaxChooseLogic.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <memory>

#include "f_KitDialog.h"
#include "f_PayTaxChooseLogic.h"

namespace kv {

class TVSTGridViewer;

class Tfrm_PayTaxChoose : public TKitDialog {
    Q_OBJECT
public:
    Tfrm_PayTaxChoose(IPtr<ITaxPayG3XYItems> agreements, IPtr<ITaxPayG3PCItems> batches, QWidget* parent = nullptr);
    ~Tfrm_PayTaxChoose() override;

    TPayTaxChooseLogic& Logic() { return logic_; }
    TVSTGridViewer* Grid() const { return grid_.get(); }
    QLabel* lblJE;
    QPushButton *btnOK, *btnCancel;

protected:
    void FormShow() override;
    bool UpdateCurrentModule() override;

private:
    void RowChecked(int row);
    void ShowTicks();
    void btnOKClick();

    TPayTaxChooseLogic logic_;
    std::unique_ptr<TVSTGridViewer> grid_;
};

// The agreement chosen and the payment of the batches sent with it: true
// when the payment was accepted.
bool ChoosePayTaxXY(IPtr<ITaxPayG3XYItems> agreements, IPtr<ITaxPayG3PCItems> batches);

}  // namespace kv
