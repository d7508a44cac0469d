// Pinyin initials of a name, the text by which clerks find a person quickly.
#pragma once

#include <string>
#include <string_view>

namespace kv {

// The initials of one character (the first UTF-8 character of ch), its
// readings' distinct lower-case initials, the most common reading's first
// ("长" gives "cz", "鬲" "lg"), only that one when firstOnly. A Chinese character of GBK
// whose reading is unknown gives one blank; any other character (symbols,
// Latin letters, characters outside GBK, an empty text) gives "?".
std::string GetCharInitials(std::string_view ch, bool firstOnly);

// Every combination of the initials of the UTF-8 text's characters, as one
// comma-separated list: each Chinese character of GBK contributes its
// initials (GetCharInitials), a GBK symbol "?", any other character itself.
// The combinations are grouped by the later characters' initials (the first
// character varies fastest: "长城" gives "cc,zc"). The list grows to at most
// 257 entries: once the next entry would pass that, a character's further
// initials are left out. An entry holding a blank, a comma or a double
// quote is set in double quotes (inner quotes doubled).
std::string GetPinyinInitials(std::string_view text);

}  // namespace kv
