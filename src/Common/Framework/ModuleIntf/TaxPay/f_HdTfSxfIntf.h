// The withholding fee refund: the agent's settlement statements of the past
// year with their single-household reconciliation rows and bank accounts
// (NM011), the statement and application-form rows of the chosen rows with
// the fee, the two workbooks, and the confirmation (NM012) and its
// withdrawal (NM013). One stateful object serves the fee-refund view for as
// long as it lives; every call leaves its outcome in GetLastError.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "f_CommonIntf.h"
#include "f_ServiceIntf.h"
#include "f_SysUtils.h"
#include "f_UIIntf.h"

namespace kv {

inline constexpr const char* kNoStatementNumber = "— —";

struct IHdTfSxfManager : virtual IBusinessObject {
    KV_DECLARE_IID("{D5F51C3A-0AD7-4519-8203-0B7A5BF4B4A1}");
    virtual IPtr<IErrorInfo> GetLastError() = 0;
    virtual int DownLoad(int unused, IProgressView* progress) = 0;
    virtual int Confirm(int unused, IProgressView* progress) = 0;
    // Export kind 0 the statement workbook, any other the application form.
    virtual int ExportExcel(IExportInfo* info, IProgressView* progress) = 0;
    virtual TDateTime GetJBRQQ() = 0;
    virtual TDateTime GetJBRQZ() = 0;
    virtual Currency GetSelectedAmount() = 0;
    virtual double GetVoucherCount() = 0;
    virtual Currency GetRefundTotal() = 0;
    virtual bool IsConfirmed() = 0;
    virtual nlohmann::json GetJBDData() = 0;
    virtual nlohmann::json GetDetails() = 0;
    virtual nlohmann::json GetHZQCData() = 0;
    // One entry a line.
    virtual std::string GetBankNames() = 0;
    virtual std::string GetBankCodes() = 0;
    virtual std::string GetAccounts() = 0;
    virtual std::string GetYHDM() = 0;
    virtual void SetYHDM(const std::string& v) = 0;
    virtual std::string GetYHZH() = 0;
    virtual void SetYHZH(const std::string& v) = 0;
    virtual std::string GetPayeeName() = 0;
    virtual void SetPayeeName(const std::string& v) = 0;
    virtual Currency GetFeeAmount() = 0;
    virtual int GetNameCount(int index) = 0;
    virtual int GetJBDResult(IProgressView* progress) = 0;
    virtual int Cancel(int unused, IProgressView* progress) = 0;
    virtual nlohmann::json GetSelectedRows() = 0;
    virtual void SetSelectedRows(const nlohmann::json& rows) = 0;
    virtual nlohmann::json GetExtraRows() = 0;
    virtual std::string GetKHYHWD() = 0;
    virtual void SetKHYHWD(const std::string& v) = 0;
    virtual std::string GetChosenBH() = 0;
    virtual void SetChosenBH(const std::string& v) = 0;
    virtual std::string GetSQZTDM() = 0;
    virtual nlohmann::json GetBankAccountRows() = 0;
    virtual std::string GetStatementNumbers() = 0;
    virtual std::string GetCurrentBH() = 0;
    virtual void Reset() = 0;
    virtual std::string GetBranchCodes() = 0;
    virtual std::string GetBranchNames() = 0;
    virtual std::string GetAccountNames() = 0;
    // Bank code -> (account -> (branch code "=" branch name -> account names)).
    virtual IPtr<INamedList> GetBankTree() = 0;
};

// nil when the module does not provide it (logged as "[HdTfSxfManager]").
inline IPtr<IHdTfSxfManager> HdTfSxfManager() {
    static IHdTfSxfManager* cache = nullptr;  // announced to the factory
    return TaggedSingletonService(cache, "创建退付手续费管理接口失败！", "[HdTfSxfManager]");
}

}  // namespace kv
