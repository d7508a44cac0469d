// The YKYJ module's services as other modules reach them. So far the
// category facade's reset, which the switch of the income month calls.
#pragma once

#include "f_ServiceIntf.h"

namespace kv {

struct IARU_YKYJ_CategoryManager : virtual IInterface {
    KV_DECLARE_IID("{0688C2F6-B7AE-4D0F-9565-F680E8C8BF2E}");
    // Drops the in-memory records of the income-item managers: 0, or -1.
    virtual int ReSet() = 0;
};

// nil when the module does not provide it (logged as "[ARU_YKYJ_CategoryManager]").
inline IPtr<IARU_YKYJ_CategoryManager> GetYKYJCategoryManager() {
    static IARU_YKYJ_CategoryManager* cache = nullptr;  // announced to the factory
    return TaggedSingletonService(cache, "创建所得项目管理接口失败！", "[ARU_YKYJ_CategoryManager]");
}

}  // namespace kv
