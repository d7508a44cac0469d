// How the tax office's payment-result answer (NM002) for one filed
// declaration is judged: what is still to pay and how each voucher stands
// give the declaration's payment state, the batch's return code and the
// outcome of a payment feedback. Every module that asks NM002 uses this one
// rule.
#pragma once

#include <cstdint>
#include <string>

#include "f_Currency.h"

namespace kv {

struct TPaymentResultAnswer {
    // "ybtye", trimmed, rounded to two decimals; 0 when it is no number.
    Currency Left;
    bool HasLeft = false;  // "ybtye" is a number
    // One character per "spList" entry, in order: '1' for "A1" (unpaid),
    // '2' for "A2" (paid), '3' for any other state.
    std::string Vouchers;
};

// False when the answer carries no "data" worth the name (missing, not an
// object, empty or the text "null"); the answer is then left as it was.
bool ReadPaymentResultAnswer(const std::string& answerText, TPaymentResultAnswer& answer);

struct TPaymentOutcome {
    int32_t KKFKBZ = 0;  // the declaration's payment state (0..6)
    std::string KKFHDM;  // the batch's return code ("000", "004", "005", empty)
    int Result = -1;     // 0 paid or nothing due, -1 not paid, 2 state unknown
};

TPaymentOutcome PaymentOutcome(const TPaymentResultAnswer& answer);

// What the user reads of the payment mark the answer gave: mode 1 speaks
// of the filing (the feedback of an accepted amendment, into SBFKXX),
// mode 2 of the payment (into KKFKXX). An unknown state reads differently
// when nothing was left to pay and when something still is.
std::string PaymentResultText(const TPaymentResultAnswer& answer, int32_t kkfkbz, int mode);

}  // namespace kv
