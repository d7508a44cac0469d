// The FJM declaration record (one row of ARU_FJM_SBZB, the return of one
// agent's month; SBCS counts the returns of the month), the declaration
// manager that keeps those records, and the summary of the month's income
// rows into a record that the income-item managers run after every save.
// Filing and its feedback, amendment and invalidation are not part of it
// yet: they answer "暂不支持该功能。".
#pragma once

#include <string>
#include <vector>

#include "f_ARU_FJM_DeclareIntf.h"
#include "f_DeclareManagerCore.h"

namespace kv {

inline constexpr const char* kFJMDeclareTable = "ARU_FJM_SBZB";

class TFJMDeclareInfo : public TDeclareInfoT<IFJMDeclareInfo> {
    KV_BUSINESS_CLASS(TFJMDeclareInfo, TDeclareInfoT<IFJMDeclareInfo>)
public:
    // An empty record of the report kind "SB0703".
    TFJMDeclareInfo();
    // The month's first return for the current agent: SBCS 1, not
    // invalidated, the withholding month of the business calendar, made now.
    explicit TFJMDeclareInfo(const std::string& sdyf);
    // A further return of the month (an amendment): the kind and count
    // given, withheld this month.
    TFJMDeclareInfo(const std::string& sdyf, int32_t sblx, int32_t sbcs);
};

class TFJMDeclareManager : public TDeclareManagerCore, public virtual IFJMDeclareManager {
    KV_BUSINESS_CLASS(TFJMDeclareManager, TDeclareManagerCore)
public:
    TFJMDeclareManager();
    KV_INTERFACES(TDeclareManagerCore, IFJMDeclareManager)

    IPtr<IErrorInfo> GetLastError() override { return FLastError; }
    IPtr<IARU_DeclareInfo> NewDeclareInfo() override { return IPtr<IARU_DeclareInfo>(New<TFJMDeclareInfo>()); }
    int Declare(IARU_DeclareInfo*, IProgressView*) override { return NotYet(); }
    int FeedBack(IARU_DeclareInfo*, IProgressView*) override { return NotYet(); }
    int StartAmend(IARU_DeclareInfo*, IProgressView*) override { return NotYet(); }
    int RevokeAmend(IARU_DeclareInfo*, IProgressView*) override { return NotYet(); }
    int InvalidDeclare(IARU_DeclareInfo*, IProgressView*) override { return NotYet(); }
    bool GenerateQueryFile(IARU_DeclareInfo*, std::string&, int) override { return NotYet() == 0; }
    // The return has no Excel declaration form of its own here.
    int GenerateReport(IARU_DeclareInfo*, const std::string&, IProgressView*) override { return 0; }
    int GetTaxPaymentResult(IARU_DeclareInfo*, IProgressView*) override { return NotYet(); }
    int IsDeclaredNextSDYF(IARU_DeclareInfo*) override { return -1; }

protected:
    bool IsOwnRecord(IARU_DeclareInfo* info) override;
    std::vector<IPtr<IARU_DeclareInfo>> ReadRecords(IDBQuery& query) override;
    IPtr<IARU_DeclareInfo> NewMonthRecord(const std::string& sdyf) override;
    // The labour and the other income table.
    std::vector<std::string> PersonTables() override;

private:
    int NotYet();
};

// Totals the month's income rows (of the tables of the facade's enabled
// income kinds) into the record and stores it through the module's
// declaration manager: true with the record updated; false with the reason
// in error and the record as it was (false without a reason when no income
// kind is listed).
bool Summarize(IARU_DeclareInfo* declare, IErrorInfo* error);

}  // namespace kv
