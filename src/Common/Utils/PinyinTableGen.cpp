// Build tool: writes the table of pinyin initials of the double-byte GBK
// characters from the reading list of go-pinyin (pinyin_dict.go, lines of
// the form `0x957F: "zhǎng,cháng",`, the common readings first). A
// character's initials are those of its readings in that order, each once,
// at most three.
//   PinyinTableGen <pinyin_dict.go> <output.cpp>
#include <iconv.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "f_SysUtils.h"

namespace {


char32_t FirstCodePoint(const std::string& s) {
    const unsigned char c = static_cast<unsigned char>(s[0]);
    const int n = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
    if (s.size() < size_t(n)) return 0;
    char32_t cp = n == 1 ? c : char32_t(c & (0x3F >> (n - 1)));
    for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[size_t(k)]) & 0x3F);
    return cp;
}

// The letter a reading begins with; the readings carry tone marks on a
// leading vowel, "ê" or a syllabic m or n.
char BaseLetter(char32_t cp) {
    if (cp >= 'a' && cp <= 'z') return char(cp);
    static const std::map<char32_t, char> kMarked = {
        {U'à', 'a'}, {U'á', 'a'}, {U'ā', 'a'}, {U'ǎ', 'a'},
        {U'è', 'e'}, {U'é', 'e'}, {U'ē', 'e'}, {U'ě', 'e'}, {U'ê', 'e'}, {U'ế', 'e'}, {U'ề', 'e'},
        {U'ì', 'i'}, {U'í', 'i'}, {U'ī', 'i'}, {U'ǐ', 'i'},
        {U'ò', 'o'}, {U'ó', 'o'}, {U'ō', 'o'}, {U'ǒ', 'o'},
        {U'ù', 'u'}, {U'ú', 'u'}, {U'ū', 'u'}, {U'ǔ', 'u'},
        {U'ń', 'n'}, {U'ň', 'n'}, {U'ǹ', 'n'}, {U'ḿ', 'm'},
    };
    const auto it = kMarked.find(cp);
    return it == kMarked.end() ? 0 : it->second;
}

// The cells the clerks' initials table fixes where the dictionary says
// otherwise: it lists 长's zhǎng before cháng and 鬲's gé before lì, and
// rare readings of 啊 (è) and 丂 (qiǎo, yú) the table leaves out.
const std::map<char32_t, std::string> kFixedCells = {
    {U'啊', "a"}, {U'长', "cz"}, {U'鬲', "lg"}, {U'丂', "k"},
};

class TGbk {
public:
    TGbk() : cd_(iconv_open("GBK", "UTF-8")) {}
    ~TGbk() {
        if (ok()) iconv_close(cd_);
    }
    bool ok() const { return cd_ != iconv_t(-1); }
    bool IsDoubleByte(char32_t cp) {
        std::string in = kv::Utf8Encode(cp);
        char out[8];
        char* src = in.data();
        char* dst = out;
        size_t inLeft = in.size(), outLeft = sizeof out;
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd_, &src, &inLeft, &dst, &outLeft) == size_t(-1)) return false;
        return dst - out == 2 && static_cast<unsigned char>(out[0]) >= 0x81;
    }

private:
    iconv_t cd_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: PinyinTableGen <pinyin_dict.go> <output.cpp>\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "PinyinTableGen: cannot read " << argv[1] << "\n";
        return 1;
    }
    TGbk gbk;
    if (!gbk.ok()) {
        std::cerr << "PinyinTableGen: no GBK converter\n";
        return 1;
    }
    std::map<char32_t, std::string> table;
    std::string line;
    while (std::getline(in, line)) {
        const size_t hex = line.find("0x");
        const size_t colon = line.find(':', hex == std::string::npos ? 0 : hex);
        const size_t q1 = line.find('"', colon == std::string::npos ? 0 : colon);
        const size_t q2 = q1 == std::string::npos ? q1 : line.find('"', q1 + 1);
        if (hex == std::string::npos || colon == std::string::npos || q2 == std::string::npos) continue;
        const char32_t cp = char32_t(std::stoul(line.substr(hex + 2, colon - hex - 2), nullptr, 16));
        if (cp > 0xFFFF || !gbk.IsDoubleByte(cp)) continue;
        std::string letters;
        std::stringstream readings(line.substr(q1 + 1, q2 - q1 - 1));
        for (std::string r; std::getline(readings, r, ',');) {
            if (r.empty()) continue;
            const char c = BaseLetter(FirstCodePoint(r));
            if (!c) {
                std::cerr << "PinyinTableGen: reading \"" << r << "\" of U+" << std::hex << uint32_t(cp)
                          << " begins with an unknown letter\n";
                return 1;
            }
            if (letters.find(c) == std::string::npos) letters += c;
        }
        if (letters.empty()) continue;
        if (letters.size() > 3) letters.resize(3);
        table[cp] = letters;
    }
    for (const auto& [cp, letters] : kFixedCells) {
        if (!table.count(cp)) {
            std::cerr << "PinyinTableGen: U+" << std::hex << uint32_t(cp) << " of the fixed cells is not in "
                      << argv[1] << "\n";
            return 1;
        }
        table[cp] = letters;
    }
    // GBK has some 21 000 Chinese characters; far fewer means the data file
    // changed its form.
    if (table.size() < 20000) {
        std::cerr << "PinyinTableGen: only " << table.size() << " characters read from " << argv[1] << "\n";
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << "// Generated by PinyinTableGen from pinyin_dict.go of go-pinyin; do not edit.\n"
        << "#include \"f_PinyinTable.h\"\n\nnamespace kv::pinyin {\n\nconst TPinyinEntry kPinyinTable[] = {\n";
    for (const auto& [cp, letters] : table) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "    {0x%04X, \"%s\"},\n", unsigned(cp), letters.c_str());
        out << buf;
    }
    out << "};\n\nconst size_t kPinyinTableSize = " << table.size() << ";\n\n}  // namespace kv::pinyin\n";
    out.close();
    if (!out) {
        std::cerr << "PinyinTableGen: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
