// The FJM declaration record (one row of ARU_FJM_SBZB, the return of one
// agent's month; SBCS counts the returns of the month), the declaration
// manager that keeps those records, and the summary of the month's income
// rows into a record that the income-item managers run after every save.
// The filing, its feedback, invalidation, payment result and amendment are
// the return modules' operations (f_DeclareOperations.h) over the FJM texts,
// package (f_ARU_FJM_GenerateDeclareFile.h) and backup pairs
// (f_ARU_FJM_AmendDeclare.h); every save of an accepted return tells the
// other process its status (report kind "3").
#pragma once

#include <string>
#include <vector>

#include "f_ARU_FJM_DeclareIntf.h"
#include "f_Currency.h"
#include "f_DeclareOperations.h"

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

class TFJMDeclareManager : public TDeclareOperationsCore, public virtual IFJMDeclareManager {
    KV_BUSINESS_CLASS(TFJMDeclareManager, TDeclareOperationsCore)
public:
    TFJMDeclareManager();
    KV_INTERFACES(TDeclareOperationsCore, IFJMDeclareManager)

    IPtr<IErrorInfo> GetLastError() override { return FLastError; }
    IPtr<IARU_DeclareInfo> NewDeclareInfo() override { return IPtr<IARU_DeclareInfo>(New<TFJMDeclareInfo>()); }
    // On 0 the facade is reset, so that every income-item manager reloads
    // the restored rows.
    int RevokeAmend(IARU_DeclareInfo* info, IProgressView* progress) override;
    // The main document of the record as its sealed query file; false
    // without a reason for a record of another kind.
    bool GenerateQueryFile(IARU_DeclareInfo* info, std::string& fileName, int option) override;
    // The return has no Excel declaration form of its own here.
    int GenerateReport(IARU_DeclareInfo*, const std::string&, IProgressView*) override { return 0; }
    int IsDeclaredNextSDYF(IARU_DeclareInfo*) override { return -1; }
    // True, with "{}" (no remarks) in the last error, when every person of
    // the month was once submitted to the tax office with success; false
    // with the reason.
    bool CanDeclare() override;
    int CanDeclare(IProgressView*, const std::string&) override { return CanDeclare() ? 0 : -1; }

protected:
    bool IsOwnRecord(IARU_DeclareInfo* info) override;
    std::vector<IPtr<IARU_DeclareInfo>> ReadRecords(IDBQuery& query) override;
    IPtr<IARU_DeclareInfo> NewMonthRecord(const std::string& sdyf) override;
    IPtr<IARU_DeclareInfo> NewFurtherRecord(const std::string& sdyf, int32_t sblx, int32_t sbcs) override;
    // The labour and the other income table.
    std::vector<std::string> PersonTables() override;
    bool GenerateReportFile(IARU_DeclareInfo* info, IStringList* files, IProgressView* progress) override;
    std::unique_ptr<TAmendTableBackup> NewAmendBackup() override;
    // The status broadcast before the row is written.
    void BeforeSave(IARU_DeclareInfo* info) override { DoSaveDeclareInfoToFile(info); }
    void DoSaveDeclareInfoToFile(IARU_DeclareInfo* info);
};

// One income kind's rows of a month (its table, agent, month and income
// items) and what the return's totals read from them: the persons, the rows
// naming a person and the sums, each as the return's own statements give it.
struct TFJMKindMonth {
    std::string Table, SDYF;
    int32_t Agent = 0;
    std::vector<std::string> Items;
    int32_t Persons = 0, Rows = 0;
    Currency SRE, YNSE, YINGKJSE, YKJSE, YBTSE;
};

// Totals the month's income rows (of the tables of the facade's enabled
// income kinds) into the record and stores it through the module's
// declaration manager: true with the record updated; false with the reason
// in error and the record as it was (false without a reason when no income
// kind is listed). A kind's totals just read stand for the month's when the
// month holds no other rows.
bool Summarize(IARU_DeclareInfo* declare, IErrorInfo* error, const TFJMKindMonth* kind = nullptr);

}  // namespace kv
