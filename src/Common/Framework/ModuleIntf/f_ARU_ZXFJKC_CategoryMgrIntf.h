// The special-additional-deduction module as the shell asks it: whether the
// installation holds the authority's latest deduction data. No module
// serves it yet; its accessor then logs the failure and answers nil.
#pragma once

#include <string>

#include "f_CommonIntf.h"
#include "f_ServiceIntf.h"
#include "f_TaxNsrIntf.h"
#include "f_UIIntf.h"

namespace kv {

struct IARU_ZXFJKC_CategoryManager : virtual IInterface {
    KV_DECLARE_IID("{2B23D46E-DC30-4E8B-B635-EF7B9D200F14}");
    // True when nothing newer can be downloaded; params and reserved as the
    // caller passes them (empty, 0).
    virtual bool IsDownloadUpToDate(const std::string& params, int reserved) = 0;
    // The deduction information of every employee from the authority
    // ("QL=1" in params: all of it); the result in GetLastError.
    virtual int DownloadAll(const std::string& params, IProgressView* progress) = 0;
    virtual IPtr<IErrorInfo> GetLastError() = 0;
    // A person whose natural-person archive number changed: the deductions
    // follow the new number. Callers do not use the result.
    virtual int SyncNsrChange(INsrItem* nsr, const std::string& params, IProgressView* progress) = 0;
};

inline IPtr<IARU_ZXFJKC_CategoryManager> GetZXFJKCCategoryManager() {
    static IARU_ZXFJKC_CategoryManager* cache = nullptr;  // announced to the factory
    return TaggedSingletonService(cache, "创建专项附加扣除管理接口失败！", "[ARU_ZXFJKC_CategoryManager]");
}

}  // namespace kv
