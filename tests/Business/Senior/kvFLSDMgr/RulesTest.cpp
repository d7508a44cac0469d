// The tax rules of the four income kinds: the published rules as a table,
// each row calculated and then checked clean, and the rules of the kinds
// around them.
#include <filesystem>
#include <functional>

#include "FLSDTestEnv.h"
#include "HostApi.h"
#include "f_ARU_FLSD_MgrImpl.h"
#include "f_BaseFuncsIntf.h"

namespace kv::test {
namespace {

using FLSDRules = FLSDTest;

using TMake = IPtr<IARU_FLSD_TaxItem> (*)();
template <class Kind>
IPtr<IARU_FLSD_TaxItem> Make() {
    return New<Kind>();
}

struct TRuleCase {
    const char* Name;
    const char* Source;
    TMake Kind;
    bool Listed;
    // Written in this order by property name (the income item first).
    TValues Inputs;
    TValues Expected;
};

IPtr<IARU_FLSD_TaxItem> RowOf(const TRuleCase& c) {
    IPtr<IARU_FLSD_TaxItem> row = c.Kind();
    row->SetSDYF("202103");
    for (auto [prop, text] : c.Inputs) row->SetPropAsTextByName(prop, text);
    return row;
}

const TRuleCase kPublishedRules[] = {
    {"interest at the flat rate", "Individual Income Tax Law, article 3", &Make<TARU_FLSD_TaxItemLGH>, false,
     {{"SDXM", "0799"}, {"SRE", "1234.56"}}, {{"SL", "20.00"}, {"YNSE", "246.91"}}},
    {"listed dividend held a month", "Caishui [2015] No. 101", &Make<TARU_FLSD_TaxItemLGH>, true,
     {{"SDXM", "0701"}, {"JJBL", "100"}, {"SRE", "8000"}, {"CGYFS", "1"}}, {{"YNSE", "1600.00"}}},
    {"listed dividend held six months", "Caishui [2015] No. 101", &Make<TARU_FLSD_TaxItemLGH>, true,
     {{"SDXM", "0701"}, {"JJBL", "100"}, {"SRE", "8000"}, {"CGYFS", "6"}}, {{"YNSE", "800.00"}}},
    {"listed dividend held a year", "Caishui [2015] No. 101", &Make<TARU_FLSD_TaxItemLGH>, true,
     {{"SDXM", "0701"}, {"JJBL", "100"}, {"SRE", "8000"}, {"CGYFS", "12"}}, {{"YNSE", "800.00"}}},
    {"listed dividend held over a year", "Caishui [2015] No. 101", &Make<TARU_FLSD_TaxItemLGH>, true,
     {{"SDXM", "0701"}, {"JJBL", "100"}, {"SRE", "8000"}, {"CGYFS", "13"}}, {{"YNSSDE", "0.00"}, {"YNSE", "0.00"}}},
    {"NEEQ dividend in full", "Individual Income Tax Law, article 3", &Make<TARU_FLSD_TaxItemLGH>, false,
     {{"SDXM", "0702"}, {"JJBL", "100"}, {"SRE", "8000"}}, {{"YNSSDE", "8000.00"}, {"YNSE", "1600.00"}}},
    {"NEEQ dividend at half", "Caishui [2015] No. 101", &Make<TARU_FLSD_TaxItemLGH>, false,
     {{"SDXM", "0702"}, {"JJBL", "50"}, {"SRE", "8000"}}, {{"YNSSDE", "4000.00"}, {"YNSE", "800.00"}}},
    {"NEEQ dividend exempt", "Caishui [2015] No. 101", &Make<TARU_FLSD_TaxItemLGH>, false,
     {{"SDXM", "0702"}, {"JJBL", "0"}, {"SRE", "8000"}}, {{"YNSSDE", "0.00"}, {"YNSE", "0.00"}}},
    {"lease of 4000 less 800", "Individual Income Tax Law, article 6", &Make<TARU_FLSD_TaxItemCCZL>, false,
     {{"SDXM", "0899"}, {"SRE", "4000"}}, {{"JCFY", "800.00"}, {"YNSE", "640.00"}}},
    {"lease above 4000 less a fifth", "Individual Income Tax Law, article 6", &Make<TARU_FLSD_TaxItemCCZL>, false,
     {{"SDXM", "0899"}, {"SRE", "4005"}}, {{"JCFY", "801.00"}, {"YNSE", "640.80"}}},
    {"lease after taxes and fees", "Individual Income Tax Law, article 6", &Make<TARU_FLSD_TaxItemCCZL>, false,
     {{"SDXM", "0899"}, {"SRE", "4200"}, {"YXKCSF", "300"}},
     {{"JCFY", "800.00"}, {"YNSSDE", "3100.00"}, {"YNSE", "620.00"}}},
    {"dwelling let at 10 %", "Caishui [2008] No. 24, article 2", &Make<TARU_FLSD_TaxItemCCZL>, false,
     {{"SDXM", "0801"}, {"SL", "10"}, {"SRE", "5000"}, {"YXKCSF", "275"}},
     {{"JCFY", "945.00"}, {"YNSSDE", "3780.00"}, {"YNSE", "378.00"}}},
    {"transfer less original value and fees", "Individual Income Tax Law, article 6",
     &Make<TARU_FLSD_TaxItemCCZRSD>, false,
     {{"SDXM", "0999"}, {"SFTGCCYZPZ", "1"}, {"SL", "20"}, {"SRE", "200000"}, {"CCYZ", "150000"}, {"YXKCSF", "5000"}},
     {{"SQKCXMHJ", "155000.00"}, {"YNSE", "9000.00"}}},
    {"equity transfer", "Individual Income Tax Law, article 6", &Make<TARU_FLSD_TaxItemCCZRSD>, false,
     {{"SDXM", "0905"}, {"SFTGCCYZPZ", "1"}, {"SL", "20"}, {"SRE", "500000"}, {"CCYZ", "300000"}, {"YXKCSF", "2000"}},
     {{"YNSSDE", "198000.00"}, {"YNSE", "39600.00"}}},
    {"transfer at a loss", "Individual Income Tax Law, article 6", &Make<TARU_FLSD_TaxItemCCZRSD>, false,
     {{"SDXM", "0999"}, {"SFTGCCYZPZ", "1"}, {"SL", "20"}, {"SRE", "100000"}, {"CCYZ", "120000"}},
     {{"YNSSDE", "0.00"}, {"YNSE", "0.00"}}},
    {"auction without proof at 3 %", "Guoshuifa [2007] No. 38, article 3", &Make<TARU_FLSD_TaxItemCCZRSD>, false,
     {{"SDXM", "0904"}, {"SFTGCCYZPZ", "0"}, {"SL", "3"}, {"SRE", "50000"}}, {{"YNSE", "1500.00"}}},
    {"returned relic without proof at 2 %", "Guoshuifa [2007] No. 38, article 4", &Make<TARU_FLSD_TaxItemCCZRSD>,
     false, {{"SDXM", "0904"}, {"SFTGCCYZPZ", "0"}, {"SL", "2"}, {"SRE", "50000"}}, {{"YNSE", "1000.00"}}},
    {"incidental income by the formula of 1001", "Individual Income Tax Law, article 3", &Make<TARU_FLSD_TaxItemORSD>,
     false, {{"SDXM", "1099"}, {"SRE", "3000"}}, {{"SL", "20.00"}, {"YNSE", "600.00"}}},
};

TEST_F(FLSDRules, PublishedRulesGiveTheTaxAndPassTheChecks) {
    for (const TRuleCase& c : kPublishedRules) {
        SetListed(c.Listed);
        IPtr<IARU_FLSD_TaxItem> row = RowOf(c);
        EXPECT_EQ(CalcAndVerify(*row), 0) << c.Name << " (" << c.Source << "): " << row->GetErrorMsg();
        for (auto [prop, text] : c.Expected)
            EXPECT_EQ(row->GetPropAsTextByName(prop), text) << c.Name << " (" << c.Source << "), " << prop;
    }
}

// Rows calculated and checked in one run of a manager give what each gives
// alone: figures, results, reasons and findings, a failing row between them
// included, for an agent listed and not.
TEST_F(FLSDRules, RowsOfOneRunGiveWhatEachGivesAlone) {
    std::vector<TRuleCase> cases(std::begin(kPublishedRules), std::end(kPublishedRules));
    cases.insert(cases.begin() + 3, {"no formula", "", &Make<TARU_FLSD_TaxItemCCZRSD>, false,
                                     {{"SDXM", "0998"}, {"SFTGCCYZPZ", "1"}, {"SRE", "1000"}}, {}});
    cases.push_back({"gift before its first month", "", &Make<TARU_FLSD_TaxItemORSD>, false,
                     {{"SDXM", "1008"}, {"SDYF", "201912"}, {"SRE", "1000"}}, {}});
    cases.push_back({"held months of an agent not listed", "", &Make<TARU_FLSD_TaxItemLGH>, false,
                     {{"SDXM", "0701"}, {"SRE", "8000"}, {"CGYFS", "6"}}, {}});
    IPtr<IARU_FLSD_TaxItemManager> manager = New<TARU_FLSD_TaxItemManagerLGH>();
    for (bool listed : {false, true}) {
        SetListed(listed);
        IPtr<IARU_FLSD_CalcRun> run = manager->NewCalcRun();
        for (const TRuleCase& c : cases) {
            SCOPED_TRACE(std::string(c.Name) + (listed ? ", listed" : ""));
            IPtr<IARU_FLSD_TaxItem> alone = RowOf(c), inRun = RowOf(c);
            EXPECT_EQ(inRun->CalcTaxIn(run.get()), alone->CalcTax(""));
            EXPECT_EQ(inRun->GetLastError()->GetErrorCode(), alone->GetLastError()->GetErrorCode());
            EXPECT_EQ(inRun->GetLastError()->GetErrorMsg(), alone->GetLastError()->GetErrorMsg());
            for (const char* prop : {"YNSSDE", "SL", "YNSE", "YINGKJSE", "YBTSE", "KCJJCXMHJ", "MSSD"})
                EXPECT_EQ(inRun->GetPropAsTextByName(prop), alone->GetPropAsTextByName(prop)) << prop;
            std::string fieldAlone, fieldInRun;
            EXPECT_EQ(inRun->VerifyIn(run.get(), fieldInRun, "EXCEL_ROW=4;"), alone->Verify(fieldAlone, "EXCEL_ROW=4;"));
            EXPECT_EQ(fieldInRun, fieldAlone);
            EXPECT_EQ(inRun->GetErrorMsg(), alone->GetErrorMsg());
        }
    }
}

// A run asks the item dictionary for each code once and gives it where it
// gave it first, however many other codes are asked for meanwhile.
TEST_F(FLSDRules, ARunHoldsTheItemDictionarysCodes) {
    IPtr<IARU_FLSD_CalcRun> run = New<TARU_FLSD_TaxItemManagerLGH>()->NewCalcRun();
    IPtr<ISDXMCodeDict> dict = GetCodeDictService()->GetSDXMCodeDict();
    const std::string* first = run->GetItemCode(&ISDXMCodeDict::GetDM0905);
    ASSERT_NE(first, nullptr);
    using TGetter = std::string (ISDXMCodeDict::*)();
    for (TGetter getter : {&ISDXMCodeDict::GetDM0701, &ISDXMCodeDict::GetDM0702, &ISDXMCodeDict::GetDM0708,
                           &ISDXMCodeDict::GetDM0709, &ISDXMCodeDict::GetDM0801, &ISDXMCodeDict::GetDM0899,
                           &ISDXMCodeDict::GetDM0904, &ISDXMCodeDict::GetDM1001, &ISDXMCodeDict::GetDM1008}) {
        const std::string* code = run->GetItemCode(getter);
        ASSERT_NE(code, nullptr);
        EXPECT_EQ(*code, (dict.get()->*getter)());
        EXPECT_EQ(run->GetItemCode(getter), code);
    }
    EXPECT_EQ(run->GetItemCode(&ISDXMCodeDict::GetDM0905), first);
    EXPECT_EQ(*first, "0905");
}

// The rows' compare of codes and months in place gives what the texts'
// compare gives: every length to eight and past it, a difference in every
// byte, a text that was long and is short again.
TEST(FLSDCodes, TheCompareInPlaceGivesTheTextsCompare) {
    std::vector<std::string> texts = {"", "0", "1", "0905", "0904", "09051", "202103", "202104", "2021031",
                                      "12345678", "12345679", "02345678", "123456789", "123456788"};
    for (size_t n = 1; n <= 9; ++n)
        for (size_t i = 0; i < n; ++i) {
            std::string a(n, 'x'), b(n, 'x');
            b[i] = 'y';
            texts.push_back(a);
            texts.push_back(b);
        }
    std::string shortened(40, 'z');
    shortened = "0905";
    texts.push_back(shortened);
    for (const std::string& a : texts)
        for (const std::string& b : texts) EXPECT_EQ(SameShortText(a, b), a == b) << "[" << a << "] [" << b << "]";
}

// A row's checks are traced while the log takes traces and only then,
// however often the switch is turned (the scope asks a debugger found once).
TEST_F(FLSDRules, ARowsChecksAreTracedOnlyWhileTheLogTakesTraces) {
    IPtr<IARU_FLSD_TaxItem> row = RowOf(kPublishedRules[0]);
    ASSERT_EQ(row->CalcTax(""), 0);
    const auto traced = [&] {
        kvhost::ClearRecentLogLines();
        std::string field;
        row->Verify(field, "");
        int lines = 0;
        for (const std::string& line : kvhost::RecentLogLines())
            lines += line.find(".Verify Enter") != std::string::npos || line.find(".Verify Leave") != std::string::npos;
        return lines;
    };
    for (bool on : {false, true, false, true}) {
        kvhost::SetDebugActive(on);
        EXPECT_EQ(traced(), on ? 2 : 0) << on;
    }
    kvhost::SetDebugActive(false);
}

// ---- interest, dividends and bonuses ---------------------------------------------------

TEST_F(FLSDRules, AHoldingPeriodOfAnAgentNotListedIsHintedThenTaxedInFull) {
    SetListed(false);
    IPtr<TARU_FLSD_TaxItemLGH> row = Row<TARU_FLSD_TaxItemLGH>("0701", "8000");
    row->SetCGYFS(6);
    std::string field;
    EXPECT_EQ(row->Verify(field, ""), 1);
    const char* hint = "提示：“持股月份数”仅适用于上市公司申报股息利息红利所得时填写。";
    ASSERT_EQ(FindingsOf(*row).size(), 1u);
    EXPECT_EQ(FindingsOf(*row)[0].Type, "Hint");
    EXPECT_EQ(FindingsOf(*row)[0].Msg, hint);
    EXPECT_EQ(field, "CGYFS");
    EXPECT_EQ(row->GetLastError()->GetErrorCode(), 1);
    EXPECT_EQ(row->GetLastError()->GetErrorMsg(), hint);

    EXPECT_EQ(CalcAndVerify(*row), 0);
    EXPECT_EQ(row->GetCGYFS(), 0);
    EXPECT_EQ(row->GetYNSE(), Money("1600"));
}

TEST_F(FLSDRules, TheTaxDeferredPensionIsAQuarterExemptAndTaxedAtTen) {
    IPtr<TARU_FLSD_TaxItemLGH> row = Row<TARU_FLSD_TaxItemLGH>("0708", "4000");
    EXPECT_EQ(CalcAndVerify(*row), 0) << row->GetErrorMsg();
    EXPECT_EQ(row->GetMSSD(), Money("1000"));
    EXPECT_EQ(row->GetSL(), Money("10"));
    EXPECT_EQ(row->GetYNSE(), Money("300"));
    // A larger exemption stays.
    row->SetMSSD(Money("1500"));
    ASSERT_EQ(row->CalcTax(""), 0);
    EXPECT_EQ(row->GetMSSD(), Money("1500"));
    EXPECT_EQ(row->GetYNSE(), Money("250"));
}

TEST_F(FLSDRules, ThePensionIsNotDeclaredInSummaryAndItsRateIsTen) {
    IPtr<TARU_FLSD_TaxItemLGH> row = Row<TARU_FLSD_TaxItemLGH>("0708", "4000");
    row->SetZZLX("50");
    std::string field;
    EXPECT_EQ(row->Verify(field, ""), -1);
    EXPECT_EQ(PropsOf(*row), (std::vector<std::string>{"ZZLX", "SL"}));
    EXPECT_EQ(FindingsOf(*row)[0].Msg, "所得项目【税收递延型商业养老金（已失效）】不可进行汇总申报。");
    EXPECT_EQ(FindingsOf(*row)[1].Msg, "[税率]只能为10%");
}

TEST_F(FLSDRules, TheHalvingForRuralCreditCooperativesReplacesTheHoldingPeriod) {
    SetListed(true);
    IPtr<TARU_FLSD_TaxItemLGH> row = Row<TARU_FLSD_TaxItemLGH>("0701", "8000");
    row->SetNCXYS(true);
    row->SetCGYFS(13);
    ASSERT_TRUE(GetGlobalSysConfig()->SetNCXYSJB(true));
    ASSERT_EQ(row->CalcTax(""), 0);
    EXPECT_EQ(row->GetYNSSDE(), Money("4000"));
    ASSERT_TRUE(GetGlobalSysConfig()->SetNCXYSJB(false));
    ASSERT_EQ(row->CalcTax(""), 0);
    EXPECT_EQ(row->GetYNSSDE(), Money("0"));
}

TEST_F(FLSDRules, TheRatioIsKeptForListedDividendsAndResetByANewItem) {
    IPtr<TARU_FLSD_TaxItemLGH> row = Row<TARU_FLSD_TaxItemLGH>("0701", "8000");
    EXPECT_EQ(row->GetJJBL(), Money("100"));
    row->SetJJBL(Money("50"));
    row->SetSDXM("0701");
    EXPECT_EQ(row->GetJJBL(), Money("50"));
    row->SetSDXM("0702");
    EXPECT_EQ(row->GetJJBL(), Money("100"));
    row->SetJJBL(Money("60"));
    std::string field;
    row->Verify(field, "");
    EXPECT_EQ(row->GetFirstErrorMsg(), "所得项目[三板市场股息红利所得]减按计税比例只能是0%，50%和100%。");
    // Interest is taxed on the whole income, whatever the ratio says.
    row->SetSDXM("0703");
    row->SetJJBL(Money("50"));
    ASSERT_EQ(row->CalcTax(""), 0);
    EXPECT_EQ(row->GetJJBL(), Money("100"));
    EXPECT_EQ(row->GetYNSSDE(), Money("8000"));
}

TEST_F(FLSDRules, TheHoldingPeriodAndRatesOfTheKindAreChecked) {
    struct Case {
        const char* Item;
        int CGYFS;
        const char* SL;
        const char* Prop;
        const char* Msg;
    } cases[] = {
        {"0701", -1, "20", "CGYFS", "持股月份数不能小于0！"},
        {"0701", 1000, "20", "CGYFS", "持股月份数超过有效范围[999]！"},
        {"0701", 999, "20", nullptr, nullptr},
        {"0799", 0, "10", "SL", "[税率]只能为20%"},
        {"0708", 0, "20", "SL", "[税率]只能为10%"},
    };
    SetListed(true);
    for (const Case& c : cases) {
        IPtr<TARU_FLSD_TaxItemLGH> row = Row<TARU_FLSD_TaxItemLGH>(c.Item, "100");
        row->SetCGYFS(c.CGYFS);
        row->SetSL(Money(c.SL));
        std::string field;
        EXPECT_EQ(row->Verify(field, ""), c.Prop ? -1 : 0) << c.Item << " " << c.CGYFS;
        if (!c.Prop) continue;
        EXPECT_EQ(field, c.Prop);
        EXPECT_EQ(row->GetFirstErrorMsg(), c.Msg);
    }
}

TEST_F(FLSDRules, TheHoldingPeriodTextsAndListsOfTheKind) {
    IPtr<TARU_FLSD_TaxItemLGH> row = Row<TARU_FLSD_TaxItemLGH>("0701", "100");
    std::string list;
    int index = -1;
    ASSERT_EQ(row->GetCGYFSList(list, index), 0);
    const std::vector<std::string> lines = SplitString(StringReplace(list, "\r", ""), '\n');
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines[0], "－请选择－");
    EXPECT_EQ(lines[1], "1个月");
    EXPECT_EQ(lines[13], "12个月以上");
    EXPECT_EQ(index, 0);
    ASSERT_EQ(row->GetJJBLList(list, index), 0);
    EXPECT_EQ(list, "0\r\n50\r\n100");
    EXPECT_EQ(index, 2);
    for (auto [text, months] : std::vector<std::pair<const char*, int>>{
             {"12个月以上", 13}, {"6个月", 6}, {" 7 ", 7}, {"20", 13}, {"-3", 0}, {"几个月", 0}, {"", 0}})
        EXPECT_EQ(row->TextToCGYFS(text), months) << text;
    for (auto [months, text] :
         std::vector<std::pair<int, const char*>>{{0, ""}, {-1, ""}, {1, "1个月"}, {12, "12个月"}, {13, "12个月以上"}})
        EXPECT_EQ(row->CGYFSToText(months), text) << months;
}

// ---- the rate lists of the kinds ------------------------------------------------------------

TEST_F(FLSDRules, EachKindOffersTheRatesOfItsItem) {
    struct Case {
        TMake Kind;
        const char* Item;
        const char* Rates;
        int Default;
    } cases[] = {
        {&Make<TARU_FLSD_TaxItemLGH>, "0799", "20.00", 0},
        {&Make<TARU_FLSD_TaxItemLGH>, "0708", "10.00", 0},
        {&Make<TARU_FLSD_TaxItemCCZL>, "0801", "10.00\r\n20.00", 1},
        {&Make<TARU_FLSD_TaxItemCCZL>, "0899", "20.00", 0},
        {&Make<TARU_FLSD_TaxItemCCZRSD>, "0904", "3.00\r\n2.00\r\n20.00", 0},
        {&Make<TARU_FLSD_TaxItemCCZRSD>, "0905", "20.00", 0},
        {&Make<TARU_FLSD_TaxItemORSD>, "1001", "20.00", 0},
    };
    for (const Case& c : cases) {
        IPtr<IARU_FLSD_TaxItem> row = c.Kind();
        row->SetSDXM(c.Item);
        std::string rates;
        int index = -1;
        ASSERT_EQ(row->GetSLList(rates, index), 0) << c.Item;
        EXPECT_EQ(rates, c.Rates) << c.Item;
        EXPECT_EQ(index, c.Default) << c.Item;
    }
    // The base row offers no choice and leaves both as they were.
    IPtr<TARU_FLSD_TaxItem> base = New<TARU_FLSD_TaxItem>();
    std::string rates = "unchanged";
    int index = 7;
    EXPECT_EQ(base->GetSLList(rates, index), 0);
    EXPECT_EQ(rates, "unchanged");
    EXPECT_EQ(index, 7);
}

// ---- property lease ---------------------------------------------------------------------------

TEST_F(FLSDRules, TheLeaseRatesAndFeesAreChecked) {
    struct Case {
        const char* Item;
        const char* SL;
        const char* YXKCSF;
        std::vector<std::string> Props;
        const char* FirstMsg;
    } cases[] = {
        {"0899", "10", "0", {"SL"}, "[其他财产租赁所得]税率只能为20%"},
        {"0801", "15", "0", {"SL"}, "[个人房屋出租所得]税率只能为10%或20%"},
        {"0801", "10", "0", {}, nullptr},
        {"0899", "20", "6000", {"YXKCSF"}, "允许扣除的税费不能大于含税收入"},
        {"0899", "20", "-1", {"YXKCSF"}, "项目[允许扣除的税费]不能小于零！"},
    };
    for (const Case& c : cases) {
        IPtr<TARU_FLSD_TaxItemCCZL> row = Row<TARU_FLSD_TaxItemCCZL>(c.Item, "5000");
        row->SetSL(Money(c.SL));
        row->SetYXKCSF(Money(c.YXKCSF));
        ASSERT_EQ(row->CalcTax(""), 0);
        std::string field;
        EXPECT_EQ(row->Verify(field, ""), c.Props.empty() ? 0 : -1) << c.Item << " " << c.SL;
        EXPECT_EQ(PropsOf(*row), c.Props) << c.Item << " " << c.SL;
        if (c.FirstMsg) {
            EXPECT_EQ(row->GetFirstErrorMsg(), c.FirstMsg);
        }
    }
}

TEST_F(FLSDRules, AResetLeaseKeepsItsExpenseUntilTheNextCalculation) {
    IPtr<TARU_FLSD_TaxItemCCZL> row = Row<TARU_FLSD_TaxItemCCZL>("0899", "10000");
    row->SetYXKCSF(Money("500"));
    ASSERT_EQ(row->CalcTax(""), 0);
    EXPECT_EQ(row->GetJCFY(), Money("1900"));
    EXPECT_EQ(row->GetKCJJCXMHJ(), Money("2400"));
    row->ResetValues();
    EXPECT_EQ(row->GetYXKCSF(), Money("0"));
    EXPECT_EQ(row->GetJCFY(), Money("1900"));
    row->SetSDXM("0899");
    row->SetSRE(Money("500"));
    ASSERT_EQ(row->CalcTax(""), 0);
    EXPECT_EQ(row->GetJCFY(), Money("800"));
    EXPECT_EQ(row->GetYNSSDE(), Money("0"));
}

// ---- property transfer ----------------------------------------------------------------------

TEST_F(FLSDRules, TheInvestmentOffsetCountsForEquityTransfersOnly) {
    auto transfer = [](const char* item) {
        IPtr<TARU_FLSD_TaxItemCCZRSD> row = Row<TARU_FLSD_TaxItemCCZRSD>(item, "500000");
        row->SetSFTGCCYZPZ(1);
        row->SetSL(Money("20"));
        row->SetCCYZ(Money("300000"));
        row->SetYXKCSF(Money("2000"));
        row->SetTZDK(Money("8000"));
        return row;
    };
    IPtr<TARU_FLSD_TaxItemCCZRSD> equity = transfer("0905");
    EXPECT_EQ(CalcAndVerify(*equity), 0) << equity->GetErrorMsg();
    EXPECT_EQ(equity->GetQTHJ(), Money("8000"));
    EXPECT_EQ(equity->GetYNSSDE(), Money("190000"));

    IPtr<TARU_FLSD_TaxItemCCZRSD> other = transfer("0999");
    ASSERT_EQ(other->CalcTax(""), 0);
    EXPECT_EQ(other->GetYNSSDE(), Money("198000"));
    std::string field;
    EXPECT_EQ(other->Verify(field, ""), -1);
    EXPECT_EQ(field, "TZDK");
    EXPECT_EQ(other->GetFirstErrorMsg(), "所得项目为[其他财产转让所得]不允许填写[投资抵扣]");
}

TEST_F(FLSDRules, WithoutProofNothingIsDeductedAndTheLevyIsOnTheProceeds) {
    IPtr<TARU_FLSD_TaxItemCCZRSD> row = Row<TARU_FLSD_TaxItemCCZRSD>("0999", "10000");
    row->SetCCYZ(Money("100"));
    row->SetYXKCSF(Money("100"));
    row->SetQT(Money("100"));
    row->SetBZ("过户费");
    row->SetSL(Money("20"));
    std::string field;
    EXPECT_EQ(row->Verify(field, ""), -1);
    EXPECT_EQ(PropsOf(*row), (std::vector<std::string>{"SFTGCCYZPZ", "CCYZ", "YXKCSF", "SL", "QT"}));
    EXPECT_EQ(FindingsOf(*row)[0].Msg, "所得项目为[其他财产转让所得]的[是否提供财产原值凭证]必须为是");
    EXPECT_EQ(FindingsOf(*row)[3].Msg, "不提供财产原值凭证时[税率]只能为2%或者3%");

    EXPECT_EQ(row->AdjustDependentFields(), 0);
    EXPECT_EQ(row->GetCCYZ(), Money("0"));
    EXPECT_EQ(row->GetYXKCSF(), Money("0"));
    EXPECT_EQ(row->GetQT(), Money("0"));
    EXPECT_EQ(row->GetSL(), Money("3"));
    row->SetSL(Money("2"));
    row->AdjustDependentFields();
    EXPECT_EQ(row->GetSL(), Money("2"));
    row->SetSFTGCCYZPZ(1);
    row->AdjustDependentFields();
    EXPECT_EQ(row->GetSL(), Money("20"));
    // An auction without proof is no error; its rate with proof is.
    IPtr<TARU_FLSD_TaxItemCCZRSD> auction = Row<TARU_FLSD_TaxItemCCZRSD>("0904", "10000");
    auction->SetSL(Money("20"));
    ASSERT_EQ(auction->CalcTax(""), 0);
    EXPECT_EQ(auction->Verify(field, ""), -1);
    EXPECT_EQ(PropsOf(*auction), (std::vector<std::string>{"SL"}));
}

TEST_F(FLSDRules, ANewTransferRowHasNoRateAndNoProof) {
    IPtr<TARU_FLSD_TaxItemCCZRSD> row = New<TARU_FLSD_TaxItemCCZRSD>();
    EXPECT_EQ(row->GetSL(), Money("0"));
    EXPECT_EQ(row->GetSFTGCCYZPZ(), 0);
    row->SetTZDK(Money("5"));
    row->SetSFTGCCYZPZ(1);
    row->SetCCYZ(Money("5"));
    row->ResetValues();
    EXPECT_EQ(row->GetCCYZ(), Money("0"));
    EXPECT_EQ(row->GetTZDK(), Money("5"));
    EXPECT_EQ(row->GetSFTGCCYZPZ(), 1);
}

// ---- incidental income ------------------------------------------------------------------------

TEST_F(FLSDRules, RandomGiftsAreAnItemFrom2020) {
    for (auto [month, result] : std::vector<std::pair<const char*, int>>{{"201911", -1}, {"202001", 0}}) {
        IPtr<TARU_FLSD_TaxItemORSD> row = Row<TARU_FLSD_TaxItemORSD>("1008", "1000");
        row->SetSDYF(month);
        EXPECT_EQ(CalcAndVerify(*row), result) << month;
        if (result < 0) {
            EXPECT_EQ(PropsOf(*row), (std::vector<std::string>{"SDXM"}));
            EXPECT_EQ(row->GetFirstErrorMsg(),
                      "该所得项目于2020年1月属期正式生效，若之前属期取得了该项所得，请填写到“其他偶然所得”项目中。");
        }
    }
    IPtr<TARU_FLSD_TaxItemORSD> row = Row<TARU_FLSD_TaxItemORSD>("1001", "1000");
    row->SetSL(Money("10"));
    std::string field;
    EXPECT_EQ(row->Verify(field, ""), -1);
    EXPECT_EQ(row->GetFirstErrorMsg(), "[税率]只能为20%");
}

// ---- the tax formulas -------------------------------------------------------------------------

// The installation's formulas as edit leaves their text, for the life of
// the object.
class TFormulasEdited {
public:
    TFormulasEdited(TTestInstallation& install, const std::function<void(std::string& xml)>& edit)
        : sealed_(install.AppFolder() + "Configs/JSGSConfig.dat"), saved_(sealed_ + ".saved") {
        std::filesystem::copy_file(sealed_, saved_);
        const std::string key = GetGlobalVars()->GetDataFileKey();
        const std::string plain = sealed_ + ".xml";
        EXPECT_TRUE(GetBaseFuncs()->UnsealFile(sealed_, plain, key));
        std::string xml = LoadStringFromFile(plain);
        edit(xml);
        SaveStringToFile(xml, plain);
        EXPECT_TRUE(GetBaseFuncs()->SealFile(plain, sealed_, 0, key));
        std::filesystem::remove(plain);
        Reload();
    }
    ~TFormulasEdited() {
        std::filesystem::rename(saved_, sealed_);
        Reload();
    }

private:
    static void Reload() {
        IPtr<IJSGSCodeDict> formulas = GetCodeDictService()->GetJSGSCodeDict();
        EXPECT_EQ(formulas->UpdateDict(0), 0) << formulas->GetErrorInfo()->GetErrorMsg();
    }
    std::string sealed_, saved_;
};

// The income item's formulas taken out of the text; where they stood, or npos.
size_t EraseItem(std::string& xml, const std::string& item) {
    const size_t code = xml.find("<sdxm_bm>" + item + "</sdxm_bm>");
    EXPECT_NE(code, std::string::npos) << item;
    if (code == std::string::npos) return code;
    const size_t from = xml.rfind("<individual_income_tax>", code);
    const std::string end = "</individual_income_tax>";
    xml.erase(from, xml.find(end, code) + end.size() - from);
    return from;
}

// The installation's formulas with the income items given left out.
class TFormulasWithout : public TFormulasEdited {
public:
    TFormulasWithout(TTestInstallation& install, const std::vector<std::string>& items)
        : TFormulasEdited(install, [&items](std::string& xml) {
              for (const std::string& item : items) EraseItem(xml, item);
          }) {}
};

// The item's formulas replaced: a flat rate (a fraction, as "0.2") in each
// period of months, from the first month on (yyyymm), the last to 9999.
class TFlatRates : public TFormulasEdited {
public:
    struct TPeriod {
        const char* From;
        const char* Rate;
    };
    TFlatRates(TTestInstallation& install, const std::string& item, const std::vector<TPeriod>& periods)
        : TFormulasEdited(install, [&](std::string& xml) {
              std::string type = "<individual_income_tax><id>1</id><sdxm>" + item + "</sdxm><sdxm_bm>" + item +
                                 "</sdxm_bm><sf_hs>0</sf_hs><qzd>0</qzd><case>jsje</case>";
              for (size_t i = 0; i < periods.size(); ++i) {
                  const std::string to = i + 1 < periods.size() ? PreviousMonthsEnd(periods[i + 1].From) : "99991231";
                  type += std::string("<formulas_v2 qsrq=\"") + periods[i].From + "01\" zzrq=\"" + to +
                          "\"><design_formulas><low>0</low><max>max</max><jsgs>jsje*" + periods[i].Rate +
                          "-0</jsgs><jsgs_kce>0</jsgs_kce><jsgs_sl>" + periods[i].Rate +
                          "</jsgs_sl><jsgs_sskcs>0</jsgs_sskcs></design_formulas></formulas_v2>";
              }
              type += "</individual_income_tax>";
              const size_t at = EraseItem(xml, item);
              if (at != std::string::npos) xml.insert(at, type);
          }) {}

private:
    // The day before the month (yyyymm) as yyyymmdd: the 28th is late enough
    // for the months' comparison, which reads yyyymm.
    static std::string PreviousMonthsEnd(const std::string& month) {
        int y = std::stoi(month.substr(0, 4)), m = std::stoi(month.substr(4, 2)) - 1;
        if (m == 0) m = 12, --y;
        return Format("%04d%02d28", {y, m});
    }
};

TEST_F(FLSDRules, AMissingFormulaFailsTheCalculationWithTheDictionarysReason) {
    IPtr<TARU_FLSD_TaxItemCCZRSD> transfer = Row<TARU_FLSD_TaxItemCCZRSD>("0999", "1000");
    transfer->SetSFTGCCYZPZ(1);
    IPtr<TARU_FLSD_TaxItemORSD> gift = Row<TARU_FLSD_TaxItemORSD>("1099", "1000");
    // Calculated before the formulas change: what the dictionary found of
    // the codes then does not outlive its reload.
    for (IARU_FLSD_TaxItem* row : std::initializer_list<IARU_FLSD_TaxItem*>{transfer.get(), gift.get()})
        EXPECT_EQ(row->CalcTax(""), 0) << row->GetLastError()->GetErrorMsg();
    TFormulasWithout formulas(*install_, {"0999", "1001"});
    for (IARU_FLSD_TaxItem* row : std::initializer_list<IARU_FLSD_TaxItem*>{transfer.get(), gift.get()}) {
        EXPECT_EQ(row->CalcTax(""), -1);
        EXPECT_EQ(row->GetLastError()->GetErrorCode(), 2000010);
        EXPECT_EQ(row->GetLastError()->GetErrorMsg(), "没找到对应公式");
        EXPECT_EQ(row->GetYNSE(), Money("0"));
    }
}

// The rows of one run are taxed by the formula of their own item and month:
// what the run resolved of one month is not taken for another, and each row
// gives what it gives alone.
TEST_F(FLSDRules, ARunTaxesEachRowByTheFormulaOfItsItemAndMonth) {
    TFlatRates rates(*install_, "1001", {{"202101", "0.2"}, {"202107", "0.1"}});
    IPtr<IARU_FLSD_CalcRun> run = New<TARU_FLSD_TaxItemManagerORSD>()->NewCalcRun();
    struct TCase {
        const char* Month;
        const char* SL;
        const char* YNSE;
    };
    const TCase cases[] = {{"202103", "20.00", "600.00"}, {"202108", "10.00", "300.00"}, {"202106", "20.00", "600.00"},
                           {"202107", "10.00", "300.00"}, {"202103", "20.00", "600.00"}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Month);
        IPtr<TARU_FLSD_TaxItemORSD> inRun = Row<TARU_FLSD_TaxItemORSD>("1099", "3000"), alone = Row<TARU_FLSD_TaxItemORSD>("1099", "3000");
        inRun->SetSDYF(c.Month);
        alone->SetSDYF(c.Month);
        ASSERT_EQ(inRun->CalcTaxIn(run.get()), 0) << inRun->GetLastError()->GetErrorMsg();
        ASSERT_EQ(alone->CalcTax(""), 0);
        EXPECT_EQ(inRun->GetPropAsTextByName("SL"), c.SL);
        EXPECT_EQ(inRun->GetPropAsTextByName("YNSE"), c.YNSE);
        EXPECT_EQ(alone->GetPropAsTextByName("YNSE"), c.YNSE);
        // An equity transfer between them, by its own item's formula.
        IPtr<TARU_FLSD_TaxItemCCZRSD> transfer = Row<TARU_FLSD_TaxItemCCZRSD>("0905", "1000");
        transfer->SetSFTGCCYZPZ(1);
        transfer->SetSDYF(c.Month);
        ASSERT_EQ(transfer->CalcTaxIn(run.get()), 0) << transfer->GetLastError()->GetErrorMsg();
        EXPECT_EQ(transfer->GetPropAsTextByName("YNSE"), "200.00");
    }
}

