// The peer's payment services of business-operation income: per agent the
// investors by electronic archive number, their filed returns with the
// arrears entries still open, and their three-party agreements.
//
// NM019 (POST /dkdj/NM019) takes a JSON array (possibly empty) of objects
// with exactly "nsrdah" (an investor of the agent), "sbxhs" (an array of
// one text) and "nsrlxDm" ("0"); anything else is a FAIL with
// kBadScjyPayRequest. The answer is SUCCESS with "data" the open entries
// of the returns asked for (matched on the entry's zsSbxh): {"sbxh",
// "ybtskxh", "ybtye", "znj", "skzlDm", "skssswjgDm", "version", "zsSbxh"},
// all texts.
//
// NM003 with "nsrlxDm" "0" asks for an investor's agreements: exactly
// {"zjlxdm", "zjhm", "xm", "gjdqdm", "nsrlxDm"} (no "djxh"); the investor
// is found by ID type, number, name and country. The answer is SUCCESS
// with "data" the investor's agreements as seeded (none for a person the
// agent has no investor of). Any other NM003 goes to the payment ledger.
//
// NM004 whose mxList entry has "nsrlxDm" "0" pays an investor's return:
// exactly {"yblsh" (a return of the investor), "jyqdDm" "13", "dljsLx" "",
// "dljsDah" "", "sfxyInfoDTO" (the 14 keys of one of the investor's
// agreements, equal to it), "mxList" [one {"requestId" (never used),
// "nsrdah", "nsrlxDm" "0", "tqjnly", "kpSkDTOs"}]}; each kpSkDTO has
// exactly "sbxh", "ybtskxh", "sjje" and "znj" (JSON numbers equal to the
// open entry's ybtye and znj), "skssswjgDm" (the agreement's office) and
// "version" (the entry's current one), names an open entry of that return
// once, and there is at least one. A mismatch is a FAIL and nothing is
// paid. Otherwise data [{"sfcg": "Y", "sfxyKkResultList": [{"code":
// "SUCCESS", "message": "扣款成功。"}]}]: the entries are paid and their
// version changes, so the same payment again is refused. /taxsim/next
// {"djxh", "code": "NM004", "result": "ZTBM" | "N" | <failure code>,
// "message"} scripts the next answer instead (ZTBM and a failure code pay
// nothing; "N" answers sfcg "N"). Any other NM004 goes to the ledger.
//
// Control: POST /taxsim/scjypay {"djxh", "investors": [{"nsrdah",
// "zjlxdm", "zjhm", "xm", "gjdqdm", "returns": [{"sbxh", "yblsh",
// "entries": [{entry members; zsSbxh defaults to the return's sbxh}]}],
// "agreements": [{"sfxydjuuid", "djxh", "skssswjgDm", "sfxyh", "yhhbDm",
// "yhhbMc", "yhyywdDm", "xzqhszDm", "qsyhhh", "khyhhh", "jkzh", "jkzhmc",
// "sfxyztDm", "sfxyyzxx", "sfxyyztgRq", "pkbz", "sjtbSj"}]}]} replaces the
// agent's investors; GET /taxsim/scjypay?djxh=.. reads them back with the
// request ids used.
#pragma once

#include <string>

#include "TaxSim.h"

namespace taxsim {

inline constexpr const char* kBadScjyPayRequest = "10080";

// After the payment ledger and the YKYJ desk: NM003, NM004 and /taxsim/next
// keep serving theirs.
void RegisterScjyPayHandlers(TSimulator& sim);

bool SeedScjyPayment(TSimulator& sim, const std::string& djxh, const json& investors, std::string* error = nullptr);
json ScjyPayment(TSimulator& sim, const std::string& djxh);

}  // namespace taxsim
