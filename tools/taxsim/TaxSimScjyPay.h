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
// NM006 with "nsrlxDm" "0" issues an investor's bank-side voucher: exactly
// {"nsrdah", "requestId" (never used), "jyqdDm" "13", "nsrlxDm", "tqjnly",
// "kpSkDTOs"} and, on the old platform, "nsrlx" "0"; each kpSkDTO has
// exactly "sbxh", "ybtskxh", "skssswjgDm", "sjje" and "znj" (amount texts
// equal to the entry's ybtye and znj) and "version", and names an unpaid
// entry of the investor once. The answer's "data" is {"dzsphm", "spXjqx",
// "sjzje", "spMxInfoDTOs": [{"zsxmMc", "zspmMc", "sjje" (number)}]}; the
// entries keep the voucher (open, jkzt "01"), and asking again for them
// gives the same one. /taxsim/next {"code": "NM006", "result": "null" |
// "nodetails" | "badamount"} scripts the next answer's data as the text
// "null", without its details, or with a first detail's sjje "abc".
//
// NR010 with "nsrlxDm" "0" asks for an investor's UnionPay page: exactly
// {"requestId", "nsrdah", "nsrMc" (the investor's name), "jyqdDm" "13",
// "yhhbDm" "", "yhyywdDm" "", "yhzh" "", "nsrlxDm", "tqjnly", "kpSkDTOs"
// (as NM006's with JSON-number amounts)}. Refused with
// LW_WBJR_KP_UNION_PAY_LOCKED when locked by control, LW_WBJR_KP_PAYED when
// an entry is paid, LW_WBJR_KP_EXISTS_SP when one has an open voucher;
// otherwise "data" is the page's content text "YL<requestId>". A visit of
// the UnionPay page with that content (GET /dkdj/api/scjy/yljkPage or
// /pages/unionpay ?content=) pays the entries, once.
//
// NR015 lists the seeded payments and those made here since (an entry
// paid by NM004, on the UnionPay page or by its QR code lists its return's
// payment from that day, under the ticket paid): exactly {"skssqq" (a first day),
// "skssqz" (a last day), "bblxDm" "1" | "2"} and optionally "zrrdahList"
// (a non-empty array of texts); "data" holds the payments of that kind
// within the period, of the listed archive numbers only when given.
//
// NM020 takes a non-empty JSON array of exactly {"nsrlxDm" "0", "nsrdah"
// (an investor), "kjrqq", "kjrqz" (texts; empty is open)}; "data" holds
// the investors' vouchers issued in the range that are not cancelled:
// {"dzsphm", "spXjqx", "sjzje" (number), "kjrq", "jkrq", "jkzt" ("01"
// open, "02" paid), "nsrdah", "yzpzzlDTOS": [{"yzpzzlDm"}]}. NM021 takes a
// non-empty array of exactly {"nsrlxDm" "0", "nsrdah", "dzsphm"} and
// answers per voucher {"dzsphm", "code" "SUCCESS" | "FAIL", "message"}: an
// open voucher is cancelled (jkzt "03", its entries free again), a paid or
// unknown one refused.
//
// NM009 asks for the certificate of a paid ticket: exactly {"nsrdah",
// "dzsphm", "jyqdDm" "13", "nsrlxDm" "0", "suffix" "png"} (the old
// platform: "nsrlx" "0" and "djxh" for "nsrlxDm"); the ticket must be the
// "ddbh" of a seeded payment of that investor. "data" is {"mxList":
// [{"imgBase64List": [PNG as Base64, as many as the payment's "images",
// default 1]}]}.
//
// NM010 issues QR-code vouchers: a JSON array of 1 to 50 objects, or on
// the old platform {"djxh", "sbxxList": array}; each exactly {"nsrlxDm"
// "0", "nsrdah", "requestId", "jyqdDm" "13", "tqjnly", "kpSkDTOs" (as
// NM006's)}. The qrcodeBase64Str is a PNG of a real QR code holding
// QRCodeText(dzsphm), the page GET /scjy/smjk?dzsphm= (or /pages/smjk)
// that pays the open voucher's entries when the payer's app visits it,
// once. Per investor "data" holds {"nsrdah", "sfcg" "SUCCESS" |
// "FAIL", "failMsg", "fhjgList": [{"sbxhs", "qrcodeBase64Str", "dzsphm",
// "sxsj" (milliseconds, the control's "qrValidity", default 900000)}]}; a
// success opens a voucher NM020 lists. An investor of the control's
// "qrFailures" {nsrdah: failMsg}, or an entry paid or with an open
// voucher, fails.
//
// NM022, NM023 and NM024 take arrays of 1 to 50 objects of exactly
// {"nsrdah", "sbxh"}; {.., "sbjylsh", "yqjkbl" (number), "yqJkqx"}; {..,
// "jsyy", "bz"}. A return seeded with "deferral": {"sbjylsh", "sfhjtx",
// "txfs", "yqJkbl" (number), "yqJkqx", "scyYqJkqx"} answers NM022 with its
// reminder; NM023 answers {"sbxh", "yqjgCode" "Y" | "N", "yqsbSm"} (N when
// the return is not deferrable or the fields differ from the reminder),
// NM024 {"sbxh", "code" "Y" | "N", "message"} (N without a reason or a
// reminder).
//
// Control: POST /taxsim/scjypay {"djxh", "payments": [{"zrrdah", "xm",
// "skssqq", "skssqz", "sbxh", "bblxDm", "ybtse", "jsje", "znj", "ddbh",
// "jsrq"}]} seeds the payments; {"djxh", "vouchers": [{"dzsphm", "nsrdah",
// "jkzt", "kjrq", "sjzje" (text), "spXjqx", "jkrq", "yzpzzl": [codes]}]}
// replaces the vouchers; "qrValidity" and "qrFailures" as above; {"djxh", "unionPayLocked": true | false}
// locks the UnionPay side.
//
// Control: POST /taxsim/scjypay {"djxh", "investors": [{"nsrdah",
// "zjlxdm", "zjhm", "xm", "gjdqdm", "returns": [{"sbxh", "yblsh",
// "entries": [{entry members; zsSbxh defaults to the return's sbxh}]}],
// "agreements": [{"sfxydjuuid", "djxh", "skssswjgDm", "sfxyh", "yhhbDm",
// "yhhbMc", "yhyywdDm", "xzqhszDm", "qsyhhh", "khyhhh", "jkzh", "jkzhmc",
// "sfxyztDm", "sfxyyzxx", "sfxyyztgRq", "pkbz", "sjtbSj"}]}]} replaces the
// agent's investors; GET /taxsim/scjypay?djxh=.. reads them back with the
// request ids used and the vouchers issued.
#pragma once

#include <string>

#include "TaxSim.h"

namespace taxsim {

inline constexpr const char* kBadScjyPayRequest = "10080";

// After the payment ledger and the YKYJ desk: NM003, NM004 and /taxsim/next
// keep serving theirs.
void RegisterScjyPayHandlers(TSimulator& sim);

// The text the QR code of a QR voucher holds.
std::string QRCodeText(const std::string& dzsphm);

// The visit of an investor's UnionPay page: false when the content is not
// one; else true, the entries paid, or the fault when they cannot be.
bool PayScjyUnionPayPage(TAgent& agent, const std::string& content, std::string& fault);

bool SeedScjyPayment(TSimulator& sim, const std::string& djxh, const json& investors, std::string* error = nullptr);
json ScjyPayment(TSimulator& sim, const std::string& djxh);

// The demo company's three investors (archive numbers "DEMOTZZ001" to
// "DEMOTZZ003", as the demo installation registers them), each owing the
// tax of a filed prepayment return ("SCJYDEMO00<i>") and with an agreement
// of the demo's bank; the first two paid the prepayments of the quarters
// of this year and the last that have ended.
void SeedDemoScjyPayment(TSimulator& sim, const std::string& djxh);

}  // namespace taxsim
