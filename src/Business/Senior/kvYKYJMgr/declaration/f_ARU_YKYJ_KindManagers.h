// The income-kind managers of the category facade as their common
// interface, for the tables of kinds that the declaration side walks.
#pragma once

#include "f_ARU_YKYJ_MgrIntf.h"

namespace kv {

using TKindManagerOf = IPtr<IARU_YKYJ_TaxItemManager> (*)(IARU_YKYJ_CategoryManager&);

template <class M, IPtr<M> (IARU_YKYJ_CategoryManager::*Get)()>
IPtr<IARU_YKYJ_TaxItemManager> KindManager(IARU_YKYJ_CategoryManager& facade) {
    return IPtr<IARU_YKYJ_TaxItemManager>((facade.*Get)());
}

}  // namespace kv
