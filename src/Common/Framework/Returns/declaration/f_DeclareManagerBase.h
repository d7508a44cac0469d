// What the declaration managers of the return modules do alike, each over
// its own table, report code, business type and report name: storing a
// declaration record (with MARK and the module's save hook), loading the
// current record of a month and of every month, deleting a version,
// locking a record around a filing, the checks an operation makes of its
// record with the refused-action log, the host-wide "Force_Crypt" of a
// filing, posting a JSON request through the cloud channel, and reading the
// feedback answers ND003 and ND004 into the record.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <string>
#include <vector>

#include "f_ARU_YKYJ_DeclareIntf.h"
#include "f_BusinessIntf.h"
#include "f_DBIntf.h"

namespace kv {

// The return kind a declaration manager serves.
struct TDeclareKind {
    const char* ClassName;     // the manager's name in logs, "TARU_XSGZR_DeclareManager"
    const char* Table;         // the declaration table, "ARU_FLSD_XSGZR_SBZB"
    const char* ReportCode;    // "SB0636"
    const char* BusinessType;  // the tax office's business type, "A061005002"
    const char* ReportName;    // the operation log's report name, "限售股转让所得"
    // What a save of another kind's record is refused with, and the end of
    // its log line after "<ClassName>.SaveDeclareInfo ".
    const char* OtherKindText = "参数异常。";
    const char* OtherKindLog = "AItem类型错误。";
};

// What an operation on a record checks first, and the texts it refuses with.
struct TActionCheck {
    TDeclareAction Action;  // daNull: any marks will do
    const char* RefusedText;
    const char* MissingLog;
    bool MissingLogNamesReason;  // the error text follows the log line
    const char* OtherKindLog;
    const char* MissingText = nullptr;  // "参数异常。" when not given
    bool CheckPeriod = true;            // months before 201909 are refused
    bool PeriodBeforeAction = false;    // the period is checked before the marks
};
inline constexpr const char* kDeclareTooEarly = "系统当前不支持2019年8月及之前属期的申报表操作。";

class TDeclareManagerBase : public TBusinessObject, public virtual IARU_DeclareManager {
    KV_BUSINESS_CLASS(TDeclareManagerBase, TBusinessObject)
public:
    explicit TDeclareManagerBase(const TDeclareKind& kind);
    KV_INTERFACES(TBusinessObject, IARU_DeclareManager)

    IPtr<IErrorInfo> GetLastError() override { return FLastError; }

    // Marks the record as sent (SBBZ 2, SBFKBZ 5, SBSJ now, a new YBLSH; a
    // normal return also takes the cloud mark into SYBZ and QDSY 1) and
    // stores it.
    bool LockSBB(IARU_DeclareInfo* info);
    // Back to fileable (SBBZ 1, SBFKBZ 0, SBSJ the empty date) and stored.
    bool UnLockSBB(IARU_DeclareInfo* info);
    // Deletes the record's version of its month.
    bool DeleteDeclareInfo(IARU_DeclareInfo* info);
    // The payment answer code of the record's KKFKBZ into its JKZB row,
    // when the row exists: 0, or -1.
    int UpdateJKZB(IARU_DeclareInfo* info);
    // Logs that the record's marks do not allow the action.
    void LogRefusedAction(IARU_DeclareInfo* info, TDeclareAction refused);
    // The normal return an amendment corrects: the latest earlier version
    // of its month with SBLX 0; left empty when there is none.
    void GetNormalDeclareByAmend(IARU_DeclareInfo* amend, IPtr<IARU_DeclareInfo>& normal) override;

protected:
    // The module's own record kind.
    virtual bool IsOwnRecord(IARU_DeclareInfo* info) = 0;
    // The records of an open query of the table, one per row.
    virtual std::vector<IPtr<IARU_DeclareInfo>> ReadRecords(IDBQuery& query) = 0;
    // Runs before a record is written; raises what must stop the save.
    virtual void BeforeSave(IARU_DeclareInfo* /*info*/) {}

