// The commercial health insurance schedule of the withholding-prepayment
// return (商业健康保险税前扣除情况明细表): the policy row, the person's
// summary (the SYJKBX total of the income rows with the person's policies),
// their lists, the query condition and the manager of the month.
#pragma once

#include <cstdint>
#include <string>

#include "f_ARU_YKYJ_JMXXIntf.h"
#include "f_CommonIntf.h"
#include "f_TaxNsrIntf.h"
#include "f_UIIntf.h"

namespace kv {

// One policy of a person in the month; the published properties are the
// columns of ARU_YKYJ_SYJKBXMXB. BDSXRQ 0 is "not filled".
struct IARU_YKYJ_SYJKBXItem : virtual IBusinessObject {
    KV_DECLARE_IID("{29853ECD-B1BA-408A-A289-167924346753}");
    virtual Currency GetBQKCJE() = 0;
    virtual std::string GetBZ() = 0;
    virtual Currency GetNDBF() = 0;
    virtual IPtr<INsrItem> GetNsr() = 0;
    virtual TDateTime GetQSRQ() = 0;
    virtual std::string GetSDYF() = 0;
    virtual std::string GetSYSBM() = 0;
    virtual Currency GetYDBF() = 0;
    virtual TDateTime GetZZRQ() = 0;
    virtual std::string GetLSID() = 0;
    // The attached person's; empty without one.
    virtual std::string GetGH() = 0;
    virtual std::string GetXM() = 0;
    virtual std::string GetZZHM() = 0;
    virtual std::string GetZZLX() = 0;
    virtual int32_t GetKJYWRID() = 0;
    virtual int32_t GetSJLY() = 0;
    virtual TDateTime GetBDSXRQ() = 0;
    virtual void SetBQKCJE(Currency v) = 0;
    virtual void SetBZ(const std::string& v) = 0;
    virtual void SetNDBF(Currency v) = 0;
    virtual void SetNsr(INsrItem* person) = 0;
    virtual void SetQSRQ(TDateTime v) = 0;
    virtual void SetSDYF(const std::string& v) = 0;
    virtual void SetSYSBM(const std::string& v) = 0;
    virtual void SetYDBF(Currency v) = 0;
    virtual void SetZZRQ(TDateTime v) = 0;
    virtual void SetLSID(const std::string& v) = 0;
    virtual void SetKJYWRID(int32_t v) = 0;
    virtual void SetSJLY(int32_t v) = 0;
    virtual void SetBDSXRQ(TDateTime v) = 0;
    // 0 passes, -1 fails with the property at fault and the message; the
    // third argument is the caller's and unused.
    virtual int Verify(std::string& fieldName, std::string& message, const std::string& flags) = 0;
};

struct IARU_YKYJ_SYJKBXItems : virtual IItems {
    KV_DECLARE_IID("{87301754-EEF0-4B20-9DAF-EBF84EAA4DD9}");
    // nil outside the list.
    virtual IPtr<IARU_YKYJ_SYJKBXItem> GetSYJKBXItem(int index) = 0;
    virtual void SetSYJKBXItem(int index, IARU_YKYJ_SYJKBXItem* item) = 0;
    // Copies of the source's rows replace the list's (none for nil).
    virtual void Assign(IARU_YKYJ_SYJKBXItems* source) = 0;
};

// One person's schedule of the month. Copying it copies its rows; the staff
// record is shared.
struct IARU_YKYJ_SYJKBXSummaryItem : virtual IBusinessObject {
    KV_DECLARE_IID("{2E97555F-5580-4034-9096-9134A6D4D56C}");
    // kFillNone without rows, kFillComplete when the rows add up to BXHJ,
    // kFillPartial otherwise.
    virtual int GetCheckState() = 0;
    virtual IPtr<INsrItem> GetNsr() = 0;
    // The summary's own list.
    virtual IPtr<IARU_YKYJ_SYJKBXItems> GetItems() = 0;
    virtual Currency GetBXHJ() = 0;
    virtual int32_t GetKJYWRID() = 0;
    virtual void SetKJYWRID(int32_t v) = 0;
    virtual void SetNsr(INsrItem* person) = 0;
    virtual void SetBXHJ(Currency v) = 0;
    virtual Currency GetBQKCJEHJ() = 0;
};

struct IARU_YKYJ_SYJKBXSummaryItems : virtual IItems {
    KV_DECLARE_IID("{BAFE8281-D1E7-4291-ACC4-1B030C55D11D}");
    // kFillEmptyList for no summary, else as the summaries agree.
    virtual int GetCheckState() = 0;
    // Summaries with at least one row, and their rows' BQKCJE.
    virtual int GetNsrCount() = 0;
    virtual Currency GetBQKCJEHJ() = 0;
    virtual IPtr<IARU_YKYJ_SYJKBXSummaryItem> GetSYJKBXSummaryItem(int index) = 0;
    virtual void SetSYJKBXSummaryItem(int index, IARU_YKYJ_SYJKBXSummaryItem* summary) = 0;
    // The first whose person has exactly this NSRID (letter case counts).
    virtual IPtr<IARU_YKYJ_SYJKBXSummaryItem> GetSummaryItemByNsrid(const std::string& nsrid) = 0;
};

struct IARU_YKYJ_SYJKBXQueryCondition : virtual IQueryCondition {
    KV_DECLARE_IID("{6AC6BB49-397C-4662-8EF2-D12A87DE093F}");
    virtual std::string GetSDYF() = 0;
    virtual void SetSDYF(const std::string& v) = 0;
};

// The month's health insurance schedule. Results: 0 success, -1 failure with
// the reason in GetLastError (code 1 a message, 2 the name of a report file
// the caller shows and deletes, 1000001 an exception); checks also give 1
// for a warning.
struct IARU_YKYJ_SYJKBXManager : virtual IBusinessObject {
    KV_DECLARE_IID("{F6909982-3231-4A47-A990-871E0B3666C1}");
    virtual IPtr<IErrorInfo> GetLastError() = 0;
    // The persons whose income rows of the month carry SYJKBX.
    virtual IPtr<IARU_YKYJ_SYJKBXSummaryItems> GetSummaryItems() = 0;
    // Persons with stored policies and no SYJKBX on their income rows.
    virtual IPtr<IARU_YKYJ_SYJKBXSummaryItems> GetZeroSummaryItems() = 0;
    virtual IPtr<IARU_YKYJ_SYJKBXItem> NewItem() = 0;
    virtual IPtr<IARU_YKYJ_SYJKBXItems> NewItems() = 0;
    virtual IPtr<IARU_YKYJ_SYJKBXSummaryItems> NewSummaryItems() = 0;
    virtual IPtr<IARU_YKYJ_SYJKBXSummaryItem> NewSummaryItem() = 0;
    virtual IPtr<IARU_YKYJ_SYJKBXQueryCondition> NewQueryCondition() = 0;
    // Loads the month; autoFill carries a person's latest policies of the
    // last year into a month that has none, and stores them.
    virtual int Init(const std::string& sdyf, int reserved, bool autoFill) = 0;
    virtual int LoadObjects() = 0;
    // Replaces the person's stored policies of the month.
    virtual int SaveObject(IARU_YKYJ_SYJKBXSummaryItem* summary, const std::string& params) = 0;
    // All or none.
    virtual int SaveObjects(IARU_YKYJ_SYJKBXSummaryItems* list, const std::string& params,
                            IProgressView* progress) = 0;
    // One policy: its own check, the code used by another person of the
    // month (checkSYSBM), the monthly cap as a warning.
    virtual int VerifyObject(IARU_YKYJ_SYJKBXItem* item, std::string& message, std::string& fieldName,
                             bool checkSYSBM) = 0;
    // One person: message in GetLastError.
    virtual int VerifyObject(IARU_YKYJ_SYJKBXSummaryItem* summary, std::string& fieldName, bool checkSYSBM) = 0;
    // Reads a filled import template into summaries ready to save (a list is
    // made when nil); 0 with the report as code 2.
    virtual int ImportObjectsFromFile(const std::string& fileName, IPtr<IARU_YKYJ_SYJKBXSummaryItems>& summaries,
                                      IProgressView* progress) = 0;
    // The standard form of the rows.
    virtual int ExportObjectsToFile(const std::string& fileName, IARU_YKYJ_SYJKBXItems* items,
                                    IProgressView* progress) = 0;
    virtual bool CheckSYJKBXExist() = 0;
    // True when every person's policies agree with the income rows;
    // otherwise a report file (code 2) or the reason.
    virtual bool GetCanDeclare() = 0;
    virtual int ClearZeroList() = 0;
    // Kind 1 the standard form of the rows, any other the summaries in the
    // import layout.
    virtual int ExportObjects(IExportInfo* info, IARU_YKYJ_SYJKBXItems* items, IProgressView* progress) = 0;
};

}  // namespace kv
