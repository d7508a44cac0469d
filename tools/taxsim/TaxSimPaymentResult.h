// The payment result of a filed return (YKYJ or XSGZR), as the peer answers it.
//
// NM002 (POST /dkdj/NM002) takes {"nsrlxDm":"1","btzdwdjxh":"",
// "nsrdah":<the requester's DJXH>,"sbxh":<the declaration number of one of
// its filings>}; anything else is a FAIL. The answer is SUCCESS with data
// {sbxh, ybtye, spList}: the vouchers of the filing, each {yzpzxh, se,
// jsztDm} with jsztDm "A1" unpaid, "A2" paid or "X9" a state the client does
// not know, and ybtye what the filed totals leave to pay after the paid
// vouchers. A filing with tax to pay starts with one unpaid voucher of the
// whole amount; one without has none.
//
// Control: /taxsim/next {"code":"NM002","result":"refused","text":...}
// refuses the next request; {"code":"NM002","vouchers":["paid","unpaid",
// "unknown",...]} gives the filing (of "yblsh" when named) those vouchers,
// the amount shared among them, from its next answer on. A payment by
// agreement (NM004, TaxSimPayment.h) pays the filing's unpaid vouchers,
// as do the UnionPay and the payment platform's pages.
//
// POST /taxsim/acceptedreturn {"djxh", "sbxh", "ybtse", "skssqq"[, "ywlxDm"]}
// stands an accepted filing of the period (without documents; YKYJ unless
// the report code says another return) on the desk, as the payment tests
// need one: its main-tax line joins the ledger with the return's levy
// voucher kind.
#pragma once

#include "TaxSim.h"

namespace taxsim {

void RegisterPaymentResultHandlers(TSimulator& sim);

// The filing's unpaid vouchers become paid (a payment of the ledger).
void SettleVouchers(json& desk, json& filing);

// What /taxsim/next takes as "vouchers".
bool ValidVouchers(const json& vouchers);

}  // namespace taxsim
