// The annual return's calculation: the enterprise's profit and adjusted
// income, each investor's deductions, taxable income, rate, tax, reliefs
// and prepaid tax, the Hainan relief, and the special additional
// deductions cleared.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "AnnualEnv.h"
#include "StoredRows.h"
#include "f_ARU_SCJY_JMXXIntf.h"

namespace kv::test {
namespace {

class AnnualCalc : public AnnualTest {
protected:
    // The enterprise of the examples: 800,000 income, 300,000 costs.
    void Enterprise() {
        qy_->SetSRZE(Yuan("800000"));
        qy_->SetCBFYZE_YYCB(Yuan("200000"));
        qy_->SetCBFYZE_GLFY(Yuan("100000"));
    }
    // An investor of a loaded return (UPDATESTATUS 0) with the whole share
    // and no deductions, the enterprise's adjusted income being income.
    IPtr<INDSBTZZItem> Whole(const char* income, const char* fpbl = "100") {
        qy_->SetSRZE(Yuan(income));
        IPtr<INDSBTZZItem> item = Investor(1, fpbl);
        item->SetUPDATESTATUS(0);
        return item;
    }
    // Investor i of a varied set: shares, new or loaded, every kind of
    // deduction, relief rows (the half levy among them), treaty amounts,
    // downloaded prepaid tax and a declared one.
    void FillVaried(INDSBTZZItem& item, int i) {
        item.SetNSRID(InvestorId(i));
        item.SetSKSSQQ(kYearFrom);
        item.SetSKSSQZ(kYearTo);
        const char* shares[] = {"100", "50", "33.3333", "0.0001", "12.5", "7"};
        item.SetFPBL(Yuan(shares[i % 6]));
        item.SetUPDATESTATUS(i % 2 == 0 ? 3 : 0);
        if (i % 2 == 1) item.SetTZZJCFY(Yuan(i % 3 == 0 ? "60000" : "30000"));
        const auto amount = [i](int k) { return Currency::FromRaw(int64_t(i * 7919 + k * 104729) % 300000000); };
        item.SetZXKC_JBYLAOBXF(amount(1));
        item.SetZXKC_JBYLBXF(amount(2));
        item.SetZXKC_SYBXF(amount(3));
        item.SetZXKC_ZFGJJ(amount(4));
        item.SetZXFJKC_ZNJY(amount(5));
        item.SetZXFJKC_JXJY(amount(6));
        item.SetZXFJKC_DBYL(amount(7));
        item.SetZXFJKC_ZFDKLX(amount(8));
        item.SetZXFJKC_ZFZJ(amount(9));
        item.SetZXFJKC_SYLR(amount(10));
        item.SetYFQDDQTKC_SYJKBX(amount(11));
        item.SetYFQDDQTKC_SYYLBX(amount(12));
        item.SetYFQDDQTKC_QT(amount(13));
        item.SetTZDK(amount(14));
        item.SetZYKCDGRJZZC(amount(15));
        item.SetYYJSE(amount(16));
        if (i % 3 == 0) item.GetJMSXItems()->Add(Relief("SXA031901222", "0005049901", "0").get());
        if (i % 4 == 1) item.GetJMSXItems()->Add(Relief("SXA031900068", "0005039902", "1234.56").get());
        if (i % 5 != 0) item.GetSSXDItem()->SetJMSE(amount(17));
        if (i % 6 == 5) {
            IPtr<IYJXXItem> prepaid = item.GetYJXXItem();
            prepaid->SetYJSE(amount(18));
            prepaid->SetYSYYJSE(amount(19));
            prepaid->SetYJSEYE(amount(20));
            prepaid->SetUPDATESTATUS(1);
        }
        if (i == 7) item.SetSBZT(2);
    }
};

TEST_F(AnnualCalc, TheEnterpriseGivesItsProfitAndAdjustedIncome) {
    Enterprise();
    ASSERT_EQ(manager_->CalculateTax(), 0);
    EXPECT_EQ(qy_->GetCBFYZE(), Yuan("300000"));
    EXPECT_EQ(qy_->GetLRZE(), Yuan("500000"));
    EXPECT_EQ(qy_->GetNSTZHSD(), Yuan("500000"));
    // Government bond interest is no profit; the adjustments move the
    // adjusted income both ways.
    qy_->SetGZLXSR(Yuan("10000"));
    qy_->SetNSTZZJE_ZZZC(Yuan("2000"));
    qy_->SetNSTZZJE_GRSDSSK(Yuan("500.5"));
    qy_->SetNSTZJSE(Yuan("1000"));
    ASSERT_EQ(manager_->CalculateTax(), 0);
    EXPECT_EQ(qy_->GetLRZE(), Yuan("490000"));
    EXPECT_EQ(qy_->GetNSTZZJE(), Yuan("2500.5"));
    EXPECT_EQ(qy_->GetNSTZHSD(), Yuan("491500.5"));
}

TEST_F(AnnualCalc, ANewInvestorGetsTheYearsOwnDeductionAndTheTaxOfItsShare) {
    Enterprise();
    IPtr<INDSBTZZItem> item = Investor(1, "50");
    ASSERT_EQ(manager_->CalculateTax(), 0);
    EXPECT_EQ(item->GetTZZJCFY(), Yuan("60000"));
    EXPECT_EQ(item->GetYXKCDGRFYJQTKC(), Yuan("60000"));
    EXPECT_EQ(item->GetYNSSDE(), Yuan("190000"));
    EXPECT_EQ(item->GetSL(), Yuan("0.2"));
    EXPECT_EQ(item->GetSSKCS(), Yuan("10500"));
    EXPECT_EQ(item->GetYNSE(), Yuan("27500"));
    EXPECT_EQ(item->GetYBTSE(), Yuan("27500"));
    // The calculation leaves the change state alone.
    EXPECT_EQ(item->GetUPDATESTATUS(), 3);
    // More prepaid than due is a refund.
    item->SetYYJSE(Yuan("30000"));
    ASSERT_EQ(manager_->CalculateTaxForTZZItem(item.get()), 0);
    EXPECT_EQ(item->GetYBTSE(), Yuan("-2500"));
}

TEST_F(AnnualCalc, ALoadedInvestorKeepsItsStoredOwnDeduction) {
    Enterprise();
    IPtr<INDSBTZZItem> item = Investor(1, "50");
    item->SetUPDATESTATUS(0);
    ASSERT_EQ(manager_->CalculateTax(), 0);
    EXPECT_EQ(item->GetTZZJCFY(), Currency());
    EXPECT_EQ(item->GetYNSSDE(), Yuan("250000"));
    EXPECT_EQ(item->GetYNSE(), Yuan("39500"));
    EXPECT_EQ(item->GetUPDATESTATUS(), 0);
}

TEST_F(AnnualCalc, EveryDeductionCountsAndTheirSumsAreKept) {
    Enterprise();
    qy_->SetYQNDKS(Yuan("100000"));
    IPtr<INDSBTZZItem> item = Investor(1, "50");
    item->SetZXKC_JBYLAOBXF(Yuan("1000"));
    item->SetZXKC_JBYLBXF(Yuan("200"));
    item->SetZXKC_SYBXF(Yuan("30"));
    item->SetZXKC_ZFGJJ(Yuan("4"));
    item->SetZXFJKC_ZNJY(Yuan("12000"));
    item->SetZXFJKC_JXJY(Yuan("3600"));
    item->SetZXFJKC_DBYL(Yuan("500"));
    item->SetZXFJKC_ZFDKLX(Yuan("12000"));
    item->SetZXFJKC_SYLR(Yuan("24000"));
    item->SetYFQDDQTKC_SYJKBX(Yuan("2400"));
    item->SetYFQDDQTKC_SYYLBX(Yuan("1000"));
    item->SetYFQDDQTKC_QT(Yuan("0.5"));
    item->SetTZDK(Yuan("1000"));
    item->SetZYKCDGRJZZC(Yuan("265.5"));
    ASSERT_EQ(manager_->CalculateTax(), 0);
    EXPECT_EQ(item->GetZXKCHJ(), Yuan("1234"));
    EXPECT_EQ(item->GetZXFJKCHJ(), Yuan("52100"));
    EXPECT_EQ(item->GetYFQDDQTKCHJ(), Yuan("3400.5"));
    EXPECT_EQ(item->GetYXKCDGRFYJQTKC(), Yuan("116734.5"));
    // (500,000 - 100,000) x 50 % - 116,734.50 - 1,000 - 265.50
    EXPECT_EQ(item->GetYNSSDE(), Yuan("82000"));
    EXPECT_EQ(item->GetSL(), Yuan("0.1"));
    EXPECT_EQ(item->GetYNSE(), Yuan("6700"));
}

TEST_F(AnnualCalc, TheShareLessTheDeductionsIsRoundedOnceToCents) {
    IPtr<INDSBTZZItem> item = Whole("100000.05", "33.3333");
    item->SetTZDK(Yuan("0.005"));
    ASSERT_EQ(manager_->CalculateTax(), 0);
    // 100,000.05 x 33.3333 % = 33,333.316666..., less 0.005: 33,333.311666...
    // (the share rounded first would give 33,333.32).
    EXPECT_EQ(item->GetYNSSDE(), Yuan("33333.31"));
    EXPECT_EQ(item->GetYNSE(), Yuan("1833.33"));
}

TEST_F(AnnualCalc, DeductionsAboveTheShareLeaveNothingToTax) {
    Enterprise();
    IPtr<INDSBTZZItem> item = Investor(1, "10");
    item->SetZXFJKC_ZNJY(Yuan("24000"));
    ASSERT_EQ(manager_->CalculateTax(), 0);
    EXPECT_EQ(item->GetYNSSDE(), Currency());
    EXPECT_EQ(item->GetYNSE(), Currency());
    EXPECT_EQ(item->GetYBTSE(), Currency());
}

TEST_F(AnnualCalc, EachBracketTakesItsRateAndQuickDeduction) {
    struct TCase {
        const char* income;
        const char* sl;
        const char* sskcs;
    };
    const TCase cases[] = {
        {"30000", "0.05", "0"},          {"30000.01", "0.1", "1500"},    {"90000", "0.1", "1500"},
        {"90000.01", "0.2", "10500"},    {"300000", "0.2", "10500"},     {"300000.01", "0.3", "40500"},
        {"500000", "0.3", "40500"},      {"500000.01", "0.35", "65500"}, {"1000000", "0.35", "65500"},
    };
    for (const TCase& c : cases) {
        manager_->GetNDSBTZZItems()->Clear();
        IPtr<INDSBTZZItem> item = Whole(c.income);
        ASSERT_EQ(manager_->CalculateTax(), 0) << c.income;
        EXPECT_EQ(item->GetYNSSDE(), Yuan(c.income));
        EXPECT_EQ(item->GetSL(), Yuan(c.sl)) << c.income;
        EXPECT_EQ(item->GetSSKCS(), Yuan(c.sskcs)) << c.income;
        // The quick deduction gives the tax of each slice at its own rate.
        EXPECT_EQ(item->GetYNSE(), TaxBySlices(Yuan(c.income))) << c.income;
    }
}

TEST_F(AnnualCalc, ReliefsAndPrepaidTaxComeOffAndMayLeaveARefund) {
    Enterprise();
    IPtr<INDSBTZZItem> item = Investor(1, "50");
    item->GetJMSXItems()->Add(Relief("SXA031900068", "0005039902", "1000").get());
    item->GetSSXDItem()->SetJMSE(Yuan("500"));
    item->SetYYJSE(Yuan("30000"));
    ASSERT_EQ(manager_->CalculateTax(), 0);
    EXPECT_EQ(item->GetJMSE(), Yuan("1500"));
    // Without new prepaid-tax information the prepaid figures stay.
    EXPECT_EQ(item->GetYYJSE(), Yuan("30000"));
    EXPECT_EQ(item->GetYBTSE(), Yuan("-4000"));
}

TEST_F(AnnualCalc, TheHalfLevyRowIsWorkedOutWithTheOtherReliefs) {
    qy_->SetSRZE(Yuan("140000"));
    IPtr<INDSBTZZItem> item = Investor(1);
    item->GetJMSXItems()->Add(Relief("SXA031901222", "0005049901", "0").get());
    item->GetSSXDItem()->SetJMSE(Yuan("1000"));
    ASSERT_EQ(manager_->CalculateTax(), 0);
    // 80,000 x 10 % - 1,500 - 1,000, halved.
    EXPECT_EQ(item->GetJMSXItems()->GetJMSXItem(0)->GetJMSE(), Yuan("2750"));
    EXPECT_EQ(item->GetJMSE(), Yuan("3750"));
    EXPECT_EQ(item->GetYBTSE(), Yuan("2750"));
}

TEST_F(AnnualCalc, NewPrepaidTaxInformationIsCountedAndMarksTheInvestorChanged) {
    Enterprise();
    IPtr<INDSBTZZItem> item = Investor(1, "50");
    item->SetUPDATESTATUS(0);
    item->SetTZZJCFY(Yuan("60000"));
    IPtr<IYJXXItem> prepaid = item->GetYJXXItem();
    prepaid->SetYJSE(Yuan("20000"));
    prepaid->SetYSYYJSE(Yuan("10000"));
    prepaid->SetYJSEYE(Yuan("10000"));
    prepaid->SetUPDATESTATUS(1);
    ASSERT_EQ(manager_->CalculateTax(), 0);
    EXPECT_EQ(item->GetSJYJ(), Yuan("20000"));
    // Half of the 20,000 left to share, of which the tax needs 7,500.
    EXPECT_EQ(item->GetSJYuJ(), Yuan("10000"));
    EXPECT_EQ(item->GetYYJSE(), Yuan("27500"));
    EXPECT_EQ(item->GetYBTSE(), Currency());
    EXPECT_EQ(item->GetUPDATESTATUS(), 1);
}

TEST_F(AnnualCalc, DeclaredInvestorsKeepTheirFigures) {
    Enterprise();
    for (int sbzt : {2, 4}) {
        manager_->GetNDSBTZZItems()->Clear();
        IPtr<INDSBTZZItem> item = Investor(1, "50");
        item->SetSBZT(sbzt);
        item->SetYNSE(Yuan("1"));
        ASSERT_EQ(manager_->CalculateTax(), 0);
        EXPECT_EQ(item->GetTZZJCFY(), Currency()) << sbzt;
        EXPECT_EQ(item->GetYNSSDE(), Currency()) << sbzt;
        EXPECT_EQ(item->GetYNSE(), Yuan("1")) << sbzt;
    }
}

TEST_F(AnnualCalc, TheDonationLimitsAreWorkedOutOnTheShareLessTheDeductions) {
    Enterprise();
    IPtr<INDSBTZZItem> item = Investor(1, "50");
    item->SetTZDK(Yuan("0.5"));
    item->SetZYKCDGRJZZC(Yuan("1000"));
    ASSERT_EQ(manager_->CalculateTax(), 0);
    // The donation itself is not taken off its own base.
    EXPECT_EQ(item->GetZYKCDJZZCSummaryItem()->GetDeductionBase(), Yuan("189999.5"));
    EXPECT_EQ(item->GetYNSSDE(), Yuan("188999.5"));
    // Never below 0.
    item->SetZXFJKC_ZNJY(Yuan("300000"));
    ASSERT_EQ(manager_->CalculateTaxForTZZItem(item.get()), 0);
    EXPECT_EQ(item->GetZYKCDJZZCSummaryItem()->GetDeductionBase(), Currency());
}

TEST_F(AnnualCalc, TheHainanReliefIsTheTaxAbove15PercentOfTheIncome) {
    IPtr<INDSBTZZItem> item = Investor(1);
    item->SetYNSSDE(Yuan("1000000"));
    item->SetYNSE(Yuan("284500"));
    EXPECT_EQ(manager_->CalcHnGdrcJmse(item.get()), Yuan("134500"));
    item->SetYNSSDE(Yuan("190000"));
    item->SetYNSE(Yuan("27500"));
    EXPECT_EQ(manager_->CalcHnGdrcJmse(item.get()), Currency());
    item->SetYNSSDE(Yuan("333333.33"));
    item->SetYNSE(Yuan("59499.99"));
    // 59,499.99 - 49,999.9995
    EXPECT_EQ(manager_->CalcHnGdrcJmse(item.get()), Yuan("9499.99"));
    EXPECT_EQ(manager_->CalcHnGdrcJmse(nullptr), Currency());
}

TEST_F(AnnualCalc, RecalculatingTheHainanReliefSetsItsRowAndTheTax) {
    qy_->SetSRZE(Yuan("1060000"));
    IPtr<INDSBTZZItem> item = Investor(1);
    ASSERT_EQ(manager_->CalculateTax(), 0);
    EXPECT_EQ(item->GetYNSE(), Yuan("284500"));
    // Without the Hainan row nothing changes.
    item->SetYBTSE(Yuan("1"));
    EXPECT_EQ(manager_->ReCalculateTaxForHnGdrcJmse(item.get()), 0);
    EXPECT_EQ(item->GetYBTSE(), Yuan("1"));
    item->GetJMSXItems()->Add(Relief("SXA031901196", "0005039901", "5").get());
    EXPECT_EQ(manager_->ReCalculateTaxForHnGdrcJmse(item.get()), 0);
    EXPECT_EQ(item->GetJMSXItems()->GetJMSXItem(0)->GetJMSE(), Yuan("134500"));
    EXPECT_EQ(item->GetJMSE(), Yuan("134500"));
    EXPECT_EQ(item->GetYBTSE(), Yuan("150000"));
}

TEST_F(AnnualCalc, ClearingTheSpecialAdditionalDeductionsRecalculates) {
    EXPECT_EQ(manager_->ClearZxfjkc(nullptr), -1);
    EXPECT_EQ(Error(), "");
    Enterprise();
    IPtr<INDSBTZZItem> item = Investor(1, "50");
    item->SetZXFJKC_ZNJY(Yuan("12000"));
    item->SetZXFJKC_JXJY(Yuan("3600"));
    item->SetZXFJKC_DBYL(Yuan("1"));
    item->SetZXFJKC_ZFDKLX(Yuan("2"));
    item->SetZXFJKC_ZFZJ(Yuan("3"));
    item->SetZXFJKC_SYLR(Yuan("4"));
    item->SetZXKC_ZFGJJ(Yuan("10000"));
    ASSERT_EQ(manager_->CalculateTax(), 0);
    EXPECT_EQ(item->GetYNSSDE(), Yuan("164390"));
    EXPECT_EQ(manager_->ClearZxfjkc(item.get()), 0);
    EXPECT_EQ(item->GetZXFJKCHJ(), Currency());
    EXPECT_EQ(item->GetZXFJKC_SYLR(), Currency());
    EXPECT_EQ(item->GetZXKC_ZFGJJ(), Yuan("10000"));
    EXPECT_EQ(item->GetYNSSDE(), Yuan("180000"));
    EXPECT_EQ(item->GetYNSE(), Yuan("25500"));
}

// An investor record of another class than the return's: every call goes
// to a record of the return's own class inside, so the calculation can
// reach its figures through the interfaces only.
class TAnnualCalcForwardedInvestor : public TBusinessObject, public virtual INDSBTZZItem {
    KV_BUSINESS_CLASS(TAnnualCalcForwardedInvestor, TBusinessObject)
public:
    explicit TAnnualCalcForwardedInvestor(IPtr<INDSBTZZItem> inner) : inner_(std::move(inner)) {}
    KV_INTERFACES(TBusinessObject, INDSBTZZItem)
#define KV_ANNUAL_CALC_FORWARD(T, N)                  \
    T Get##N() override { return inner_->Get##N(); } \
    void Set##N(const T& v) override { inner_->Set##N(v); }
    KV_SCJY_NDSBTZZ_PROPERTIES(KV_ANNUAL_CALC_FORWARD)
#undef KV_ANNUAL_CALC_FORWARD
    IPtr<IHDXXTZZItem> GetHDXXTZZItem() override { return inner_->GetHDXXTZZItem(); }
    IPtr<IJMSXItems> GetJMSXItems() override { return inner_->GetJMSXItems(); }
    int32_t GetSBLX() override { return inner_->GetSBLX(); }
    int32_t GetSBZT() override { return inner_->GetSBZT(); }
    IPtr<ISYJKBXItems> GetSYJKBXItems() override { return inner_->GetSYJKBXItems(); }
    IPtr<ISYYLBXItems> GetSYYLBXItems() override { return inner_->GetSYYLBXItems(); }
    IPtr<IYJXXItem> GetYJXXItem() override { return inner_->GetYJXXItem(); }
    void SetHDXXTZZItem(IHDXXTZZItem* v) override { inner_->SetHDXXTZZItem(v); }
    void SetJMSXItems(IJMSXItems* v) override { inner_->SetJMSXItems(v); }
    void SetSBLX(int32_t v) override { inner_->SetSBLX(v); }
    void SetSBZT(int32_t v) override { inner_->SetSBZT(v); }
    void SetSYJKBXItems(ISYJKBXItems* v) override { inner_->SetSYJKBXItems(v); }
    void SetSYYLBXItems(ISYYLBXItems* v) override { inner_->SetSYYLBXItems(v); }
    void SetYJXXItem(IYJXXItem* v) override { inner_->SetYJXXItem(v); }
    int32_t GetUPDATESTATUS() override { return inner_->GetUPDATESTATUS(); }
    void SetUPDATESTATUS(int32_t v) override { inner_->SetUPDATESTATUS(v); }
    void Assign(IBusinessObject* source) override { inner_->Assign(source); }
    bool SBLock() override { return inner_->SBLock(); }
    IPtr<ISSXDItem> GetSSXDItem() override { return inner_->GetSSXDItem(); }
    void SetSSXDItem(ISSXDItem* v) override { inner_->SetSSXDItem(v); }
    IPtr<IARU_ZYKCDJZZCSummaryItem> GetZYKCDJZZCSummaryItem() override { return inner_->GetZYKCDJZZCSummaryItem(); }
    void SetZYKCDJZZCSummaryItem(IARU_ZYKCDJZZCSummaryItem* v) override { inner_->SetZYKCDJZZCSummaryItem(v); }
    bool GetSFSYHNBMD() override { return inner_->GetSFSYHNBMD(); }
    void SetSFSYHNBMD(bool v) override { inner_->SetSFSYHNBMD(v); }
    IPtr<ISCJYDeclareInfo> GetSCJYDeclareInfo() override { return inner_->GetSCJYDeclareInfo(); }
    void SetSCJYDeclareInfo(ISCJYDeclareInfo* v) override { inner_->SetSCJYDeclareInfo(v); }

private:
    IPtr<INDSBTZZItem> inner_;
};

// A forwarded investor whose investment deduction cannot be read.
class TAnnualCalcUnreadableInvestor : public TAnnualCalcForwardedInvestor {
    KV_BUSINESS_CLASS(TAnnualCalcUnreadableInvestor, TAnnualCalcForwardedInvestor)
public:
    using TAnnualCalcForwardedInvestor::TAnnualCalcForwardedInvestor;
    Currency GetTZDK() override { throw Exception("投资抵扣读不出。"); }
};

// A downloaded prepaid-tax record whose balance cannot be read.
class TAnnualCalcUnreadablePrepaid : public scjy::TYJXXItem {
    KV_BUSINESS_CLASS(TAnnualCalcUnreadablePrepaid, scjy::TYJXXItem)
public:
    Currency GetYJSEYE() override { throw Exception("预缴余额读不出。"); }
};

}  // namespace
KV_PUBLISH(TAnnualCalcForwardedInvestor) {}
KV_PUBLISH(TAnnualCalcUnreadableInvestor) {}
KV_PUBLISH(TAnnualCalcUnreadablePrepaid) {}
namespace {

// Each failing investor is named with its own errors alone: not those the
// return held before, nor those of an investor that failed before it.
TEST_F(AnnualCalc, EachFailingInvestorIsNamedWithItsOwnErrorsAlone) {
    Enterprise();
    IPtr<INDSBTZZItem> before = Investor(1);
    IPtr<IYJXXItem> prepaid = New<TAnnualCalcUnreadablePrepaid>();
    prepaid->SetUPDATESTATUS(1);
    IPtr<INDSBTZZItem> prepaidFails = Investor(2);
    prepaidFails->SetYJXXItem(prepaid.get());
    IPtr<INDSBTZZItem> inner = manager_->NewNDSBTZZItem();
    inner->SetFPBL(Yuan("100"));
    inner->GetHDXXTZZItem()->SetXM("投资者3");
    IPtr<INDSBTZZItem> unreadable = New<TAnnualCalcUnreadableInvestor>(inner);
    manager_->GetNDSBTZZItems()->Add(unreadable.get());
    IPtr<INDSBTZZItem> after = Investor(4);
    manager_->GetLastError()->SetError(9, "上次操作的错误。");
    EXPECT_EQ(manager_->CalculateTax(), -1);
    // The unreadable record's own reason is logged; the message gives none.
    EXPECT_EQ(Error(), "\n\r投资者2 计算失败，原因为：计算已预缴税额失败。\n\r投资者3 计算失败，原因为：");
    EXPECT_EQ(before->GetYNSE(), after->GetYNSE());
    EXPECT_GT(after->GetYNSE(), Currency());
}

// Every published figure of b that differs from a's, by name.
std::string DifferingFigures(IBusinessObject& a, IBusinessObject& b) {
    std::string names;
    for (int p = 0; p < a.GetPropCount(); ++p) {
        TVariant x, y;
        a.GetPropValue(p, x);
        b.GetPropValue(p, y);
        if (a.GetPropAsText(p) != b.GetPropAsText(p) || x.C != y.C) names += a.GetPropName(p) + " ";
    }
    return names;
}

TEST_F(AnnualCalc, RecordsOfAnotherClassGetTheFiguresOfTheReturnsOwn) {
    Enterprise();
    qy_->SetNSTZZJE_ZZZC(Yuan("2000.37"));
    qy_->SetYQNDKS(Yuan("12345.67"));
    constexpr int kInvestors = 36;
    std::vector<IPtr<INDSBTZZItem>> own, inner;
    for (int i = 1; i <= kInvestors; ++i) {
        own.push_back(manager_->NewNDSBTZZItem());
        FillVaried(*own.back(), i);
        manager_->GetNDSBTZZItems()->Add(own.back().get());
    }
    ASSERT_EQ(manager_->CalculateTax(), 0);
    // The same investors behind records of another class, in the return's
    // list and one by one.
    for (bool oneByOne : {false, true}) {
        SCOPED_TRACE(oneByOne ? "one by one" : "the whole return");
        manager_->GetNDSBTZZItems()->Clear();
        inner.clear();
        std::vector<IPtr<INDSBTZZItem>> other;
        for (int i = 1; i <= kInvestors; ++i) {
            inner.push_back(manager_->NewNDSBTZZItem());
            FillVaried(*inner.back(), i);
            other.push_back(New<TAnnualCalcForwardedInvestor>(inner.back()));
            manager_->GetNDSBTZZItems()->Add(other.back().get());
        }
        if (oneByOne) {
            for (int i = 0; i < kInvestors; ++i)
                if (!other[size_t(i)]->SBLock()) {
                    ASSERT_EQ(manager_->CalculateTaxForTZZItem(other[size_t(i)].get()), 0);
                }
        } else {
            ASSERT_EQ(manager_->CalculateTax(), 0);
        }
        for (int i = 0; i < kInvestors; ++i) {
            INDSBTZZItem& a = *own[size_t(i)];
            INDSBTZZItem& b = *inner[size_t(i)];
            EXPECT_EQ(DifferingFigures(a, b), "") << "investor " << i + 1;
            EXPECT_EQ(a.GetZYKCDJZZCSummaryItem()->GetDeductionBase(), b.GetZYKCDJZZCSummaryItem()->GetDeductionBase());
            ASSERT_EQ(a.GetJMSXItems()->GetCount(), b.GetJMSXItems()->GetCount());
            for (int r = 0; r < a.GetJMSXItems()->GetCount(); ++r)
                EXPECT_EQ(a.GetJMSXItems()->GetJMSXItem(r)->GetJMSE(), b.GetJMSXItems()->GetJMSXItem(r)->GetJMSE());
        }
    }
    // The set reaches every branch that matters: a tax, a half levy, a
    // refund and counted prepaid tax.
    int taxed = 0, halfLevies = 0, refunds = 0, prepaid = 0;
    for (const auto& a : own) {
        taxed += a->GetYNSE() > Currency();
        halfLevies += a->GetJMSXItems()->GetCount() > 0 && a->GetJMSXItems()->GetJMSXItem(0)->GetJMSE() > Currency();
        refunds += a->GetYBTSE() < Currency();
        prepaid += a->GetSJYJ() > Currency();
    }
    EXPECT_GT(taxed, 10);
    EXPECT_GT(halfLevies, 0);
    EXPECT_GT(refunds, 0);
    EXPECT_GT(prepaid, 0);
}

// The relief, health and pension lists, the assessment and prepaid-tax records
// are made when first asked for; the tax reads a part never asked for as the
// empty one it stands for.
TEST_F(AnnualCalc, InvestorsWhosePartsWereNeverAskedForGetTheTaxOfEmptyOnes) {
    Enterprise();
    qy_->SetYQNDKS(Yuan("12345.67"));
    constexpr int kInvestors = 36;
    std::vector<IPtr<INDSBTZZItem>> absent, asked;
    for (auto* set : {&absent, &asked})
        for (int i = 1; i <= kInvestors; ++i) {
            IPtr<INDSBTZZItem> item = set->emplace_back(manager_->NewNDSBTZZItem());
            FillVaried(*item, i);
            if (set == &asked) AskColdParts(*item);
            manager_->GetNDSBTZZItems()->Add(item.get());
        }
    ASSERT_EQ(manager_->CalculateTax(), 0);
    for (int i = 0; i < kInvestors; ++i) {
        INDSBTZZItem& a = *absent[size_t(i)];
        INDSBTZZItem& b = *asked[size_t(i)];
        EXPECT_EQ(DifferingFigures(a, b), "") << "investor " << i + 1;
        EXPECT_EQ(a.GetZYKCDJZZCSummaryItem()->GetDeductionBase(), b.GetZYKCDJZZCSummaryItem()->GetDeductionBase());
        EXPECT_EQ(ColdPartsText(a), ColdPartsText(b)) << "investor " << i + 1;
    }
}

}  // namespace
}  // namespace kv::test
