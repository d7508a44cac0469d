// The rate table of business-operation income against the published one:
// each bound, the identity "income x rate - quick deduction = the tax
// summed slice by slice", and the lookup by the tax. Also the exact ratio
// the returns' tax rounds with, against rounding worked out apart.
#include <gtest/gtest.h>

#include <random>

#include "f_ARU_SCJY_TaxCommonImpl.h"

namespace kv::test {
namespace {

Currency Money(const char* text) {
    Currency c;
    EXPECT_TRUE(Currency::TryParse(text, c)) << text;
    return c;
}

// The published schedule, written out here: upper bound of each slice,
// rate in percent, quick deduction.
struct TPublishedRow {
    int64_t upper;  // yuan; 0 for the open top slice
    int percent;
    int quick;
};
constexpr TPublishedRow kPublished[] = {
    {30000, 5, 0}, {90000, 10, 1500}, {300000, 20, 10500}, {500000, 30, 40500}, {0, 35, 65500}};

int PublishedRow(Currency income) {
    for (int r = 0; r < 4; ++r)
        if (income <= Currency(kPublished[r].upper)) return r;
    return 4;
}

// The tax taken slice by slice, in cents, exact.
int64_t SliceTaxCents(Currency income) {
    const int64_t cents = income.Raw() / 100;
    int64_t lower = 0, tax100 = 0;  // tax in 1/100 cent
    for (const TPublishedRow& row : kPublished) {
        const int64_t upper = row.upper ? row.upper * 100 : INT64_MAX;
        if (cents > lower) tax100 += (std::min(cents, upper) - lower) * row.percent;
        lower = upper;
    }
    return tax100;  // cents x percent = 1/100 cent
}

class RateTable : public ::testing::Test {
protected:
    IPtr<scjy::TSLXXManager> table_ = New<scjy::TSLXXManager>();

