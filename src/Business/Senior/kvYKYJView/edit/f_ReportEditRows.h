// The rows of the filling view's list as the two record editors move over
// them: the saved record taken into the loaded row of its key, and the row
// "上一条" or "下一条" goes to.
#pragma once

#include <functional>

#include "f_ARU_YKYJ_MgrIntf.h"
#include "f_EditFormModel.h"

namespace kv {

// The saved record into the row of the loaded list of the same key; that
// row (nil when none has the key).
IPtr<IARU_YKYJ_TaxItem> TakeIntoLoaded(IARU_YKYJ_TaxItems* loaded, IARU_YKYJ_TaxItem* saved);

// The row a move goes to once leaving is allowed (the form's DoSave answers
// the question about changes): none when refused or when no row is there.
// A row of the other editor (summaries: this one edits summary rows only)
// stops the move.
using TRowNavigate = std::function<IPtr<IARU_YKYJ_TaxItem>(bool forward, bool& noNext, bool& noPrev)>;
IPtr<IARU_YKYJ_TaxItem> RowToMoveTo(TEditFormModel& form, bool forward, const TRowNavigate& navigate, bool summaries,
                                    bool& noNext, bool& noPrev);

}  // namespace kv
