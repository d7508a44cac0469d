// The keyed list of income records.
#include <algorithm>

#include "f_ARU_YKYJ_TaxItemImpl.h"

namespace kv {

IPtr<TARU_YKYJ_TaxItems> NewTaxItemList() { return New<TARU_YKYJ_TaxItems>(); }

int TARU_YKYJ_TaxItems::PeekTaxItems(int from, int count, IARU_YKYJ_TaxItem** out) {
    const int size = GetCount();
    if (from < 0 || from >= size || count <= 0) return 0;
    const int n = std::min(count, size - from);
    for (int i = 0; i < n; ++i) out[i] = At(from + i);
    return n;
}

}  // namespace kv
