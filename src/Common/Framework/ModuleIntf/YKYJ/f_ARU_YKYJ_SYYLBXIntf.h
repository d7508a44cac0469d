// The tax-deferred commercial pension insurance schedule of the
// withholding-prepayment return (税延型商业养老保险税前扣除明细表): the
// account row, the person's summary (the SYYLBX total and the income that
// carries it, with the person's accounts), their lists, the query condition
// and the manager of the month.
#pragma once

#include <cstdint>
#include <string>

#include "f_ARU_YKYJ_JMXXIntf.h"
#include "f_CommonIntf.h"
#include "f_TaxNsrIntf.h"
#include "f_UIIntf.h"

namespace kv {

// One pension account of a person in the month. The deduction months are
// "yyyy-mm" in memory (stored "yyyymm").
struct IARU_YKYJ_SYYLBXItem : virtual IBusinessObject {
    KV_DECLARE_IID("{01BC08EC-9930-418F-A9B4-F501E8CCB273}");
    virtual Currency GetBQKCJE() = 0;
    virtual std::string GetBSJYM() = 0;
    virtual std::string GetGH() = 0;
    virtual int32_t GetKJYWRID() = 0;
    virtual Currency GetNDBF() = 0;
    virtual IPtr<INsrItem> GetNsr() = 0;
    virtual std::string GetSBKCYF_Q() = 0;
    virtual std::string GetSBKCYF_Z() = 0;
    virtual int32_t GetSJLY() = 0;
    virtual std::string GetSYYLZHBH() = 0;
    virtual std::string GetXM() = 0;
    virtual Currency GetYDBF() = 0;
    virtual std::string GetZZHM() = 0;
    virtual std::string GetZZLX() = 0;
    virtual std::string GetSDYF() = 0;
    virtual void SetSDYF(const std::string& v) = 0;
    virtual void SetBQKCJE(Currency v) = 0;
    virtual void SetBSJYM(const std::string& v) = 0;
    virtual void SetKJYWRID(int32_t v) = 0;
    virtual void SetNDBF(Currency v) = 0;
    virtual void SetNsr(INsrItem* person) = 0;
    virtual void SetSBKCYF_Q(const std::string& v) = 0;
    virtual void SetSBKCYF_Z(const std::string& v) = 0;
    virtual void SetSJLY(int32_t v) = 0;
    virtual void SetSYYLZHBH(const std::string& v) = 0;
    virtual void SetYDBF(Currency v) = 0;
    // 0 passes, -1 fails with the property at fault and the message.
    virtual int Verify(std::string& fieldName, std::string& message, const std::string& flags) = 0;
};

struct IARU_YKYJ_SYYLBXItems : virtual ISortItems {
    KV_DECLARE_IID("{E7C8EB3D-2DF5-400A-BFCD-293CF8B9BD89}");
    virtual IPtr<IARU_YKYJ_SYYLBXItem> GetSYYLBXItem(int index) = 0;
    virtual void SetSYYLBXItem(int index, IARU_YKYJ_SYYLBXItem* item) = 0;
    virtual void Assign(IARU_YKYJ_SYYLBXItems* source) = 0;
};

struct IARU_YKYJ_SYYLBXSummaryItem : virtual IBusinessObject {
    KV_DECLARE_IID("{B4140459-A9A6-4A57-AC9B-1DBB709D2753}");
    virtual int GetCheckState() = 0;
    virtual Currency GetBXHJ() = 0;
    virtual int32_t GetKJYWRID() = 0;
    virtual IPtr<INsrItem> GetNsr() = 0;
    virtual Currency GetBQKCJEHJ() = 0;
    // The income the 6 % cap is taken of.
    virtual Currency GetSRE() = 0;
    virtual IPtr<IARU_YKYJ_SYYLBXItems> GetItems() = 0;
    virtual std::string GetSDYF() = 0;
    virtual void SetSDYF(const std::string& v) = 0;
    virtual void SetBXHJ(Currency v) = 0;
    virtual void SetKJYWRID(int32_t v) = 0;
    virtual void SetNsr(INsrItem* person) = 0;
    virtual void SetSRE(Currency v) = 0;
};

struct IARU_YKYJ_SYYLBXSummaryItems : virtual IItems {
    KV_DECLARE_IID("{38534253-5090-43A1-85A3-935BE81A2A20}");
    virtual int GetCheckState() = 0;
    virtual int GetNsrCount() = 0;
    virtual Currency GetBQKCJEHJ() = 0;
    virtual IPtr<IARU_YKYJ_SYYLBXSummaryItem> GetSYYLBXSummaryItem(int index) = 0;
    virtual void SetSYYLBXSummaryItem(int index, IARU_YKYJ_SYYLBXSummaryItem* summary) = 0;
    virtual IPtr<IARU_YKYJ_SYYLBXSummaryItem> GetSummaryItemByNsrid(const std::string& nsrid) = 0;
};

struct IARU_YKYJ_SYYLBXQueryCondition : virtual IQueryCondition {
    KV_DECLARE_IID("{807A91F5-486C-4DA1-82E6-76DAA928EFC6}");
    virtual std::string GetSDYF() = 0;
    virtual int32_t GetKJYWRID() = 0;
    virtual void SetSDYF(const std::string& v) = 0;
    virtual void SetKJYWRID(int32_t v) = 0;
};

// The month's pension schedule; results as the health insurance manager's.
struct IARU_YKYJ_SYYLBXManager : virtual IBusinessObject {
    KV_DECLARE_IID("{3146E72D-F2F7-4BDA-9CB1-8AFDBAA3A1F2}");
    virtual IPtr<IErrorInfo> GetLastError() = 0;
    virtual IPtr<IARU_YKYJ_SYYLBXSummaryItems> GetSummaryItems() = 0;
    virtual IPtr<IARU_YKYJ_SYYLBXSummaryItems> GetZeroSummaryItems() = 0;
    virtual IPtr<IARU_YKYJ_SYYLBXItem> NewItem() = 0;
    virtual IPtr<IARU_YKYJ_SYYLBXItems> NewItems() = 0;
    virtual IPtr<IARU_YKYJ_SYYLBXSummaryItem> NewSummaryItem() = 0;
    virtual IPtr<IARU_YKYJ_SYYLBXSummaryItems> NewSummaryItems() = 0;
    virtual IPtr<IARU_YKYJ_SYYLBXQueryCondition> NewQueryCondition() = 0;
    virtual int Init(const std::string& sdyf, bool autoFill) = 0;
    virtual int SaveObject(IARU_YKYJ_SYYLBXSummaryItem* summary, const std::string& params) = 0;
    virtual int SaveObjects(IARU_YKYJ_SYYLBXSummaryItems* list, const std::string& params,
                            IProgressView* progress) = 0;
    virtual int LoadObjects() = 0;
    // One person: source "False" words the messages for the import.
    virtual int VerifyObject(IARU_YKYJ_SYYLBXSummaryItem* summary, std::string& fieldName,
                             const std::string& source) = 0;
    // Every summary over its cap: -1 with their warnings.
    virtual int VerifySyylbxSx(IARU_YKYJ_SYYLBXSummaryItems* list, IProgressView* progress) = 0;
    // The monthly cap: 1000.00 when flat, else the least of 1000.00, 6 % of
    // the income and the monthly premiums.
    virtual Currency GetSyylbxSx(bool flat, Currency income, Currency monthlyPremiums, Currency annualPremiums) = 0;
    // The standard form of the rows.
    virtual int ExportObjects(const std::string& fileName, IARU_YKYJ_SYYLBXItems* items, IProgressView* progress) = 0;
    virtual int ImportObjectsFromFile(const std::string& fileName, IPtr<IARU_YKYJ_SYYLBXSummaryItems>& summaries,
                                      IProgressView* progress) = 0;
    virtual bool CheckSYYLBXExist() = 0;
    virtual bool GetCanDeclare() = 0;
    virtual int ClearZeroList() = 0;
    virtual int ExportObjects(IExportInfo* info, IARU_YKYJ_SYYLBXItems* items, IProgressView* progress) = 0;
};

}  // namespace kv
