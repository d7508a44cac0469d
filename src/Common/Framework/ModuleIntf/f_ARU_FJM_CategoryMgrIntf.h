// The FJM module's category manager as other modules reach it: its reset,
// which the switch of the income month calls, and its declaration manager,
// through which the payment module reads and marks the filed returns.
#pragma once

#include "f_ARU_YKYJ_DeclareIntf.h"
#include "f_ServiceIntf.h"

namespace kv {

struct IARU_FJM_CategoryManager : virtual IInterface {
    KV_DECLARE_IID("{9C4607D7-F45C-45F6-932D-9F5899968B93}");
    // Drops the in-memory records of the tax-item managers: 0, or -1.
    virtual int ReSet() = 0;
    // nil where the facade has none.
    virtual IPtr<IARU_DeclareManager> GetDeclareManager() { return nullptr; }
};

// nil when the module does not provide it (logged as "[ARU_FJM_CategoryManager]").
inline IPtr<IARU_FJM_CategoryManager> GetFJMCategoryManager() {
    static IARU_FJM_CategoryManager* cache = nullptr;  // announced to the factory
    return TaggedSingletonService(cache, "创建填写报表模式管理接口失败！", "[ARU_FJM_CategoryManager]");
}

}  // namespace kv
