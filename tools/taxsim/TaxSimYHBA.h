// The preferential-treatment (YHBA) filings as the peer answers them.
//
// NO007 (POST /dkdj/NO007) takes the filing envelope {"yblsh", "djxh",
// "nsrsbh", "sblx", "bblb", "ywlxDm", "ywbw", "qsrq", "zzrq", "swjgDm"},
// every value a string: djxh the requester's, nsrsbh the agent's code (set
// by the control "yhba", else the one of the agent's first filing), sblx
// "0", a bblb/ywlxDm pair of a known filing kind (the kinds without bblb
// send none), qsrq and zzrq bounding one calendar month (where the kind
// names a period), a yblsh never used before, and ywbw the Base64 of a
// UTF-8 JSON object. For the deferred-tax kinds the body holds the kind's
// summary object and row array, every value a string: nsrdah the djxh,
// each row with its person's keys, dates "yyyy-mm-dd", and the person
// count (bars, and sjrs of the technology achievements) the number of
// distinct persons of the rows. For the instalment kinds (SB0696 equity
// award, SB0697 capitalisation) the body holds the kind's summary object
// and a non-empty detail list with every member of the kind present and a
// string: dates "yyyy-mm-dd" or empty, amounts with two decimals (the
// capitalisation share cgbl up to four), counts in digits, nsrdah the
// djxh, each row named and its fqjsjehj the sum of fqjsje1 to fqjsje5.
// For the technology-achievement award (SB0698) the body holds its contact
// members (nsrdah the djxh, dates "yyyy-mm-dd") and the lists ryjbqkList
// (the persons: hjsj a date, gfs and czbl decimal texts, xjjlje up to four
// decimals) and kjcgJbqkList (kjcgmc, jbqksm), either of them may be empty.
// For the technology-achievement cash reward (SB0699) the body holds the
// achievement, contract and income members (nsrdah the djxh, qdzhsrje a
// decimal text, dates "yyyy-mm-dd" or empty) and the list kjryJbqkList of
// the rewarded persons (xjjlje a decimal text, xjjlqdsj a date), which may
// be empty.
// The report on staff dispatched abroad (A06100911) is checked as
// TaxSimYHBAPYCJ.h describes.
// swjgDm is the agent's (set by the control "yhba", else the one of the
// agent's first filing). A request that fails is refused at once:
// {"type":"ERROR","errorCode":...,"errorMessage":<reason>}; otherwise the
// filing is kept pending and the answer is SUCCESS with data {yblsh}.
//
// NO008 takes {"yblsh", "ywlxDm"} and, for the kinds with bblb, "djxh" and
// "bblb" of the filing; an unknown yblsh is refused. It answers SUCCESS
// with errorCode "10042" while the filing is pending (the configured
// number of polls, or until a control operation decides), then data
// {yblsh, babh} with a filing number it issues, or errorCode "10043" with
// the reason; a decided filing keeps its answer.
//
// Control: POST /taxsim/next {"djxh", "code": "NO007" or "NO008", "yblsh"
// (optional: only that filing), "result", "text", "babh", "polls"}:
//   NO007: "refused" (type ERROR with the text; nothing is kept);
//   NO008: "processing" for the next "polls" answers (default 1),
//          "accepted" (with "babh", else one issued) or "refused" (the
//          text as reason), kept by the filing from then on, or
//          "unknown": refused as a serial it holds none of, for this
//          answer only (the office still working the filing in).
//          An entry's "data" (merged into the answer's data) and "answer"
//          (merged into the answer, a null data making it none) change the
//          answer that takes it only.
// GET /taxsim/filed?djxh=..&yblsh=.. gives a filing back: {"state"
// ("pending", "accepted", "refused"), "babh", "reason", "bblb", "ywlxDm",
// "envelope" (without ywbw), "body"}. Other codes and keys go on to the
// YKYJ filing's controls (TaxSimDeclare.h), whose ScriptNext and Filed
// (with "yblsh") reach these too. POST /taxsim/yhba {"djxh", "nsrsbh",
// "swjgDm"} sets the agent's code and tax office (either may be left out).
#pragma once

#include <string>

#include "TaxSim.h"

namespace taxsim {

inline constexpr const char* kYHBABadFiling = "10060";    // a field is missing, not a string or wrong
inline constexpr const char* kYHBAOtherAgent = "10061";   // djxh or nsrsbh is not the requester's
inline constexpr const char* kYHBABadBody = "10062";      // ywbw cannot be read or the body is wrong
inline constexpr const char* kYHBAUsedYblsh = "10063";    // the serial number was used before
inline constexpr const char* kYHBAUnknownYblsh = "10064"; // NO008 of a filing never made
inline constexpr const char* kYHBARefused = "10065";      // a filing refused by a control operation
inline constexpr const char* kYHBAPending = "10042";
inline constexpr const char* kYHBAFailed = "10043";

struct TYHBAOptions {
    // "10042" answers before a filing is accepted; -1: until a control
    // operation decides.
    int FeedbackPolls = 0;
    // false: a filing keeps its envelope but not its body (a long run of
    // large filings).
    bool KeepBodies = true;
};

void RegisterYHBAHandlers(TSimulator& sim, const TYHBAOptions& options = {});

}  // namespace taxsim
