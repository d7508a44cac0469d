// The bank-side voucher list "银行端缴款凭证" without a window: the payment
// lists' load and "打印", which prints the vouchers of the chosen rows
// (payment kind 3) for the investors to pay at a bank counter.
#pragma once

#include <vector>

#include "f_ScjyPayListLogic.h"

namespace kv {

class TYHDCXJSLogic : public TScjyPayListLogic {
public:
    TYHDCXJSLogic();

    // "打印": true when the list is to be loaded again.
    bool Print(const std::vector<int>& rows);
};

}  // namespace kv
