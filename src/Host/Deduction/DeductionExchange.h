// The deduction exchanges with the tax office over the cloud channel: the
// posting with what its failure means for the persons sent, a person's
// items as the submission carries them, and the writes of an answer.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

#include "DeductionStore.h"

namespace kvhost::deduction {

inline constexpr const char* kSubmitCode = "ZXFJKC_SUBMIT";
inline constexpr const char* kFeedbackCode = "ZXFJKC_FEEDBACK";
inline constexpr const char* kDownloadCode = "ZXFJKC_DOWNLOAD";

enum class TPostOutcome {
    Answered,  // a success envelope
    NotSent,   // the request never left: nothing reached the office
    Refused,   // the office answered with a refusal: it kept nothing
    Unknown,   // sent, but no answer came: the office may hold it
};

struct TPostResult {
    TPostOutcome Outcome = TPostOutcome::NotSent;
    std::string Message;      // the user's text of a failure
    nlohmann::json Answer;    // the answer's "body" when answered
};

TPostResult PostDeduction(const std::string& code, const nlohmann::json& request);
// A text member of an answer; empty when absent or of another type.
std::string AnswerText(const nlohmann::json& object, const char* key);

// The kind code of the deduction kind ("" for the serious illness, which
// the agent does not submit).
std::string KindCode(TKind kind);
// Whether a row's property goes as a member of its item (not its key,
// validity, source or state).
bool IsItemMember(const std::string& prop);
// The agent's rows of the person that are not deleted, as the submission
// carries them: [{kclx, mxlx, kcyxqq, kcyxqz, cyxx}]. The office replaces
// what it holds of the agent's for the person and year by them, so an
// empty list withdraws the rows marked deleted.
nlohmann::json SubmittedItems(TPersonRecord& person);
// Whether a submission of the person has something to tell: items, or rows
// marked deleted to withdraw.
bool HasSomethingToSubmit(TPersonRecord& person);

// The person's state and feedback text of the year, and the kind records'.
bool SetStateIn(TDeductionStore& store, const std::string& year, const std::string& nsrid, int sbbz,
                const std::string& fkxx, std::string& error);
// What an accepted submission leaves of the person's agent rows of the
// year: those marked deleted are gone, the others carry the office's key
// sbxh and no mark; a kind without rows loses its record, a person without
// any leaves the list.
bool SettleSubmittedIn(TDeductionStore& store, const std::string& year, const std::string& nsrid,
                       const std::string& sbxh, std::string& error);
// The person's monthly amounts of the year replaced by the answer's
// [{kclx, kcyxqq, kcyxqz, kcje, ydbz}].
bool SetAmountsIn(TDeductionStore& store, const std::string& year, const std::string& nsrid,
                  const nlohmann::json& amounts, std::string& error);

// The staff register's facts a submission needs, by NSRID.
struct TStaffFacts {
    std::string Zrrdzdah;
    int Rzzt = 0;
    std::string Label;  // "XM（ZZHM）" for the result texts
};
std::map<std::string, TStaffFacts> StaffFacts(TDeductionStore& store, std::string& error);

// Whether the taxpayers' items of the year that the office offers are
// those kept: 1 yes, 0 newer ones wait, -1 not known (error says why).
int TaxpayerItemsUpToDate(const std::string& year, std::string& error);

// The year of "CurrYear" in params, else that of the current income month.
std::string DeductionYear(const std::string& params);

}  // namespace kvhost::deduction
