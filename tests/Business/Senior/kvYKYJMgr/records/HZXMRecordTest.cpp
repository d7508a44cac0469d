// The summary-declared record: its defaults and key, the copy and reset, the
// quick deductions and tax figures, and the checks as a table of cases.
#include "YKYJTestEnv.h"
#include "f_ARU_YKYJ_HZXMMgrImpl.h"

namespace kv::test {
namespace {

using HZXM = TARU_YKYJ_TaxItemHZXM;

class HZXMRecordTest : public YKYJRecordTest {
protected:
    // A record that passes every check: income above the deduction
    // standard, the standard where the item takes it, a rate.
    IPtr<HZXM> Valid(const std::string& sdxm, const std::string& sdyf = "202403") {
        IPtr<HZXM> r = New<HZXM>();
        r->SetKJYWRID(12);
        r->SetSDXM(sdxm);
        r->SetSDYF(sdyf);
        r->SetSRE(Currency(10000));
        r->SetSL(Currency(20));
        const bool standard = sdxm == "0101" || sdxm == "0111" || sdxm == "0402" || sdxm == "0403" ||
                              sdxm == "0489" || sdxm == "0107";
        r->SetYJCFY(standard ? Currency(5000) : Currency());
        return r;
    }
};

TEST_F(HZXMRecordTest, NewRecordTakesTheDeductionStandardAndKeysByRate) {
    IPtr<HZXM> r = New<HZXM>();
    EXPECT_EQ(r->GetYJCFY(), Currency(5000));
    EXPECT_EQ(r->GetBQQTKC()->GetJCFY(), Currency(5000));
    EXPECT_FALSE(r->GetBQQTKC()->GetTJJCFY());
    EXPECT_EQ(r->GetBQQTKC()->GetBQQTKCHJ(), Currency()) << "the deduction expense stays out of the total";
    EXPECT_EQ(r->GetLJZXFJKC()->GetBQZXFJKCHJ(), Currency());
    r->SetKJYWRID(12);
    r->SetSL(Currency(20));
    r->SetSDYF("202403");
    r->SetSDXM("0401");
    EXPECT_EQ(r->GetItemKey(), "12_20_202403_0401");
    r->SetSL(Currency::FromRaw(32500));
    EXPECT_EQ(r->GetItemKey(), "12_3.25_202403_0401");
    EXPECT_TRUE(Supports<IARU_YKYJ_TaxItemHZXM>(r));
}

TEST_F(HZXMRecordTest, AssignCopiesThePartsByDottedNameAndClearDataKeepsOwnAmounts) {
    IPtr<HZXM> src = Valid("0101");
    src->SetLJSRE(Currency(30000));
    src->GetBQZXKC()->SetZFGJJ(Currency(300));
    src->GetLJZXFJKC()->SetYYZHZC(Currency(1000));
    src->GetBQQTKC()->SetQT(Currency(12));
    src->GetBQQTKC()->SetJCFY(Currency(4000));
    src->GetBQQTKC()->SetYXKCDSF(Currency(5));
    src->GetBQQTKC()->SetZYCB(Currency(9));
    src->GetBQQTKC()->SetTJJCFY(true);
    IPtr<HZXM> dst = New<HZXM>();
    dst->AssignFrom(src.get());
    EXPECT_EQ(dst->GetLJSRE(), Currency(30000));
    EXPECT_EQ(dst->GetSL(), Currency(20));
    EXPECT_EQ(dst->GetBQZXKC()->GetZFGJJ(), Currency(300));
    EXPECT_EQ(dst->GetLJZXFJKC()->GetYYZHZC(), Currency(1000));
    EXPECT_EQ(dst->GetBQQTKC()->GetQT(), Currency(12));
    EXPECT_EQ(dst->GetBQQTKC()->GetJCFY(), Currency(4000));
    EXPECT_EQ(dst->GetBQQTKC()->GetYXKCDSF(), Currency(5));
    EXPECT_EQ(dst->GetBQQTKC()->GetZYCB(), Currency()) << "not copied";
    EXPECT_FALSE(dst->GetBQQTKC()->GetTJJCFY()) << "not copied";
    EXPECT_EQ(dst->GetQTJE(), Currency(12));

    dst->ClearData();
    EXPECT_EQ(dst->GetSRE(), Currency());
    EXPECT_EQ(dst->GetSDXM(), "");
    EXPECT_EQ(dst->GetLJSRE(), Currency(30000));
    EXPECT_EQ(dst->GetBQZXKC()->GetZFGJJ(), Currency());
    EXPECT_EQ(dst->GetLJZXFJKC()->GetYYZHZC(), Currency());
    EXPECT_EQ(dst->GetBQQTKC()->GetQT(), Currency());
    EXPECT_EQ(dst->GetBQQTKC()->GetJCFY(), Currency());
}

// ---- Calc -------------------------------------------------------------------------

struct TQuickCase {
    const char* SDXM;
    int SL;
    int64_t SSKCS;
};

class HZXMQuickDeduction : public HZXMRecordTest, public ::testing::WithParamInterface<TQuickCase> {};

TEST_P(HZXMQuickDeduction, ComesFromTheItemsTable) {
    const TQuickCase& c = GetParam();
    IPtr<HZXM> r = Valid(c.SDXM);
    r->SetSL(Currency(c.SL));
    r->SetSSKCS(Currency(-1));
    r->Calc("");
    EXPECT_EQ(r->GetSSKCS(), Currency(c.SSKCS)) << c.SDXM << " at " << c.SL;
}

INSTANTIATE_TEST_SUITE_P(
    Rates, HZXMQuickDeduction,
    ::testing::Values(
        // annual: every rate, an unlisted one
        TQuickCase{"0101", 3, 0}, TQuickCase{"0101", 10, 2520}, TQuickCase{"0109", 20, 16920},
        TQuickCase{"0402", 25, 31920}, TQuickCase{"0403", 30, 52920}, TQuickCase{"0489", 35, 85920},
        TQuickCase{"0108", 45, 181920}, TQuickCase{"0111", 40, 0}, TQuickCase{"0101", 12, 0},
        // monthly
        TQuickCase{"0103", 3, 0}, TQuickCase{"0103", 10, 210}, TQuickCase{"0107", 20, 1410},
        TQuickCase{"0110", 25, 2660}, TQuickCase{"0112", 30, 4410}, TQuickCase{"0113", 35, 7160},
        TQuickCase{"0103", 45, 15160}, TQuickCase{"0103", 40, 0},
        // labour
        TQuickCase{"0401", 20, 0}, TQuickCase{"0401", 30, 2000}, TQuickCase{"0499", 40, 7000},
        TQuickCase{"0499", 10, 0},
        // none, whatever the rate
        TQuickCase{"0114", 45, 0}, TQuickCase{"0500", 30, 0}, TQuickCase{"0600", 20, 0},
        // outside the table: kept
        TQuickCase{"0999", 10, -1}));

TEST_F(HZXMRecordTest, TaxableIncomeFollowsTheItemsGroup) {
    struct {
        const char* SDXM;
        int64_t YNSSDE;
    } cases[] = {
        // cumulative: 30000 - 1000 - 10000 - 500 - 300 - 200 - 100
        {"0101", 17900},
        // early retirement: 10000 - 10000 - 70 - 30
        {"0111", 0},
        // period: 10000 - 2000 - YJCFY - 70 - 30
        {"0103", 7900},
        {"0401", 7900},
        {"0999", 7900},
    };
    for (const auto& c : cases) {
        IPtr<HZXM> r = Valid(c.SDXM);
        r->SetYJCFY(Currency());
        r->SetFY(Currency(2000));
        r->SetLJSRE(Currency(30000));
        r->SetLJFY(Currency(1000));
        r->SetLJJCFY(Currency(10000));
        r->GetLJZXFJKC()->SetZNJYZC(Currency(500));
        r->SetLJQTKC(Currency(300));
        r->SetLJZXKC(Currency(200));
        r->SetLJZYKCDJZE(Currency(100));
        r->GetBQQTKC()->SetNJ(Currency(70));
        r->SetZYKCDJZE(Currency(30));
        r->Calc("");
        EXPECT_EQ(r->GetYNSSDE(), Currency(c.YNSSDE)) << c.SDXM;
    }
}

TEST_F(HZXMRecordTest, CalcNeverGoesBelowZero) {
    IPtr<HZXM> r = Valid("0103");
    r->SetSRE(Currency(100));
    r->SetFY(Currency(150));
    r->SetYNSE(Currency::FromRaw(1234567));  // 123.4567
    r->SetJMSE(Currency(100));
    r->SetYKJSE(Currency(20));
    r->Calc("");
    EXPECT_EQ(r->GetYNSSDE(), Currency());
    EXPECT_EQ(r->GetYBTSE(), Currency::FromRaw(34567)) << "four decimals, no rounding";
    r->SetYKJSE(Currency(30));
    r->Calc("");
    EXPECT_EQ(r->GetYBTSE(), Currency());
}

// ---- Verify -----------------------------------------------------------------------

struct TVerifyCase {
    const char* Name;
    const char* SDXM;
    void (*Change)(HZXM&);
    std::vector<std::string> Messages;
    int Result;
    const char* SDYF = "202403";
};

class HZXMVerify : public HZXMRecordTest, public ::testing::WithParamInterface<TVerifyCase> {};

TEST_P(HZXMVerify, FindsWhatTheRulesSay) {
    const TVerifyCase& c = GetParam();
    IPtr<HZXM> r = Valid(c.SDXM, c.SDYF);
    c.Change(*r);
    EXPECT_EQ(r->Verify(""), c.Result);
    EXPECT_EQ(Messages(*r), c.Messages);
}

const char* const kNotPositive = "收入不能小于等于零，请检查。";
const char* const kBadStandard = "减除费用标准错误。";
const char* const kMultiple = "累计减除费用只能为5000.00的倍数。";
const char* const kRemark = "根据政策要求，填写【其他】项，需在备注中写明具体扣除项目名称。";

void Commission(HZXM& r, Currency qt) {
    r.SetFY(Currency(2000));
    r.GetBQQTKC()->SetQT(qt);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, HZXMVerify,
    ::testing::Values(
        TVerifyCase{"Valid", "0101", [](HZXM&) {}, {}, 0},
        TVerifyCase{"ZeroIncomeOfWages", "0101", [](HZXM& r) { r.SetSRE(Currency()); }, {}, 0},
        TVerifyCase{"ZeroIncomeOfBonus", "0103", [](HZXM& r) { r.SetSRE(Currency()); }, {kNotPositive}, -1},
        TVerifyCase{"NegativeIncomeOfWages", "0101", [](HZXM& r) { r.SetSRE(Currency(-1)); },
                    {"收入不能小于零，请检查。", "免税收入不能大于收入，请检查。", "费用合计不能大于收入合计。",
                     "本期费用不能大于本期收入。", "应纳税所得额不能大于收入合计。"},
                    -1},
        TVerifyCase{"IncomeOverMax", "0402", [](HZXM& r) { r.SetSRE(kMaxAmount + Currency::FromRaw(1)); },
                    {"项目[收入]数据超过了最大范围，请检查！"}, -1},
        TVerifyCase{"ExemptAboveIncome", "0101", [](HZXM& r) { r.SetMSSD(Currency(20000)); },
                    {"免税收入不能大于收入，请检查。"}, -1},
        TVerifyCase{"ExemptAboveIncomeOfEquity", "0109", [](HZXM& r) { r.SetMSSD(Currency(20000)); }, {}, 0},
        TVerifyCase{"NegativeReliefAndWithheld", "0101",
                    [](HZXM& r) {
                        r.SetJMSE(Currency(-1));
                        r.SetYKJSE(Currency(-1));
                    },
                    {"项目[减免税额]不能小于零！", "项目[已缴税额]不能小于零！"}, -1},
        TVerifyCase{"StandardOnBonus", "0103", [](HZXM& r) { r.SetYJCFY(Currency(5000)); }, {kBadStandard}, -1},
        TVerifyCase{"NoStandardOnWages", "0101", [](HZXM& r) { r.SetYJCFY(Currency()); }, {kBadStandard}, -1},
        TVerifyCase{"CumulativeStandardMultiple", "0101", [](HZXM& r) { r.SetLJJCFY(Currency(15000)); }, {}, 0},
        TVerifyCase{"CumulativeStandardNoMultiple", "0101", [](HZXM& r) { r.SetLJJCFY(Currency(12500)); },
                    {kMultiple}, -1},
        TVerifyCase{"CumulativeStandardNotWhole", "0101",
                    [](HZXM& r) { r.SetLJJCFY(Currency::FromRaw(50005000)); }, {kMultiple}, -1},
        TVerifyCase{"InfantCareBefore2022", "0101", [](HZXM& r) { r.GetLJZXFJKC()->SetYYZHZC(Currency(1000)); },
                    {"税款所属期不支持填写婴幼儿照护费用。"}, -1, "202112"},
        TVerifyCase{"InfantCareNoMultiple", "0101", [](HZXM& r) { r.GetLJZXFJKC()->SetYYZHZC(Currency(750)); },
                    {"【婴幼儿照护费用】请填写0元或500元的整数倍"}, -1},
        TVerifyCase{"RentNoMultiple", "0101", [](HZXM& r) { r.GetLJZXFJKC()->SetZFZJZC(Currency(1550)); },
                    {"【住房租金】请填写0元或100元的整数倍"}, -1},
        TVerifyCase{"RentAndIllnessPass", "0101",
                    [](HZXM& r) {
                        r.GetLJZXFJKC()->SetZFZJZC(Currency(1500));
                        r.GetLJZXFJKC()->SetDBYLZC(Currency::FromRaw(1234500));
                    },
                    {}, 0},
        TVerifyCase{"CommissionOtherWithinQuarter", "0402", [](HZXM& r) { Commission(r, Currency(2000)); },
                    {kRemark}, 1},
        TVerifyCase{"CommissionOtherAboveQuarter", "0402",
                    [](HZXM& r) { Commission(r, Currency::FromRaw(20000100)); }, {kRemark}, -1},
        TVerifyCase{"CommissionOtherWithRemark", "0402",
                    [](HZXM& r) {
                        Commission(r, Currency(2000));
                        r.SetBZ("展业费用");
                    },
                    {}, 0},
        TVerifyCase{"WagesOtherWithoutRemark", "0101", [](HZXM& r) { r.GetBQQTKC()->SetQT(Currency(1)); },
                    {kRemark}, -1},
        TVerifyCase{"ErrorThenHint", "0402",
                    [](HZXM& r) {
                        r.SetYJCFY(Currency());
                        Commission(r, Currency(2000));
                    },
                    {kBadStandard, kRemark}, -1},
        TVerifyCase{"ExpensesAboveIncome", "0103",
                    [](HZXM& r) { r.SetFY(Currency(10001)); },
                    {"费用合计不能大于收入合计。", "本期费用不能大于本期收入。"}, -1},
        TVerifyCase{"TaxableAboveIncome", "0103", [](HZXM& r) { r.SetYNSSDE(Currency(10001)); },
                    {"应纳税所得额不能大于收入合计。"}, -1},
        TVerifyCase{"NoRate", "0101", [](HZXM& r) { r.SetSL(Currency()); }, {"税率/预扣率不能为空。"}, -1},
        TVerifyCase{"RateBelowACent", "0101", [](HZXM& r) { r.SetSL(Currency::FromRaw(10)); },
                    {"税率/预扣率不能为空。"}, -1},
        TVerifyCase{"TaxAboveTaxable", "0101",
                    [](HZXM& r) {
                        r.SetYNSSDE(Currency(100));
                        r.SetYNSE(Currency(200));
                        r.SetYKJSE(Currency(300));
                    },
                    {"应纳税额不能大于应纳税所得额。", "已缴税额不能大于应纳税额。"}, -1}),
    [](const ::testing::TestParamInfo<TVerifyCase>& i) { return std::string(i.param.Name); });

TEST_F(HZXMRecordTest, VerifyReplacesTheFindingsAndNamesTheRow) {
    IPtr<HZXM> r = Valid("0103");
    r->SetSRE(Currency());
    r->SetYJCFY(Currency());
    EXPECT_EQ(r->Verify(""), -1);
    std::vector<TFinding> f = Findings(*r);
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].Prop, "SRE");
    EXPECT_EQ(f[0].RowId, "-1");
    EXPECT_EQ(f[0].Type, "Error");
    r->SetSRE(Currency(10));
    EXPECT_EQ(r->Verify("SAVETYPE=INSERT;"), 0);
    EXPECT_EQ(r->GetErrorMsg(), "");
}

}  // namespace
}  // namespace kv::test
