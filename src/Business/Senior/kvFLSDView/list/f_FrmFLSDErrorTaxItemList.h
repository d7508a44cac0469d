// "纳税基础信息校验结果" of a classified-income kind: the rows that fail the
// staff check with their reasons, "清除" to delete them, "关闭", and a
// hidden "保存". Bound to TFLSDErrorTaxItemListLogic.
#pragma once

#include "f_ErrorRowsDialog.h"
#include "f_FLSDErrorTaxItemListLogic.h"

namespace kv {

class Tfrm_ErrorTaxItemList : public TErrorRowsDialog {
    Q_OBJECT
public:
    Tfrm_ErrorTaxItemList(const std::string& prefix, IARU_FLSD_TaxItemManager* manager, IARU_FLSD_TaxItems* items);
    TFLSDErrorTaxItemListLogic& Logic() { return logic_; }

protected:
    TErrorRowsGrid GridRows() const override;
    void GridLook(TVSTGridViewer& grid) override;

private:
    TFLSDErrorTaxItemListLogic logic_;
};

// The modal list of the rows: 0 (nothing shown) without a row, 1 after a
// "清除" that deleted them, 2 after "关闭".
int ShowErrorTaxItems(const std::string& prefix, IARU_FLSD_TaxItemManager* manager, IARU_FLSD_TaxItems* items);

}  // namespace kv
