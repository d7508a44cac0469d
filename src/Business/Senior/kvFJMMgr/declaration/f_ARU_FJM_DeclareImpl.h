// The FJM declaration record and the declaration manager as far as the
// income-item managers and the payment module need them: the records of
// ARU_FJM_SBZB (the month's latest, every month's, a save), whether the
// month is filed, and the summary of the month's sub-table into a record. Filing and its feedback, amendment
// and invalidation are not part of it: they answer "暂不支持该功能。".
#pragma once

#include <string>

#include "f_ARU_DeclareInfoIntf.h"
#include "f_ARU_YKYJ_DeclareIntf.h"

namespace kv {

class TFJMDeclareInfo : public TARU_DeclareInfo {
    KV_BUSINESS_CLASS(TFJMDeclareInfo, TARU_DeclareInfo)
public:
    TFJMDeclareInfo() { SetReportCode(kReportCodeFJM); }
};

// What the income-item managers of the module ask of the declaration
// manager after every save.
struct IFJMDeclareSummary : virtual IInterface {
    KV_DECLARE_IID("{6C0E4B1D-3F7A-4E52-9B8D-2A51C7E093F4}");
    // Totals the month into its current record (the month's first record
    // when it has none) and stores it: true, or false with the reason in
    // error.
    virtual bool SummarizeCurrent(IErrorInfo* error, IProgressView* progress) = 0;
};

class TFJMDeclareManager : public TBusinessObject, public virtual IARU_DeclareManager, public virtual IFJMDeclareSummary {
    KV_BUSINESS_CLASS(TFJMDeclareManager, TBusinessObject)
public:
    TFJMDeclareManager();
    KV_INTERFACES(TBusinessObject, IARU_DeclareManager, IFJMDeclareSummary)

    int Init() override;
    std::string GetSDYF() override;
    IPtr<IErrorInfo> GetLastError() override { return FLastError; }
    // The month's latest record; nil when the month has none.
    IPtr<IARU_DeclareInfo> GetDeclareInfo() override;
    void SetSDYF(const std::string& sdyf) override;
    IPtr<IARU_DeclareInfo> NewDeclareInfo() override { return IPtr<IARU_DeclareInfo>(New<TFJMDeclareInfo>()); }
    IPtr<IARU_DeclareInfos> NewDeclareInfos() override { return IPtr<IARU_DeclareInfos>(New<TARU_DeclareInfos>()); }
    // Stores a record of the return (another kind is refused): 0, or -1.
    int SaveDeclareInfo(IARU_DeclareInfo* info) override;
    IPtr<IARU_DeclareInfo> LoadData(const std::string& sdyf) override;
    // The latest record of every month, newest month first.
    int LoadData(IPtr<IItems>& list) override;
    int Declare(IARU_DeclareInfo*, IProgressView*) override { return NotYet(); }
    int FeedBack(IARU_DeclareInfo*, IProgressView*) override { return NotYet(); }
    int StartAmend(IARU_DeclareInfo*, IProgressView*) override { return NotYet(); }
    int RevokeAmend(IARU_DeclareInfo*, IProgressView*) override { return NotYet(); }
    int InvalidDeclare(IARU_DeclareInfo*, IProgressView*) override { return NotYet(); }
    bool IsDeclared() override;
    void ReSet() override;
    bool GenerateQueryFile(IARU_DeclareInfo*, std::string&, int) override { return NotYet() == 0; }
    int GetTaxPaymentResult(IARU_DeclareInfo*, IProgressView*) override { return NotYet(); }
    int LoadAllNsridListBySDYF(const std::string&, IPtr<IStringList>&) override { return NotYet(); }
    int IsDeclaredNextSDYF(IARU_DeclareInfo*) override { return -1; }
    void GetNormalDeclareByAmend(IARU_DeclareInfo*, IPtr<IARU_DeclareInfo>&) override {}

    // Totals the month's sub-table rows into the record (the persons counted
    // once over the month's income rows): true, or false with the reason.
    bool Summarize(IARU_DeclareInfo* info, IErrorInfo* error, IProgressView* progress);
    bool SummarizeCurrent(IErrorInfo* error, IProgressView* progress) override;

private:
    // The month's latest record: 1, 0 when the month has none, -1 when it
    // cannot be read (the reason in the last error).
    int FindLatest(const std::string& sdyf, IPtr<IARU_DeclareInfo>& record);
    // The month's first return, not filed yet.
    IPtr<IARU_DeclareInfo> NewMonthRecord(const std::string& sdyf);
    int NotYet();
    int DatabaseFailed(const char* operation, const std::string& sql, const std::string& reason);
    int Failed(const char* operation, const std::exception& e);
    bool FInitialized = false;
    std::string FSDYF;
    IPtr<IErrorInfo> FLastError;
};

}  // namespace kv
