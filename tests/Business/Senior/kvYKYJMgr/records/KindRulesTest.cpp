// The rules and derived values of the income kinds.
#include "YKYJTestEnv.h"
#include "f_ARU_YKYJ_Verify.h"

namespace kv::test {
namespace {

bool Has(IARU_YKYJ_TaxItem& item, const std::string& msg) {
    for (const std::string& m : Messages(item))
        if (m == msg) return true;
    return false;
}

// ---- wages ------------------------------------------------------------------------

using Wage = TARU_YKYJ_TaxItemGZXJ;

TEST_F(YKYJRecordTest, NewWageRowCountsTheBasicDeduction) {
    IPtr<Wage> w = New<Wage>();
    EXPECT_EQ(w->GetKCJJCHJ(), Currency(5000));
    EXPECT_EQ(w->GetQTJE(), Currency());
    w->GetBQQTKC()->SetQT(Currency(7));
    w->GetLJZXFJKC()->SetZNJYZC(Currency(1000));
    EXPECT_EQ(w->GetKCJJCHJ(), Currency(5007)) << "cumulative deductions do not count";
    EXPECT_EQ(w->GetPropAsTextByName("BQQTKC.QT"), "7.00");
}

struct TApportionCase {
    const char* Name;
    const char* SYGS;
    Currency JNTS, JWTS, JNZF, JWZF, SRE;
};

class Apportionment : public YKYJRecordTest, public ::testing::WithParamInterface<TApportionCase> {};

TEST_P(Apportionment, FollowsTheFormulaOfTheCode) {
    const TApportionCase& c = GetParam();
    IPtr<Wage> w = Make<Wage>("0101", Currency(777));
    w->SetSYGS(c.SYGS);
    w->SetJNTS(c.JNTS);
    w->SetJWTS(c.JWTS);
    w->SetJNZF(c.JNZF);
    w->SetJWZF(c.JWZF);
    w->Calc("");
    EXPECT_EQ(w->GetSRE(), c.SRE);
}

INSTANTIATE_TEST_SUITE_P(
    Formulas, Apportionment,
    ::testing::Values(TApportionCase{"Formula1", "0", 10, 20, 3000, 0, 1000},
                      TApportionCase{"Formula1NoDays", "4", 0, 0, 3000, 0, 0},
                      TApportionCase{"Formula2", "2", 10, 20, 3000, 3000, 2000},
                      TApportionCase{"Formula3", "3", 10, 20, 3000, 3000, 4000},
                      TApportionCase{"Formula3NoPay", "5", 10, 20, 0, 0, 0},
                      TApportionCase{"Formula4", "1", 0, 0, 3000, 900, 3000},
                      TApportionCase{"ResidentKeepsTyped", "8", 10, 20, 3000, 0, 777},
                      TApportionCase{"NoFormulaKeepsTyped", "", 10, 20, 3000, 0, 777}),
    [](const ::testing::TestParamInfo<TApportionCase>& i) { return std::string(i.param.Name); });

TEST_F(YKYJRecordTest, WageDayRulesRunOnlyForApportionedRows) {
    IPtr<Wage> w = Make<Wage>("0101", Currency(1000));
    w->SetSYGS("0");
    EXPECT_EQ(w->Verify(""), -1);
    int days = 0;
    for (const TFinding& f : Findings(*w))
        if (f.Msg.find("收入所属工作期间公历天数") != std::string::npos) ++days;
    EXPECT_EQ(days, 3);
    w->SetJNTS(Currency::FromRaw(102500));
    w->SetJWTS(Currency::FromRaw(105000));
    w->Verify("");
    EXPECT_TRUE(Has(*w, "项目[境内工作天数]只能为0.5的倍数，请检查！"));
    EXPECT_FALSE(Has(*w, "项目[境外工作天数]只能为0.5的倍数，请检查！"));
    w->SetSYGS("7");
    w->SetJNTS(Currency(-1));
    EXPECT_EQ(w->Verify(""), 0);
}

TEST_F(YKYJRecordTest, HealthInsuranceAboveTheCeilingIsAHintThatFails) {
    IPtr<Wage> w = Make<Wage>("0101", Currency(10000));
    w->GetBQQTKC()->SetSYJKBX(Currency(200));
    EXPECT_EQ(w->Verify(""), 0);
    w->GetBQQTKC()->SetSYJKBX(Currency::FromRaw(2000100));
    EXPECT_EQ(w->Verify(""), -1);
    ASSERT_EQ(Findings(*w).size(), 1u);
    EXPECT_EQ(Findings(*w)[0].Type, "Hint");
    EXPECT_EQ(Findings(*w)[0].Msg, "填写的[商业健康保险费]超过上限[200.00]元，请注意。");
}

TEST_F(YKYJRecordTest, CumulativeElderlySupportIsLimitedByTheMonth) {
    IPtr<Wage> w = Make<Wage>("0101", Currency(10000));
    w->GetLJZXFJKC()->SetSYLRZC(Currency(6000));
    EXPECT_EQ(w->Verify(""), 0);
    w->GetLJZXFJKC()->SetSYLRZC(Currency::FromRaw(60000100));
    EXPECT_EQ(w->Verify(""), -1);
    EXPECT_EQ(Messages(*w), std::vector<std::string>{"当前税款所属期，【赡养老人支出】不能超过最大扣除额度【6000】元"});
}

// The cumulative limits of the period: the months of the row's year so
// far, at the standards of that year and the person's case.
struct TLimitCase {
    const char* Name;
    const char* SDYF;
    void (IARU_YKYJ_BQZXFJKC::*Set)(Currency);
    const char* Amount;
    TPersonDeductionCase Case;
    const char* Refusal;  // "" when the amount stands
};

class CumulativeLimits : public YKYJRecordTest, public ::testing::WithParamInterface<TLimitCase> {};

TEST_P(CumulativeLimits, FollowThePeriodAndThePersonsCase) {
    const TLimitCase& c = GetParam();
    IPtr<Wage> w = Make<Wage>("0101", Currency(10000));
    w->SetSDYF(c.SDYF);
    env.Cases["P1/" + std::string(c.SDYF).substr(0, 4)] = c.Case;
    Currency amount;
    ASSERT_TRUE(Currency::TryParse(c.Amount, amount));
    ((*w->GetLJZXFJKC()).*c.Set)(amount);
    EXPECT_EQ(w->Verify(""), *c.Refusal ? -1 : 0);
    EXPECT_EQ(Messages(*w), *c.Refusal ? std::vector<std::string>{c.Refusal} : std::vector<std::string>{});
}

using B = IARU_YKYJ_BQZXFJKC;
constexpr TPersonDeductionCase kOnlyChild{}, kSibling{true, 0, 0}, kOneChild{false, 1, 1}, kTwoChildren{false, 2, 2};
// A loan whose 240 months end in February 2025, one first repaid in
// February 2025, one whose months ended in 2023.
constexpr TPersonDeductionCase kLoanEnds{false, 0, 0, 200503, 202502}, kLoanBegins{false, 0, 0, 202502, 204501},
    kLoanEnded{false, 0, 0, 200401, 202312};

INSTANTIATE_TEST_SUITE_P(
    Periods, CumulativeLimits,
    ::testing::Values(
        TLimitCase{"Elderly202303", "202303", &B::SetSYLRZC, "9000", kOnlyChild, ""},
        TLimitCase{"ElderlyOver202303", "202303", &B::SetSYLRZC, "9000.01", kOnlyChild,
                   "当前税款所属期，【赡养老人支出】不能超过最大扣除额度【9000】元"},
        TLimitCase{"Elderly202212", "202212", &B::SetSYLRZC, "24000", kOnlyChild, ""},
        TLimitCase{"ElderlyOver202212", "202212", &B::SetSYLRZC, "24000.01", kOnlyChild,
                   "当前税款所属期，【赡养老人支出】不能超过最大扣除额度【24000】元"},
        TLimitCase{"SiblingShare202212", "202212", &B::SetSYLRZC, "12000", kSibling, ""},
        TLimitCase{"SiblingShareOver202212", "202212", &B::SetSYLRZC, "18000", kSibling,
                   "当前税款所属期，【赡养老人支出】不能超过最大扣除额度【12000】元"},
        TLimitCase{"SiblingShare202404", "202404", &B::SetSYLRZC, "6000", kSibling, ""},
        TLimitCase{"SiblingShareOver202404", "202404", &B::SetSYLRZC, "6400", kSibling,
                   "当前税款所属期，【赡养老人支出】不能超过最大扣除额度【6000】元"},
        TLimitCase{"Child202212", "202212", &B::SetZNJYZC, "12000", kOneChild, ""},
        TLimitCase{"ChildOver202212", "202212", &B::SetZNJYZC, "12500", kOneChild,
                   "当前税款所属期，【子女教育支出】不能超过最大扣除额度【12000】元"},
        TLimitCase{"TwoChildren202403", "202403", &B::SetZNJYZC, "12000", kTwoChildren, ""},
        TLimitCase{"TwoChildrenOver202403", "202403", &B::SetZNJYZC, "12500", kTwoChildren,
                   "当前税款所属期，【子女教育支出】不能超过最大扣除额度【12000】元"},
        TLimitCase{"ChildrenUnknown202403", "202403", &B::SetZNJYZC, "50000", kOnlyChild, ""},
        TLimitCase{"Infant202203", "202203", &B::SetYYZHZC, "3000", kOneChild, ""},
        TLimitCase{"InfantOver202203", "202203", &B::SetYYZHZC, "3500", kOneChild,
                   "当前税款所属期，【婴幼儿照护费用】不能超过最大扣除额度【3000】元"},
        TLimitCase{"InfantOver202403", "202403", &B::SetYYZHZC, "6500", kOneChild,
                   "当前税款所属期，【婴幼儿照护费用】不能超过最大扣除额度【6000】元"},
        TLimitCase{"InfantBefore2022", "202112", &B::SetYYZHZC, "1000", kOneChild, "税款所属期不支持填写婴幼儿照护费用。"},
        TLimitCase{"Loan202403", "202403", &B::SetZFDKLXZC, "3500", kOnlyChild,
                   "当前税款所属期，【住房贷款利息支出】不能超过最大扣除额度【3000】元"},
        TLimitCase{"LoanToItsLastMonth", "202503", &B::SetZFDKLXZC, "2000", kLoanEnds, ""},
        TLimitCase{"LoanPastItsLastMonth", "202503", &B::SetZFDKLXZC, "3000", kLoanEnds,
                   "当前税款所属期，【住房贷款利息支出】不能超过最大扣除额度【2000】元"},
        TLimitCase{"LoanFromItsFirstMonth", "202503", &B::SetZFDKLXZC, "2000", kLoanBegins, ""},
        TLimitCase{"LoanBeforeItsFirstMonth", "202503", &B::SetZFDKLXZC, "3000", kLoanBegins,
                   "当前税款所属期，【住房贷款利息支出】不能超过最大扣除额度【2000】元"},
        TLimitCase{"LoanEnded", "202403", &B::SetZFDKLXZC, "1000", kLoanEnded,
                   "当前税款所属期，【住房贷款利息支出】不能超过最大扣除额度【0】元"},
        TLimitCase{"ContinuingEducation202401", "202401", &B::SetJXJYZC, "4000", kOnlyChild, ""},
        TLimitCase{"ContinuingEducationOver202401", "202401", &B::SetJXJYZC, "4400", kOnlyChild,
                   "当前税款所属期，【继续教育支出】不能超过最大扣除额度【4000】元"},
        TLimitCase{"ContinuingEducation202412", "202412", &B::SetJXJYZC, "8400", kOnlyChild, ""},
        TLimitCase{"ContinuingEducationOver202412", "202412", &B::SetJXJYZC, "8800", kOnlyChild,
                   "当前税款所属期，【继续教育支出】不能超过最大扣除额度【8400】元"}),
    [](const ::testing::TestParamInfo<TLimitCase>& i) { return std::string(i.param.Name); });

TEST_F(YKYJRecordTest, ThePersonsCaseIsAskedOnlyAboveTheLeastLimit) {
    IPtr<Wage> w = Make<Wage>("0101", Currency(10000));
    w->SetSDYF("202403");
    w->GetLJZXFJKC()->SetSYLRZC(Currency(4500));
    w->GetLJZXFJKC()->SetZNJYZC(Currency(6000));
    w->GetLJZXFJKC()->SetYYZHZC(Currency(6000));
    EXPECT_EQ(w->Verify(""), 0);
    EXPECT_EQ(env.CaseQuestions, 0);
    w->GetLJZXFJKC()->SetSYLRZC(Currency(9000));
    w->GetLJZXFJKC()->SetZNJYZC(Currency(6500));
    EXPECT_EQ(w->Verify(""), 0);
    EXPECT_EQ(env.CaseQuestions, 1) << "one question for every kind of the row";
}

TEST_F(YKYJRecordTest, CumulativeDeductionsGoInWholeSteps) {
    IPtr<Wage> w = Make<Wage>("0101", Currency(10000));
    w->GetLJZXFJKC()->SetZNJYZC(Currency(1500));
    EXPECT_EQ(w->Verify(""), 0);
    w->GetLJZXFJKC()->SetZNJYZC(Currency(1250));
    w->Verify("");
    EXPECT_EQ(Messages(*w), std::vector<std::string>{"【子女教育】请填写0元或500元的整数倍"});
    w->GetLJZXFJKC()->SetZNJYZC(Currency());
    w->SetSDYF("202112");
    w->GetLJZXFJKC()->SetYYZHZC(Currency(1000));
    w->Verify("");
    EXPECT_EQ(Messages(*w), std::vector<std::string>{"税款所属期不支持填写婴幼儿照护费用。"});
}

TEST_F(YKYJRecordTest, LoanAndRentTogetherNameTheColumnTheUserChanged) {
    IPtr<Wage> w = Make<Wage>("0101", Currency(10000));
    w->GetLJZXFJKC()->SetZFDKLXZC(Currency(1000));
    w->GetLJZXFJKC()->SetZFZJZC(Currency(1000));
    w->SetTagValue("COL_USERCHANGE", "ljzxfjkc.zfzjzc");
    w->Verify("");
    ASSERT_FALSE(Findings(*w).empty());
    EXPECT_EQ(Findings(*w)[0].Prop, "LJZXFJKC.ZFZJZC");
    EXPECT_EQ(Findings(*w)[0].Msg, "已填写了住房贷款利息支出扣除额，不允许同时享受这两项扣除");
}

TEST_F(YKYJRecordTest, AnnuityWithoutFilingSkipsTheCeilingRules) {
    env.NJBABZ = 0;
    env.CheckNJSX = true;
    env.AnnuityCapValue = Currency(10);
    IPtr<Wage> w = Make<Wage>("0101", Currency(50));
    w->GetBQQTKC()->SetNJ(Currency(100));
    w->Verify("");
    EXPECT_EQ(Messages(*w), (std::vector<std::string>{
                                "系统未获取到本单位的年金申报资格，请到主管税务机关备案后重新获取税务局信息。",
                                "企业（职业）年金一般不会大于本期收入，请注意核实。"}));
    env.NJBABZ = 1;
    env.CXNJYXKC = true;
    w->Verify("");
    EXPECT_EQ(Findings(*w)[0].Msg, "您填写的【年金】已超过本地缴存上限[10.00]，请注意。");
    EXPECT_EQ(w->Verify(""), 1) << "hints only";
}

// ---- labour, author's remuneration, royalties ----------------------------------------------

using Labour = TARU_YKYJ_TaxItemLWBC;
using Author = TARU_YKYJ_TaxItemGCSD;

TEST_F(YKYJRecordTest, InsuranceAgentsCommissionGetsCostAndDeduction) {
    IPtr<Labour> l = Make<Labour>("0402", Currency(10000));
    staff->SetRZSGLX(21);
    l->Calc("");
    EXPECT_EQ(l->GetFY(), Currency(2000));
    EXPECT_EQ(l->GetBQQTKC()->GetZYCB(), Currency(2000));
    EXPECT_EQ(l->GetJCFY(), Currency(5000));
    EXPECT_EQ(l->GetKCJJCHJ(), Currency(2000));
    EXPECT_EQ(l->Verify(""), 0);
}

TEST_F(YKYJRecordTest, LabourCountsEachDeductionOnce) {
    IPtr<Labour> l = Make<Labour>("0401", Currency(3000));
    staff->SetRZSGLX(29);
    l->Calc("");
    l->GetBQQTKC()->SetYXKCDSF(Currency(10));
    EXPECT_EQ(l->GetKCJJCHJ(), Currency(10));
    EXPECT_EQ(l->Verify(""), 0);
    l->SetFY(Currency(600));
    l->Verify("");
    EXPECT_EQ(Messages(*l), std::vector<std::string>{
                                "当收入小于4000时，费用等于800，收入大于4000时，费用等于收入的20%。"});
}

TEST_F(YKYJRecordTest, EmploymentTypeRulesRunFromTheWithholdingMonthOn) {
    IPtr<Labour> l = Make<Labour>("0402", Currency(10000));
    l->Calc("");
    env.SDYF = "202102";
    l->Verify("");
    EXPECT_TRUE(Messages(*l).empty());
    env.SDYF = "202103";
    l->Verify("");
    EXPECT_EQ(Messages(*l), std::vector<std::string>{
                                "【人员信息采集】中人员的任职受雇从业类型为[保险营销员]才允许填写该所得项目。"});
}

TEST_F(YKYJRecordTest, ImportedAuthorsRemunerationGetsTheDefaultExemption) {
    IPtr<Author> a = Make<Author>("0500", Currency(5000));
    a->Calc("SAVETYPE=IMPORT_EXCEL;");
    EXPECT_EQ(a->GetFY(), Currency(1000));
    EXPECT_EQ(a->GetMSSD(), Currency(1200));
    EXPECT_EQ(a->Verify(""), 0);
    a->SetMSSD(Currency());
    a->Calc("");
    EXPECT_EQ(a->GetMSSD(), Currency()) << "an edited row keeps its exemption";
    EXPECT_EQ(a->Verify(""), -1);
    EXPECT_EQ(Messages(*a), std::vector<std::string>{"免税收入不允许小于默认值1200.00"});
    IPtr<Author> small = Make<Author>("0500", Currency(500));
    small->Calc("");
    EXPECT_EQ(small->GetDefaultMSSD(), Currency());
    EXPECT_EQ(small->Verify(""), 0);
}

TEST_F(YKYJRecordTest, RoyaltiesCountTheBasicDeductionInTheirTotal) {
    IPtr<TARU_YKYJ_TaxItemTXQSYFSD> r = Make<TARU_YKYJ_TaxItemTXQSYFSD>("0600", Currency(50));
    r->Calc("");
    r->GetBQQTKC()->SetJCFY(Currency(100));
    r->Verify("");
    EXPECT_TRUE(Has(*r, "本期其他扣除不能大于收入，请检查。"));
}

// ---- bonus, annuity, equity incentive ----------------------------------------------------

TEST_F(YKYJRecordTest, BonusHealthInsuranceGivesAHintAndAnError) {
    IPtr<TARU_YKYJ_TaxItemQNJ> q = Make<TARU_YKYJ_TaxItemQNJ>("0103", Currency(10000));
    q->GetBQQTKC()->SetSYJKBX(Currency(300));
    EXPECT_EQ(q->Verify(""), -1);
    const std::vector<TFinding> f = Findings(*q);
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[0].Type, "Hint");
    EXPECT_EQ(f[1].Msg, "数据项[商业健康保险费]不可填写。");
}

TEST_F(YKYJRecordTest, NewAnnuityRowAsksForTheChoices) {
    IPtr<TARU_YKYJ_TaxItemNJLQ> n = Make<TARU_YKYJ_TaxItemNJLQ>("0110");
    EXPECT_EQ(n->Verify(""), -1);
    EXPECT_EQ(Messages(*n), (std::vector<std::string>{"收入不能小于等于零，请检查。", "年金领取收入不能小于等于0。",
                                                      "全部缴费额不能小于等于0。", "请选择[是否一次性领取]。",
                                                      "您填写的“已完税缴费额”等于“全部缴费额”，请确认是否属实。"}));
    EXPECT_TRUE(Findings(*n).back().Confirm);
    n->SetSRE(Currency(100));
    n->SetQBJFE(Currency(1000));
    n->SetYWSJFE(Currency(1000));
    n->SetSFYCXLQ(1);
    n->SetLQFS("01");
    n->SetTagValue("LQYY", "不认识");
    n->Verify("");
    EXPECT_EQ(Messages(*n), (std::vector<std::string>{"[领取原因]不正确。",
                                                      "您填写的“已完税缴费额”等于“全部缴费额”，请确认是否属实。"}));
    EXPECT_FALSE(n->TagValueExists("LQYY"));
    EXPECT_EQ(n->GetLQFS(), "");
    n->SetLQYY("1");
    EXPECT_EQ(n->Verify(""), 1) << "one confirming hint";
}

TEST_F(YKYJRecordTest, EquityIncentiveDayRulesFollowTheFormula) {
    IPtr<TARU_YKYJ_TaxItemGQJL> g = Make<TARU_YKYJ_TaxItemGQJL>("0109", Currency(100));
    g->SetSYGS("7");
    g->SetJNTS(Currency(-3));
    EXPECT_EQ(g->Verify(""), 0);
    g->SetSYGS("0");
    g->SetJNTS(Currency(10));
    g->Verify("");
    EXPECT_EQ(Messages(*g), (std::vector<std::string>{"项目[收入总额]不能小于等于零，请检查。",
                                                      "项目[收入总额]不能小于等于零，请检查。"}));
}

// ---- the other kinds ----------------------------------------------------------------------

TEST_F(YKYJRecordTest, TerminationCompensationExemptionOnImport) {
    using T = TARU_YKYJ_TaxItemJCLDHTYCXBC;
    IPtr<T> t = Make<T>("0108", Currency(300000));
    t->Calc("SAVETYPE=IMPORT_EXCEL;");
    EXPECT_EQ(t->GetMSSD(), Currency(240000));
    t->SetSRE(Currency(200000));
    t->SetMSSD(Currency());
    t->Calc("SAVETYPE=IMPORT_EXCEL;");
    EXPECT_EQ(t->GetMSSD(), Currency(200000));
    t->SetMSSD(Currency(1));
    t->Calc("SAVETYPE=IMPORT_EXCEL;");
    EXPECT_EQ(t->GetMSSD(), Currency(1));
    t->SetSRE(Currency(300000));
    t->SetMSSD(Currency(240000) + Currency::FromRaw(100));
    t->Verify("");
    EXPECT_EQ(Messages(*t), std::vector<std::string>{"免税收入不能大于本地年平均工资的3倍"});
}

TEST_F(YKYJRecordTest, EarlyRetirementSpreadsTheDeductionOverTheYears) {
    using T = TARU_YKYJ_TaxItemTQTX;
    IPtr<T> t = Make<T>("0111", Currency(500000));
    t->SetYearNum(3);
    t->Calc("");
    EXPECT_EQ(t->GetJCFY(), Currency(180000));
    EXPECT_EQ(t->GetBQQTKC()->GetJCFY(), Currency(180000));
    EXPECT_EQ(t->Verify(""), 0);
    for (auto [years, msg] : {std::pair{0, "分摊年度数不能小于等于0"}, std::pair{100, "分摊年度数不能大于99"}}) {
        t->SetYearNum(years);
        t->GetBQQTKC()->SetNJ(Currency(1));
        t->Verify("");
        EXPECT_EQ(Messages(*t), std::vector<std::string>{msg}) << "the year rules stop the others";
        EXPECT_EQ(Findings(*t)[0].Prop, "YEARNUM");
    }
    t->SetYearNum(99);
    t->GetBQQTKC()->SetNJ(Currency());
    EXPECT_EQ(t->Verify(""), 0);
}

TEST_F(YKYJRecordTest, InternalRetirementSharesTheIncomeOverTheMonths) {
    using T = TARU_YKYJ_TaxItemNTBC;
    IPtr<T> t = Make<T>("0107", Currency(10000));
    EXPECT_EQ(t->GetFTYSRE(), Currency());
    t->SetFTYFS(3);
    EXPECT_EQ(t->GetFTYSRE(), Currency::FromRaw(33333333));
    EXPECT_EQ(t->GetPropAsTextByName("FTYSRE"), "3333.33");
    t->SetFTYFS(999);
    EXPECT_EQ(t->Verify(""), 0);
    t->SetFTYFS(1000);
    t->GetBQQTKC()->SetJCFY(Currency(4000));
    t->Verify("");
    EXPECT_EQ(Messages(*t), (std::vector<std::string>{"分摊月份数不能大于999", "减除费用不正确。"}));
}

TEST_F(YKYJRecordTest, BasicDeductionCountsOnceOrIsRefused) {
    IPtr<TARU_YKYJ_TaxItemYQFZRSR> y = Make<TARU_YKYJ_TaxItemYQFZRSR>("0112", Currency(100));
    y->GetBQQTKC()->SetJCFY(Currency(1));
    EXPECT_EQ(y->GetKCJJCHJ(), Currency(1));
    EXPECT_EQ(y->Verify(""), 0);
    IPtr<TARU_YKYJ_TaxItemDWDJXZGSF> d = Make<TARU_YKYJ_TaxItemDWDJXZGSF>("0113", Currency(100));
    d->GetBQQTKC()->SetJCFY(Currency(1));
    d->GetBQQTKC()->SetQT(Currency(10));
    d->Verify("");
    EXPECT_EQ(Messages(*d), (std::vector<std::string>{kMsgRemarkForQT, "数据项[减除费用]不可填写。"}));
}

TEST_F(YKYJRecordTest, TaxDeferredPensionRaisesTheExemptionOnly) {
    using T = TARU_YKYJ_TaxItemSSDYXSYYLJ;
    IPtr<T> t = Make<T>("0114", Currency(1000));
    t->Calc("");
    EXPECT_EQ(t->GetMSSD(), Currency(250));
    t->SetMSSD(Currency(300));
    t->Calc("");
    EXPECT_EQ(t->GetMSSD(), Currency(300));
}

// A wage row's other deductions are not made until asked for and read as
// the part a new row was made with: the month's basic deduction of the
// row's making (another row made under another deduction keeps its own),
// not counted in the part's total. Made, written, copied or cleared, the
// part holds what an eagerly made one would.
TEST_F(YKYJRecordTest, TheOtherDeductionsStayUnmadeWithTheBasicDeductionOfTheRowsMaking) {
    auto made = [](Wage& w) {
        const TPropTable& t = w.Props();
        return !t.Props[size_t(t.IndexOf("BQQTKC"))].Access->Absent(&w);
    };
    auto texts = [](Wage& w) {
        std::vector<std::string> out;
        for (const char* prop : {"BQQTKC.NJ", "BQQTKC.SYJKBX", "BQQTKC.SYYLBX", "BQQTKC.QT", "BQQTKC.JCFY",
                                 "BQQTKC.TJJCFY", "BQQTKC.YXKCDSF", "BQQTKC.ZYCB", "BQQTKC.BQQTKCHJ"})
            out.push_back(std::string(prop) + "=" + w.GetPropAsTextByName(prop));
        out.push_back("KCJJCHJ=" + w.GetKCJJCHJ().ToString(2));
        out.push_back("QTJE=" + w.GetQTJE().ToString(2));
        out.push_back("Verify=" + IntToStr(w.Verify("")) + " " + w.GetErrorMsg());
        return out;
    };
    IPtr<Wage> absent = Make<Wage>("0101", Currency(8000)), eager = Make<Wage>("0101", Currency(8000));
    env.BasicDeduction = Currency(6000);
    IPtr<Wage> other = Make<Wage>("0101", Currency(8000));
    env.BasicDeduction = Currency(5000);
    ASSERT_TRUE(eager->GetBQQTKC());
    EXPECT_TRUE(made(*eager));
    EXPECT_EQ(texts(*absent), texts(*eager));
    EXPECT_FALSE(made(*absent) || made(*other)) << "rules, total and reads by name read the part a new row has";
    EXPECT_EQ(absent->GetPropAsTextByName("BQQTKC.JCFY"), "5000.00");
    EXPECT_EQ(other->GetPropAsTextByName("BQQTKC.JCFY"), "6000.00");
    EXPECT_EQ(other->GetKCJJCHJ(), Currency(6000));

    // Copied: the same deduction leaves the copy unmade, another one is taken.
    IPtr<Wage> copy = New<Wage>();
    copy->AssignFrom(absent.get());
    EXPECT_FALSE(made(*copy) || made(*absent));
    copy->AssignFrom(other.get());
    EXPECT_TRUE(made(*copy));
    EXPECT_EQ(copy->GetBQQTKC()->GetJCFY(), Currency(6000));
    EXPECT_FALSE(copy->GetBQQTKC()->GetTJJCFY());

    // Made on request with the deduction of its making, and cleared as an eager one is.
    EXPECT_EQ(other->GetBQQTKC()->GetJCFY(), Currency(6000));
    EXPECT_FALSE(other->GetBQQTKC()->GetTJJCFY());
    other->GetBQQTKC()->SetQT(Currency(9));
    eager->GetBQQTKC()->SetQT(Currency(9));
    other->ClearData();
    eager->ClearData();
    absent->ClearData();
    EXPECT_FALSE(made(*absent));
    EXPECT_EQ(other->GetBQQTKC()->GetQT(), Currency());
    EXPECT_EQ(other->GetBQQTKC()->GetJCFY(), Currency(6000));
    EXPECT_EQ(texts(*absent), texts(*eager));
    EXPECT_EQ(IPtr<Wage>(Make<Wage>("0101", Currency(8000)))->GetPropAsTextByName("BQQTKC.JCFY"), "5000.00");
}

TEST_F(YKYJRecordTest, AssignCopiesThePartsThroughTheirTexts) {
    IPtr<Wage> a = Make<Wage>("0101", Currency(1000));
    a->GetBQZXKC()->SetZFGJJ(Currency::FromRaw(1234567));
    a->GetLJZXFJKC()->SetZNJYZC(Currency(500));
    a->GetBQQTKC()->SetYXKCDSF(Currency(3));
    IPtr<Wage> b = New<Wage>();
    b->AssignFrom(a.get());
    EXPECT_EQ(b->GetBQZXKC()->GetZFGJJ(), Currency::FromRaw(1234600)) << "two decimals travel";
    EXPECT_EQ(b->GetLJZXFJKC()->GetZNJYZC(), Currency(500));
    EXPECT_EQ(b->GetBQQTKC()->GetYXKCDSF(), Currency()) << "not copied";
    EXPECT_EQ(b->GetNsr().get(), a->GetNsr().get());
    IPtr<TARU_YKYJ_TaxItem> plain = New<TARU_YKYJ_TaxItem>();
    EXPECT_THROW(b->AssignFrom(plain.get()), EConvertError) << "a source without the parts";
}

}  // namespace
}  // namespace kv::test