// An item without formulas fails every row of a run with the dictionary's
// reason, the rows of other items of the run calculated as ever.
TEST_F(FLSDRules, ARunFailsEveryRowOfAnItemWithoutFormulas) {
    TFormulasWithout formulas(*install_, {"1001"});
    IPtr<IARU_FLSD_CalcRun> run = New<TARU_FLSD_TaxItemManagerORSD>()->NewCalcRun();
    for (int i = 0; i < 2; ++i) {
        IPtr<TARU_FLSD_TaxItemORSD> gift = Row<TARU_FLSD_TaxItemORSD>("1099", "1000");
        IPtr<TARU_FLSD_TaxItemORSD> alone = Row<TARU_FLSD_TaxItemORSD>("1099", "1000");
        EXPECT_EQ(gift->CalcTaxIn(run.get()), -1);
        EXPECT_EQ(alone->CalcTax(""), -1);
        EXPECT_EQ(gift->GetLastError()->GetErrorCode(), 2000010);
        EXPECT_EQ(gift->GetLastError()->GetErrorMsg(), "没找到对应公式");
        EXPECT_EQ(gift->GetYNSE(), Money("0"));
        // The item's default rate, as the dictionary gives it with the refusal.
        EXPECT_EQ(gift->GetSL(), alone->GetSL());
        IPtr<TARU_FLSD_TaxItemCCZRSD> transfer = Row<TARU_FLSD_TaxItemCCZRSD>("0905", "1000");
        transfer->SetSFTGCCYZPZ(1);
        EXPECT_EQ(transfer->CalcTaxIn(run.get()), 0) << transfer->GetLastError()->GetErrorMsg();
        EXPECT_EQ(transfer->GetPropAsTextByName("YNSE"), "200.00");
    }
}

