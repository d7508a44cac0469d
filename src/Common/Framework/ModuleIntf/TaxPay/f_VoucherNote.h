// The note at the foot of a bank-side payment voucher: pay before the
// deadline, or, for a voucher printed after it, that the deadline is past
// and what late fee the tax office charges.
#pragma once

#include <string>

#include "f_Currency.h"
#include "f_SysUtils.h"

namespace kv {

// deadline as "yyyy-mm-dd" (a time after it is ignored); the late fee the
// office states, 0 when it stated none.
std::string VoucherNote(const std::string& deadline, TDateTime printed, Currency lateFee);

}  // namespace kv
