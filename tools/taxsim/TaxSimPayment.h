// The agent's payment ledger as the peer keeps it: the three-party
// agreements, the payer accounts, the arrears lines of the accepted filings
// with the balance they are paid from, and the payments queued by voucher.
//
// NM003 (POST /dkdj/NM003) has two forms. {"nsrlxDm": "1", "zjlxdm": "",
// "zjhm": "", "xm": "", "gjdqdm": ""} (the four person keys present and
// empty: the agent asks for its own agreements) answers "data" the agent's
// agreements as seeded, in order. {"djxh": <the requester>, "nsrlxDm": "1"}
// answers the bank form: the accounts seeded as "nm003" ({yhyywdMc, jkzh,
// jkzhmc}). NM005 {"djxh": <the requester>, "swjgDm": <not empty>} answers
// the accounts seeded as "nm005" ({yhyywdMc, yhzh, yhzhmc}). Any other
// request is a FAIL with kBadPaymentRequest.
//
// Arrears: every period's accepted filing in force with tax to pay has one
// main-tax line (skzlDm "10", ybtskxh 1, sbxh = zsSbxh = the filing's,
// ybtye its tax); /taxsim/arrears adds lines by hand (late fees: skzlDm
// "20", their own sbxh, zsSbxh the filing's). NM001 {"nsrlxDm": "1",
// "nsrdah": <the requester>, "sbxhs": [sbxh as a JSON string or integer,
// ...]} answers "data" the open lines of those declarations (matched on
// zsSbxh), each line's members as texts; an sbxh the agent has no line of
// adds nothing, a member of another type is a FAIL.
//
// NM004 pays open lines by agreement: {"dljsLx": "2", "dljsDah": <the
// requester>, "jyqdDm": "13", "sfxyInfoDTO": {the 14 fields of a stored
// agreement in force (sfxyztDm "02"), equal to it}, "mxList": [one
// {"requestId": <never used before>, "nsrlxDm": "1", "nsrdah": <the
// requester>, "kpSkDTOs": [{sbxh, ybtskxh, sjje, znj, skssswjgDm, version},
// ...]}]}; every kpSkDTO names an open line (sbxh, ybtskxh), pays its
// ybtye (sjje) and znj exactly and repeats its skssswjgDm and version, and
// names it once. Any mismatch is a FAIL and nothing is paid. Otherwise the
// answer is SUCCESS with data [{"sfcg": "Y", "failMsg": "",
// "sfxyKkResultList": [{"code", "message", "sbxhs", "dzsphm"} per
// declaration]}]: "SUCCESS" when the balance covers the declaration's lines
// (they are paid, the balance falls, its NM002 vouchers are paid), "ERROR"
// when it does not. The next outcome may be scripted: "ZTBM" (every
// declaration of unknown state, nothing paid) or "failed" (sfcg "N" with
// failMsg the text).
//
// J026 (POST /dkdj/service/J026, the JSON channel) queues a payment of
// levy vouchers: {"zzdjxh": <the requester>, "nsrsbh", "yzpzxhGridlb":
// [{"yzpzxh"}, ...] (at least one), "sfxyh": <a stored agreement in
// force>, "zgswjgDm", "lrrDm": "99999999999", "yblsh": <never used
// before>}, all texts; anything else is a FAIL.
//
// Control: POST /taxsim/agreements {"djxh", "agreements": [{...}]} replaces
// the agreements (the peer's keys: sfxyh, sfxyztDm, jkzh, ...); GET reads
// them back. POST /taxsim/accounts {"djxh", "nm003": [...], "nm005": [...],
// "balance": "1000.00"} seeds the accounts and the balance (none: every
// payment is covered). POST /taxsim/arrears {"djxh", "lines": [{members
// over the defaults}]} adds lines; GET /taxsim/arrears?djxh=.. reads the
// lines, the balance, the queued J026 payments and the requestIds used.
// POST /taxsim/payment {"djxh", "outcome": "ZTBM" | "failed", "text"}
// scripts the next NM004.
//
// RegisterPaymentHandlers also registers the payment over the TaxML file
// channel (6043, 6044; TaxSimFilePayment.h), which shares the agreements
// and the balance, and the bank-side payment vouchers (6060, NM006, J015,
// NM007; TaxSimVouchers.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "TaxSim.h"

namespace taxsim {

inline constexpr const char* kBadPaymentRequest = "10060";
inline constexpr const char* kJsonPaymentPath = "/dkdj/service/J026";

void RegisterPaymentHandlers(TSimulator& sim);

// The control operations without HTTP.
bool SeedAgreements(TSimulator& sim, const std::string& djxh, const json& agreements, std::string* error = nullptr);
bool SeedPaymentControl(TSimulator& sim, const std::string& name, const json& request, std::string* error = nullptr);
json PaymentLedger(TSimulator& sim, const std::string& djxh);
// What the payment over the TaxML file channel shares of the ledger.
// The agent's agreement of that number with sfxyztDm "02"; null when none.
const json* AgreementInForce(TAgent& agent, const std::string& sfxyh);
// Takes the amount from the seeded balance when it covers it (without a
// balance every payment is covered); false, and nothing taken, otherwise.
bool Debit(TAgent& agent, int64_t cents);
// "12", "-3.5", "0.01": exactly, in hundredths; false for anything else.
bool StrictCents(const std::string& text, int64_t& cents);
std::string CentsText(int64_t cents);
// A line's amount due, tax and late fee ("ybtye" + "znj"), in hundredths; an
// unreadable amount counts as nothing.
int64_t DueCents(const json& line);
// The 15th of the month after the one the date ("yyyy-mm-dd") falls in;
// empty for another text.
std::string DeadlineAfter(const std::string& date);

// The open ledger lines that the items name, in order, checked as NM004
// checks its kpSkDTOs (each names an open line once, with its ybtye as
// sjje, its znj, skssswjgDm and version); the fault text, or "".
std::string OpenLinesFault(TAgent& agent, const json& items, std::vector<json*>& lines);
// The agent's ledger lines, every filing's main-tax line among them.
json& LedgerLines(TAgent& agent);
// Pays the lines, and the filings of their declarations (zsSbxh) answer
// NM002 as paid.
void PayLines(TAgent& agent, const std::vector<json*>& lines);
// A requestId the ledger has seen; Use... records it.
bool RequestIdUsed(TAgent& agent, const std::string& id);
void UseRequestId(TAgent& agent, const std::string& id);

// The demo company's agreement in force and its payer accounts; every
// payment is covered.
void SeedDemoLedger(TSimulator& sim, const std::string& djxh);

}  // namespace taxsim
