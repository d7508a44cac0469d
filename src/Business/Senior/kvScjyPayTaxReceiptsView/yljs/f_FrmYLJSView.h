// "银联缴税": the payment list whose "立即缴款" pays one ticked row on the
// UnionPay page, with the tips about the browser under the list; bound to
// TYLJSLogic.
#pragma once

#include "f_FrmScjyPayListView.h"
#include "f_YLJSLogic.h"

namespace kv {

class TfrmYLJSView : public TfrmScjyPayListView {
    Q_OBJECT
public:
    explicit TfrmYLJSView(QWidget* parent = nullptr);

    TYLJSLogic& Logic() { return static_cast<TYLJSLogic&>(ListLogic()); }

protected:
    void PayClick() override;
};

}  // namespace kv
