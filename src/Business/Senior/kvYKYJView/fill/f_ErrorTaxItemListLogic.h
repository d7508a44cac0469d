// The basic-data check result list without its widgets: the rows the
// manager set aside while loading a month because their person data break
// the rules of the income item, the list's columns, and "清除", which
// deletes the listed rows. The dialog binds it.
#pragma once

#include <string>
#include <vector>

#include "f_ARU_YKYJ_MgrIntf.h"
#include "f_ErrorRowsColumn.h"
#include "f_PropValue.h"

namespace kv {

class TErrorTaxItemListLogic {
public:
    static constexpr const char* kTitleSuffix = "_纳税基础信息校验结果";
    static constexpr const char* kHeadText = kErrorRowsHead;

    TErrorTaxItemListLogic(const std::string& caption, IARU_YKYJ_TaxItemManager* manager, IARU_YKYJ_TaxItems* items);

    // The caption the filling view gives the list: the dictionary name of
    // the manager's income item ("正常工资薪金"), else the manager's caption.
    static std::string ListCaption(IARU_YKYJ_TaxItemManager* manager);
    // A list worth showing: given and holding a row.
    static bool HasRows(IARU_YKYJ_TaxItems* items) { return items && items->GetCount() > 0; }
    // The hidden check column first, then the shown ones in order.
    static const std::vector<TErrorRowsColumn>& Columns();

    std::string Title() const { return caption_ + kTitleSuffix; }
    int RowCount() const { return items_ ? items_->GetCount() : 0; }
    IPtr<IARU_YKYJ_TaxItem> Row(int index) const { return items_ ? items_->GetTaxItem(index) : nullptr; }
    std::string CellText(int row, const std::string& field) const;
    IPropValueObject* Cells() const { return cells_.get(); }

    // "清除": asks, deletes the listed rows and shows the outcome; true when
    // they were deleted and the list may close.
    bool Clear();

private:
    std::string caption_;
    IPtr<IARU_YKYJ_TaxItemManager> manager_;
    IPtr<IARU_YKYJ_TaxItems> items_;
    IPtr<IPropValueObject> cells_;
};

}  // namespace kv
