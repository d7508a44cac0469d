// The rate table of business-operation income against the published one:
// each bound, the identity "income x rate - quick deduction = the tax
// summed slice by slice", and the lookup by the tax.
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
    IPtr<TSLXXManager> table_ = New<TSLXXManager>();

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

}  // namespace
}  // namespace kv::test
