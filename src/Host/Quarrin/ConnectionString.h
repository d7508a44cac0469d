// Connection strings as OLE DB writes them: "Key=Value;Key=Value;". Keys
// compare without regard to case; values are taken as they stand.
#pragma once

#include <string>
#include <string_view>

namespace quarrin {

inline constexpr std::string_view kDataSourceKey = "Data Source";
inline constexpr std::string_view kPasswordKey = "Password";

// The value of the first pair named key; empty when there is none.
std::string ConnectionValue(std::string_view text, std::string_view key);

// The text with the value of the first pair named key replaced, or with the
// pair appended when there is none; every other character stays.
std::string WithConnectionValue(std::string_view text, std::string_view key, std::string_view value);

}  // namespace quarrin
