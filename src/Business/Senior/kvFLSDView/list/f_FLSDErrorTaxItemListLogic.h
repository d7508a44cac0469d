// The rows of a kind that failed the staff check, without the dialog: the
// caption, the columns, the cell texts, "清除" (the rows deleted) and the
// hidden "保存" (the list as a text file).
#pragma once

#include <string>
#include <vector>

#include "f_ARU_FLSD_MgrIntf.h"
#include "f_ErrorRowsColumn.h"
#include "f_PropValue.h"

namespace kv {

class TFLSDErrorTaxItemListLogic {
public:
    static constexpr const char* kHeadText = kErrorRowsHead;

    TFLSDErrorTaxItemListLogic(const std::string& prefix, IARU_FLSD_TaxItemManager* manager, IARU_FLSD_TaxItems* items);

    static bool HasRows(IARU_FLSD_TaxItems* items) { return items && items->GetCount() > 0; }
    // The hidden fixed column first, then the shown ones in order.
    static const std::vector<TErrorRowsColumn>& Columns();

    std::string Title() const { return prefix_ + "_纳税基础信息校验结果"; }
    int RowCount() const { return items_ ? items_->GetCount() : 0; }
    IPtr<IARU_FLSD_TaxItem> Row(int index) const { return items_ ? items_->GetTaxItem(index) : nullptr; }
    std::string CellText(int row, const std::string& prop) const;
    IPropValueObject* Cells() const { return cells_.get(); }

    // "清除": asked, the rows deleted, the outcome shown; true when deleted.
    bool Clear();
    // "保存": the captions, then a line a row, the fields separated by a tab;
    // false when there is no row or the file cannot be written.
    bool SaveText(const std::string& fileName) const;
    // The file chosen in the save dialog, then SaveText and "保存完成！".
    bool SaveAs();

private:
    std::string prefix_;
    IPtr<IARU_FLSD_TaxItemManager> manager_;
    IPtr<IARU_FLSD_TaxItems> items_;
    IPtr<IPropValueObject> cells_;
};

}  // namespace kv
