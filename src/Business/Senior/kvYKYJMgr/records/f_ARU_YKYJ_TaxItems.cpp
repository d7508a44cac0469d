// The keyed list of income records.
#include "f_ARU_YKYJ_TaxItemImpl.h"

namespace kv {

IPtr<TARU_YKYJ_TaxItems> NewTaxItemList() { return New<TARU_YKYJ_TaxItems>(); }

}  // namespace kv
