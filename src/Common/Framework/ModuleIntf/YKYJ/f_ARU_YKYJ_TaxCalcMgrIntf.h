// The YKYJ tax calculation service: prepares a month, calculates it in one
// transaction, loads the stored results and totals the month into the
// declaration record.
#pragma once

#include <string>

#include "f_ARU_YKYJ_TaxCalcPublicIntf.h"
#include "f_ServiceIntf.h"
#include "f_UIIntf.h"

namespace kv {

// Integer results: 0 done, 1 done with failures (the lines, or the path of
// a ".~tmp" file listing them, in GetLastError), -1 failed and rolled back.
struct IYKYJTaxCalcManager : virtual IInterface {
    KV_DECLARE_IID("{972B290D-71ED-4B56-8E55-90C86EC47CDC}");
    virtual IPtr<IErrorInfo> GetLastError() = 0;
    // Removes stale results and marks the rows that must be recalculated.
    virtual bool Init(IProgressView* progress) = 0;
    // nil for a code that has no calculator.
    virtual IPtr<IYKYJCalcItem> NewCalcItem(const std::string& sdxm) = 0;
    // The stored results of one income kind of the month; records whose
    // person the staff list lacks go to unmatched. Nil lists are made.
    virtual int LoadData(const std::string& sdxm, IPtr<IYKYJCalcItems>& items, IPtr<IYKYJCalcItems>& unmatched,
                         IProgressView* progress) = 0;
    virtual int CalcTax(IProgressView* progress) = 0;
    virtual IPtr<IYKYJCalcItems> NewCalcItems() = 0;
    virtual bool ExportItems(IYKYJCalcItems* items, const std::string& fileName, IProgressView* progress,
                             const std::string& params) = 0;
    // Deletes the stored results of records whose person left the active
    // staff: 0 all deleted, 1 some kept (named in GetLastError), -1 failed.
    virtual int DeleteInvalidItems(IYKYJCalcItems* items) = 0;
    virtual IPtr<IYKYJCalcFilter> NewCalcFilter() = 0;
    // The persons with a changed row; nil when the query fails.
    virtual IPtr<INsrItems> UnCalcClerkList() = 0;
    virtual bool Summarize(IProgressView* progress) = 0;
    // As LoadData; params "LWBC" chooses the labour results (ACCUMULATE,
    // INDIVIDUAL, or both when empty).
    virtual int LoadData(const std::string& sdxm, IPtr<IYKYJCalcItems>& items, IPtr<IYKYJCalcItems>& unmatched,
                           IProgressView* progress, const std::string& params) = 0;
    virtual bool CleanDirtyData(const std::string& sdyf, IProgressView* progress) = 0;
    // With persons (NSRIDs), only those of the kind 0100 or 0400.
    virtual int CalcTax(IStringList* persons, const std::string& sdxm, const std::string& params,
                          IProgressView* progress) = 0;
};

// nil when the module does not provide it (logged as "[YKYJTaxCalcManager]").
inline IPtr<IYKYJTaxCalcManager> YKYJTaxCalcManager() {
    static IYKYJTaxCalcManager* cache = nullptr;  // announced to the factory
    return TaggedSingletonService(cache, "创建预扣预缴累计不平均计税管理接口失败！", "[YKYJTaxCalcManager]");
}

}  // namespace kv
