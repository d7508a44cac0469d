// The YKYJ managers the category facade hands out beside the income kinds:
// the supplementary schedules, the platform exchanges, the summary-declared
// items and the export of the return. Each is one object of the module for
// its lifetime; their own operations come with their managers.
#pragma once

#include "f_ARU_YKYJ_JMXXIntf.h"
#include "f_CommonIntf.h"
#include "f_TaxNsrIntf.h"

namespace kv {

// ---- the schedules' rows ----------------------------------------------------

// A commercial health insurance policy deducted in the month.
struct IARU_YKYJ_SYJKBXItem : virtual IBusinessObject {
    KV_DECLARE_IID("{B51D7E08-2C6F-4A93-8E17-64F0A3C9D2B4}");
    virtual IPtr<INsrItem> GetNsrItem() = 0;
    virtual void SetNsrItem(INsrItem* person) = 0;
    // The policy's tax-preference identification code.
    virtual std::string GetSYSBM() = 0;
    // Annual and monthly premium, the deduction of this period.
    virtual Currency GetNDBF() = 0;
    virtual Currency GetYDBF() = 0;
    virtual Currency GetBQKCJE() = 0;
    // The policy's effective date.
    virtual TDateTime GetBDSXRQ() = 0;
    virtual void SetSYSBM(const std::string& v) = 0;
    virtual void SetNDBF(Currency v) = 0;
    virtual void SetYDBF(Currency v) = 0;
    virtual void SetBQKCJE(Currency v) = 0;
    virtual void SetBDSXRQ(TDateTime v) = 0;
};

// A tax-deferred pension insurance account deducted in the month.
struct IARU_YKYJ_SYYLBXItem : virtual IBusinessObject {
    KV_DECLARE_IID("{6F02C9A4-E13B-4D58-97A6-0B8E4D1F5C27}");
    virtual IPtr<INsrItem> GetNsrItem() = 0;
    virtual void SetNsrItem(INsrItem* person) = 0;
    virtual std::string GetSYYLZHBH() = 0;
    // First and last month of the deduction, "yyyymm".
    virtual std::string GetSBKCYF_Q() = 0;
    virtual std::string GetSBKCYF_Z() = 0;
    // The tax-deduction verification code.
    virtual std::string GetBSJYM() = 0;
    virtual Currency GetNDBF() = 0;
    virtual Currency GetYDBF() = 0;
    virtual Currency GetBQKCJE() = 0;
    virtual void SetSYYLZHBH(const std::string& v) = 0;
    virtual void SetSBKCYF_Q(const std::string& v) = 0;
    virtual void SetSBKCYF_Z(const std::string& v) = 0;
    virtual void SetBSJYM(const std::string& v) = 0;
    virtual void SetNDBF(Currency v) = 0;
    virtual void SetYDBF(Currency v) = 0;
    virtual void SetBQKCJE(Currency v) = 0;
};

// The rows of one person (the insurance schedules).
struct IARU_YKYJ_ScheduleSummary : virtual IInterface {
    KV_DECLARE_IID("{C8E46B1D-5A27-4F90-B3D5-19A7E0C6F483}");
    // nil when the rows' person is not set on the summary.
    virtual IPtr<INsrItem> GetNsrItem() = 0;
    virtual void SetNsrItem(INsrItem* person) = 0;
    virtual IPtr<IItems> GetItems() = 0;
};

struct IARU_YKYJ_ScheduleSummarys : virtual IItems {
    KV_DECLARE_IID("{0A7F3D96-B84C-4E21-9D5B-7C16E2A40F58}");
    // nil outside the list.
    virtual IPtr<IARU_YKYJ_ScheduleSummary> GetSummary(int index) = 0;
};

// ---- the managers --------------------------------------------------------------

// Commercial health insurance deducted in the month.
struct IARU_YKYJ_SYJKBXManager : virtual IBusinessObject {
    KV_DECLARE_IID("{9A0C4E27-61D3-4B8F-A5E2-7D4B1C9F3A22}");
    virtual IPtr<IErrorInfo> GetLastError() = 0;
    // Loads the month's summaries (forDeclare: those of the return): 0, or
    // -1 with the reason.
    virtual int Init(const std::string& sdyf, bool forDeclare) = 0;
    virtual IPtr<IARU_YKYJ_ScheduleSummarys> GetSummarys() = 0;
};

struct IARU_YKYJ_ZBXZDDKManager : virtual IBusinessObject {
    KV_DECLARE_IID("{2764092C-6DFE-468A-AD8A-0CE30A2FD4BE}");
    virtual IPtr<IErrorInfo> GetLastError() = 0;
};

struct IARU_YKYJ_ZBXSYJKBXManager : virtual IBusinessObject {
    KV_DECLARE_IID("{C3F5A819-2E7B-4D06-8B1C-5E9A0D4F6B33}");
    virtual IPtr<IErrorInfo> GetLastError() = 0;
};

struct IARU_YKYJ_ZBXSYYLBXManager : virtual IBusinessObject {
    KV_DECLARE_IID("{D47B6C3A-8F19-4E2D-9C0A-1B6E5F7A8C44}");
    virtual IPtr<IErrorInfo> GetLastError() = 0;
};

struct IARU_YKYJ_TaxItemManagerHZXM : virtual IBusinessObject {
    KV_DECLARE_IID("{0DEF7DE0-8065-4EF6-9A04-A45F636274E9}");
    virtual IPtr<IErrorInfo> GetLastError() = 0;
};

struct IARU_ExportMgr : virtual IBusinessObject {
    KV_DECLARE_IID("{1BE090DE-664F-492D-91AD-A4EA2AFEA28F}");
    virtual IPtr<IErrorInfo> GetLastError() = 0;
    // The declaration form of the declaration manager's current record as
    // an Excel workbook: 0, or -1 with the reason.
    virtual int ExportStandardExcel(const std::string& fileName, IProgressView* progress) = 0;
};

}  // namespace kv
