// The FLSD module's services as other modules reach them: the category
// manager's reset, which the switch of the income month calls, and its
// declaration manager, as the FJM facade has them.
#pragma once

#include "f_ARU_YKYJ_DeclareIntf.h"
#include "f_ServiceIntf.h"

namespace kv {

struct IARU_FLSD_CategoryManager : virtual IInterface {
    KV_DECLARE_IID("{C08742A4-FBF6-4C21-909F-2BF5A2AAF5A4}");
    // Drops the in-memory records of the income-item managers: 0, or -1.
    virtual int ReSet() = 0;
    // nil where the facade has none.
    virtual IPtr<IARU_DeclareManager> GetDeclareManager() { return nullptr; }
};

// nil when the module does not provide it (logged as "[CategoryManager]").
inline IPtr<IARU_FLSD_CategoryManager> GetFLSDCategoryManager() {
    static IARU_FLSD_CategoryManager* cache = nullptr;  // announced to the factory
    return TaggedSingletonService(cache, "创建填写报表模式管理接口失败！", "[CategoryManager]");
}

}  // namespace kv
