// The declaration manager of the classified-income return: the record of
// the business calendar's income month (stored as a new return the first
// time a month is asked for), the records of ARU_FLSD_SBZB, the month's
// totals from the income rows, the status broadcast of a save and the
// state questions of the views. Filing, feedback, invalidation, payment
// result, amendment and the query file are the return modules' operations
// (f_ARU_FLSD_DeclareOperations.h); each drops the cached record.
#pragma once

#include <string>

#include "f_ARU_DeclareManagerIntf.h"
#include "f_ARU_FLSD_DeclareInfoImpl.h"
#include "f_ARU_FLSD_DeclareOperations.h"
#include "f_BusinessIntf.h"

namespace kv {

inline constexpr const char* kFLSDDeclareTable = "ARU_FLSD_SBZB";

class TARU_FLSD_DeclareManager : public TBusinessObject, public virtual IARU_DeclareManager {
    KV_BUSINESS_CLASS(TARU_FLSD_DeclareManager, TBusinessObject)
public:
    TARU_FLSD_DeclareManager();
    KV_INTERFACES(TBusinessObject, IARU_DeclareManager)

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
    IPtr<IARU_DeclareInfos> NewDeclareInfos() override;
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
    int Declare(IARU_DeclareInfo* info, IProgressView* progress) override;
    int FeedBack(IARU_DeclareInfo* info, IProgressView* progress) override;
    int StartAmend(IARU_DeclareInfo* info, IProgressView* progress) override;
    int RevokeAmend(IARU_DeclareInfo* info, IProgressView* progress) override;
    int InvalidDeclare(IARU_DeclareInfo* info, IProgressView* progress) override;
    bool GenerateQueryFile(IARU_DeclareInfo* info, std::string& fileName, int option) override;
    int GetTaxPaymentResult(IARU_DeclareInfo* info, IProgressView* progress) override;
    void GetNormalDeclareByAmend(IARU_DeclareInfo* amend, IPtr<IARU_DeclareInfo>& normal) override;
    // The month's record is sent (SBBZ 2).
    bool IsDeclared() override;
    // The month's record waits to be filed (SBBZ 1).
    bool CanDeclare() override;
    // CanDeclare() as 0 or -1; the arguments are not looked at.
    int CanDeclare(IProgressView* progress, const std::string& params) override;
    int GenerateReport(int, const std::string&, IProgressView*) { return 0; }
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

private:
    // The operation's result, its reason taken over and the record dropped.
    int Operated(int result);
    // The current month's record the questions answer from, a copy of record.
    void KeepCurrent(IARU_DeclareInfo& record);
    int Failed(const char* operation, const std::exception& e);
    bool DatabaseFailed(int code, const char* operation, const std::string& sql, const std::string& reason);

    IPtr<IErrorInfo> FLastError;
    std::string FSDYF;
    IPtr<IARU_DeclareInfo> FDeclareInfo;
    IPtr<TFLSDDeclareOperations> FOperations;
};

// Refreshes the record's persons, rows and amounts (YKJSE and the marks
// stay) from the month's income rows and stores it through the facade's
// declaration manager: true, or false with the reason in error.
bool Summarize(IARU_DeclareInfo* record, IErrorInfo* error);

}  // namespace kv
