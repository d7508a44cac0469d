// Filing of the YKYJ return (ywlxDm "A061005019"), of the XSGZR return
// ("A061005002": the package holds TaxMLBd_BDA0610137.xml and may hold the
// certificate request TaxML_I_GS_SB_010_Request.xml) and of the
// non-resident return ("A061005020": TaxMLBd_A061005020.xml and any of the
// schedules A061001054, A061001055, A061001056, A061001059) and their feedback, as
// the peer answers them. Returns are kept per agent, period and business
// type: the two returns of one month both stand.
//
// ND002 (POST /dkdj/ND002, a plain exchange: the client polls with ND003
// itself) takes {"yblsh","djxh","nsrsbh","sblx","ysblsh","bmbh","ywbw",
// "skssqq","skssqz","swjgDm","ywlxDm"}, all texts. A request that cannot be
// read (a field missing, another agent, another business type, a period
// that is not one month, a serial number used before, ywbw that is no
// Base64 zip or holds a bad name or no main form) is rejected at once:
// {"type":"ERROR","errorCode":...,"errorMessage":<reason>,"reason":<reason>}.
// Otherwise the return is kept under the agent and its period and the
// answer is SUCCESS with data {djxh, yblsh, ywlxDm, skssqq, skssqz}; the
// TaxML documents are checked then, and what they fail on becomes the
// feedback's reason. An accepted amendment owes only what its tax exceeds
// the period's payments by (TaxSimPeriodLedger.h).
//
// ND003 takes {"djxh","yblsh"} and answers type SUCCESS with
//   errorCode ""      data {djxh, yblsh, sblsh, sbjg "1" accepted / "0"
//                     refused, ywlxDm, skssqq, skssqz, fkxx, sbxh, sfxyjk
//                     "Y" when hjYbtse > 0 else "N"}
//   errorCode "10042" still processing (data with sbjg "2"), for the
//                     configured number of polls after the filing
//   errorCode "10043" no such filing, or a filing made to fail
// ND004 takes {"djxh","bmbh","sblsh"} and answers data {djxh, bmbh, sblsh,
// yblsh, sbjlzt, ywlxDm, skssqq, skssqz, sbxh}: sbjlzt "1" accepted and in
// force, "2" replaced by a later amendment, "3" invalidated, "0" not
// accepted; an unknown sblsh is a FAIL. Asked with {"djxh","bmbh","skssqq",
// "skssqz","ywlxDm"} and no sblsh, ND004 answers the period's return of
// that business type in force (sbjlzt "1", its serials, ybtse and sfxyjk),
// or sbjlzt "0" with empty serials when none is. The invalidation ND005 and the
// payment result NM002 are registered with them (TaxSimInvalid.h,
// TaxSimPaymentResult.h).
//
// Control: POST /taxsim/next {"djxh", "code" (ND002, ND003 default, ND004),
// "yblsh" (optional: only that filing), "result", "text", "polls", "sbjlzt",
// "data" (merged into the answer's data), "answer" (merged into the
// envelope), "vouchers"} queues how the agent's next answer of that code
// goes:
//   ND002: "refused" (type ERROR) or "failed" (type FAIL) with the text;
//   ND003: "accepted", "refused" (sbjg "0", fkxx the text), "failed"
//          (errorCode 10043 with the text) - kept by the filing from then
//          on - "processing" for the next "polls" answers (default 1), or
//          "unknown": errorCode 10043, no such filing, for this answer
//          only (the filing itself stays as it is);
//   ND004: "sbjlzt" for the answer;
//   ND005: "refused" with the text as the reason;
//   NM002: "refused" (a FAIL with the text), or "vouchers".
// GET /taxsim/filed?djxh=..&skssqq=.. (the latest filing of the period, of
// the business type "ywlxDm" when given) or &yblsh=.. reads back what was
// filed (for XSGZR the return as mainForm, the certificate request among
// the schedules): the filing's state and the parsed
// documents {"mainForm": {"head","rows","summaryRows","totals"},
// "schedules": {file: {"rows"}}}.
#pragma once

#include <string>

#include "TaxSim.h"

namespace taxsim {

inline constexpr const char* kBadFiling = "10050";     // a request field is missing or wrong
inline constexpr const char* kBadPackage = "10051";    // ywbw cannot be unpacked
inline constexpr const char* kOtherAgent = "10052";    // djxh is not the requester's
inline constexpr const char* kFilingFailed = "10043";  // ND003: the filing failed or is not known
inline constexpr const char* kUnknownSblsh = "10046";

struct TDeclareOptions {
    // "10042" answers to ND003 before the result of a filing is given.
    int FeedbackPolls = 0;
};

void RegisterDeclareHandlers(TSimulator& sim, const TDeclareOptions& options = {});

// The control operations without HTTP.
bool ScriptNext(TSimulator& sim, const json& entry, std::string* error = nullptr);
// By "skssqq" or "yblsh"; null when nothing was filed.
json Filed(TSimulator& sim, const std::string& djxh, const std::string& key, const std::string& value);

}  // namespace taxsim
