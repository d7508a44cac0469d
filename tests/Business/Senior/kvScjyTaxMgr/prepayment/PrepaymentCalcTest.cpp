// The prepayment return's tax by declaration method, against figures
// worked out by hand and against the published rate table of
// business-operation income applied slice by slice.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "PrepaymentEnv.h"
#include "StoredRows.h"
#include "f_ARU_SCJY_JMXXIntf.h"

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

// An enterprise of the levy method whose income is negative: an investor
// with a share of it has a tax below 0.
void NegativeLevy(IYJSBQYItem& qy) {
    qy.SetSBFS(7);
    qy.SetSRZE(Yuan("-100"));
    qy.SetYSSDL(Yuan("0.10"));
}

TEST_F(PrepaymentTest, ANegativeLevyTaxFailsItsInvestorAndTheOthersAreStillComputed) {
    NegativeLevy(*qy_);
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

// Each failing investor is named with its own errors alone: not those the
// return held before, nor those of an investor that failed before it.
TEST_F(PrepaymentTest, EachFailingInvestorIsNamedWithItsOwnErrorsAlone) {
    NegativeLevy(*qy_);
    IPtr<IYJSBTZZItem> before = Investor(1, "0");
    IPtr<IYJSBTZZItem> levyFails = Investor(2, "100");
    // Without its prepaid-tax record its prepaid tax cannot be worked out.
    IPtr<IYJSBTZZItem> prepaidFails = Investor(3, "0");
    prepaidFails->SetYJXXItem(nullptr);
    IPtr<IYJSBTZZItem> after = Investor(4, "0");
    manager_->GetLastError()->SetError(9, "上次操作的错误。");
    EXPECT_EQ(manager_->CalculateTax(), -1);
    EXPECT_EQ(Error(),
              "\n\r投资者2 计算失败，原因为：投资者2 [应纳税额]不能小于0。"
              "\n\r投资者3 计算失败，原因为：投资者3 计算已预缴税额失败。");
    EXPECT_EQ(before->GetSL(), Yuan("0.05"));
    EXPECT_EQ(after->GetSL(), Yuan("0.05"));
    // One investor asked for alone starts from an empty record as well.
    manager_->GetLastError()->SetError(9, "上次操作的错误。");
    EXPECT_EQ(manager_->CalculateTaxForTZZItem(prepaidFails.get()), -1);
    EXPECT_EQ(Error(), "投资者3 计算已预缴税额失败。");
    EXPECT_EQ(manager_->CalculateTaxForTZZItem(after.get()), 0);
    EXPECT_EQ(Error(), "");
}

TEST_F(PrepaymentTest, MethodNamesAreTheOnesTheFormsShow) {
    EXPECT_EQ(manager_->GetSBFSName(1), "据实预缴");
    EXPECT_EQ(manager_->GetSBFSName(4), "核定应税所得率征收（能准确核算成本费用的）");
    EXPECT_EQ(manager_->GetSBFSName(7), "按税务机关认可的其他方式（征收率）");
    EXPECT_EQ(manager_->GetSBFSName(0), "");
    EXPECT_EQ(manager_->GetSBFSName(8), "");
}

// A prepayment investor record of another class than the return's: every
// call goes to a record of the return's own class inside, so the
// calculation can reach its figures through the interfaces only.
class TPrepaymentCalcForwardedInvestor : public TBusinessObject, public virtual IYJSBTZZItem {
    KV_BUSINESS_CLASS(TPrepaymentCalcForwardedInvestor, TBusinessObject)
public:
    explicit TPrepaymentCalcForwardedInvestor(IPtr<IYJSBTZZItem> inner) : inner_(std::move(inner)) {}
    KV_INTERFACES(TBusinessObject, IYJSBTZZItem)
#define KV_PREPAYMENT_CALC_FORWARD(T, N)              \
    T Get##N() override { return inner_->Get##N(); } \
    void Set##N(const T& v) override { inner_->Set##N(v); }
    KV_SCJY_YJSBTZZ_PROPERTIES(KV_PREPAYMENT_CALC_FORWARD)
#undef KV_PREPAYMENT_CALC_FORWARD
    IPtr<IJMSXItems> GetJMSXItems() override { return inner_->GetJMSXItems(); }
    IPtr<ISYJKBXItems> GetSYJKBXItems() override { return inner_->GetSYJKBXItems(); }
    IPtr<ISYYLBXItems> GetSYYLBXItems() override { return inner_->GetSYYLBXItems(); }
    void SetJMSXItems(IJMSXItems* v) override { inner_->SetJMSXItems(v); }
    void SetSYJKBXItems(ISYJKBXItems* v) override { inner_->SetSYJKBXItems(v); }
    void SetSYYLBXItems(ISYYLBXItems* v) override { inner_->SetSYYLBXItems(v); }
    IPtr<IYJXXItem> GetYJXXItem() override { return inner_->GetYJXXItem(); }
    void SetYJXXItem(IYJXXItem* v) override { inner_->SetYJXXItem(v); }
    int32_t GetSBLX() override { return inner_->GetSBLX(); }
    int32_t GetSBZT() override { return inner_->GetSBZT(); }
    void SetSBLX(int32_t v) override { inner_->SetSBLX(v); }
    void SetSBZT(int32_t v) override { inner_->SetSBZT(v); }
    IPtr<IHDXXTZZItem> GetHDXXTZZItem() override { return inner_->GetHDXXTZZItem(); }
    void SetHDXXTZZItem(IHDXXTZZItem* v) override { inner_->SetHDXXTZZItem(v); }
    void Assign(IBusinessObject* source) override { inner_->Assign(source); }
    Currency GetZXKCHJ() override { return inner_->GetZXKCHJ(); }
    Currency GetYFQDDQTKCHJ() override { return inner_->GetYFQDDQTKCHJ(); }
    int32_t GetUPDATESTATUS() override { return inner_->GetUPDATESTATUS(); }
    void SetUPDATESTATUS(int32_t v) override { inner_->SetUPDATESTATUS(v); }
    bool SBLock() override { return inner_->SBLock(); }
    Currency GetZYKCDGRJZZC() override { return inner_->GetZYKCDGRJZZC(); }
    void SetZYKCDGRJZZC(const Currency& v) override { inner_->SetZYKCDGRJZZC(v); }
    IPtr<ISSXDItem> GetSSXDItem() override { return inner_->GetSSXDItem(); }
    void SetSSXDItem(ISSXDItem* v) override { inner_->SetSSXDItem(v); }
    IPtr<IARU_ZYKCDJZZCSummaryItem> GetZYKCDJZZCSummaryItem() override { return inner_->GetZYKCDJZZCSummaryItem(); }
    void SetZYKCDJZZCSummaryItem(IARU_ZYKCDJZZCSummaryItem* v) override { inner_->SetZYKCDJZZCSummaryItem(v); }
    IPtr<ISCJYDeclareInfo> GetDeclareInfo() override { return inner_->GetDeclareInfo(); }
    void SetDeclareInfo(ISCJYDeclareInfo* v) override { inner_->SetDeclareInfo(v); }

private:
    IPtr<IYJSBTZZItem> inner_;
};

}  // namespace
KV_PUBLISH(TPrepaymentCalcForwardedInvestor) {}
namespace {

// Investor i of a varied set: shares, first or last quarter (a December
// period refunds under the assessed methods), new or loaded, every kind
// of deduction, relief rows (the half levy among them), treaty amounts,
// downloaded prepaid tax and a declared one.
void FillVariedPrepaymentInvestor(IYJSBTZZItem& item, int i) {
    item.SetNSRID(InvestorId(i));
    item.SetSKSSQQ(i % 3 == 0 ? "2021-10-01" : kQ1From);
    item.SetSKSSQZ(i % 3 == 0 ? "2021-12-31" : kQ1To);
    const char* shares[] = {"100", "50", "33.3333", "0.0001", "12.5", "7"};
    item.SetFPBL(Yuan(shares[i % 6]));
    item.SetUPDATESTATUS(i % 2 == 0 ? 3 : 0);
    const auto amount = [i](int k) { return Currency::FromRaw(int64_t(i * 7919 + k * 104729) % 100000000); };
    item.SetTZZJCFY(amount(1));
    item.SetSNYYNSSDE(amount(2) * 3);
    item.SetJBYLAOBXF(amount(3));
    item.SetJBYLBXF(amount(4));
    item.SetSYBXF(amount(5));
    item.SetZFGJJ(amount(6));
    item.SetSYJKBX(amount(7));
    item.SetSYYLBX(amount(8));
    item.SetQTKC(amount(9));
    item.SetZYKCDGRJZZC(amount(10));
    item.SetYYJSE(amount(11) * 5);
    IPtr<IJMSXManager> reliefs = JMSXManager();
    const auto relief = [&](const char* jmsxdm, const char* jmxzdm, Currency jmse) {
        IPtr<IJMSXItem> row = reliefs->NewJMSXItem();
        row->SetBBLB(1);
        row->SetSKSSQQ(item.GetSKSSQQ());
        row->SetSKSSQZ(item.GetSKSSQZ());
        row->SetJMSXDM(jmsxdm);
        row->SetJMXZDM(jmxzdm);
        row->SetJMSE(jmse);
        item.GetJMSXItems()->Add(row.get());
    };
    if (i % 4 == 0) relief("SXA031901222", "0005049901", Currency());
    if (i % 5 == 1) relief("SXA031900068", "0005039902", amount(12));
    if (i % 5 != 0) item.GetSSXDItem()->SetJMSE(amount(13));
    if (i % 6 == 5) {
        IPtr<IYJXXItem> prepaid = item.GetYJXXItem();
        prepaid->SetYJSE(amount(14));
        prepaid->SetYSYYJSE(amount(15));
        prepaid->SetYJSEYE(amount(16));
        prepaid->SetUPDATESTATUS(1);
    }
    if (i == 7) item.SetSBZT(4);
}


// Every property (its text and its value) and the donation deduction base of
// two investors the same.
void ExpectTheSameTax(IYJSBTZZItem& a, IYJSBTZZItem& b, int investor) {
    for (int p = 0; p < a.GetPropCount(); ++p) {
        TVariant x, y;
        a.GetPropValue(p, x);
        b.GetPropValue(p, y);
        EXPECT_TRUE(a.GetPropAsText(p) == b.GetPropAsText(p) && x.C == y.C)
            << "investor " << investor << " " << a.GetPropName(p);
    }
    EXPECT_EQ(a.GetZYKCDJZZCSummaryItem()->GetDeductionBase(), b.GetZYKCDJZZCSummaryItem()->GetDeductionBase());
}

// The business's figures the investor sets below share.
void SetVariedBusiness(auto& qy) {
    qy.SetSRZE(Yuan("900000.37"));
    qy.SetCBFYZE(Yuan("300000.11"));
    qy.SetYSSDL(Yuan("0.1"));
    qy.SetYYNSSDE(Yuan("200000"));
    qy.SetYQNDKS(Yuan("1000.5"));
}

TEST_F(PrepaymentTest, RecordsOfAnotherClassGetTheFiguresOfTheReturnsOwnByEveryMethod) {
    SetVariedBusiness(*qy_);
    constexpr int kInvestors = 30;
    int refunds = 0, halfLevies = 0;
    for (int sbfs = 1; sbfs <= 7; ++sbfs) {
        SCOPED_TRACE("SBFS " + std::to_string(sbfs));
        qy_->SetSBFS(sbfs);
        std::vector<IPtr<IYJSBTZZItem>> own, inner, other;
        manager_->GetYJSBTZZItems()->Clear();
        for (int i = 1; i <= kInvestors; ++i) {
            own.push_back(manager_->NewYJSBTZZItem());
            FillVariedPrepaymentInvestor(*own.back(), i);
            manager_->GetYJSBTZZItems()->Add(own.back().get());
        }
        const int ownResult = manager_->CalculateTax();
        const std::string ownError = Error();
        manager_->GetYJSBTZZItems()->Clear();
        for (int i = 1; i <= kInvestors; ++i) {
            inner.push_back(manager_->NewYJSBTZZItem());
            FillVariedPrepaymentInvestor(*inner.back(), i);
            other.push_back(New<TPrepaymentCalcForwardedInvestor>(inner.back()));
            manager_->GetYJSBTZZItems()->Add(other.back().get());
        }
        EXPECT_EQ(manager_->CalculateTax(), ownResult);
        EXPECT_EQ(Error(), ownError);
        for (int i = 0; i < kInvestors; ++i) {
            IYJSBTZZItem& a = *own[size_t(i)];
            IYJSBTZZItem& b = *inner[size_t(i)];
            ExpectTheSameTax(a, b, i + 1);
            ASSERT_EQ(a.GetJMSXItems()->GetCount(), b.GetJMSXItems()->GetCount());
            for (int r = 0; r < a.GetJMSXItems()->GetCount(); ++r)
                EXPECT_EQ(a.GetJMSXItems()->GetJMSXItem(r)->GetJMSE(), b.GetJMSXItems()->GetJMSXItem(r)->GetJMSE());
            refunds += a.GetYBTSE() < Currency();
            halfLevies += a.GetJMSXItems()->GetCount() > 0 && a.GetJMSXItems()->GetJMSXItem(0)->GetJMSE() > Currency();
        }
    }
    // The set reaches a December refund and a half levy.
    EXPECT_GT(refunds, 0);
    EXPECT_GT(halfLevies, 0);
}

// The relief, health and pension lists, the assessment and prepaid-tax records
// are made when first asked for; the tax by every method reads a part never
// asked for as the empty one it stands for.
TEST_F(PrepaymentTest, InvestorsWhosePartsWereNeverAskedForGetTheTaxOfEmptyOnesByEveryMethod) {
    SetVariedBusiness(*qy_);
    constexpr int kInvestors = 30;
    for (int sbfs = 1; sbfs <= 7; ++sbfs) {
        SCOPED_TRACE("SBFS " + std::to_string(sbfs));
        qy_->SetSBFS(sbfs);
        manager_->GetYJSBTZZItems()->Clear();
        std::vector<IPtr<IYJSBTZZItem>> absent, asked;
        for (auto* set : {&absent, &asked})
            for (int i = 1; i <= kInvestors; ++i) {
                IPtr<IYJSBTZZItem> item = set->emplace_back(manager_->NewYJSBTZZItem());
                FillVariedPrepaymentInvestor(*item, i);
                if (set == &asked) AskColdParts(*item);
                manager_->GetYJSBTZZItems()->Add(item.get());
            }
        manager_->CalculateTax();
        for (int i = 0; i < kInvestors; ++i) {
            IYJSBTZZItem& a = *absent[size_t(i)];
            IYJSBTZZItem& b = *asked[size_t(i)];
            ExpectTheSameTax(a, b, i + 1);
            EXPECT_EQ(ColdPartsText(a), ColdPartsText(b)) << "investor " << i + 1;
        }
    }
}

TEST(PrepaymentPeriod, TheMonthOfADateIsItsTwoDigitsOrZero) {
    const std::pair<const char*, int> cases[] = {{"2021-03-31", 3},  {"2021-12-01", 12}, {"2021-00-01", 0},
                                                 {"2021- 3-01", 3},  {"2021-3-01", 0},   {"2021-1x-01", 0},
                                                 {"2021-03", 3},     {"2021-0", 0},      {"", 0},
                                                 {"2021-+3-01", 3},  {"2021-99-01", 99}};
    for (const auto& [date, month] : cases) EXPECT_EQ(scjy::MonthOf(date), month) << date;
}

}  // namespace
}  // namespace kv::test
