// The special-additional-deduction service as the shell and the return
// views ask it: whether the installation holds the authority's latest
// deduction data, the staff submission state before a download, and the
// checks of the agent's deductions before the wage pre-fill and the filing.
// The host serves it; without it the accessor logs the failure and
// answers nil.
#pragma once

#include <string>

#include "f_CommonIntf.h"
#include "f_ServiceIntf.h"
#include "f_TaxNsrIntf.h"
#include "f_UIIntf.h"

namespace kv {

struct IARU_ZXFJKC_CategoryManager : virtual IInterface {
    KV_DECLARE_IID("{0213008D-F057-41CD-BA14-909B23986A15}");
    // True when nothing newer can be downloaded; params and reserved as the
    // caller passes them (empty, 0).
    virtual bool IsDownloadUpToDate(const std::string& params, int reserved) = 0;
    // The deduction information of every employee from the authority
    // ("QL=1" in params: all of it); the result in GetLastError.
    virtual int DownloadAll(const std::string& params, IProgressView* progress) = 0;
    virtual IPtr<IErrorInfo> GetLastError() = 0;

    // Before a download of the deductions: 0 when the staff were submitted;
    // 1 none submitted yet, 2 some not submitted, -1 the query failed.
    virtual int GetNsrDeclareState() = 0;
    // 0 go on; 4 the text of the last error asks to be read and confirmed;
    // 2 or -1 refused with the reason. list: the persons to download.
    virtual int CheckBeforeDownload(const std::string& params, IPtr<INsrItems>& list, IProgressView* progress) = 0;

    // ---- asked by the return views ----
    // Whether the agent keeps special additional deductions of the year.
    virtual bool HasZXFJKCData(int KJYWRID, const std::string& year) = 0;
    // Before the wage pre-fill: 0 nothing to show; 1 the result (a text, or
    // with kind 2 the name of a file of lines) lists persons to confirm;
    // -1 the check failed (reason in the last error).
    virtual int CheckBeforePrefill(int KJYWRID, const std::string& year, std::string& result, int& kind) = 0;
    // The monthly deduction amounts (ARU_ZXFJKC_KCJEB) of the persons, all
    // of the year when nil or empty, worked out again from their rows for
    // the wage pre-fill; false with the reason in the last error.
    virtual bool RecalcDeductionAmounts(INsrItems* persons, const std::string& year, IProgressView* progress) = 0;
    // Before the filing: 0 when no deduction waits to be submitted or for
    // its feedback; else the persons in the last error.
    virtual int CheckBeforeDeclare(const std::string& params, IProgressView* progress) = 0;
    // A person whose natural-person archive number changed: the deductions
    // follow the new number. Callers do not use the result.
    virtual int SyncNsrChange(INsrItem* nsr, const std::string& params, IProgressView* progress) = 0;
};

inline IPtr<IARU_ZXFJKC_CategoryManager> GetZXFJKCCategoryManager() {
    static IARU_ZXFJKC_CategoryManager* cache = nullptr;  // announced to the factory
    return TaggedSingletonService(cache, "创建专项附加扣除综合管理接口失败！", "[ARU_ZXFJKC_CategoryManager]");
}

}  // namespace kv
