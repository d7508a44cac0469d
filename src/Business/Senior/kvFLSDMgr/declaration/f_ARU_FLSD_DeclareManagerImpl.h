// The declaration manager of the classified-income return: the record of
// the business calendar's income month (stored as a new return the first
// time a month is asked for), the records of ARU_FLSD_SBZB, the month's
// totals from the income rows, the status broadcast of a save and the
// state questions of the views. Filing, feedback, invalidation, payment
// result and amendment are the return modules' shared operations over the
// FLSD texts, package and backup pairs (f_ARU_FLSD_DeclareOperations.cpp).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "f_ARU_DeclareManagerIntf.h"
#include "f_ARU_FLSD_DeclareInfoImpl.h"
#include "f_DeclareOperations.h"

namespace kv {

inline constexpr const char* kFLSDDeclareTable = "ARU_FLSD_SBZB";

class TARU_FLSD_DeclareManager : public TDeclareOperationsCore {
    KV_BUSINESS_CLASS(TARU_FLSD_DeclareManager, TDeclareOperationsCore)
public:
    TARU_FLSD_DeclareManager();

    // Both drop the cached record.
    int Init() override;
    void ReSet() override;
    // The business calendar's income month, read anew on every call.
    std::string GetSDYF() override;
    // Kept only until the next GetSDYF.
    void SetSDYF(const std::string& sdyf) override { FSDYF = sdyf; }
    IPtr<IErrorInfo> GetLastError() override { return FLastError; }
    IPtr<IARU_DeclareInfo> GetDeclareInfo() override;
    IPtr<IARU_DeclareInfo> NewDeclareInfo() override;
    // Every published property bound as a parameter (amounts with four
    // decimals), after the status broadcast: 0, or -1.
    int SaveDeclareInfo(IARU_DeclareInfo* info) override;
    // The month's latest record with the month's totals, stored; nil when
    // it cannot be read. A record of the current month read here is the one
    // the month's questions (IsDeclared, CanDeclare) answer from, as fresh
    // as the last read.
    IPtr<IARU_DeclareInfo> LoadData(const std::string& sdyf) override;
    int LoadData(IPtr<IItems>& list) override;
    using IARU_DeclareManager::LoadData;
    // The FLSD return's own step: every operation drops the kept record,
    // whatever its result, as the month's questions answer from a copy.
    int Declare(IARU_DeclareInfo* info, IProgressView* progress) override;
    int FeedBack(IARU_DeclareInfo* info, IProgressView* progress) override;
    int StartAmend(IARU_DeclareInfo* info, IProgressView* progress) override;
    int RevokeAmend(IARU_DeclareInfo* info, IProgressView* progress) override;
    int InvalidDeclare(IARU_DeclareInfo* info, IProgressView* progress) override;
    int GetTaxPaymentResult(IARU_DeclareInfo* info, IProgressView* progress) override;
    // The main document of the record as its sealed query file; false
    // without a reason for a record of another kind.
    bool GenerateQueryFile(IARU_DeclareInfo* info, std::string& fileName, int option) override;
    int GenerateReport(IARU_DeclareInfo*, const std::string&, IProgressView*) override { return 0; }
    // The month's record is sent (SBBZ 2).
    bool IsDeclared() override;
    // The month's record waits to be filed (SBBZ 1).
    bool CanDeclare() override;
    // CanDeclare() as 0 or -1; the arguments are not looked at.
    int CanDeclare(IProgressView* progress, const std::string& params) override;
    // The NSRID of every person with rows in the month, each once, the
    // group pseudo-persons left out: 0, or -1.
    int LoadAllNsridListBySDYF(const std::string& sdyf, IPtr<IStringList>& list) override;
    int IsDeclaredNextSDYF(IARU_DeclareInfo*) override { return -1; }

    // The latest stored record of the month into record (reset first), the
    // month's totals from the income rows, and stored: false with the
    // reason when the database cannot be read.
    bool LoadDeclareInfo(const std::string& sdyf, IARU_DeclareInfo& record);
    bool LoadAllDeclareInfos(IItems& list);
    void DoSaveDeclareInfoToFile(IARU_DeclareInfo* info);
    void LogRefusedOperation(IARU_DeclareInfo* info, TDeclareAction refused);

protected:
    bool IsOwnRecord(IARU_DeclareInfo* info) override;
    std::vector<IPtr<IARU_DeclareInfo>> ReadRecords(IDBQuery& query) override;
    IPtr<IARU_DeclareInfo> NewMonthRecord(const std::string& sdyf) override;
    // Of the business calendar's withholding month.
    IPtr<IARU_DeclareInfo> NewFurtherRecord(const std::string& sdyf, int32_t sblx, int32_t sbcs) override;
    // An amendment is to be filed (SBBZ 1) and keeps the tax voucher number.
    void CompleteAmendment(IARU_DeclareInfo& amendment, IARU_DeclareInfo& filed) override;
    std::vector<std::string> PersonTables() override { return {"ARU_FLSD_MXB"}; }
    // Every person of the month once submitted to the tax office.
    bool PreFilingChecks(IARU_DeclareInfo* info, IProgressView* progress) override;
    // The package, then its totals stored in the record.
    bool GenerateReportFile(IARU_DeclareInfo* info, IStringList* files, IProgressView* progress) override;
    std::unique_ptr<TAmendTableBackup> NewAmendBackup() override;

private:
    // The package's totals into the record, which takes them only once they
    // are stored.
    bool SaveSummary(IARU_DeclareInfo* record, const std::string& totals);
    // The operation's result, the kept record dropped.
    int Operated(int result);
    // The current month's record the questions answer from, a copy of record.
    void KeepCurrent(IARU_DeclareInfo& record);
    bool SQLFailed(int code, const char* operation, const std::string& sql, const std::string& reason);
};

// Refreshes the record's persons, rows and amounts (YKJSE and the marks
// stay) from the month's income rows and stores it through the facade's
// declaration manager: true, or false with the reason in error.
bool Summarize(IARU_DeclareInfo* record, IErrorInfo* error);

}  // namespace kv
