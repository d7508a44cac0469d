// The rule on the codes of tax-preferential insurance: the identification
// code of a commercial health insurance policy and the account number of a
// tax-deferred pension insurance, in every return that carries them.
#pragma once

#include <string_view>

namespace kv {

// Exactly 18 bytes in the 8-bit code page, ending in "1", the first four
// reading as a year after 2014.
bool IsInsuranceCode(std::string_view code);

}  // namespace kv
