// Pinyin initials of a name, the text by which clerks find a person quickly.
#pragma once

#include <string>
#include <string_view>

namespace kv {

// For every double-byte GBK character of the UTF-8 text the lower-case
// initials of its readings, "?" for one without a reading; other characters
// stay as they are. A character with several initials multiplies the
// combinations (the first character varies fastest, each character's
// initials in alphabetical order: "长城" gives "cc,zc"); once a further
// character would take the list beyond 256 combinations, that character
// enters with its first initial only. The combinations are joined with ",".
std::string GetPinyinInitials(std::string_view text);

}  // namespace kv
