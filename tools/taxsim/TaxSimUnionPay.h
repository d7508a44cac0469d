// The UnionPay payment of the payment ledger: NR010 checks the request and
// answers the content text of the UnionPay page; paying on that page (the
// "unionpay" control with the content text) pays the lines it names.
#pragma once

#include "TaxSim.h"

namespace taxsim {

void RegisterUnionPayHandlers(TSimulator& sim);

}  // namespace taxsim
