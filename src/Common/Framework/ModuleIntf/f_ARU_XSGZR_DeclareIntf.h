// The declaration manager of the restricted-share transfer return, as the
// other modules reach it: the layout of every return's declaration manager.
#pragma once

#include "f_ARU_YKYJ_DeclareIntf.h"
#include "f_ServiceIntf.h"

namespace kv {

struct IARU_XSGZR_DeclareManager : virtual IARU_DeclareManager {
    KV_DECLARE_IID("{41D260D2-8DB8-4EE0-A282-1BB7B621013A}");
};

// Raises "创建全局访问接口失败！" when the module does not provide it.
inline IPtr<IARU_XSGZR_DeclareManager> GetXSGZRDeclareManager() {
    static IARU_XSGZR_DeclareManager* cache = nullptr;  // announced to the factory
    return SingletonService(cache, "创建全局访问接口失败！");
}

}  // namespace kv
