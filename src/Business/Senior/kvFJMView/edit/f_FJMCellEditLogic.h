// The FJM income lists' in-place cell editor without its widget: one value
// of a row typed into the grid, a copy of the row recomputed, checked and
// saved at once as an update; the row takes the copy only once it is
// saved. The walk on Enter and Tab is the kit's.
#pragma once

#include <functional>
#include <string>

#include "f_ARU_FJM_MgrIntf.h"
#include "f_CellWalk.h"

namespace kv {

class TFJMCellEditLogic {
public:
    // How the edit control takes input.
    enum TInput { Plain, Whole, Money, Price };

    // The manager is initialised first when it is not; afterSave runs after
    // every save.
    TFJMCellEditLogic(IARU_FJM_TaxItemManager* manager, std::function<void()> afterSave = {});

    // The column description of a header caption; nil when the manager has none.
    IPtr<IColumnInfo> ColumnOf(const std::string& caption) const;
    // Whether the column can be edited: the input kind, read-only flag and
    // the column's property.
    bool Prepare(const std::string& caption, TInput& input, bool& readOnly, std::string& prop) const;
    // The typed text into the row: true when done (unchanged, not a row or
    // saved), false to go on editing (the row keeps its values).
    bool End(IBusinessObject* row, const std::string& caption, const std::string& oldText, const std::string& newText);

private:
    bool Save(IARU_FJM_TaxItem* row, IARU_FJM_TaxItem* copy);

    IPtr<IARU_FJM_TaxItemManager> manager_;
    std::function<void()> afterSave_;
};

}  // namespace kv
