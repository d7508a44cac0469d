// The order of work numbers (GH): natural order in the 8-bit code page,
// blanks around a number not counted, a tie broken by the texts as typed.
// The host's CompareGH answers by it; a sort of many rows turns each work
// number into its key once and compares the keys.
#pragma once

#include <string>
#include <string_view>

namespace kv {

// A work number's sort key: its trimmed text in the code page. Plain ASCII
// is its own key, a view of gh; other text is converted into converted and
// the view is of that.
std::string_view WorkNumberKey(std::string_view gh, std::string& converted);
// The natural order of two keys: runs of digits by their number, the rest
// byte by byte with a to z taken as capitals, a double-byte character as its
// two bytes; -1, 0 or 1.
int CompareWorkNumberKeys(std::string_view a, std::string_view b);
// Two work numbers by their keys, a tie by the texts; -1, 0 or 1.
int CompareWorkNumbers(const std::string& a, const std::string& b);

}  // namespace kv
