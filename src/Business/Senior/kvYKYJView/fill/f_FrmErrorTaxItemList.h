// "纳税基础信息校验结果": the rows of a loaded month whose person data break
// the rules of the income item, with "清除" to delete them all and "关闭".
// The grid is bound to TErrorTaxItemListLogic.
#pragma once

#include "f_ErrorRowsDialog.h"
#include "f_ErrorTaxItemListLogic.h"

namespace kv {

class Tfrm_ErrorTaxItemList : public TErrorRowsDialog {
    Q_OBJECT
public:
    Tfrm_ErrorTaxItemList(const std::string& caption, IARU_YKYJ_TaxItemManager* manager, IARU_YKYJ_TaxItems* items,
                          QWidget* parent = nullptr);
    TErrorTaxItemListLogic& Logic() { return logic_; }

protected:
    TErrorRowsGrid GridRows() const override;

private:
    TErrorTaxItemListLogic logic_;
};

// Shows the list modally when it holds a row; nothing otherwise.
void ShowErrorTaxItemList(const std::string& caption, IARU_YKYJ_TaxItemManager* manager, IARU_YKYJ_TaxItems* items,
                          QWidget* owner = nullptr);

}  // namespace kv
