// Connection texts as OLE DB writes them: "Key=Value;Key=Value;". Keys
// compare without regard to case. A value that holds ";" or a quote, or
// begins or ends with a blank, stands in double quotes with each inner
// double quote doubled ("a;""b" reads a;"b); a value in single quotes is
// read the same way. Other values are taken as they stand.
#pragma once

#include <string>
#include <string_view>

namespace kv {

inline constexpr std::string_view kDataSourceKey = "Data Source";
inline constexpr std::string_view kPasswordKey = "Password";

// The value quoted when it needs to be, ready to follow "Key=".
std::string QuoteConnectionValue(std::string_view value);

// The value of the first pair named key, unquoted; empty when there is none.
std::string ConnectionValue(std::string_view text, std::string_view key);

// The text with the value of the first pair named key replaced (quoted as
// needed), or with the pair appended when there is none; every other
// character stays.
std::string WithConnectionValue(std::string_view text, std::string_view key, std::string_view value);

// Whether a database key is the engine's raw form of a key, "x'", 64
// hexadecimal digits and "'": the key itself, which the engine takes as it
// stands, where it derives the key of any other text from the text.
bool IsRawDatabaseKey(std::string_view key);

}  // namespace kv
