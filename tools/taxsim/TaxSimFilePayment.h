// The payment of the returns that go by the TaxML file channel (SYBZ 0), as
// the acceptance service handles it. No filing of the client takes that
// channel, so such returns are seeded, each with one levy voucher:
//
// POST /taxsim/filereturns {"djxh", "returns": [{"wysbh", "sdyf": "yyyymm",
// "yzpzxh" (default: a new serial), "lines": [{members over the defaults,
// all texts}, ...]}]} adds returns; a line's members are those of the
// arrears detail file (yzpzmxxh counts from 1, ybtse "0.00", yjse "0.00",
// sl1 "0.03", the period's days, jkqx the 15th after it, the levy and tax
// office codes of the demo office) and skgkDm. {"next": {"code": "6043",
// "outcome": "9999" | "empty"}} or {"next": {"code": "6044", "outcome":
// "nofiles"}} scripts the next answer of the code. GET
// /taxsim/filereturns?djxh=.. reads the returns with their paid marks and
// the deductions asked ({"sfxyh", "yzpzxhs"}).
//
// 6043, the arrears detail: no data part; the head field WYSBH names
// requested returns, joined by ",", each a seeded return of the requester
// and none twice. The answer holds SB_HEAD.xml and YZXX.xml,
// <taxML><yzxxGrid><yzxxGridlb>...</yzxxGridlb></yzxxGrid></taxML> with one
// yzxxGridlb per line of the open vouchers asked for, in the order asked;
// only the head when none is open ("empty" too; "9999" answers code 9999).
//
// 6044, the deduction: the data part holds exactly kkqq.xml, UTF-8 without
// byte-order mark, a well-formed document
// <kkqq><djxh/><yzpzxhGrid><yzpzxhGridlb><yzpzxh/></yzpzxhGridlb>...
// </yzpzxhGrid><sfxyh/><zgswjgDm/><lrrDm/></kkqq>: djxh the requester's,
// sfxyh an agreement in force of the payment ledger, zgswjgDm that
// agreement's skssswjgDm, lrrDm "99999999999", every yzpzxh an open voucher
// of the requester, named once. Each voucher is paid from the ledger's
// balance; the answer holds SB_HEAD.xml and KKFK.xml with one yzxxGridlb
// per yzpzxh in request order: kkfhDm "000", kkfhmc, dzsphm and sjse when
// the balance covered it, else kkfhDm "002" and the reason; szmxGrid holds
// the voucher's lines (szmxGridlb: yzpzxh, yzpzmxxh, ybtse, skgkDm,
// zsswjgDm, zspmDm, zspmMc, sl, skssqq, skssqz). "nofiles" pays as usual
// and answers the head alone.
//
// A request the peer cannot read is refused with code 8001, one it reads
// but will not carry out with 9002; a refused request pays nothing.
#pragma once

#include "TaxSim.h"

namespace taxsim {

inline constexpr const char* kTaxMLBadRequest = "8001";
inline constexpr const char* kTaxMLRefused = "9002";
inline constexpr const char* kTaxMLBusy = "9999";

void RegisterFilePaymentHandlers(TSimulator& sim);

// A refusal in the answer's head: its code and message.
TTaxMLAnswer TaxMLRefusal(const char* code, const std::string& message);
// <name>text</name>, the text escaped.
std::string XmlElement(const std::string& name, const std::string& text);

// The requester's return seeded for the file channel under that WYSBH;
// null when none.
json* FileReturn(TAgent& agent, const std::string& wysbh);

// The two services without HTTP, for the simulator's own tests.
TTaxMLAnswer ArrearsDetail(const TTaxMLRequest& request, TAgent& agent);
TTaxMLAnswer DeductByFile(const TTaxMLRequest& request, TAgent& agent);

}  // namespace taxsim
