// Numbers written by a format pattern of the grids' footer: up to three
// sections "positive;negative;zero", "0" a digit always shown, "#" a digit
// shown when it counts, "." the decimal point, "," anywhere among the
// placeholders groups the integer part by thousands, quoted text and every
// other character outside the placeholders literal. A section without
// placeholders is its literal text alone. Rounding is half away from zero.
#pragma once

#include <string>
#include <string_view>

namespace kv {

std::string FormatFloat(std::string_view pattern, double value);

// The client's currency pattern: "￥" before the number, two decimals,
// "," grouping; the system locale is not read.
inline constexpr const char* kCurrencyPattern = "￥,0.00";

}  // namespace kv
