// The special-additional-deduction module as the shell asks it: whether the
// installation holds the authority's latest deduction data. No module
// serves it yet; its accessor then logs the failure and answers nil.
#pragma once

#include <string>

#include "f_CommonIntf.h"
#include "f_ServiceIntf.h"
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

    // ---- what the YKYJ return views ask of the agent's deduction data
    // True when the agent holds special additional deduction data of the
    // year ("yyyy").
    virtual bool HasDeductionData(int32_t kjywrid, const std::string& year) = 0;
    // Checks the agent's deduction data of the year before a pre-fill: 1
    // findings for the user (result a text, or with kind 2 the name of a
    // file of lines the caller shows and deletes), -1 a failure (the reason
    // in result), 0 nothing found.
    virtual int CheckDeductions(int32_t kjywrid, const std::string& year, std::string& result, int& kind) = 0;
    // Works out again the deduction amounts of the year of the persons
    // (their NSRIDs): 0, or -1 with the reason in GetLastError.
    virtual int RecalcDeductions(IStringList* nsrids, const std::string& year, IProgressView* progress) = 0;
    // The check before a filing; params empty: 0 when filing may go on,
    // else the findings in GetLastError.
    virtual int CheckBeforeDeclare(const std::string& params, IProgressView* progress) = 0;
};

inline IPtr<IARU_ZXFJKC_CategoryManager> GetZXFJKCCategoryManager() {
    static IARU_ZXFJKC_CategoryManager* cache = nullptr;  // announced to the factory
    return TaggedSingletonService(cache, "创建专项附加扣除管理接口失败！", "[ARU_ZXFJKC_CategoryManager]");
}

}  // namespace kv
