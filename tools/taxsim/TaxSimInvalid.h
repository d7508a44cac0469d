// Invalidation of a filed YKYJ ("A061005019"), XSGZR ("A061005002") or
// non-resident ("A061005020")
// return, as the peer answers it.
//
// ND005 (POST /dkdj/ND005) takes {"ywlxDm","bmbh","sblsh","skssqq","skssqz",
// "swjgDm"}, all texts, for the requester (the DJXH header). A request
// that is incomplete, of another business type, or whose sblsh is no
// filing of the requester, or whose business type, period, bmbh or swjgDm
// is not the filing's, is a FAIL. Otherwise the answer is SUCCESS with data {djxh,
// sblsh, zfjg, errorMessage}: zfjg "1" when the filing was the period's
// return in force and nothing of it is paid (the period's accepted
// filings of its business type then read sbjlzt "3" through ND004 and the
// period may be filed again), else zfjg "0" with the reason.
//
// Control: /taxsim/next {"code":"ND005","result":"refused","text":...}
// refuses the agent's next invalidation with that reason; without a result
// the entry's "data" and "answer" only change the next answer.
#pragma once

#include "TaxSim.h"

namespace taxsim {

void RegisterInvalidHandlers(TSimulator& sim);

}  // namespace taxsim
