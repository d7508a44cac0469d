#include "f_PinyinInitials.h"

#include <gtest/gtest.h>

#include <set>

#include "f_SysUtils.h"

namespace {

struct Case {
    const char* name;
    const char* text;
    const char* initials;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class PinyinInitials : public ::testing::TestWithParam<Case> {};

TEST_P(PinyinInitials, Of) { EXPECT_EQ(kv::GetPinyinInitials(GetParam().text), GetParam().initials); }

INSTANTIATE_TEST_SUITE_P(
    Names, PinyinInitials,
    ::testing::Values(Case{"OneReadingEach", "张三", "zs"},
                      Case{"FirstCharacterTwoReadings", "长城", "cc,zc"},
                      Case{"FirstCharacterVariesFastest", "不参", "bc,fc,bs,fs"},
                      Case{"ThreeReadingsMostCommonFirst", "〇", "l,y,x"},
                      Case{"LatinLettersUnchanged", "ab", "ab"},
                      Case{"CapitalsStayCapitals", "AB", "AB"},
                      Case{"MixedWithDigits", "李a1", "la1"},
                      Case{"GbkSymbolWithoutReading", "约翰·史密斯", "yh?sms"},
                      Case{"FullWidthComma", "李，", "l?"},
                      Case{"OutsideGbkUnchanged", "㐀李😀", "㐀l😀"},
                      Case{"EachInitialExtendsEveryCombination", "阿凹", "aa,ea,aw,ew"},
                      Case{"BlankIsQuoted", "a b", "\"a b\""},
                      Case{"CommaIsQuoted", "李,", "\"l,\""},
                      Case{"QuoteIsQuotedAndDoubled", "a\"", "\"a\"\"\""},
                      Case{"Empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

std::vector<std::string> Combinations(const std::string& text) {
    return kv::SplitString(kv::GetPinyinInitials(text), ',');
}

std::string Repeated(const char* ch, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += ch;
    return s;
}

TEST(PinyinInitialsLimit, TheListStopsAt257Entries) {
    // 长 has two initials: eight of them make 256 combinations; a ninth
    // extends all of them by c and adds one more with z, a tenth only
    // extends the 257 by its first initial.
    const std::vector<std::string> eight = Combinations(Repeated("长", 8));
    EXPECT_EQ(eight.size(), 256u);
    EXPECT_EQ(std::set<std::string>(eight.begin(), eight.end()).size(), 256u);

    const std::vector<std::string> nine = Combinations(Repeated("长", 9));
    ASSERT_EQ(nine.size(), 257u);
    for (size_t i = 0; i < eight.size(); ++i) EXPECT_EQ(nine[i], eight[i] + "c");
    EXPECT_EQ(nine[256], eight[0] + "z");

    const std::vector<std::string> ten = Combinations(Repeated("长", 10));
    ASSERT_EQ(ten.size(), 257u);
    for (size_t i = 0; i < nine.size(); ++i) EXPECT_EQ(ten[i], nine[i] + "c");
}

struct CharCase {
    const char* name;
    const char* ch;
    bool firstOnly;
    const char* initials;
};

void PrintTo(const CharCase& c, std::ostream* os) { *os << c.name; }

class CharInitials : public ::testing::TestWithParam<CharCase> {};

TEST_P(CharInitials, Of) {
    EXPECT_EQ(kv::GetCharInitials(GetParam().ch, GetParam().firstOnly), GetParam().initials);
}

INSTANTIATE_TEST_SUITE_P(
    Characters, CharInitials,
    ::testing::Values(CharCase{"AllInitials", "长", false, "cz"},
                      CharCase{"FirstOnly", "长", true, "c"},
                      CharCase{"OneReading", "城", false, "c"},
                      CharCase{"ThreeReadingsMostCommonFirst", "〇", false, "lyx"},
                      CharCase{"FirstOnlyIsTheMostCommon", "鬲", true, "l"},
                      CharCase{"SecondLevel", "亍", false, "c"},
                      CharCase{"GbkExtension", "丂", false, "k"},
                      CharCase{"OnlyTheFirstCharacterCounts", "不参", false, "bf"},
                      CharCase{"GbkSymbol", "，", false, "?"},
                      CharCase{"LatinLetter", "a", false, "?"},
                      CharCase{"OutsideGbk", "😀", false, "?"},
                      CharCase{"Empty", "", true, "?"}),
    [](const auto& info) { return std::string(info.param.name); });

// The cells of the initials table the design names, by their GBK code: each
// region's cells, polyphonic characters with the common reading first.
TEST(PinyinInitialsTable, TheTellingCells) {
    const struct {
        uint16_t Gbk;
        const char* Initials;
    } cells[] = {
        {0xB0A1, "a"},  {0xB0A2, "ae"}, {0xB0A9, "ay"}, {0xB0BC, "aw"}, {0xB2BB, "bf"}, {0xB2CE, "cs"},
        {0xB3A4, "cz"}, {0xD8A1, "c"},  {0xD8AA, "lg"}, {0x8140, "k"},  {0xB040, "l"},
    };
    for (const auto& c : cells) {
        const char gbk[] = {char(c.Gbk >> 8), char(c.Gbk & 0xFF)};
        const std::string ch = kv::GbkToUtf8(std::string_view(gbk, 2));
        EXPECT_EQ(kv::GetCharInitials(ch, false), c.Initials) << std::hex << c.Gbk << " " << ch;
        EXPECT_EQ(kv::GetCharInitials(ch, true), std::string(1, c.Initials[0])) << std::hex << c.Gbk;
    }
}

}  // namespace
