// "银行端缴款凭证": the payment list whose "打印" prints the bank-side
// vouchers of the ticked rows, with the tips under the list; bound to
// TYHDCXJSLogic.
#pragma once

#include "f_FrmScjyPayListView.h"
#include "f_YHDCXJSLogic.h"

namespace kv {

class TfrmYHDCXJSView : public TfrmScjyPayListView {
    Q_OBJECT
public:
    explicit TfrmYHDCXJSView(QWidget* parent = nullptr);

    TYHDCXJSLogic& Logic() { return static_cast<TYHDCXJSLogic&>(ListLogic()); }

protected:
    void PayClick() override;
};

}  // namespace kv
