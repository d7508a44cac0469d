// A year of monthly runs for several employees, checked against the
// published cumulative withholding rules written out here on their own:
// cumulative taxable = income − 5000 × months − social insurance − special
// additional deductions; tax = max(0, taxable × rate − quick deduction −
// tax withheld before), with the annual rate table of comprehensive income.
#include <map>

#include "TaxCalcTestEnv.h"

namespace kv::test {
namespace {

struct TBracket {
    int64_t Upper;  // inclusive; 0 for the last
    int Rate;
    int64_t QuickDeduction;
};
constexpr TBracket kAnnualTable[] = {{36000, 3, 0},        {144000, 10, 2520},  {300000, 20, 16920},
                                     {420000, 25, 31920},  {660000, 30, 52920}, {960000, 35, 85920},
                                     {0, 45, 181920}};

// Tax of the year so far on a cumulative taxable amount in whole yuan.
Currency CumulativeTax(int64_t taxable) {
    if (taxable <= 0) return Currency();
    for (const TBracket& b : kAnnualTable)
        if (b.Upper == 0 || taxable <= b.Upper)
            return Max(Currency(), Currency(taxable) * b.Rate / 100 - Currency(b.QuickDeduction));
    return Currency();
}

struct TEmployee {
    const char* NSRID;
    int64_t (*Income)(int month);
    int64_t Social;   // a month
    int64_t Special;  // special additional deductions a month
};

const TEmployee kStaff[] = {
    {"P1", [](int) -> int64_t { return 10000; }, 1000, 1000},              // stays at 3 %
    {"P2", [](int) -> int64_t { return 30000; }, 3000, 2000},              // climbs to 20 %
    {"P3", [](int) -> int64_t { return 100000; }, 5000, 0},                // climbs to 45 %
    {"P4", [](int m) -> int64_t { return m == 6 ? 80000 : 3000; }, 300, 0},  // one large month
};

class YKYJCumulativeYear : public YKYJTaxCalcTest {};

TEST_F(YKYJCumulativeYear, TwelveMonthlyRunsWithholdTheStatutoryCumulativeTax) {
    YKYJPreviousTaxManager()->SetTaxBaseSource(TTaxBaseSource::tbsLocal);
    std::map<std::string, Currency> withheld;
    std::map<std::string, int64_t> income;
    for (int m = 1; m <= 12; ++m) {
        const std::string month = Format("2021%.2d", {m});
        Month(month);
        for (const TEmployee& e : kStaff) {
            Wage(e.NSRID, "0101", std::to_string(e.Income(m)), std::to_string(e.Social),
                 std::to_string(e.Special * m));
            if (m > 1) {
                // The earlier months' base as a local rebuild gives it: the
                // previous month's cumulative result.
                const std::string prev = Format("2021%.2d", {m - 1});
                install_->Exec(Format(
                    "INSERT INTO ARU_YKYJ_WYLJB (KJYWRID, SDYF, NSRID, SDXM, SRE, MSSR, ZXKC, ZXFJKC, QTKC, JMSE, YKJSE, "
                    "ZYKCDJZE, FY, JCFY, GXBZ) SELECT KJYWRID, '%s', NSRID, '0101', SRE, MSSR, ZXKC, 0, QTKC, JMSE, "
                    "YKJSE + YBTSE, ZYKCDJZE, 0, JCFY, 1 FROM ARU_YKYJ_GZXJJSB WHERE SDYF = '%s' AND NSRID = '%s'",
                    {month, prev, e.NSRID}));
            }
        }
        ASSERT_EQ(manager_->CalcTax(nullptr), 0) << month << " " << manager_->GetLastError()->GetErrorMsg();
        for (const TEmployee& e : kStaff) {
            income[e.NSRID] += e.Income(m);
            const int64_t taxable = income[e.NSRID] - 5000 * m - e.Social * m - e.Special * m;
            const Currency due = CumulativeTax(taxable);
            const Currency expected = Max(Currency(), due - withheld[e.NSRID]);
            const std::string where = Format(" FROM ARU_YKYJ_GZXJJSB WHERE SDYF = '%s' AND NSRID = '%s'", {month, e.NSRID});
            EXPECT_EQ(Money("SELECT YBTSE" + where).ToString(), expected.ToString()) << e.NSRID << " " << month;
            EXPECT_EQ(Money("SELECT YNSE" + where).ToString(), due.ToString()) << e.NSRID << " " << month;
            EXPECT_EQ(Money("SELECT JCFY" + where), Currency(int64_t(5000) * m)) << e.NSRID << " " << month;
            withheld[e.NSRID] += expected;
        }
    }
    // The year's figures: P3 ends at 45 %, P1 withholds 90 a month.
    EXPECT_EQ(Money("SELECT SL FROM ARU_YKYJ_GZXJJSB WHERE SDYF='202112' AND NSRID='P3'"), Currency(45));
    EXPECT_EQ(withheld["P1"], Currency(1080));
    EXPECT_EQ(withheld["P3"], CumulativeTax(12 * (100000 - 5000 - 5000)));
    YKYJPreviousTaxManager()->SetTaxBaseSource(TTaxBaseSource::tbsOnline);
}

TEST_F(YKYJCumulativeYear, TheBaseRebuiltLocallyEachMonthGivesTheStatutoryCumulativeTax) {
    IPtr<IYKYJPreviousTaxManager> base = YKYJPreviousTaxManager();
    std::map<std::string, Currency> withheld;
    std::map<std::string, int64_t> income;
    for (int m = 1; m <= 12; ++m) {
        const std::string month = Format("2021%.2d", {m});
        Month(month);
        for (const TEmployee& e : kStaff)
            Wage(e.NSRID, "0101", std::to_string(e.Income(m)), std::to_string(e.Social),
                 std::to_string(e.Special * m));
        IPtr<IYKYJPreviousTaxItems> items;
        ASSERT_EQ(base->Download("tbsLocal", items, nullptr), 0) << month << " " << base->GetLastError()->GetErrorMsg();
        ASSERT_EQ(items->GetCount(), m == 1 ? 0 : 4) << month;
        ASSERT_EQ(manager_->CalcTax(nullptr), 0) << month << " " << manager_->GetLastError()->GetErrorMsg();
        for (const TEmployee& e : kStaff) {
            income[e.NSRID] += e.Income(m);
            const Currency due = CumulativeTax(income[e.NSRID] - 5000 * m - e.Social * m - e.Special * m);
            const Currency expected = Max(Currency(), due - withheld[e.NSRID]);
            const std::string where = Format(" FROM ARU_YKYJ_GZXJJSB WHERE SDYF = '%s' AND NSRID = '%s'", {month, e.NSRID});
            EXPECT_EQ(Money("SELECT YBTSE" + where).ToString(), expected.ToString()) << e.NSRID << " " << month;
            withheld[e.NSRID] += expected;
        }
    }
    EXPECT_EQ(withheld["P3"], CumulativeTax(12 * (100000 - 5000 - 5000)));
}

TEST_F(YKYJCumulativeYear, ALocalRebuildKeepsTheMarkOfAnUnchangedRecordAndMarksADroppedOne) {
    IPtr<IYKYJPreviousTaxManager> base = YKYJPreviousTaxManager();
    Month("202102");
    Wage("P1", "0101", "9000");
    Wage("P2", "0101", "12000");
    ASSERT_EQ(manager_->CalcTax(nullptr), 0) << manager_->GetLastError()->GetErrorMsg();
    Month("202103");
    Wage("P1", "0101", "9000");
    Wage("P2", "0101", "12000");
    bool changed = false;
    ASSERT_EQ(base->HasTaxBaseChanged("tbsLocal", changed, nullptr), 0) << base->GetLastError()->GetErrorMsg();
    EXPECT_TRUE(changed) << "a first base is new";
    ASSERT_EQ(manager_->CalcTax(nullptr), 0) << manager_->GetLastError()->GetErrorMsg();
    const auto mark = [&](const char* nsrid) {
        return Value(Format("SELECT GXBZ FROM ARU_YKYJ_WYLJB WHERE SDYF = '202103' AND NSRID = '%s'", {nsrid}));
    };
    ASSERT_EQ(mark("P1"), "0") << "the calculation took the base";

    ASSERT_EQ(base->HasTaxBaseChanged("tbsLocal", changed, nullptr), 0) << base->GetLastError()->GetErrorMsg();
    EXPECT_FALSE(changed);
    EXPECT_EQ(mark("P1"), "0");
    EXPECT_EQ(mark("P2"), "0");

    // P2's February result goes away: its record is dropped to zeros.
    install_->Exec("DELETE FROM ARU_YKYJ_GZXJFCB WHERE SDYF = '202102' AND NSRID = 'P2'");
    ASSERT_EQ(base->HasTaxBaseChanged("tbsLocal", changed, nullptr), 0) << base->GetLastError()->GetErrorMsg();
    EXPECT_TRUE(changed);
    EXPECT_EQ(mark("P1"), "0");
    EXPECT_EQ(mark("P2"), "1");
    EXPECT_EQ(Money("SELECT SRE FROM ARU_YKYJ_WYLJB WHERE SDYF = '202103' AND NSRID = 'P2'"), Currency());
}

TEST_F(YKYJCumulativeYear, ThreeMonthsOfTheSameWageGiveTheStatutoryFigures) {
    // 20,000 a month, 2,000 social insurance: 13,000 taxable each month.
    const Currency expected[] = {Currency(390), Currency(390), Currency(1300 * 3 - 2520 - 780)};
    Currency withheld;
    for (int m = 1; m <= 3; ++m) {
        const std::string month = Format("2021%.2d", {m});
        Month(month);
        Wage("P2", "0101", "20000", "2000");
        if (m > 1)
            install_->Exec(Format("INSERT INTO ARU_YKYJ_WYLJB (KJYWRID, SDYF, NSRID, SDXM, SRE, ZXKC, YKJSE, JCFY, GXBZ) "
                                  "SELECT KJYWRID, '%s', NSRID, '0101', SRE, ZXKC, YKJSE + YBTSE, JCFY, 1 FROM "
                                  "ARU_YKYJ_GZXJJSB WHERE SDYF = '%s'",
                                  {month, Format("2021%.2d", {m - 1})}));
        ASSERT_EQ(manager_->CalcTax(nullptr), 0) << manager_->GetLastError()->GetErrorMsg();
        const std::string where = Format(" FROM ARU_YKYJ_GZXJJSB WHERE SDYF = '%s'", {month});
        EXPECT_EQ(Money("SELECT YNSSDE" + where), Currency(int64_t(13000) * m));
        EXPECT_EQ(Money("SELECT YKJSE" + where), withheld);
        EXPECT_EQ(Money("SELECT YBTSE" + where), expected[m - 1]) << month;
        withheld += expected[m - 1];
    }
}

}  // namespace
}  // namespace kv::test
