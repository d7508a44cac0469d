// The keyed list of income records.
#include <algorithm>

#include "f_ARU_YKYJ_TaxItemImpl.h"

namespace kv {

IPtr<TARU_YKYJ_TaxItems> NewTaxItemList() { return New<TARU_YKYJ_TaxItems>(); }

int TARU_YKYJ_TaxItems::PeekTaxItems(int from, int count, IARU_YKYJ_TaxItem** out) {
    const std::span<IARU_YKYJ_TaxItem* const> rows = DoTaxItemRange(from, count);
    std::copy(rows.begin(), rows.end(), out);
    return int(rows.size());
}

}  // namespace kv
