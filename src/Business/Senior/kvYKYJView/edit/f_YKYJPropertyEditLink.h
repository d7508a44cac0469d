// The filling view's in-place cell editor: one value of an income row or a
// summary-declared row changed in the grid, the row recomputed, checked
// and saved at once as an update. TTaxBaseCellLogic does the work without
// a widget; the kit's TTaxCellEditLink puts it in the grid, with Enter or
// Tab walking on to the next editable cell.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "f_ARU_YKYJ_HZXMMgrIntf.h"
#include "f_ARU_YKYJ_MgrIntf.h"
#include "f_CellWalk.h"
#include "f_TaxCellEditLogic.h"

namespace kv {

class TTaxBaseCellLogic : public TCellEditRules {
public:
    // How the edit control takes input.
    enum TInput { Plain, Text, Number };

    // Initialises the manager and the summary-declared items' manager when
    // they are not. afterSave: told 1 after every save.
    // summary: nil for the facade's.
    TTaxBaseCellLogic(IARU_YKYJ_TaxItemManager* manager, std::function<void(int)> afterSave,
                      IARU_YKYJ_TaxItemManagerHZXM* summary = nullptr);

    // The column info of a header caption; nil when the manager has none.
    IPtr<IColumnInfo> ColumnOf(const std::string& caption) const override;
    // Whether the row's column can be edited, with the control's input
    // kind and whether it is read-only.
    bool Prepare(IBusinessObject* row, const std::string& caption, TInput& input, bool& readOnly) const;
    // Amounts take numbers with two decimals; texts, names and numbers of
    // papers anything.
    bool PrepareCell(IBusinessObject* row, const std::string& caption, TCell& cell) const override;
    // The typed text into the row: true when done (nothing to save or
    // saved), false to go on editing (the row keeps its old values).
    bool End(IBusinessObject* row, const std::string& caption, const std::string& oldText,
             const std::string& newText) override;

    // The cell after (row, column) that the walk edits: the next editable
    // visible column with a caption right of it, else the first of the next
    // row; false at the end.
    static bool NextCell(const std::vector<TCellWalkColumn>& columns, int row, int column, int rows, int& nextRow,
                         int& nextColumn);

private:
    bool Save(IARU_YKYJ_TaxItem* row, IARU_YKYJ_TaxItem* copy, const std::string& caption, bool summary);

    IPtr<IARU_YKYJ_TaxItemManager> manager_;
    IPtr<IARU_YKYJ_TaxItemManagerHZXM> summary_;
    std::function<void(int)> afterSave_;
};

}  // namespace kv
