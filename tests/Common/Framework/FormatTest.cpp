#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "NumericLocale.h"
#include "f_SysUtils.h"

using namespace kv;

namespace {

struct TCase {
    const char* what;
    std::function<std::string()> format;
    const char* text;
};

void Check(const std::vector<TCase>& cases) {
    for (const auto& c : cases) {
        try {
            EXPECT_EQ(c.format(), c.text) << c.what;
        } catch (const std::exception& e) {
            ADD_FAILURE() << c.what << ": " << e.what();
        }
    }
}

TEST(Format, IntegersAndTexts) {
    Check({
        {"%d", [] { return Format("%d", {42}); }, "42"},
        {"%d negative", [] { return Format("%d", {-42}); }, "-42"},
        {"%d int64 min", [] { return Format("%d", {INT64_MIN}); }, "-9223372036854775808"},
        {"%5d", [] { return Format("[%5d]", {42}); }, "[   42]"},
        {"%-5d", [] { return Format("[%-5d]", {42}); }, "[42   ]"},
        {"%.3d", [] { return Format("%.3d", {7}); }, "007"},
        {"%.3d negative", [] { return Format("%.3d", {-7}); }, "-007"},
        {"%2d wider value", [] { return Format("%2d", {12345}); }, "12345"},
        {"%u", [] { return Format("%u", {-1}); }, "4294967295"},
        {"%x", [] { return Format("%x", {255}); }, "FF"},
        {"%.4x", [] { return Format("%.4x", {255}); }, "00FF"},
        {"%s", [] { return Format("<%s>", {"中文"}); }, "<中文>"},
        {"%5s", [] { return Format("[%5s]", {"ab"}); }, "[   ab]"},
        {"%-5s", [] { return Format("[%-5s]", {"ab"}); }, "[ab   ]"},
        {"%.2s", [] { return Format("%.2s", {"abcdef"}); }, "ab"},
        {"%.9s", [] { return Format("%.9s", {"abc"}); }, "abc"},
        {"%.0s", [] { return Format("[%.0s]", {"abc"}); }, "[]"},
        {"%.2s wide", [] { return Format("%.2s", {"纳税人"}); }, "纳税"},
        {"%-4s wide", [] { return Format("[%-4s]", {"张三"}); }, "[张三  ]"},
        {"%8m", [] { return Format("[%8m]", {1.5}); }, "[   ￥1.50]"},
        {"%%", [] { return Format("100%% %s", {"done"}); }, "100% done"},
        {"upper-case conversion", [] { return Format("%D %S", {1, "a"}); }, "1 a"},
    });
}

// C's flags: the demo's staff numbers and phone numbers are written "%03d"
// and "138%08d".
TEST(Format, Flags) {
    Check({
        {"%03d", [] { return Format("%03d", {1}); }, "001"},
        {"138%08d", [] { return Format("138%08d", {1}); }, "13800000001"},
        {"%05d negative", [] { return Format("[%05d]", {-42}); }, "[-0042]"},
        {"%03d wider value", [] { return Format("%03d", {12345}); }, "12345"},
        {"%-05d left wins", [] { return Format("[%-05d]", {42}); }, "[42   ]"},
        {"%08.3d precision takes blanks", [] { return Format("[%08.3d]", {7}); }, "[     007]"},
        {"%06x", [] { return Format("%06x", {255}); }, "0000FF"},
        {"%#x", [] { return Format("%#x", {255}); }, "0XFF"},
        {"%#06x", [] { return Format("%#06x", {255}); }, "0X00FF"},
        {"%08.2f", [] { return Format("%08.2f", {-3.14159}); }, "-0003.14"},
        {"%+d", [] { return Format("%+d %+d", {5, -5}); }, "+5 -5"},
        {"% d", [] { return Format("[% d]", {5}); }, "[ 5]"},
        {"%+ d plus wins", [] { return Format("[%+ d]", {5}); }, "[+5]"},
        {"%+05d", [] { return Format("%+05d", {5}); }, "+0005"},
        {"%+.1f", [] { return Format("%+.1f", {2.0}); }, "+2.0"},
        {"%+u unsigned takes no sign", [] { return Format("%+u", {5}); }, "5"},
        {"%05s text takes blanks", [] { return Format("[%05s]", {"ab"}); }, "[   ab]"},
        {"%0:03d index then flag", [] { return Format("%0:03d-%0:d", {7}); }, "007-7"},
        {"%0*d", [] { return Format("%0*d", {4, 7}); }, "0007"},
    });
}

TEST(Format, FixedPointNumbers) {
    Check({
        {"%.2f", [] { return Format("%.2f", {3.14159}); }, "3.14"},
        {"%5.1f", [] { return Format("[%5.1f]", {3.14159}); }, "[  3.1]"},
        {"%-7.1f", [] { return Format("[%-7.1f]", {-3.14159}); }, "[-3.1   ]"},
        {"%f two decimals", [] { return Format("%f", {2.5}); }, "2.50"},
        {"%.0f half up", [] { return Format("%.0f", {0.5}); }, "1"},
        {"%.0f half away", [] { return Format("%.0f", {-2.5}); }, "-3"},
        {"%.2f exact half", [] { return Format("%.2f", {0.125}); }, "0.13"},
        {"%.2f below half", [] { return Format("%.2f", {2.675}); }, "2.67"},
        {"%.2f carry", [] { return Format("%.2f", {9.999}); }, "10.00"},
        {"%.2f tiny negative", [] { return Format("%.2f", {-0.001}); }, "0.00"},
        {"%.3f small", [] { return Format("%.3f", {0.0004}); }, "0.000"},
        {"%.2f large", [] { return Format("%.2f", {123456789012.345}); }, "123456789012.35"},
        {"%n", [] { return Format("%n", {1234567.891}); }, "1,234,567.89"},
        {"%n negative", [] { return Format("%n", {-1234.5}); }, "-1,234.50"},
        {"%.0n", [] { return Format("%.0n", {999.5}); }, "1,000"},
        {"%m", [] { return Format("%m", {1234.5}); }, "￥1,234.50"},
        {"%.2f money", [] { return Format("%.2f", {Currency::FromRaw(23450)}); }, "2.35"},
        {"%m money", [] { return Format("%m", {Currency(1234)}); }, "￥1,234.00"},
        {"%g", [] { return Format("%g", {1234.5}); }, "1234.5"},
        {"%g fraction", [] { return Format("%g", {0.1}); }, "0.1"},
    });
}

TEST(Format, IndexesAndStarWidths) {
    Check({
        {"%0:s", [] { return Format("%0:s-%1:s-%0:s", {"a", "b"}); }, "a-b-a"},
        {"after an index", [] { return Format("%1:s %s", {"a", "b", "c"}); }, "b c"},
        {"index with width", [] { return Format("[%1:-4s]", {"a", "b"}); }, "[b   ]"},
        {"%*d", [] { return Format("[%*d]", {5, 42}); }, "[   42]"},
        {"%-*d", [] { return Format("[%-*d]", {4, 7}); }, "[7   ]"},
        {"%.*f", [] { return Format("%.*f", {1, 2.25}); }, "2.3"},
        {"%*.*f", [] { return Format("[%*.*f]", {6, 2, 1.5}); }, "[  1.50]"},
    });
}

TEST(Format, MissingOrWrongArgumentRaises) {
    const std::vector<std::pair<const char*, std::function<std::string()>>> cases = {
        {"%d no argument", [] { return Format("%d", {}); }},
        {"%s %s one argument", [] { return Format("%s %s", {"a"}); }},
        {"%d text", [] { return Format("%d", {"1"}); }},
        {"%d float", [] { return Format("%d", {1.0}); }},
        {"%x float", [] { return Format("%x", {1.0}); }},
        {"%s integer", [] { return Format("%s", {1}); }},
        {"%f integer", [] { return Format("%f", {1}); }},
        {"%d money", [] { return Format("%d", {Currency(1)}); }},
        {"%*d text width", [] { return Format("%*d", {"5", 1}); }},
        {"index past the end", [] { return Format("%2:s", {"a", "b"}); }},
        {"trailing %", [] { return Format("abc%", {}); }},
        {"unfinished", [] { return Format("%5", {1}); }},
        {"unknown conversion", [] { return Format("%k", {1}); }},
    };
    for (const auto& [what, call] : cases) EXPECT_THROW(call(), EFormatError) << what;
}

TEST(Format, NumbersKeepThePointUnderADecimalCommaLocale) {
    KV_WITH_DECIMAL_COMMA();
    Check({
        {"%.2f", [] { return Format("%.2f", {1234.5}); }, "1234.50"},
        {"%n", [] { return Format("%n", {1234.5}); }, "1,234.50"},
        {"%g", [] { return Format("%g", {2.5}); }, "2.5"},
        {"%.3e", [] { return Format("%.3e", {1.5}); }, "1.500E+00"},
    });
}

}  // namespace
