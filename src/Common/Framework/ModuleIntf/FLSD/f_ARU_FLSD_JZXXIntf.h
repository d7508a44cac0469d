// The donation schedule of the classified-income return as the views and
// the report generator reach it: the donation row (one voucher of a
// person's donation), the summary of one person and month with the
// deduction of the income rows and the rows behind it, their lists, the
// condition that selects summaries and the manager.
#pragma once

#include <cstdint>
#include <string>

#include "f_CommonIntf.h"
#include "f_ServiceIntf.h"
#include "f_TaxNsrIntf.h"
#include "f_UIIntf.h"

namespace kv {

// One donation voucher; its published properties are the columns of
// ARU_FLSD_JZMXB and the staff record Nsr (never stored). Writing another
// NSRID attaches that person's staff record.
struct IARU_FLSD_JZXXItem : virtual IBusinessObject {
    KV_DECLARE_IID("{D1B4425D-E8F6-4F1C-8B07-BC82EC6DA47F}");
    virtual int32_t GetKJYWRID() = 0;
    virtual IPtr<INsrItem> GetNsr() = 0;
    virtual std::string GetNSRID() = 0;
    virtual std::string GetSDYF() = 0;
    virtual int32_t GetJZLX() = 0;
    virtual std::string GetXMMC() = 0;
    virtual std::string GetSJZDWMC() = 0;
    virtual std::string GetSJZDWKJYWRBM() = 0;
    virtual Currency GetJZJE() = 0;
    virtual std::string GetJZPZH() = 0;
    virtual int32_t GetSJLY() = 0;
    virtual void SetKJYWRID(int32_t v) = 0;
    virtual void SetNsr(INsrItem* person) = 0;
    virtual void SetNSRID(const std::string& v) = 0;
    virtual void SetSDYF(const std::string& v) = 0;
    virtual void SetJZLX(int32_t v) = 0;
    virtual void SetXMMC(const std::string& v) = 0;
    virtual void SetSJZDWMC(const std::string& v) = 0;
    virtual void SetSJZDWKJYWRBM(const std::string& v) = 0;
    virtual void SetJZJE(Currency v) = 0;
    virtual void SetJZPZH(const std::string& v) = 0;
    virtual void SetSJLY(int32_t v) = 0;
    // The published properties, then the source's staff record.
    virtual void Assign(IARU_FLSD_JZXXItem* source) = 0;
};

struct IARU_FLSD_JZXXItems : virtual IItems {
    KV_DECLARE_IID("{E4C376F4-974C-4439-BBC6-3233FFF15DE1}");
    // nil outside the list.
    virtual IPtr<IARU_FLSD_JZXXItem> GetJZXXItem(int index) = 0;
    virtual void SetJZXXItem(int index, IARU_FLSD_JZXXItem* item) = 0;
    // Copies of the source's rows replace the list's.
    virtual void Assign(IARU_FLSD_JZXXItems* source) = 0;
};

// The donations of one person and month. A copy copies the rows; the staff
// record is shared.
struct IARU_FLSD_JZXXSummery : virtual IBusinessObject {
    KV_DECLARE_IID("{F6FD47D2-736C-43D4-95A3-47E4DD4CD14B}");
    virtual int32_t GetKJYWRID() = 0;
    virtual IPtr<INsrItem> GetNsr() = 0;
    // The person the summary belongs to, kept also when the person has
    // left the register; the staff record's NSRID while none was written.
    virtual std::string GetNSRID() = 0;
    virtual std::string GetSDYF() = 0;
    // The income rows' ZYKCJZE and SJJZE added up.
    virtual Currency GetZYKCJZEHZ() = 0;
    virtual Currency GetTotalJZJEByJZXXItems() = 0;
    // The summary's own rows.
    virtual IPtr<IARU_FLSD_JZXXItems> GetJZXXItems() = 0;
    // 1 no row, 2 the rows add up to ZYKCJZEHZ, 3 they do not.
    virtual int32_t GetTXZT() = 0;
    // The income rows' common JZLX, "混合" when they differ, -999 while
    // no income row was seen.
    virtual int32_t GetJZLXHZ() = 0;
    virtual Currency GetSJJZJEHZ() = 0;
    virtual void SetSJJZJEHZ(Currency v) = 0;
    virtual void SetKJYWRID(int32_t v) = 0;
    // Also takes the person's NSRID.
    virtual void SetNsr(INsrItem* person) = 0;
    virtual void SetNSRID(const std::string& v) = 0;
    virtual void SetSDYF(const std::string& v) = 0;
    virtual void SetZYKCJZEHZ(Currency v) = 0;
    // nil leaves the summary an empty list of its own.
    virtual void SetJZXXItems(IARU_FLSD_JZXXItems* items) = 0;
    virtual void SetJZLXHZ(int32_t v) = 0;
    virtual void Assign(IARU_FLSD_JZXXSummery* source) = 0;
};

struct IARU_FLSD_JZXXSummerys : virtual IItems {
    KV_DECLARE_IID("{D1276605-AFA1-4606-938A-2495B75F1227}");
    virtual IPtr<IARU_FLSD_JZXXSummery> GetJZXXSummery(int index) = 0;
    // 2 when every summary is filled, 1 when none has a row (also for no
    // summary), 3 otherwise.
    virtual int32_t GetTXZT() = 0;
    // The summaries in state 2.
    virtual int GetFilledCount() = 0;
    virtual void SetJZXXSummery(int index, IARU_FLSD_JZXXSummery* summary) = 0;
    // Copies of the source's summaries replace the list's.
    virtual void Assign(IARU_FLSD_JZXXSummerys* source) = 0;
    // The first summary of the person, letter case ignored; nil for none.
    virtual IPtr<IARU_FLSD_JZXXSummery> FindByNSRID(const std::string& nsrid) = 0;
};

// The manager selects by the person criteria GH, XM, ZZLX, ZZHM and by
// TXZT (0 any state); KJYWRID and SDYF name the month to load.
struct IARU_FLSD_JZXXQueryCondition : virtual IQueryCondition {
    KV_DECLARE_IID("{1CF796FE-BF07-412D-9595-2C3E82B166BE}");
    virtual std::string GetSDYF() = 0;
    virtual int32_t GetKJYWRID() = 0;
    virtual int32_t GetTXZT() = 0;
    virtual void SetSDYF(const std::string& v) = 0;
    virtual void SetKJYWRID(int32_t v) = 0;
    virtual void SetTXZT(int32_t v) = 0;
};

// The month's donation schedule. Results: 0 success, -1 failure with the
// reason in GetLastError (1000001 an exception, 1000002 a failed statement,
// 1000003 a failed check or a reserved operation).
struct IARU_FLSD_JZXXManager : virtual IBusinessObject {
    KV_DECLARE_IID("{A39B9D7F-A25D-4B9A-A07E-7489FD372BFB}");
    virtual IPtr<IErrorInfo> GetLastError() = 0;
    // The manager's own lists: the persons with a deductible donation, and
    // the persons with stored rows but no such income row.
    virtual IPtr<IARU_FLSD_JZXXSummerys> GetJZXXSummerys() = 0;
    virtual IPtr<IARU_FLSD_JZXXSummerys> GetUseLessJZXXSummerys() = 0;
    // Whether Verify passes.
    virtual bool IsValid() = 0;
    // Builds the month from the income rows and the stored rows; a month
    // already loaded is read again only with the options "FORCEUPDATE".
    virtual int Init(const std::string& sdyf, const std::string& options) = 0;
    virtual IPtr<IARU_FLSD_JZXXItem> NewJZXXItem() = 0;
    virtual IPtr<IARU_FLSD_JZXXItems> NewJZXXItems() = 0;
    virtual IPtr<IARU_FLSD_JZXXSummery> NewJZXXSummery() = 0;
    virtual IPtr<IARU_FLSD_JZXXSummerys> NewJZXXSummerys() = 0;
    // SDYF the declaration manager's month.
    virtual IPtr<IARU_FLSD_JZXXQueryCondition> NewQueryCondition() = 0;
    // Appends the manager's summaries of the condition, not copies.
    virtual int LoadObjects(IARU_FLSD_JZXXQueryCondition* condition, IARU_FLSD_JZXXSummerys* list,
                            IProgressView* progress) = 0;
    // Removes the stored rows of persons without any income row of the month.
    virtual int DeleteUseLessData(const std::string& sdyf) = 0;
    // Replaces the summary's stored rows; the caller checks it first.
    virtual int SaveObject(IARU_FLSD_JZXXSummery* summary, const std::string& option) = 0;
    // All or none.
    virtual int SaveObjects(IARU_FLSD_JZXXSummerys* list, const std::string& option, IProgressView* progress) = 0;
    virtual int Verify() = 0;
    virtual int VerifyJZXXSummary(IARU_FLSD_JZXXSummery* summary) = 0;
    // Reserved: they answer -1 with 1000003 "需求未确定。".
    virtual int ImportFromFile(const std::string& fileName, IProgressView* progress) = 0;
    virtual int ExportToFile(const std::string& fileName, IProgressView* progress) = 0;
    virtual int ExportObjects(IARU_FLSD_JZXXSummerys* list, IProgressView* progress, IInterface* info) = 0;
};

// nil (logged under the accessor's name) while the module serves none.
inline IPtr<IARU_FLSD_JZXXManager> ARU_FLSD_JZXXManager() {
    static IARU_FLSD_JZXXManager* cache = nullptr;  // announced to the factory
    return TaggedSingletonService(cache, "创建捐赠信息管理接口失败！", "[ARU_FLSD_JZXXManager]");
}

}  // namespace kv
