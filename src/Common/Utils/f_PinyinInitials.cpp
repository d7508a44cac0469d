#include "f_PinyinInitials.h"

#include <algorithm>
#include <vector>

#include "f_PinyinTable.h"
#include "f_SysUtils.h"

namespace kv {
namespace {

constexpr size_t kMaxCombinations = 256;

const char* InitialsOf(char32_t cp) {
    if (cp > 0xFFFF) return nullptr;
    const pinyin::TPinyinEntry* begin = pinyin::kPinyinTable;
    const pinyin::TPinyinEntry* end = begin + pinyin::kPinyinTableSize;
    const auto it = std::lower_bound(begin, end, cp, [](const pinyin::TPinyinEntry& e, char32_t c) {
        return char32_t(e.Code) < c;
    });
    return it != end && char32_t(it->Code) == cp ? it->Initials : nullptr;
}

bool IsGbkDoubleByte(char32_t cp) {
    const std::string g = Utf8ToGbk(Utf8Encode(cp));
    return g.size() == 2 && static_cast<unsigned char>(g[0]) >= 0x81;
}

}  // namespace

std::string GetPinyinInitials(std::string_view text) {
    std::vector<std::string> combos(1);
    for (const char32_t cp : Utf8Decode(text)) {
        std::string_view choices;
        std::string plain;
        if (cp < 0x80) {
            plain = char(cp);
        } else if (const char* initials = InitialsOf(cp)) {
            choices = initials;
        } else {
            // A GBK symbol without a reading (full-width punctuation) is "?";
            // a character outside GBK stays.
            plain = IsGbkDoubleByte(cp) ? "?" : Utf8Encode(cp);
        }
        if (choices.size() <= 1 || combos.size() * choices.size() > kMaxCombinations) {
            const std::string add = choices.empty() ? plain : std::string(1, choices[0]);
            for (std::string& c : combos) c += add;
            continue;
        }
        std::vector<std::string> next;
        next.reserve(combos.size() * choices.size());
        for (const char letter : choices)
            for (const std::string& c : combos) next.push_back(c + letter);
        combos = std::move(next);
    }
    return JoinStrings(combos, ",");
}

}  // namespace kv