    int ByIncome(Currency income, Currency& sl, Currency& sskcs) {
        return table_->GetSLAndSSKCSByYNSSDE(sl, sskcs, income);
    }
    void ExpectPublished(Currency income, Currency sl, Currency sskcs) {
        const TPublishedRow& row = kPublished[PublishedRow(income)];
        EXPECT_EQ(sl, Currency::FromRaw(row.percent * 100)) << income.ToString(2);
        EXPECT_EQ(sskcs, Currency(row.quick)) << income.ToString(2);
    }
};

TEST_F(RateTable, EveryBoundGivesThePublishedRowAndTheSlicedTax) {
    for (const char* income : {"0", "30000.00", "30000.01", "90000.00", "90000.01", "300000.00", "300000.01",
                               "500000.00", "500000.01"}) {
        Currency sl, sskcs;
        ASSERT_EQ(ByIncome(Money(income), sl, sskcs), 0);
        ExpectPublished(Money(income), sl, sskcs);
        const Currency tax = Money(income) * sl - sskcs;
        EXPECT_EQ(tax.Raw(), SliceTaxCents(Money(income))) << income;
        Currency slByTax, sskcsByTax;
        ASSERT_EQ(table_->GetSLAndSSKCSByYNSE(slByTax, sskcsByTax, tax), 0);
        EXPECT_EQ(slByTax, sl) << income;
        EXPECT_EQ(sskcsByTax, sskcs) << income;
    }
}

TEST_F(RateTable, RandomIncomesAgreeWithTheSlicedTaxAndTheLookupByTax) {
    std::mt19937_64 random(20190101);
    std::uniform_int_distribution<int64_t> cents(0, 200000000);
    for (int i = 0; i < 10000; ++i) {
        const Currency income = Currency::FromRaw(cents(random) * 100);
        Currency sl, sskcs;
        ASSERT_EQ(ByIncome(income, sl, sskcs), 0);
        ExpectPublished(income, sl, sskcs);
        const Currency tax = income * sl - sskcs;
        ASSERT_EQ(tax.Raw(), SliceTaxCents(income)) << income.ToString(2);
        Currency slByTax, sskcsByTax;
        table_->GetSLAndSSKCSByYNSE(slByTax, sskcsByTax, tax);
        ASSERT_EQ(slByTax, sl) << income.ToString(2);
        ASSERT_EQ(sskcsByTax, sskcs) << income.ToString(2);
    }
}

TEST_F(RateTable, AmountsOutsideEveryBracketGiveNoRowAndStillSucceed) {
    struct TCase {
        const char* amount;
        bool byTax;
    };
    for (const TCase& c : {TCase{"-0.01", false}, TCase{"30000.005", false}, TCase{"1500.0005", true},
                           TCase{"-0.01", true}}) {
        Currency sl = Currency(9), sskcs = Currency(9);
        const int result = c.byTax ? table_->GetSLAndSSKCSByYNSE(sl, sskcs, Money(c.amount))
                                   : table_->GetSLAndSSKCSByYNSSDE(sl, sskcs, Money(c.amount));
        EXPECT_EQ(result, 0) << c.amount;
        EXPECT_EQ(sl, Currency()) << c.amount;
        EXPECT_EQ(sskcs, Currency()) << c.amount;
    }
}

TEST_F(RateTable, TaxBoundsBelongToTheLowerBracketAndTheNextStartsJustAbove) {
    struct TCase {
        const char* tax;
        int percent;
        int quick;
    };
    for (const TCase& c : {TCase{"1500.00", 5, 0}, TCase{"1500.0010", 10, 1500}, TCase{"7500.00", 10, 1500},
                           TCase{"109500.0035", 35, 65500}, TCase{"5000000", 35, 65500}}) {
        Currency sl, sskcs;
        ASSERT_EQ(table_->GetSLAndSSKCSByYNSE(sl, sskcs, Money(c.tax)), 0);
        EXPECT_EQ(sl, Currency::FromRaw(c.percent * 100)) << c.tax;
        EXPECT_EQ(sskcs, Currency(c.quick)) << c.tax;
    }
}


// num / unit rounded half away from zero, unit = den x 10^(4 - decimals)
// (no fewer than 1), then times 10^(4 - decimals): worked out in 128 bits,
// apart from Ratio.
int64_t RoundedRatio(__int128 num, __int128 den, int decimals) {
    __int128 step = 1;
    for (int d = decimals; d < 4; ++d) step *= 10;
    __int128 unit = den * step;
    if (unit < 0) num = -num, unit = -unit;
    const __int128 m = num < 0 ? -num : num;
    __int128 q = m / unit;
    if (2 * (m % unit) >= unit) ++q;
    return int64_t((num < 0 ? -q : q) * step);
}

TEST(TaxRatio, TableOfRatiosRoundsHalfAwayFromZeroToTheDecimalsKept) {
    constexpr __int128 S = Currency::Scale, kPercent = 100 * S, kBig = __int128(1) << 70;
    struct TCase {
        __int128 num, den;
        int decimals;
        int64_t raw;
    };
    // num / den in raw units (1/10000 of a unit).
    const TCase cases[] = {
        {0, kPercent, 2, 0},
        {150 * kPercent, kPercent, 4, 150},
        {7500000000, kPercent, 2, 7500},
        {49, 1, 2, 0},                  // 0.49 of a cent: none
        {50, 1, 2, 100},                // half a cent: one cent
        {-50, 1, 2, -100},              // and away from zero below it
        {-49, 1, 2, 0},
        {50, -1, 2, -100},              // a negative divisor
        {125, 1, 0, 0},                 // 0.0125 of a unit, none kept
        {5000, 1, 0, 10000},            // half a unit: one unit
        {2500, 1, 1, 3000},             // 2.5 tenths: three
        {15, 10, 4, 2},                 // 1.5 raw units: two
        {-15, 10, 4, -2},
        {12345678, 1, 5, 12345678},     // more decimals than kept: the raw unit
        {12345678, 1, -1, 12300000},    // fewer than none: tens of units
        {kBig + 5, kBig, 4, 1},         // past 64 bits: the wide division
        {kBig * 3 / 2, kBig, 4, 2},
        {-(kBig * 3 / 2), kBig, 4, -2},
        {kBig * 7, kBig * 2, 4, 4},
        {5, kBig, 4, 0},                // a divisor past 64 bits
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(scjy::Ratio(c.num, c.den, c.decimals).Raw(), c.raw)
            << int64_t(c.num) << " / " << int64_t(c.den) << " to " << c.decimals;
        EXPECT_EQ(RoundedRatio(c.num, c.den, c.decimals), c.raw) << int64_t(c.num) << " / " << int64_t(c.den);
    }
    EXPECT_EQ(scjy::Ratio(12345, 0, 2).Raw(), 0);  // no divisor, no ratio
}

// The divisors the returns' tax divides by, as constants (the division
// then a product) and as values, against the rounding worked out apart
// and against the currency's own product.
TEST(TaxRatio, RandomFiguresOverTheTaxDivisorsAgreeWithTheRoundingWorkedOutApart) {
    constexpr __int128 S = Currency::Scale, kPercent = 100 * S;
    std::mt19937_64 random(20210331);
    std::uniform_int_distribution<int64_t> share(-(int64_t(1) << 62), int64_t(1) << 62);
    std::uniform_int_distribution<int64_t> amount(-100000000000000LL, 100000000000000LL);  // ±10^10 yuan
    std::uniform_int_distribution<int64_t> rate(0, 10000);
    volatile int64_t asValue = kPercent;  // the same divisor unknown to the compiler
    for (int i = 0; i < 200000; ++i) {
        const __int128 n = share(random);
        EXPECT_EQ(scjy::Ratio(n, kPercent, 4).Raw(), RoundedRatio(n, kPercent, 4)) << int64_t(n);
        EXPECT_EQ(scjy::Ratio(n, kPercent, 2).Raw(), RoundedRatio(n, kPercent, 2)) << int64_t(n);
        EXPECT_EQ(scjy::Ratio(n, kPercent * S, 2).Raw(), RoundedRatio(n, kPercent * S, 2)) << int64_t(n);
        EXPECT_EQ(scjy::Ratio(n, S, 2).Raw(), RoundedRatio(n, S, 2)) << int64_t(n);
        EXPECT_EQ(scjy::Ratio(n, __int128(asValue), 2).Raw(), RoundedRatio(n, kPercent, 2)) << int64_t(n);
        // The annual tax's product at the raw unit is the currency's
        // product, and a figure to cents its Round(2).
        const Currency a = Currency::FromRaw(amount(random)), b = Currency::FromRaw(rate(random));
        EXPECT_EQ(scjy::Ratio(__int128(a.Raw()) * b.Raw(), S, 4), a * b) << a.ToString(4) << " x " << b.ToString(4);
        EXPECT_EQ(scjy::Ratio(a.Raw(), 1, 2), a.Round(2)) << a.ToString(4);
    }
}

}  // namespace
}  // namespace kv::test
