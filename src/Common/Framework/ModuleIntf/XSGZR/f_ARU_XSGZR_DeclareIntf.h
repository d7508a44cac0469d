// The declaration side of the restricted-share transfer return as the other
// modules reach it: the declaration record (the shared record with its
// creation and invalidation times) and the declaration manager, of the
// layout of every return's declaration manager.
#pragma once

#include "f_ARU_YKYJ_DeclareIntf.h"
#include "f_ServiceIntf.h"

namespace kv {

struct IARU_XSGZR_DeclareInfo : virtual IARU_DeclareInfo {
    KV_DECLARE_IID("{E7B37693-4806-48C7-8C69-25415F8A1B89}");
    virtual TDateTime GetSCSJ() const = 0;
    virtual TDateTime GetZFSJ() const = 0;
    virtual int32_t GetTag() const = 0;
    // "正常申报" for SBLX 0, else "更正申报".
    virtual std::string GetSBLXText() const = 0;
    virtual void SetSCSJ(TDateTime v) = 0;
    virtual void SetZFSJ(TDateTime v) = 0;
    virtual void SetTag(int32_t v) = 0;
};

struct IARU_XSGZR_DeclareManager : virtual IARU_DeclareManager {
    KV_DECLARE_IID("{41D260D2-8DB8-4EE0-A282-1BB7B621013A}");
};

// Raises "创建全局访问接口失败！" when the module does not provide it.
inline IPtr<IARU_XSGZR_DeclareManager> GetXSGZRDeclareManager() {
    static IARU_XSGZR_DeclareManager* cache = nullptr;  // announced to the factory
    return SingletonService(cache, "创建全局访问接口失败！");
}

}  // namespace kv
