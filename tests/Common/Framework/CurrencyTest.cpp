#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <iomanip>
#include <stdexcept>
#include <vector>

#include "NumericLocale.h"
#include "f_Currency.h"

using namespace kv;

namespace {

TEST(Currency, ParsesDecimalTexts) {
    const struct {
        const char* text;
        int64_t raw;
    } cases[] = {
        {"12.5", 125000},      {"-12.5", -125000},   {"+3", 30000},         {".5", 5000},
        {"5.", 50000},         {"0", 0},             {"-0", 0},             {"1.23456", 12346},
        {"1.23455", 12346},    {"-1.23455", -12346}, {"1.23454", 12345},    {"0.00005", 1},
        {"-0.00005", -1},      {"0.00004999", 0},    {"1e3", 10000000},     {"1.5E-2", 150},
        {"000123.4500", 1234500}, {"922337203685477.5807", INT64_MAX}, {"-922337203685477.5807", -INT64_MAX},
    };
    for (const auto& c : cases) {
        Currency v;
        ASSERT_TRUE(Currency::TryParse(c.text, v)) << c.text;
        EXPECT_EQ(v.Raw(), c.raw) << c.text;
    }
}

TEST(Currency, RejectsOtherTexts) {
    for (const char* text : {"", " ", "abc", "1,234", " 1", "1 ", "1.2.3", "-", "+", ".", "1e", "1e+", "--1", "1-",
                             "0x10", "1e99", "922337203685477.5808", "99999999999999999999", "￥1"}) {
        Currency v = Currency(7);
        EXPECT_FALSE(Currency::TryParse(text, v)) << text;
        EXPECT_EQ(v, Currency(7)) << text;
    }
}

TEST(Currency, FromDoubleRoundsHalfAwayOnTheShortestText) {
    const struct {
        double value;
        int64_t raw;
    } cases[] = {
        {2.345, 23450}, {0.1 + 0.2, 3000}, {0.00145, 15}, {1.00005, 10001}, {-1.00005, -10001}, {1.00004999, 10000},
        {123456.78905, 1234567891}, {0.0, 0}, {-0.0, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(Currency::FromDouble(c.value).Raw(), c.raw) << c.value;
}

// Amounts of four decimals and their neighbours one step of the double
// away, up to the largest and beyond: each gives what its 15-digit text
// parses to.
TEST(Currency, FromDoubleAgreesWithItsTextEverywhere) {
    auto byText = [](double v) {
        char buf[64];
        *std::to_chars(buf, buf + sizeof buf - 1, v, std::chars_format::general, 15).ptr = '\0';
        Currency c;
        return Currency::TryParse(buf, c) ? c.Raw() : int64_t(std::llround(v * Currency::Scale));
    };
    std::vector<double> values;
    uint64_t seed = 88172645463325252ull;
    auto next = [&] { return seed ^= seed << 13, seed ^= seed >> 7, seed ^= seed << 17; };
    for (int64_t scale : {1ll, 100ll, 10000ll, 1000000ll, 100000000ll, 10000000000ll, 1000000000000000ll, 1000000000000000000ll})
        for (int i = 0; i < 2000; ++i) {
            const int64_t raw = int64_t(next() % uint64_t(scale)) * (i % 2 ? 1 : -1);
            values.push_back(double(raw) / 10000);
        }
    for (double edge : {99999999999.9999, 100000000000.0, 0.0001, 0.00005, 0.00015, 2.675, 1e-300})
        values.push_back(edge);
    const size_t plain = values.size();
    for (size_t i = 0; i < plain; ++i) {
        values.push_back(std::nextafter(values[i], 1e300));
        values.push_back(std::nextafter(values[i], -1e300));
    }
    for (double v : values) ASSERT_EQ(Currency::FromDouble(v).Raw(), byText(v)) << std::setprecision(17) << v;
}

TEST(Currency, FromDoubleUnderADecimalCommaLocale) {
    KV_WITH_DECIMAL_COMMA();
    EXPECT_EQ(Currency::FromDouble(0.00145).Raw(), 15);
    EXPECT_EQ(Currency::FromDouble(-0.01075).Raw(), -108);
    EXPECT_EQ(Currency::FromDouble(1.00005).Raw(), 10001);
}

TEST(Currency, RoundsHalfAwayFromZero) {
    const struct {
        int64_t raw;
        int decimals;
        int64_t rounded;
    } cases[] = {
        {23450, 2, 23500},  {-23450, 2, -23500}, {23449, 2, 23400}, {-23449, 2, -23400}, {50, 2, 100},
        {-50, 2, -100},     {25000, 0, 30000},   {-25000, 0, -30000}, {24999, 0, 20000}, {12345, 3, 12350},
        {12345, 4, 12345},  {12345, 9, 12345},   {15000, -1, 20000}, {-1, 0, 0},        {-5000, 0, -10000},
        {INT64_MAX / 100 * 100 - 51, 2, INT64_MAX / 100 * 100 - 100},
        {-(INT64_MAX / 100 * 100) + 50, 2, -(INT64_MAX / 100 * 100)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Currency::FromRaw(c.raw).Round(c.decimals).Raw(), c.rounded) << c.raw << " to " << c.decimals;
    EXPECT_EQ(Currency::FromRaw(29999).Trunc(0).Raw(), 20000);
    EXPECT_EQ(Currency::FromRaw(-29999).Trunc(0).Raw(), -20000);
    EXPECT_EQ(Currency::FromRaw(-29999).Trunc(2).Raw(), -29900);
}

TEST(Currency, ProductsAndQuotientsRoundToFourDecimals) {
    const Currency a = Currency::FromRaw(12345);  // 1.2345
    const Currency b = Currency::FromRaw(15000);  // 1.5
    EXPECT_EQ((a * b).Raw(), 18518);              // 1.85175
    EXPECT_EQ((-a * b).Raw(), -18518);
    EXPECT_EQ((Currency(1) / Currency(3)).Raw(), 3333);
    EXPECT_EQ((Currency(2) / Currency(3)).Raw(), 6667);
    EXPECT_EQ((Currency(-2) / Currency(3)).Raw(), -6667);
    EXPECT_EQ((Currency(2) / Currency(-3)).Raw(), -6667);
    EXPECT_EQ((Currency(10) / 3).Raw(), 33333);
    EXPECT_EQ((Currency::FromRaw(5) / 2).Raw(), 3);
    EXPECT_EQ((Currency::FromRaw(-5) / 2).Raw(), -3);
    EXPECT_EQ((Currency(3) * 4).Raw(), 120000);
    // A product beyond 64 bits before scaling still comes out right.
    EXPECT_EQ((Currency(int64_t(100000000)) * Currency(int64_t(1000))).Raw(), int64_t(100000000000) * 10000);
    EXPECT_THROW(Currency(1) / Currency(), std::domain_error);
    EXPECT_THROW(Currency(1) / 0, std::domain_error);
}

// The division of money rounded half away from zero: amounts whose product
// fits 64 bits take the machine's division; each case is checked against
// the same rounding done in 128 bits, at the halves, the signs, a negative
// divisor and the ends of the range on both sides of the 64-bit edge.
TEST(Currency, DivisionRoundsAsIn128BitsOnEitherSideOfTheEdge) {
    const auto reference = [](__int128 a, __int128 b) {
        const bool negative = (a < 0) != (b < 0);
        const __int128 m = a < 0 ? -a : a, d = b < 0 ? -b : b;
        __int128 q = m / d;
        if ((m % d) * 2 >= d) ++q;
        return int64_t(negative ? -q : q);
    };
    const __int128 big = __int128(INT64_MAX);
    const __int128 dividends[] = {0,          1,           -1,          5,          -5,           50,
                                  -50,        149,         -149,        150,        -150,         12345678,
                                  big,        -big,        -big - 1,    big + 1,    -big - 2,     big * 3,
                                  big / 2 + 1, -(big / 2) - 1, big * 100 + 50, -(big * 100) - 50};
    const __int128 divisors[] = {1, 2, 3, 100, -100, 10000, 1000000, big, -big, big + 1};
    for (const __int128 a : dividends)
        for (const __int128 b : divisors) {
            const __int128 q = a / b;
            if (q >= big || q <= -big) continue;  // no money
            EXPECT_EQ(DivRoundHalfAway(a, b), reference(a, b)) << int64_t(a) << " / " << int64_t(b);
        }
    // The cents of a row's tax: rate in percent over 100, halves up.
    EXPECT_EQ(MulDivRound2(Currency::FromRaw(50), 20, 100).Raw(), 0);
    EXPECT_EQ(MulDivRound2(Currency::FromRaw(250), 20, 100).Raw(), 100);
    EXPECT_EQ(MulDivRound2(Currency::FromRaw(-250), 20, 100).Raw(), -100);
    EXPECT_EQ(MulDivRound2(Currency::FromRaw(INT64_MAX / 100), 100, 100).Raw(), (INT64_MAX / 100 + 50) / 100 * 100);
}

// Cents are written by their own path; the four-place text of the amount
// rounded to cents, less its two zeros, is the general one.
TEST(Currency, CentsTextIsTheGeneralTextOfTheRoundedAmount) {
    const int64_t raws[] = {0,         1,          49,         50,           -49,         -50,
                            -51,       99,         -99,        100,          -100,        12345678,
                            -12345678, 999949,     999950,     -999950,      10000000000, -99999999999999,
                            INT64_MAX, -INT64_MAX, INT64_MIN,  INT64_MIN + 49, INT64_MAX - 49};
    for (const int64_t raw : raws) {
        const Currency c = Currency::FromRaw(raw);
        const std::string general = c.Round(2).ToString(4);
        EXPECT_EQ(c.ToString(2), general.substr(0, general.size() - 2)) << raw;
        EXPECT_EQ(c.ToString(), c.ToString(2)) << raw;
    }
}

// The cents text against a plain long-hand one: round half away from zero
// in 128 bits, then the whole part's digits, the point and two digits; at
// every count of digits, on each side of each rounding edge and of 2^32
// cents, and over a spread of amounts.
TEST(Currency, CentsTextIsTheLongHandRoundingAtEveryLength) {
    auto longHand = [](int64_t raw) {
        const __int128 a = raw < 0 ? -__int128(raw) : __int128(raw);
        const __int128 cents = (a + 50) / 100;
        std::string whole;
        for (__int128 w = cents / 100; whole.empty() || w != 0; w /= 10) whole.insert(whole.begin(), char('0' + int(w % 10)));
        const int frac = int(cents % 100);
        return std::string(raw < 0 && cents != 0 ? "-" : "") + whole + "." + char('0' + frac / 10) + char('0' + frac % 10);
    };
    std::vector<int64_t> raws = {INT64_MIN, INT64_MIN + 1, INT64_MAX, INT64_MAX - 50, int64_t(UINT32_MAX) * 100 - 50,
                                 int64_t(UINT32_MAX) * 10000 + 9949, int64_t(UINT32_MAX) * 10000 + 9950,
                                 int64_t(UINT32_MAX + 1ull) * 10000};
    for (int64_t power = 1; power <= INT64_MAX / 10; power *= 10)
        for (const int64_t base : {power, 5 * power, 9 * power + (power - 1)})
            for (const int64_t d : {-51, -50, -49, -1, 0, 1, 49, 50, 51})
                for (const int64_t sign : {1, -1}) raws.push_back(sign * (base + d));
    uint64_t seed = 0x9E3779B97F4A7C15u;
    for (int i = 0; i < 20000; ++i) {
        seed = seed * 6364136223846793005u + 1442695040888963407u;
        raws.push_back(int64_t(seed) >> (i % 50));
    }
    for (const int64_t raw : raws) EXPECT_EQ(Currency::FromRaw(raw).ToString(2), longHand(raw)) << raw;
}

TEST(Currency, Texts) {
    const struct {
        int64_t raw;
        int decimals;
        const char* text;
    } cases[] = {
        {12345000, 2, "1234.50"}, {12345000, 0, "1235"},  {-5000, 0, "-1"},     {-40, 2, "0.00"},
        {-50, 2, "-0.01"},        {1000, 4, "0.1000"},   {-12345, 4, "-1.2345"}, {7, 2, "0.00"},
        {99995, 2, "10.00"},      {0, 2, "0.00"},        {12345, 9, "1.2345"},
        {-1, 4, "-0.0001"},       {5, 3, "0.001"},       {120000, -1, "12"},
        {INT64_MAX, 4, "922337203685477.5807"},          {-INT64_MAX, 4, "-922337203685477.5807"},
    };
    for (const auto& c : cases) EXPECT_EQ(Currency::FromRaw(c.raw).ToString(c.decimals), c.text) << c.raw;

    const struct {
        int64_t raw;
        const char* text;
    } shortCases[] = {{125000, "12.5"},
                      {30000, "3"},
                      {-1, "-0.0001"},
                      {0, "0"},
                      {-125000, "-12.5"},
                      {500, "0.05"},
                      {10, "0.001"},
                      {-10000, "-1"},
                      {1000000, "100"},
                      {INT64_MAX, "922337203685477.5807"},
                      {INT64_MIN, "-922337203685477.5808"}};
    for (const auto& c : shortCases) EXPECT_EQ(Currency::FromRaw(c.raw).ToShortString(), c.text) << c.raw;

    const struct {
        int64_t raw;
        const char* text;
    } groupedCases[] = {{12345600, "1,234.56"}, {9999900, "999.99"},  {10000000, "1,000.00"}, {-10000000, "-1,000.00"},
                        {1234567890000, "123,456,789.00"}, {-50, "-0.01"}, {0, "0.00"}, {-9999900, "-999.99"}};
    for (const auto& c : groupedCases) EXPECT_EQ(Currency::FromRaw(c.raw).ToGroupedString(), c.text) << c.raw;
}

}  // namespace
