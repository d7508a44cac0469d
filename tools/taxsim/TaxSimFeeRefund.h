// The withholding fee refund of the past year. Control: POST
// /taxsim/feerefund {"djxh", "statements": [{bh, qrbz, sqztDm, jbrqq,
// jbrqz (epoch milliseconds), skssswjgDm, sxftsxh, fhhdDTOList: [...],
// "cancel": an LC_SXFTS_* code NM013 answers}], "qyYhzhxxList": [...],
// "processing": true (NM011 answers "10042")} seeds the agent's statements.
// NM011 {"nsrlxDm": "1", "nsrdah": <the requester>, "nd": ""} answers
// "data" {jbdbhList, qyYhzhxxList}, or "null" without statements. NM012
// checks bh, sxftsxh and every dzsphms against the statement, the chosen
// yhhbDm, yhyywdDm and yhzh against one account and an unused requestId,
// then marks the statement confirmed (qrbz "Y"; LC_SXFTS_HAVE_QR when it
// is). NM013 withdraws a confirmed statement, or answers its "cancel" code,
// LC_SXFTS_DATA_YCXQR when it is not confirmed, LC_SXFTS_DATA_NOTEXITS for
// an unknown one.
#pragma once

#include "TaxSim.h"

namespace taxsim {

void RegisterFeeRefundHandlers(TSimulator& sim);
// The demo company's statement of the past year, not yet confirmed, and
// its receiving account.
void SeedDemoFeeRefund(TSimulator& sim, const std::string& djxh);

}  // namespace taxsim
