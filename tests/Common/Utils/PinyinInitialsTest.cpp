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
                      Case{"ThreeReadings", "〇", "l,x,y"},
                      Case{"LatinLettersUnchanged", "ab", "ab"},
                      Case{"CapitalsStayCapitals", "AB", "AB"},
                      Case{"MixedWithDigits", "李a1", "la1"},
                      Case{"GbkSymbolWithoutReading", "约翰·史密斯", "yh?sms"},
                      Case{"FullWidthComma", "李，", "l?"},
                      Case{"OutsideGbkUnchanged", "㐀李😀", "㐀l😀"},
                      Case{"Empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PinyinInitialsLimit, StopsGrowingAt256Combinations) {
    // 长 has two initials: eight of them make 256 combinations, a ninth
    // would make 512 and enters with its first initial only.
    std::string eight;
    for (int i = 0; i < 8; ++i) eight += "长";
    const std::vector<std::string> full = kv::SplitString(kv::GetPinyinInitials(eight), ',');
    EXPECT_EQ(full.size(), 256u);
    EXPECT_EQ(std::set<std::string>(full.begin(), full.end()).size(), 256u);

    const std::vector<std::string> capped = kv::SplitString(kv::GetPinyinInitials(eight + "长城"), ',');
    ASSERT_EQ(capped.size(), 256u);
    for (size_t i = 0; i < capped.size(); ++i) EXPECT_EQ(capped[i], full[i] + "cc");
}

}  // namespace