// Formulas reloaded between two runs: the later run taxes by the new ones,
// and so does a run made before, the dictionary being the same one.
TEST_F(FLSDRules, AReloadedFormulaTaxesTheRunsAfterIt) {
    IPtr<IARU_FLSD_CalcRun> before = New<TARU_FLSD_TaxItemManagerORSD>()->NewCalcRun();
    IPtr<TARU_FLSD_TaxItemORSD> row = Row<TARU_FLSD_TaxItemORSD>("1099", "3000");
    ASSERT_EQ(row->CalcTaxIn(before.get()), 0);
    EXPECT_EQ(row->GetPropAsTextByName("YNSE"), "600.00");
    TFlatRates rates(*install_, "1001", {{"201901", "0.1"}});
    IPtr<IARU_FLSD_CalcRun> after = New<TARU_FLSD_TaxItemManagerORSD>()->NewCalcRun();
    for (IARU_FLSD_CalcRun* run : {after.get(), before.get()}) {
        ASSERT_EQ(row->CalcTaxIn(run), 0);
        EXPECT_EQ(row->GetPropAsTextByName("SL"), "10.00");
        EXPECT_EQ(row->GetPropAsTextByName("YNSE"), "300.00");
    }
}

// A run gives each item's tax of a month from one resolution, and none for
// a row without a month, which asks the dictionary itself.
TEST_F(FLSDRules, ARunHoldsAnItemsTaxForEachMonth) {
    IPtr<IARU_FLSD_CalcRun> run = New<TARU_FLSD_TaxItemManagerORSD>()->NewCalcRun();
    IJSGSItemTax* march = run->GetItemTax("1001", "202103");
    ASSERT_NE(march, nullptr);
    EXPECT_NE(run->GetItemTax("1001", "202104"), march);
    EXPECT_NE(run->GetItemTax("0905", "202103"), march);
    EXPECT_EQ(run->GetItemTax("1001", "202103"), march);
    EXPECT_EQ(run->GetItemTax("1001", ""), nullptr);
    IPtr<TARU_FLSD_TaxItemORSD> row = Row<TARU_FLSD_TaxItemORSD>("1099", "3000");
    row->SetSDYF("");
    IPtr<TARU_FLSD_TaxItemORSD> alone = Row<TARU_FLSD_TaxItemORSD>("1099", "3000");
    alone->SetSDYF("");
    EXPECT_EQ(row->CalcTaxIn(run.get()), alone->CalcTax(""));
    EXPECT_EQ(row->GetPropAsTextByName("YNSE"), alone->GetPropAsTextByName("YNSE"));
    EXPECT_EQ(row->GetLastError()->GetErrorMsg(), alone->GetLastError()->GetErrorMsg());
}

}  // namespace
}  // namespace kv::test
