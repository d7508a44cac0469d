// The withholding fee refund service: what the last download gave, the
// user's choices of statement, bank, account and branch, and the rows and
// fee computed from the chosen reconciliation rows, kept between calls.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "f_BusinessIntf.h"
#include "f_HdTfSxfIntf.h"
#include "f_HdTfSxfRows.h"

namespace kv {

class THdTfSxfManager : public TBusinessObject, public virtual IHdTfSxfManager {
    KV_BUSINESS_CLASS(THdTfSxfManager, TBusinessObject)
public:
    THdTfSxfManager();
    KV_INTERFACES(TBusinessObject, IHdTfSxfManager)
    KV_SERVICE_CLASS(THdTfSxfManager)

    IPtr<IErrorInfo> GetLastError() override { return FError; }
    int DownLoad(int unused, IProgressView* progress) override;
    int Confirm(int unused, IProgressView* progress) override;
    int ExportExcel(IExportInfo* info, IProgressView* progress) override;
    TDateTime GetJBRQQ() override { return FJBRQQ; }
    TDateTime GetJBRQZ() override { return FJBRQZ; }
    Currency GetSelectedAmount() override { return FSelectedAmount; }
    double GetVoucherCount() override { return FVoucherCount; }
    Currency GetRefundTotal() override { return FRefundTotal; }
    bool IsConfirmed() override { return FConfirmed; }
    nlohmann::json GetJBDData() override { return FJBDRows; }
    nlohmann::json GetDetails() override { return FDetails; }
    nlohmann::json GetHZQCData() override { return FHZQCRows; }
    std::string GetBankNames() override { return FBankNames->GetText(); }
    std::string GetBankCodes() override { return FBankCodes->GetText(); }
    std::string GetAccounts() override { return FAccounts->GetText(); }
    std::string GetYHDM() override { return FYHDM; }
    void SetYHDM(const std::string& v) override;
    std::string GetYHZH() override { return FYHZH; }
    void SetYHZH(const std::string& v) override;
    std::string GetPayeeName() override { return FPayeeName; }
    void SetPayeeName(const std::string& v) override { FPayeeName = v; }
    Currency GetFeeAmount() override { return FFee; }
    int GetNameCount(int index) override;
    int GetJBDResult(IProgressView* progress) override;
    int Cancel(int unused, IProgressView* progress) override;
    nlohmann::json GetSelectedRows() override { return FSelectedRows; }
    void SetSelectedRows(const nlohmann::json& rows) override { FSelectedRows = rows; }
    nlohmann::json GetExtraRows() override { return nullptr; }
    std::string GetKHYHWD() override { return FKHYHWD; }
    void SetKHYHWD(const std::string& v) override;
    std::string GetChosenBH() override { return FChosenBH; }
    void SetChosenBH(const std::string& v) override;
    std::string GetSQZTDM() override { return FSQZTDM; }
    nlohmann::json GetBankAccountRows() override { return FBankRows; }
    std::string GetStatementNumbers() override { return FStatementNumbers->GetText(); }
    std::string GetCurrentBH() override { return FCurrentBH; }
    void Reset() override;
    std::string GetBranchCodes() override { return FBranchCodes->GetText(); }
    std::string GetBranchNames() override { return FBranchNames->GetText(); }
    std::string GetAccountNames() override { return FAccountNames->GetText(); }
    IPtr<INamedList> GetBankTree() override { return FBankTree; }

private:
    std::string BuildDownloadInfo();
    int AnalysisResult();
    int AnalysisResult_JBDBHJH();
    int AnalysisResult_BankAccoutInfo();
    void RefreshYHXX(const std::string& level);
    void SelectJBD();
    // The details, the state and the period of the statement become the current ones.
    void TakeStatement(const nlohmann::json& statement);
    // The sum of "sjtje" of the current statement's details.
    Currency DetailsTotal() const;
    // The row counted into the statement row of its voucher kind (sums by
    // the statement rows' order), and into the summary row of its sub-item.
    int NewJBDData(const nlohmann::json& row, const std::string& kind, const std::string& voucher, Currency amount,
                   TVoucherKinds& kinds, std::vector<Currency>& sums);
    int NewHzQCData(const std::string& item, Currency amount, TSubItemRows& summary);
    // The statements one by one through send; the collected messages or done.
    int ForEachStatement(const char* name, const char* progressText, const char* doneText, const char* failText,
                         IProgressView* progress, bool (THdTfSxfManager::*send)(const nlohmann::json&, std::string&));
    bool DoConfirm(const nlohmann::json& statement, std::string& message);
    bool DoCancel(const nlohmann::json& statement, std::string& message);
    std::string BuildConfirmInfo(const nlohmann::json& statement);
    std::string BuildCancelInfo(const nlohmann::json& statement);
    const nlohmann::json& Statements() const;
    int DoExportDKDJSXFSQB(IExportInfo& info);
    int DoExportJBD(IExportInfo& info);
    // The current workbook saved under the name, when it was filled.
    int SaveExport(const std::string& fileName, bool saved);

    IPtr<IErrorInfo> FError;
    nlohmann::json FData;
    TDateTime FJBRQQ, FJBRQZ;
    Currency FSelectedAmount;
    std::string FCurrentBH;
    double FVoucherCount = 0;
    Currency FRefundTotal;
    bool FConfirmed = false;
    nlohmann::json FDetails = nlohmann::json::array();
    IPtr<IStringList> FStatementNumbers;
    std::string FYHDM, FYHZH, FKHYHWD, FPayeeName;
    nlohmann::json FBankRows;
    Currency FFee;
    std::string FChosenBH, FSQZTDM;
    nlohmann::json FSelectedRows;
    nlohmann::json FJBDRows, FHZQCRows;
    IPtr<IStringList> FBankCodes, FBankNames, FAccounts, FBranchCodes, FBranchNames, FAccountNames;
    IPtr<INamedList> FBankTree, FNames;
};

}  // namespace kv
