// The YKYJ declaration record (one row of ARU_YKYJ_SBZB, the filing of one
// agent's month; SBCS counts the filings of the month) and the declaration
// manager that keeps those records: the month it works on and its current
// record, saving and loading, locking around a filing, the amended return
// and the persons of a month.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "f_ARU_YKYJ_DeclareIntf.h"
#include "f_BusinessIntf.h"
#include "f_DBIntf.h"
#include "f_DeclareManagerCore.h"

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
// steps, over ARU_YKYJ_SBZB.
class TYKYJDeclareManager : public TDeclareManagerCore, public virtual IYKYJDeclareManager {
    KV_BUSINESS_CLASS(TYKYJDeclareManager, TDeclareManagerCore)
public:
    TYKYJDeclareManager();
    KV_INTERFACES(TDeclareManagerCore, IYKYJDeclareManager)
    KV_SERVICE_CLASS(TYKYJDeclareManager)

    IPtr<IErrorInfo> GetLastError() override { return FLastError; }
    IPtr<IARU_DeclareInfo> NewDeclareInfo() override;
    // The filing and its feedback (f_ARU_YKYJ_DeclareFiling.cpp).
    int Declare(IARU_DeclareInfo* info, IProgressView* progress) override;
    int FeedBack(IARU_DeclareInfo* info, IProgressView* progress) override;
    // Amendment, started and revoked (f_ARU_YKYJ_DeclareAmend.cpp).
    int StartAmend(IARU_DeclareInfo* info, IProgressView* progress) override;
    int RevokeAmend(IARU_DeclareInfo* info, IProgressView* progress) override;
    // Invalidation of a filed return (f_ARU_YKYJ_DeclareInvalid.cpp).
    int InvalidDeclare(IARU_DeclareInfo* info, IProgressView* progress) override;
    // The main form of the record, sealed as its query file.
    bool GenerateQueryFile(IARU_DeclareInfo* info, std::string& fileName, int option) override;
    // The record's Excel declaration form (TARU_YKYJ_GenerateReport).
    int GenerateReport(IARU_DeclareInfo* info, const std::string& fileName, IProgressView* progress) override;
    // The payment result (f_ARU_YKYJ_PaymentResult.cpp).
    int GetTaxPaymentResult(IARU_DeclareInfo* info, IProgressView* progress) override;
    int IsDeclaredNextSDYF(IARU_DeclareInfo* info) override;
    // The checks before filing (f_ARU_YKYJ_CanDeclare.cpp).
    bool CanDeclare() override;
    int CanDeclare(IProgressView* progress, const std::string& params) override;

    // What an operation on a record checks first, and the texts it refuses with.
    using TActionCheck = kv::TActionCheck;

protected:
    bool IsOwnRecord(IARU_DeclareInfo* info) override;
    IPtr<IARU_DeclareInfo> NewMonthRecord(const std::string& sdyf) override;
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

private:
    // The failed per-kind checks: key and message, in the order they ran.
    using TKindFailures = std::vector<std::pair<const char*, std::string>>;
    // Every per-kind check of the scope's month: true when all passed.
    bool RunKindChecks(const TDeclareCheckScope& scope, TKindFailures& failures);
    // The check "WholeClerk" or "AfterAmend" names, else the per-kind
    // checks as CanDeclare() runs them: 0, 1 or -1.
    int RunNamedCheck(const TDeclareCheckScope& scope, const std::string& check, IProgressView* progress);
    // What a filing runs before it locks the record: true when the record's
    // month may be filed, false with the reason of the first check that
    // refuses it.
    bool PreFilingChecks(IYKYJDeclareInfo* record, IProgressView* progress);

    // The YKYJ record when the check passes, else nil with the reason.
    IPtr<IYKYJDeclareInfo> ActionableRecord(IARU_DeclareInfo* info, const TActionCheck& check);
    bool DoDeclare(IYKYJDeclareInfo* info, IProgressView* progress);
    bool GenerateReportFile(IYKYJDeclareInfo* info, IStringList* files, IProgressView* progress);
    bool DoFeedBack(IYKYJDeclareInfo* info, IProgressView* progress);
    // After the feedback of an accepted amendment, its payment result (mode
    // 1); true when none is due or it was taken.
    bool FetchAmendedPayment(IYKYJDeclareInfo* info, IProgressView* progress, std::string& message);

    // Mode 1 after an amendment's feedback (the text into SBFKXX), mode 2
    // on request (into KKFKXX, and the payment table): 0, or -1 and the
    // record as it was.
    int DoGetTaxPaymentResult(IYKYJDeclareInfo* info, int mode, IProgressView* progress);
    int DoInvalidDeclare(IYKYJDeclareInfo* info, IARU_DeclareInfo* newest, IProgressView* progress);
    bool ParseInvalidData(IYKYJDeclareInfo* info, const std::string& answer, IProgressView* progress);
    int DoStartAmendDeclare(IYKYJDeclareInfo* info, IProgressView* progress);
    // The Excel copy of the form before an amendment, when the next month is
    // filed and the user keeps copies: true with the file (empty when no copy
    // is due), false with the reason.
    bool WriteAmendCopy(IYKYJDeclareInfo* info, IProgressView* progress, std::string& copyFile);
    int DoRevokeAmend(IYKYJDeclareInfo* info, IProgressView* progress);

};

// The current agent's id; raises when there is no agent.
int32_t CurrentAgentID();

}  // namespace kv