    // The save hook, then the row written (MARK -1 for a record the manager
    // made or re-totalled itself, else 0): 0, or -1.
    int StoreDeclareInfo(IARU_DeclareInfo* info, bool created);
    // 1 with the month's current record, 0 when the month has none (or more
    // than one, which is logged), -1 when the database cannot say.
    int QueryCurrent(const std::string& sdyf, IPtr<IARU_DeclareInfo>& record);
    // The current record of every month, newest first, appended: 0, or -1.
    int QueryAllMonths(IItems& list);
    // True when the record may undergo the check's action; false with the
    // reason and the logs of a refusal.
    bool CheckAction(IARU_DeclareInfo* info, const TActionCheck& check);
    // Posts the request of the business code: true with the answer; false
    // with the reason, rejected telling whether the tax office refused it.
    bool DoSendRequestJSon(const std::string& code, bool& rejected, std::string& answer, const std::string& request);
    // Reads a feedback answer into the record: ND004 (recheck, by filing
    // serial) or ND003 (by request serial, the text for the user appended
    // to message).
    bool ParseFeedBackData(IARU_DeclareInfo* info, const std::string& answer, std::string& message, bool recheck);
    // The ND002 request of the record with its package, base64 in "ywbw".
    std::string FilingRequest(IARU_DeclareInfo* info, const std::string& package);
    // The package sent as ND002 in the progress range 70 to 100, the host
    // busy meanwhile, and the operation log of a sent filing: true when the
    // tax office took it; false with the reason, unlock telling whether the
    // record may be freed (not when the office refused it).
    bool SendFiling(IARU_DeclareInfo* info, const std::string& package, bool& unlock, IProgressView* progress);
    // Every path of a filing ends here: the documents of the package leave
    // the temporary folder, a filing that cannot have reached the tax office
    // (not sent, not rejected) frees the record again with the reason of
    // the failure kept, and the progress view finishes.
    void FinishDeclare(IARU_DeclareInfo* info, bool sent, bool unlock, IProgressView* progress);
    // The ND003 or ND004 request of the record.
    std::string FeedbackRequest(IARU_DeclareInfo* info, bool recheck);
    // ND004 is asked of a return the tax office accepted.
    static bool IsRecheck(IARU_DeclareInfo* info) { return info->GetSBFKBZ() == 3 && !info->GetSBLSH().empty(); }
    // The ND005 request of the record.
    std::string InvalidationRequest(IARU_DeclareInfo* info);
    // Reads an ND005 answer into the record: an accepted invalidation makes
    // it the month's next version, an unfiled normal return under a new
    // WYSBH; a refused one keeps it with the reason. The text for the user
    // is the error (code 1) either way. False, the record unchanged, when
    // the answer is of another agent or another return.
    bool ReadInvalidAnswer(IARU_DeclareInfo* info, const std::string& answer);
    // Asks NM002 what the record leaves to pay: the payment mark and its
    // text (mode 1 the filing's text, mode 2 the payment's, then the JKZB
    // row too), stored in one transaction level: 0, or -1 with the record
    // and the tables unchanged.
    int FetchPaymentResult(IARU_DeclareInfo* info, int mode);
    // Changes the marks on a copy and stores it; the record takes them only
    // once the copy is stored.
    bool SaveChanged(IARU_DeclareInfo* info, const std::function<void(IARU_DeclareInfo&)>& change);
    // "ID[..]税号[..]登记序号[..]所得月份[..]报表类别[..]：<what>。"
    std::string DeclareLogText(IARU_DeclareInfo* info, const char* what);

    // "<ClassName>.<operation>"
    std::string Tag(const char* operation) const;
    // An exception: logged and error 1000001 with the tag.
    void Failed(const char* operation, const std::exception& e);
    void DatabaseFailed(const std::string& logFormat, const std::string& sql, const std::string& reason);

    const TDeclareKind& FKind;
    IPtr<IErrorInfo> FLastError;

private:
    // What the office holds of a period: its return in force, none, or the
    // office could not be asked.
    enum class TPeriodReturn { Held, NoneInForce, Unknown };

    bool ParseRecheck(IARU_DeclareInfo* info, const nlohmann::json& answer);
    bool ParseFeedback(IARU_DeclareInfo* info, const nlohmann::json& answer, const std::string& answerText,
                       std::string& message);
    // A normal return refused because the office already holds an accepted
    // one of the period: the office's return in force, asked with ND004 by
    // period, becomes the record's (marks, serials, tax to pay), so that the
    // period is never filed again (Held). NoneInForce leaves the refusal to stand;
    // Unknown (the office could not be asked) leaves the record as it was,
    // being processed, with the reason.
    TPeriodReturn AdoptFiledReturn(IARU_DeclareInfo* info, std::string& message);
    // What the office holds in force for the period.
    struct TOfficeReturn {
        std::string Sblsh, Sbxh, Yblsh;
        Currency Ybtse;
        bool NothingDue = false;
    };
    // ND004 by period: Held with the office's return in held, or why
    // it could not be had.
    TPeriodReturn AskPeriodReturn(IARU_DeclareInfo* info, TOfficeReturn& held, std::string& why);
    // The office's return into the record, stored, with its payment result.
    bool TakeOfficeReturn(IARU_DeclareInfo* info, const TOfficeReturn& held, std::string& message);
};

// The host's work state busy for the span of a talk with the tax office.
class TBusyWorkState {
public:
    explicit TBusyWorkState(std::string tag);
    ~TBusyWorkState();
    TBusyWorkState(const TBusyWorkState&) = delete;
    TBusyWorkState& operator=(const TBusyWorkState&) = delete;

private:
    void Set(int state);
    std::string tag_;
};

// The host-wide shared value "Force_Crypt" = "1" for the span of a filing.
class TForceCrypt {
public:
    explicit TForceCrypt(const char* tag);
    ~TForceCrypt();
    TForceCrypt(const TForceCrypt&) = delete;
    TForceCrypt& operator=(const TForceCrypt&) = delete;

private:
    const char* tag_;
};

struct TMonthDays {
    std::string First, Last;  // yyyy-mm-dd
};
TMonthDays MonthDays(const std::string& sdyf);

// 0 to n - 1, for the small random steps of the progress bars.
int RandomBelow(int n);

// A member of an answer as text: a string as it is, another value as JSON,
// empty when absent or null.
std::string AnswerText(const nlohmann::json& object, const char* key);
// The answer's data object; an empty object when it has none.
const nlohmann::json& AnswerData(const nlohmann::json& answer);

}  // namespace kv
