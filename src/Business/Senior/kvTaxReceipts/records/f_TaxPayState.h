// The payment states and what the tax authority's deduction return codes
// (KKFHDM of a batch) make of a batch and of the declaration it pays.
#pragma once

#include <cstdint>
#include <string>

#include "f_TaxPayG3Intf.h"

namespace kv {

// "未缴款" to "状态不明"; empty for a number outside 0..6.
std::string PaymentStateName(int32_t state);

// The payment state of a return code: "000" paid, "001" (partly paid)
// payable again, "002" and any unknown code failed, "003" in processing,
// "004" unknown, "005" nothing to pay, none not yet paid. A stored batch
// and the declaration it paid read the same state.
int32_t PaymentStateOfCode(const std::string& kkfhdm);

// The state and the message (ended by CR LF; empty for the codes that
// carry none) of the batch's return code, as its feedback is applied.
int32_t DeductionFeedback(const ITaxPayG3PCItem& batch, std::string& message);

}  // namespace kv
