// The prepayment return's tax by declaration method, against figures
// worked out by hand and against the published rate table of
// business-operation income applied slice by slice.
#include <gtest/gtest.h>

#include "PrepaymentEnv.h"

namespace kv::test {
namespace {

struct TMethodCase {
    const char* name;
    int sbfs;
    const char *srze, *cbfyze, *lrze, *yssdl, *yynssde;  // enterprise
    const char *fpbl, *snyynssde, *tzzjcfy;                // investor
    bool loaded;
    // expected
    const char *jcfy, *ynssde, *sl, *sskcs, *ynse;
};

TEST_F(PrepaymentTest, EachMethodGivesTheTaxOfItsRule) {
    const TMethodCase cases[] = {
        {"actual profit, new", 1, "0", "0", "200000", "0", "0", "50", "0", "0", false, "15000", "85000", "0.10",
         "1500", "7000"},
        {"actual profit, loaded", 1, "0", "0", "200000", "0", "0", "50", "0", "10000", true, "10000", "90000",
         "0.10", "1500", "7500"},
        {"last year's income", 2, "0", "0", "0", "0", "0", "100", "8000", "0", false, "0", "24000", "0.05", "0",
         "1200"},
        {"rate on income", 3, "500000", "0", "0", "0.10", "0", "100", "0", "0", false, "0", "50000", "0.10", "1500",
         "3500"},
        {"rate on costs", 4, "0", "90000", "0", "0.10", "0", "100", "0", "0", false, "0", "10000", "0.05", "0",
         "500"},
        {"other rate on income", 5, "500000", "0", "0", "0.10", "0", "100", "0", "0", false, "15000", "35000",
         "0.10", "1500", "2000"},
        {"assessed income", 6, "0", "0", "0", "0", "10000", "50", "0", "0", false, "0", "15000", "0.05", "0", "750"},
        {"levy rate", 7, "100000", "0", "0", "0.10", "0", "100", "0", "0", false, "0", "102500", "0.20", "10500",
         "10000"},
    };
    for (const TMethodCase& c : cases) {
        manager_->GetYJSBTZZItems()->Clear();
        qy_->SetSBFS(c.sbfs);
        qy_->SetSRZE(Yuan(c.srze));
        qy_->SetCBFYZE(Yuan(c.cbfyze));
        qy_->SetLRZE(Yuan(c.lrze));
        qy_->SetYSSDL(Yuan(c.yssdl));
        qy_->SetYYNSSDE(Yuan(c.yynssde));
        IPtr<IYJSBTZZItem> item = Investor(1, c.fpbl);
        item->SetSNYYNSSDE(Yuan(c.snyynssde));
        item->SetTZZJCFY(Yuan(c.tzzjcfy));
        if (c.loaded) item->SetUPDATESTATUS(0);
        // Method 1 with the actual profit given directly: LRZE comes from
        // income less costs.
        if (c.sbfs == 1) qy_->SetSRZE(Yuan(c.lrze));
        item->SetYYJSE(Yuan("2000"));

        EXPECT_EQ(manager_->CalculateTax(), 0) << c.name << ": " << Error();
        EXPECT_EQ(item->GetTZZJCFY(), Yuan(c.jcfy)) << c.name;
        EXPECT_EQ(item->GetYNSSDE(), Yuan(c.ynssde)) << c.name;
        EXPECT_EQ(item->GetSL(), Yuan(c.sl)) << c.name;
        EXPECT_EQ(item->GetSSKCS(), Yuan(c.sskcs)) << c.name;
        EXPECT_EQ(item->GetYNSE(), Yuan(c.ynse)) << c.name;
        EXPECT_EQ(item->GetYNSE(), TaxBySlices(item->GetYNSSDE())) << c.name;
        if (c.sbfs == 1 && !c.loaded) { EXPECT_EQ(item->GetYBTSE(), Yuan("5000")) << c.name; }
        if (c.sbfs == 4) { EXPECT_EQ(qy_->GetBTZDWJYSD(), Yuan("100000")) << c.name; }
    }
}

TEST_F(PrepaymentTest, ActualProfitTaxMatchesTheRateTableAcrossTheWholeRange) {
    qy_->SetSBFS(1);
    std::vector<Currency> profits;
    for (int k = 0; k <= 1000; ++k) profits.push_back(Yuan("1999.99") * k);
    // Each bracket's edge, a cent either side (after the 15,000 deduction).
    for (int edge : {30000, 90000, 300000, 500000})
        for (const char* cents : {"-0.01", "0", "0.01"}) profits.push_back(Currency(edge + 15000) + Yuan(cents));
    for (Currency lrze : profits) {
        manager_->GetYJSBTZZItems()->Clear();
        qy_->SetSRZE(lrze);
        IPtr<IYJSBTZZItem> item = Investor(1);
        ASSERT_EQ(manager_->CalculateTax(), 0) << lrze.ToString(2);
        const Currency income = Max(lrze - Currency(15000), Currency());
        ASSERT_EQ(item->GetYNSSDE(), income) << lrze.ToString(2);
        ASSERT_EQ(item->GetYNSE(), TaxBySlices(income)) << lrze.ToString(2);
    }
}

TEST_F(PrepaymentTest, OverpaidTaxIsRefundedOnlyInDecemberUnderTheAssessedMethods) {
    struct TCase {
        int sbfs;
        const char* to;
        bool refunded;
    };
    const TCase cases[] = {
        {1, "2021-12-31", false}, {2, "2021-12-31", false}, {3, "2021-12-31", true}, {4, "2021-12-31", true},
        {5, "2021-12-31", true},  {6, "2021-12-31", true},  {7, "2021-12-31", true}, {1, "2021-11-30", false},
        {2, "2021-11-30", false}, {3, "2021-11-30", false}, {5, "2021-11-30", false}, {7, "2021-11-30", false},
    };
    for (const TCase& c : cases) {
        manager_->GetYJSBTZZItems()->Clear();
        qy_->SetSBFS(c.sbfs);
        qy_->SetSRZE(Yuan("100000"));
        qy_->SetCBFYZE(Yuan("10000"));
        qy_->SetYSSDL(Yuan("0.10"));
        qy_->SetYYNSSDE(Yuan("10000"));
        const std::string from = std::string(c.to).substr(0, 8) + "01";
        IPtr<IYJSBTZZItem> item = Investor(1, "100", from.c_str(), c.to);
        item->SetSNYYNSSDE(Yuan("10000"));
        // The authority reports more prepaid than the period's tax.
        item->GetYJXXItem()->SetYJSE(Yuan("100000"));
        item->GetYJXXItem()->SetUPDATESTATUS(1);
        ASSERT_EQ(manager_->CalculateTax(), 0) << c.sbfs << c.to;
        EXPECT_EQ(item->GetYYJSE(), Yuan("100000")) << c.sbfs << c.to;
        const Currency owed = item->GetYNSE() - item->GetJMSE() - item->GetYYJSE();
        ASSERT_LT(owed, Currency()) << c.sbfs << c.to;
        EXPECT_EQ(item->GetYBTSE(), c.refunded ? owed : Currency()) << c.sbfs << c.to;
    }
}

TEST_F(PrepaymentTest, ActualProfitKeepsTheStoredPrepaidTaxUntilTheAuthorityAnswers) {
    qy_->SetSBFS(1);
    qy_->SetSRZE(Yuan("200000"));
    IPtr<IYJSBTZZItem> item = Investor(1);
    item->SetYYJSE(Yuan("300"));
    item->SetSJYJ(Yuan("300"));
    item->GetYJXXItem()->SetYJSE(Yuan("900"));
    ASSERT_EQ(manager_->CalculateTax(), 0);
    EXPECT_EQ(item->GetSJYJ(), Yuan("300"));
    EXPECT_EQ(item->GetYYJSE(), Yuan("300"));
    item->GetYJXXItem()->SetUPDATESTATUS(1);
    ASSERT_EQ(manager_->CalculateTax(), 0);
    EXPECT_EQ(item->GetSJYJ(), Yuan("900"));
    EXPECT_EQ(item->GetYYJSE(), Yuan("900"));
    // The prepaid figures changed, so the record is to be written.
    EXPECT_EQ(item->GetUPDATESTATUS(), 1);
}

TEST_F(PrepaymentTest, ALockedInvestorIsLeftAloneByTheReturnButComputedWhenAskedDirectly) {
    qy_->SetSBFS(3);
    qy_->SetSRZE(Yuan("500000"));
    qy_->SetYSSDL(Yuan("0.10"));
    for (int state : {2, 4}) {
        manager_->GetYJSBTZZItems()->Clear();
        IPtr<IYJSBTZZItem> item = Investor(1);
        item->SetSBZT(state);
        item->SetYNSSDE(Yuan("1"));
        ASSERT_EQ(manager_->CalculateTax(), 0);
        EXPECT_EQ(item->GetYNSSDE(), Yuan("1")) << state;
        ASSERT_EQ(manager_->CalculateTaxForTZZItem(item.get()), 0);
        EXPECT_EQ(item->GetYNSSDE(), Yuan("50000")) << state;
    }
}

TEST_F(PrepaymentTest, ANegativeLevyTaxFailsItsInvestorAndTheOthersAreStillComputed) {
    qy_->SetSBFS(7);
    qy_->SetSRZE(Yuan("-100"));
    qy_->SetYSSDL(Yuan("0.10"));
    IPtr<IYJSBTZZItem> failing = Investor(1, "100");
    IPtr<IYJSBTZZItem> other = Investor(2, "0");
    EXPECT_EQ(manager_->CalculateTax(), -1);
    EXPECT_EQ(Error(), "\n\r投资者1 计算失败，原因为：投资者1 [应纳税额]不能小于0。");
    EXPECT_EQ(failing->GetSL(), Currency());
    EXPECT_EQ(other->GetSL(), Yuan("0.05"));
    EXPECT_EQ(manager_->CalculateTaxForTZZItem(failing.get()), -1);
    EXPECT_EQ(Error(), "投资者1 [应纳税额]不能小于0。");
    EXPECT_EQ(manager_->CalculateTaxForTZZItem(nullptr), -1);
}

TEST_F(PrepaymentTest, MethodNamesAreTheOnesTheFormsShow) {
    EXPECT_EQ(manager_->GetSBFSName(1), "据实预缴");
    EXPECT_EQ(manager_->GetSBFSName(4), "核定应税所得率征收（能准确核算成本费用的）");
    EXPECT_EQ(manager_->GetSBFSName(7), "按税务机关认可的其他方式（征收率）");
    EXPECT_EQ(manager_->GetSBFSName(0), "");
    EXPECT_EQ(manager_->GetSBFSName(8), "");
}

}  // namespace
}  // namespace kv::test
