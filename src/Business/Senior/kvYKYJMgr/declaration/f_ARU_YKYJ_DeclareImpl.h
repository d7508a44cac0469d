// The YKYJ declaration record (one row of ARU_YKYJ_SBZB, the filing of one
// agent's month; SBCS counts the filings of the month) and the declaration
// manager that keeps those records: the month it works on and its current
// record, saving and loading, locking around a filing, the amended return
// and the persons of a month.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "f_ARU_YKYJ_DeclareIntf.h"
#include "f_BusinessIntf.h"
#include "f_DBIntf.h"
#include "f_DeclareOperations.h"

namespace kv {

struct TDeclareCheckScope;

inline constexpr const char* kYKYJReportCode = "SB0701";
inline constexpr const char* kYKYJDeclareTable = "ARU_YKYJ_SBZB";
// The service the facade's declaration manager is registered under.
inline constexpr TGUID kYKYJDeclareManagerClassID{"{05E9BDA7-7BC4-43E1-8EC2-7931D667FC55}"};

class TYKYJDeclareInfo : public TDeclareInfoT<IYKYJDeclareInfo> {
    KV_BUSINESS_CLASS(TYKYJDeclareInfo, TDeclareInfoT<IYKYJDeclareInfo>)
public:
    // An empty record of the report kind "SB0701".
    TYKYJDeclareInfo();
    // The first return of the month for the current agent: SBCS 1, not
    // invalidated, the withholding month of the business calendar, made now.
    explicit TYKYJDeclareInfo(const std::string& sdyf);
    // A further row of the month (an amendment): the kind and count given,
    // the withholding month the current one.
    TYKYJDeclareInfo(const std::string& sdyf, int32_t sblx, int32_t sbcs);

    // A return that needed no payment, yet was confirmed with a zero
    // deduction, reads as plainly paid.
    std::string GetKKFKXX() const override;
};

// The month and its current record, storing, loading, locking, the action
// guards and the feedback readers come from the framework's declaration
// steps, over ARU_YKYJ_SBZB; filing, feedback, invalidation, the payment
// result and the amendment are the return modules' shared operations over
// the YKYJ texts, package and backup.
class TYKYJDeclareManager : public TDeclareOperationsCore, public virtual IYKYJDeclareManager {
    KV_BUSINESS_CLASS(TYKYJDeclareManager, TDeclareOperationsCore)
public:
    TYKYJDeclareManager();
    KV_INTERFACES(TDeclareOperationsCore, IYKYJDeclareManager)
    KV_SERVICE_CLASS(TYKYJDeclareManager)

    IPtr<IErrorInfo> GetLastError() override { return FLastError; }
    IPtr<IARU_DeclareInfo> NewDeclareInfo() override;
    // The main form of the record, sealed as its query file.
    bool GenerateQueryFile(IARU_DeclareInfo* info, std::string& fileName, int option) override;
    // The record's Excel declaration form (TARU_YKYJ_GenerateReport).
    int GenerateReport(IARU_DeclareInfo* info, const std::string& fileName, IProgressView* progress) override;
    int IsDeclaredNextSDYF(IARU_DeclareInfo* info) override;
    // The checks before filing (f_ARU_YKYJ_CanDeclare.cpp).
    bool CanDeclare() override;
    int CanDeclare(IProgressView* progress, const std::string& params) override;

    // What an operation on a record checks first, and the texts it refuses with.
    using TActionCheck = kv::TActionCheck;

protected:
    bool IsOwnRecord(IARU_DeclareInfo* info) override;
    IPtr<IARU_DeclareInfo> NewMonthRecord(const std::string& sdyf) override;
    IPtr<IARU_DeclareInfo> NewFurtherRecord(const std::string& sdyf, int32_t sblx, int32_t sbcs) override;
    // The tables of the income kinds of the category facade.
    std::vector<std::string> PersonTables() override;
    std::vector<IPtr<IARU_DeclareInfo>> ReadRecords(IDBQuery& query) override;
    // The save hook: the status broadcast before the row is written.
    void BeforeSave(IARU_DeclareInfo* info) override { DoSaveDeclareInfoToFile(info); }
    // When the save turns the return into one filed successfully, or changes
    // the payment mark of such a return, writes the status into the platform's
    // status file and signals the status event (f_ARU_YKYJ_DeclareStatus.cpp).
    // Raises what must abort the save.
    void DoSaveDeclareInfoToFile(IARU_DeclareInfo* info);

    // What a filing runs before it locks the record (f_ARU_YKYJ_CanDeclare.cpp):
    // true when the record's month may be filed, false with the reason of
    // the first check that refuses it.
    bool PreFilingChecks(IARU_DeclareInfo* info, IProgressView* progress) override;
    // The one TaxML package of the record (f_ARU_YKYJ_DeclareFiling.cpp).
    bool GenerateReportFile(IARU_DeclareInfo* info, IStringList* files, IProgressView* progress) override;
    // The YKYJ return's own step: a month is not invalidated once a later
    // month is filed, as the later month's cumulative tax rests on it.
    bool MayInvalidate(IARU_DeclareInfo* info) override;
    // The twenty-nine pairs of the month's tables (f_ARU_YKYJ_AmendDeclare.h).
    std::unique_ptr<TAmendTableBackup> NewAmendBackup() override;
    // The YKYJ return's own step (f_ARU_YKYJ_DeclareAmend.cpp): the Excel
    // copy of the form before an amendment, when the next month is filed
    // and the user keeps copies; where it went is told once it started.
    bool BeforeStartAmend(IARU_DeclareInfo* info, IProgressView* progress) override;
    void AmendStarted(IARU_DeclareInfo& amendment) override;

private:
    // The failed per-kind checks: key and message, in the order they ran.
    using TKindFailures = std::vector<std::pair<const char*, std::string>>;
    // Every per-kind check of the scope's month: true when all passed.
    bool RunKindChecks(const TDeclareCheckScope& scope, TKindFailures& failures);
    // The check "WholeClerk" or "AfterAmend" names, else the per-kind
    // checks as CanDeclare() runs them: 0, 1 or -1.
    int RunNamedCheck(const TDeclareCheckScope& scope, const std::string& check, IProgressView* progress);

    // The amendment copy's file, empty when none was written.
    std::string FAmendCopy;
};

// The current agent's id; raises when there is no agent.
int32_t CurrentAgentID();

}  // namespace kv
