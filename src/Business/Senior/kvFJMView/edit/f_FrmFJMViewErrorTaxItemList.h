// The check result Tfrm_ErrorTaxItemList of the FJM lists, bound to
// TFJMErrorListLogic: the rows whose person data break the item's rules,
// "清除" and "关闭".
#pragma once

#include "f_FJMEditPrompts.h"
#include "f_KitDialog.h"

class QTreeView;

namespace kv {

class Tfrm_FJMErrorTaxItemList : public TKitDialog {
    Q_OBJECT
public:
    Tfrm_FJMErrorTaxItemList(const std::string& title, IARU_FJM_TaxItemManager* manager, IARU_FJM_TaxItems* items);
    TFJMErrorListLogic& Logic() { return logic_; }
    QTreeView* grid;

private:
    TFJMErrorListLogic logic_;
    IPtr<IARU_FJM_TaxItemManager> manager_;
};

// 0 without rows (nothing shown), 1 after the rows were cleared, 2 closed.
int ShowErrorTaxItemList(const std::string& title, IARU_FJM_TaxItemManager* manager, IARU_FJM_TaxItems* items);

}  // namespace kv
