#include "f_PinyinInitials.h"

#include <algorithm>
#include <vector>

#include "f_PinyinTable.h"
#include "f_SysUtils.h"

namespace kv {
namespace {

// The work list takes a further entry while it holds at most this many.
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

// The regions of GBK that hold Chinese characters: GB2312 levels 1 and 2
// and the GBK extensions; the symbol rows and the user areas lie outside.
bool InChineseRegion(unsigned lead, unsigned trail) {
    const bool highTrail = trail >= 0xA1 && trail <= 0xFE;
    const bool lowTrail = trail >= 0x40 && trail <= 0xA0 && trail != 0x7F;
    if (lead >= 0xB0 && lead <= 0xF7 && highTrail) return true;
    if (lead >= 0x81 && lead <= 0xA0 && (highTrail || lowTrail)) return true;
    return lead >= 0xB0 && lead <= 0xFD && lowTrail;
}

enum class TCharKind { Chinese, GbkSymbol, Other };

// A character with a known reading counts as Chinese also outside the
// regions (〇 sits among the symbols of GBK).
TCharKind KindOf(char32_t cp) {
    if (cp < 0x80) return TCharKind::Other;
    if (InitialsOf(cp)) return TCharKind::Chinese;
    const std::string g = Utf8ToGbk(Utf8Encode(cp));
    if (g.size() != 2 || static_cast<unsigned char>(g[0]) < 0x81) return TCharKind::Other;
    return InChineseRegion(static_cast<unsigned char>(g[0]), static_cast<unsigned char>(g[1])) ? TCharKind::Chinese
                                                                                                : TCharKind::GbkSymbol;
}

std::string InitialsOfChinese(char32_t cp, bool firstOnly) {
    const char* initials = InitialsOf(cp);
    if (!initials || !*initials) return " ";
    return firstOnly ? std::string(1, initials[0]) : std::string(initials);
}

// The letters a character contributes to the combinations, each one
// entry: a Chinese character's initials, "?" for a GBK symbol, any other
// character itself (whatever its length in UTF-8).
std::vector<std::string> LettersOf(char32_t cp) {
    switch (KindOf(cp)) {
        case TCharKind::Chinese: {
            std::vector<std::string> letters;
            for (const char c : InitialsOfChinese(cp, false)) letters.emplace_back(1, c);
            return letters;
        }
        case TCharKind::GbkSymbol: return {"?"};
        case TCharKind::Other: break;
    }
    return {Utf8Encode(cp)};
}

std::string Quoted(const std::string& entry) {
    if (entry.find_first_of(" ,\"") == std::string::npos) return entry;
    std::string out = "\"";
    for (const char c : entry) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + '"';
}

}  // namespace

std::string GetCharInitials(std::string_view ch, bool firstOnly) {
    const std::vector<char32_t> cps = Utf8Decode(ch);
    if (cps.empty() || KindOf(cps[0]) != TCharKind::Chinese) return "?";
    return InitialsOfChinese(cps[0], firstOnly);
}

std::string GetPinyinInitials(std::string_view text) {
    std::vector<std::string> combos, work;
    for (const char32_t cp : Utf8Decode(text)) {
        const std::vector<std::string> letters = LettersOf(cp);
        work.clear();
        for (const std::string& letter : letters) {
            if (combos.empty()) {
                work.push_back(letter);
                continue;
            }
            for (const std::string& c : combos) {
                if (work.size() > kMaxCombinations) break;
                work.push_back(c + letter);
            }
        }
        combos.swap(work);
    }
    std::string out;
    for (size_t i = 0; i < combos.size(); ++i) {
        if (i) out += ',';
        out += Quoted(combos[i]);
    }
    return out;
}

}  // namespace kv
