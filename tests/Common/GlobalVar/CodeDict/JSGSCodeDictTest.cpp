// The tax formulas: the built-in statutory tables, the formulas of the
// configuration and the accumulated basic deduction.
#include <functional>

#include "CodeDictTestUtil.h"
#include "UI/HeadlessUI.h"
#include "f_JSGSCodeDictImpl.h"

namespace kv::test {
namespace {

Currency C(const char* text) {
    Currency c;
    EXPECT_TRUE(Currency::TryParse(text, c)) << text;
    return c;
}

std::string Row(const char* low, const char* max, const char* jsgs, const char* sl, const char* sskcs) {
    return Format("<design_formulas><low>%s</low><max>%s</max><jsgs>%s</jsgs><jsgs_kce>0</jsgs_kce>"
                  "<jsgs_sl>%s</jsgs_sl><jsgs_sskcs>%s</jsgs_sskcs></design_formulas>",
                  {low, max, jsgs, sl, sskcs});
}

std::string Type(const char* code, const char* qzd, const char* caseText, const std::string& body) {
    return Format("<individual_income_tax><id>1</id><sdxm>项目</sdxm><sdxm_bm>%s</sdxm_bm><sf_hs>0</sf_hs>"
                  "<qzd>%s</qzd><case>%s</case>%s</individual_income_tax>",
                  {code, qzd, caseText, body});
}

std::string Period(const char* from, const char* to, const std::string& rows) {
    return Format("<formulas_v2 qsrq=\"%s\" zzrq=\"%s\">%s</formulas_v2>", {from, to, rows});
}

// A configuration that differs from the statutory tables where a wrong path
// would show.
std::string TestConfig() {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><formulas>" +
           // Wages before 201710 only come from here.
           Type("0101", "0", "jsje",
                Period("20110901", "20170930",
                       Row("0", "1500", "jsje*0.03-0", "0.03", "0") + Row("1500", "max", "jsje*0.1-105", "0.1", "105")) +
                    Period("20171001", "99991231", Row("0", "max", "jsje*0.9", "0.9", "0"))) +
           // The threshold replaces qzd, in the case and in the formula.
           Type("0401", "800", "jsje-qzd",
                Period("20190101", "99991231",
                       Row("0", "4000", "(jsje-qzd)*0.2", "0.2", "0") +
                           Row("4000", "max", "(jsje-qzd)*0.3-qzd", "0.1+0.2", "1000+1000"))) +
           // User parameters in the case and in the tax, not in the rate.
           Type("0600", "0", "jsje*k",
                Period("20190101", "99991231", Row("0", "max", "jsje*ka*0.2", "0.2", "0"))) +
           // Undated formulas.
           Type("0500", "0", "jsje", "<formulas>" + Row("0", "max", "jsje*0.2", "0.2", "0") + "</formulas>") +
           Type("0701", "0", "jsje+a", Period("20190101", "99991231", Row("0", "max", "jsje*0.2", "0.2", "0"))) +
           Type("0702", "0", "jsje", "") +
           Type("0703", "0", "jsje", Period("20190101", "99991231", Row("0", "max", "jsje/0", "0.2", "7"))) +
           Type("0704", "0", "jsje", Period("20190101", "99991231", Row("zero", "max", "jsje*0.2", "0.2", "0"))) +
           // A rate written in percent.
           Type("0801", "0", "jsje",
                Period("20190101", "99991231", Row("0", "max", "jsje*0.2", " ", "0") + Row("0", "max", "jsje*20", "20", "0"))) +
           Type("0899", "0", "jsje", Period("20190101", "99991231", Row("0", "max", "jsje*0.2", "abc", "0"))) +
           "<other><sdxm_bm>0999</sdxm_bm></other></formulas>";
}

class JSGSCodeDict : public CodeDictTest {
protected:
    void SetUp() override {
        CodeDictTest::SetUp();
        WriteSealed("JSGSConfig.dat", TestConfig());
        dict_ = New<TJSGSCodeDict>();
        ASSERT_EQ(dict_->UpdateDict(0), 0) << dict_->GetErrorInfo()->GetErrorMsg();
    }

    struct TResult {
        int result;
        Currency tax, rate, qd;
    };
    TResult Tax(const char* item, const char* amount, const char* month = "202001", const char* params = "") {
        TResult r;
        r.result = dict_->GetSeSlSskcs(item, r.tax, C(amount), r.rate, r.qd, month, "1", params);
        return r;
    }
    int ErrorCode() { return dict_->GetErrorInfo()->GetErrorCode(); }
    std::string ErrorMsg() { return dict_->GetErrorInfo()->GetErrorMsg(); }

    IPtr<TJSGSCodeDict> dict_;
};

// ---- Built-in tables ------------------------------------------------------------------------

struct TableCase {
    const char* label;
    int kind;
    const char* month;
    const char* amount;
    int ratePercent;
    int quickDeduction;
};
void PrintTo(const TableCase& c, std::ostream* os) { *os << c.label; }


class RateTables : public JSGSCodeDict, public ::testing::WithParamInterface<TableCase> {};

TEST_P(RateTables, PickTheRowWhoseBoundsEncloseTheAmount) {
    const TableCase& c = GetParam();
    Currency rate, qd;
    if (c.kind == 30) {
        ASSERT_TRUE(dict_->GetYearSlSskcs(3, c.month, C(c.amount), rate, qd));
    } else {
        dict_->GetSlSskcsFromTable(c.kind, c.month, C(c.amount), rate, qd);
    }
    EXPECT_EQ(rate, Currency(c.ratePercent));
    EXPECT_EQ(qd, Currency(c.quickDeduction));
}

INSTANTIATE_TEST_SUITE_P(
    Boundaries, RateTables,
    ::testing::Values(TableCase{"Monthly3000", 3, "202001", "3000", 3, 0},
                      TableCase{"Monthly3000_01", 3, "202001", "3000.01", 10, 210},
                      TableCase{"Monthly80000_01", 3, "202001", "80000.01", 45, 15160},
                      TableCase{"MonthlyZero", 3, "202001", "0", 3, 0},
                      TableCase{"MonthlyNegative", 3, "202001", "-500", 3, 0},
                      TableCase{"MonthlyAboveTheTop", 3, "202001", "10000000000000.01", 0, 0},
                      TableCase{"SwitchMonth", 3, "201710", "3000.01", 10, 210},
                      TableCase{"OldMonthly1500", 3, "201709", "1500", 3, 0},
                      TableCase{"OldMonthly1500_01", 3, "201709", "1500.01", 10, 105},
                      TableCase{"OldMonthly80000_01", 3, "201709", "80000.01", 45, 13505},
                      TableCase{"TaxKind90", 1, "202001", "90", 3, 0},
                      TableCase{"TaxKind90_01", 1, "202001", "90.01", 10, 210},
                      TableCase{"AfterTaxKind2910_01", 2, "202001", "2910.01", 10, 210},
                      TableCase{"UnknownKind", 4, "202001", "5000", 0, 0},
                      TableCase{"Annual36000", 30, "202001", "36000", 3, 0},
                      TableCase{"Annual36000_01", 30, "202001", "36000.01", 10, 2520},
                      TableCase{"Annual144000_01", 30, "202001", "144000.01", 20, 16920},
                      TableCase{"Annual300000", 30, "202001", "300000", 20, 16920},
                      TableCase{"Annual300000_01", 30, "202001", "300000.01", 25, 31920},
                      TableCase{"Annual960000_01", 30, "202001", "960000.01", 45, 181920}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(JSGSCodeDict, TheAnnualTableStartsWithTheSwitchMonth) {
    Currency rate = 9, qd = 9;
    EXPECT_FALSE(dict_->GetYearSlSskcs(3, "201709", C("5000"), rate, qd));
    EXPECT_EQ(rate, Currency());
    EXPECT_EQ(ErrorCode(), 1);
    EXPECT_EQ(ErrorMsg(), "所得月份低于【201710】时不适用年度税率表。");
    EXPECT_FALSE(dict_->IsNewRateTableMonth(""));
    EXPECT_FALSE(dict_->IsNewRateTableMonth("201709"));
    EXPECT_TRUE(dict_->IsNewRateTableMonth("201710"));
}

// ---- Tax, rate and quick deduction ---------------------------------------------------------

struct TaxCase {
    const char* label;
    const char* item;
    const char* month;
    const char* amount;
    const char* params;
    const char* tax;
    const char* rate;
    const char* qd;
};
void PrintTo(const TaxCase& c, std::ostream* os) { *os << c.label; }


class TaxOfAnItem : public JSGSCodeDict, public ::testing::WithParamInterface<TaxCase> {};

TEST_P(TaxOfAnItem, ComesFromTheRightPath) {
    const TaxCase& c = GetParam();
    const TResult r = Tax(c.item, c.amount, c.month, c.params);
    ASSERT_EQ(r.result, 0) << ErrorCode() << " " << ErrorMsg();
    EXPECT_EQ(r.tax, C(c.tax));
    EXPECT_EQ(r.rate, C(c.rate));
    EXPECT_EQ(r.qd, C(c.qd));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, TaxOfAnItem,
    ::testing::Values(
        // Wages from the monthly table whatever the configuration says.
        TaxCase{"WageFromTheTable", "0101", "202001", "5000", "", "290", "0.1", "210"},
        TaxCase{"WageRoundedToCents", "0101", "202001", "3000.05", "", "90.01", "0.1", "210"},
        TaxCase{"SeveranceFromTheTable", "0108", "201710", "12000", "", "990", "0.1", "210"},
        // Before the switch month wages come from the configuration.
        TaxCase{"WageBeforeTheSwitch", "0101", "201709", "5000", "", "395", "0.1", "105"},
        TaxCase{"ThresholdAtTheUpperBound", "0401", "202001", "4800", "", "800", "0.2", "0"},
        TaxCase{"ThresholdAboveTheUpperBound", "0401", "202001", "4800.0001", "", "400", "0.3", "2000"},
        TaxCase{"ZeroFallsInTheFirstRow", "0401", "202001", "800", "", "0", "0.2", "0"},
        TaxCase{"UserParameters", "0600", "202001", "1000", "k,0.7/ka,0.5/", "100", "0.2", "0"},
        TaxCase{"UndatedFormulas", "0500", "203512", "22400", "", "4480", "0.2", "0"}),
    [](const auto& info) { return std::string(info.param.label); });

// The formulas read once at load (a case of the amount alone taken as the
// amount, the type found once) give what the texts written out at each run
// give: a user parameter that names nothing sends a row the textual way.
TEST_F(JSGSCodeDict, FormulasReadOnceGiveWhatTheirTextsGive) {
    const char* items[] = {"0500", "0401", "0801", "0899", "0703", "0702"};
    const char* amounts[] = {"0", "0.0001", "-5", "-0.0001", "1500", "4000.0001", "123456.7891", "99999999999999",
                             "922337203685477"};
    const char* months[] = {"202001", "201812", ""};
    for (const char* item : items)
        for (const char* amount : amounts)
            for (const char* month : months) {
                const TResult once = Tax(item, amount, month);
                const int onceCode = ErrorCode();
                const TResult text = Tax(item, amount, month, "zz,1/");
                const std::string at = std::string(item) + " " + amount + " " + month;
                EXPECT_EQ(once.result, text.result) << at;
                if (once.result != 0) { EXPECT_EQ(onceCode, ErrorCode()) << at; }
                EXPECT_EQ(once.tax, text.tax) << at;
                EXPECT_EQ(once.rate, text.rate) << at;
                EXPECT_EQ(once.qd, text.qd) << at;
            }
}

TEST_F(JSGSCodeDict, EmptyAndUnknownItemsAreRefusedBeforeAnyTable) {
    struct Case {
        const char* item;
        int code;
        const char* msg;
    };
    for (const Case& c : {Case{"", 2000009, "所得项目为空"}, Case{"9999", 2000010, "没找到对应公式"},
                          Case{"01", 2000010, "没找到对应公式"}}) {
        const TResult r = Tax(c.item, "5000");
        EXPECT_EQ(r.result, -1) << c.item;
        EXPECT_EQ(ErrorCode(), c.code) << c.item;
        EXPECT_EQ(ErrorMsg(), c.msg);
        EXPECT_EQ(r.tax, Currency());
        EXPECT_EQ(r.rate, Currency());
    }
}

TEST_F(JSGSCodeDict, FailuresOfTheConfiguration) {
    struct Case {
        const char* label;
        const char* item;
        const char* amount;
        const char* month;
        const char* params;
        int code;
    };
    const Case cases[] = {
        {"item without formulas in the configuration", "0903", "100", "202001", "", 2000010},
        {"case that is no number", "0701", "100", "202001", "", 2000011},
        {"case value too large", "0401", "10000000000800.0001", "202001", "", 2000013},
        {"case value beyond money", "0600", "1000000", "202001", "k,100000000000000000000/", 2000013},
        {"type without formulas", "0702", "100", "202001", "", 2000014},
        {"no formula in the month", "0401", "100", "201812", "", 2000015},
        {"tax expression fails", "0703", "100", "202001", "", 2000016},
        {"pairs need a closing slash", "0600", "100", "202001", "k,1/ka,2", 2000017},
        {"value must be a number", "0600", "100", "202001", "k,x/", 2000017},
        {"name must not be empty", "0600", "100", "202001", ",1/", 2000017},
        {"bound that is no number", "0704", "100", "202001", "", 1000001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const TResult r = Tax(c.item, c.amount, c.month, c.params);
        EXPECT_EQ(r.result, -1);
        EXPECT_EQ(ErrorCode(), c.code) << ErrorMsg();
    }
    Tax("0401", "100", "201812");
    EXPECT_EQ(ErrorMsg(), "配置文件中[0401]的公式配置上下界不对");
    // What was worked out before the failing tax expression stays.
    const TResult r = Tax("0703", "100");
    EXPECT_EQ(r.rate, C("0.2"));
    EXPECT_EQ(r.qd, C("7"));
}

TEST_F(JSGSCodeDict, WithoutAConfigurationOnlyWagesAreServed) {
    std::filesystem::remove(ConfigFile("JSGSConfig.dat"));
    auto bare = New<TJSGSCodeDict>();
    EXPECT_EQ(bare->UpdateDict(0), -1);
    EXPECT_EQ(bare->GetErrorInfo()->GetErrorMsg(), "系统异常，解密[JSGSConfig.dat]失败。");
    Currency tax, rate, qd;
    EXPECT_EQ(bare->GetSeSlSskcs("0101", tax, C("5000"), rate, qd, "202001", "1", ""), 0);
    EXPECT_EQ(tax, Currency(290));
    EXPECT_EQ(bare->GetSeSlSskcs("0500", tax, C("5000"), rate, qd, "202001", "1", ""), -1);
    EXPECT_EQ(bare->GetErrorInfo()->GetErrorCode(), 2000008);
}

TEST_F(JSGSCodeDict, AFileThatFailsItsSealIsReportedAndNoTaxIsWorkedOut) {
    const char* const damage =
        "计算公式数据文件[JSGSConfig.dat]未通过完整性校验（文件已损坏或被改动），无法计算税款。请修复或重新安装客户端后再计算。";
    // The sealed file as the installation holds it, changed in place.
    const auto changed = [&](const std::function<void(std::string&)>& change) {
        return [this, change] {
            WriteSealed("JSGSConfig.dat", TestConfig());
            std::string bytes = LoadStringFromFile(ConfigFile("JSGSConfig.dat"));
            change(bytes);
            WriteConfig("JSGSConfig.dat", bytes);
        };
    };
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"sealed with another key", [&] { WriteSealed("JSGSConfig.dat", TestConfig(), "other key"); }},
        {"not sealed", [&] { WriteConfig("JSGSConfig.dat", TestConfig()); }},
        {"truncated", changed([](std::string& b) { b.resize(b.size() / 2); })},
        {"a bit flipped", changed([](std::string& b) { b[b.size() / 2] ^= 0x10; })},
        {"emptied", changed([](std::string& b) { b.clear(); })},
    };
    for (const auto& [label, install] : cases) {
        SCOPED_TRACE(label);
        install();
        kvhost::ClearUIRecords();
        auto d = New<TJSGSCodeDict>();
        EXPECT_EQ(d->UpdateDict(0), -1);
        const auto shown = kvhost::UIRecords();
        ASSERT_EQ(shown.size(), 1u) << "the user is told, not only the log";
        EXPECT_EQ(shown[0].Kind, "ShowError");
        EXPECT_EQ(shown[0].Text, damage);
        Currency tax, rate, qd;
        EXPECT_EQ(d->GetSeSlSskcs("0101", tax, C("5000"), rate, qd, "202001", "1", ""), -1)
            << "not even wages from the built-in table";
        EXPECT_EQ(d->GetErrorInfo()->GetErrorCode(), 2000011);
        EXPECT_EQ(d->GetErrorInfo()->GetErrorMsg(), damage);
        // Nor from the tables the calculations read directly.
        EXPECT_EQ(d->GetUnusableReason(), damage);
        EXPECT_FALSE(d->GetYearSlSskcs(3, "202001", C("50000"), rate, qd));
        EXPECT_EQ(d->GetErrorInfo()->GetErrorMsg(), damage);
        EXPECT_THROW(RequireUsableFormulas(*d), Exception);
    }
    WriteSealed("JSGSConfig.dat", TestConfig());
    auto repaired = New<TJSGSCodeDict>();
    ASSERT_EQ(repaired->UpdateDict(0), 0);
    Currency tax, rate, qd;
    EXPECT_EQ(repaired->GetSeSlSskcs("0101", tax, C("5000"), rate, qd, "202001", "1", ""), 0);
    EXPECT_EQ(repaired->GetUnusableReason(), "");
    EXPECT_TRUE(repaired->GetYearSlSskcs(3, "202001", C("50000"), rate, qd));
}

TEST_F(JSGSCodeDict, LoadFailures) {
    struct Case {
        const char* label;
        std::function<void()> install;
        int code;
        const char* msg;
    };
    const Case cases[] = {
        {"sealed with another key", [&] { WriteSealed("JSGSConfig.dat", TestConfig(), "other key"); }, 1,
         "系统异常，解密[JSGSConfig.dat]失败。"},
        {"not sealed", [&] { WriteConfig("JSGSConfig.dat", TestConfig()); }, 1, "系统异常，解密[JSGSConfig.dat]失败。"},
        {"no XML inside", [&] { WriteSealed("JSGSConfig.dat", "not xml"); }, 2000005,
         "编码字典[计算公式]配置文件不存在！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        c.install();
        auto d = New<TJSGSCodeDict>();
        EXPECT_EQ(d->UpdateDict(0), -1);
        EXPECT_EQ(d->GetErrorInfo()->GetErrorCode(), c.code);
        EXPECT_EQ(d->GetErrorInfo()->GetErrorMsg(), c.msg);
        EXPECT_TRUE(d->TaxTypes().empty());
    }
}

TEST_F(JSGSCodeDict, TextsAreCutToTheirCapacityInBytesOfTheCodePage) {
    const std::string longName(60 * 3, 'x');
    std::string chinese;
    for (int i = 0; i < 51; ++i) chinese += "税";  // 102 bytes in the code page
    WriteSealed("JSGSConfig.dat", "<r><individual_income_tax><sdxm>" + chinese + "</sdxm><sdxm_bm>0905ABCDEFGH</sdxm_bm>" +
                                      "<id>1234</id><qzd>" + longName + "</qzd></individual_income_tax></r>");
    auto d = New<TJSGSCodeDict>();
    ASSERT_EQ(d->UpdateDict(0), 0);
    ASSERT_EQ(d->TaxTypes().size(), 1u);
    const TTaxType& t = d->TaxTypes()[0];
    EXPECT_EQ(t.sdxm, chinese.substr(0, 50 * 3));
    EXPECT_EQ(t.sdxm_bm, "0905ABCDEF");
    EXPECT_EQ(t.id, "123");
    EXPECT_EQ(t.qzd.size(), 15u);
    EXPECT_EQ(t.FormulaCount, 0);
}

TEST_F(JSGSCodeDict, AReloadReplacesTheFormulas) {
    WriteSealed("JSGSConfig.dat", "<r>" + Type("0500", "0", "jsje", Period("20190101", "99991231",
                                                                           Row("0", "max", "jsje*0.1", "0.1", "0"))) +
                                      "</r>");
    ASSERT_EQ(dict_->UpdateDict(0), 0);
    EXPECT_EQ(Tax("0500", "1000").tax, Currency(100));
    EXPECT_EQ(Tax("0401", "1000").result, -1);
}

// ---- An item's tax in one month -----------------------------------------------------------

// Every figure, result and reason of GetSeSlSskcs, of the item's tax
// resolved for the month and of the formulas' texts, one amount after another.
void ExpectTheItemsTaxGivesWhatTheDictionaryGives(TJSGSCodeDict& dict, const char* const (&items)[18],
                                                 const char* const (&months)[5], const char* const (&amounts)[9]) {
    for (const char* item : items)
        for (const char* month : months) {
            IPtr<IJSGSItemTax> itemTax = Supports<IJSGSItemTaxes>(&dict)->GetItemTax(item, month);
            ASSERT_TRUE(itemTax);
            for (const char* amount : amounts) {
                SCOPED_TRACE(std::string(item) + " " + month + " " + amount);
                Currency tax, rate, qd, heldTax, heldRate, heldQd;
                // Each starts from the same error info: a success leaves it.
                dict.GetErrorInfo()->SetError(-7, "before");
                const int direct = dict.GetSeSlSskcs(item, tax, C(amount), rate, qd, month, "1", "");
                const int code = dict.GetErrorInfo()->GetErrorCode();
                const std::string msg = dict.GetErrorInfo()->GetErrorMsg();
                dict.GetErrorInfo()->SetError(-7, "before");
                EXPECT_EQ(itemTax->GetSeSlSskcs(heldTax, C(amount), heldRate, heldQd), direct);
                EXPECT_EQ(heldTax, tax);
                EXPECT_EQ(heldRate, rate);
                EXPECT_EQ(heldQd, qd);
                EXPECT_EQ(dict.GetErrorInfo()->GetErrorCode(), code);
                EXPECT_EQ(dict.GetErrorInfo()->GetErrorMsg(), msg);
                // The month's formulas picked once give what the walk over
                // every formula's text gives (a parameter naming nothing).
                dict.GetErrorInfo()->SetError(-7, "before");
                EXPECT_EQ(dict.GetSeSlSskcs(item, heldTax, C(amount), heldRate, heldQd, month, "1", "zz,1/"), direct);
                EXPECT_EQ(heldTax, tax);
                EXPECT_EQ(heldRate, rate);
                EXPECT_EQ(heldQd, qd);
                EXPECT_EQ(dict.GetErrorInfo()->GetErrorCode(), code);
            }
        }
}

// What an item's tax resolves once for its month (the code's type, the
// wages' table, the default rate, the formulas of the month) changes no
// figure, result or reason, on every path and failure: a formula of another
// month whose bound is no number (0705 before 2020) still raises where the
// search reaches it.
TEST_F(JSGSCodeDict, AnItemsTaxInAMonthGivesWhatTheDictionaryGives) {
    std::string config = TestConfig();
    config.insert(config.find("<other>"),
                  Type("0705", "0", "jsje",
                       Period("20190101", "20191231", Row("zero", "max", "jsje*0.1", "0.1", "0")) +
                           Period("20200101", "99991231", Row("0", "1000", "jsje*0.2", "0.2", "0") +
                                                              Row("1000", "max", "jsje*0.3-100", "0.3", "100"))) +
                      Type("0706", "0", "jsje",
                           Period("20200101", "99991231", Row("0", "1000", "jsje*0.2", "0.2", "0")) +
                               Period("20190101", "20191231", Row("zero", "max", "jsje*0.1", "0.1", "0"))));
    WriteSealed("JSGSConfig.dat", config);
    ASSERT_EQ(dict_->UpdateDict(0), 0);
    const char* const items[] = {"0101", "0108", "0401", "0500", "0600", "0701", "0702", "0703", "0704",
                                 "0705", "0706", "0801", "0899", "0903", "0999", "9999", "", "0101a"};
    const char* const months[] = {"202001", "201709", "201812", "203512", "201001"};
    const char* const amounts[] = {"0", "0.0001", "-5", "1000", "1500.0001", "5000", "123456.7891", "99999999999999",
                                   "922337203685477"};
    ExpectTheItemsTaxGivesWhatTheDictionaryGives(*dict_, items, months, amounts);
}

// An item's tax resolved before a reload gives what the reloaded formulas
// give: the new rate, a damaged file's refusal, the repaired file's tax.
TEST_F(JSGSCodeDict, AnItemsTaxFollowsAReload) {
    IPtr<IJSGSItemTax> held = Supports<IJSGSItemTaxes>(dict_)->GetItemTax("0500", "202001");
    ASSERT_TRUE(held);
    Currency tax, rate, qd;
    ASSERT_EQ(held->GetSeSlSskcs(tax, C("1000"), rate, qd), 0);
    EXPECT_EQ(tax, Currency(200));
    WriteSealed("JSGSConfig.dat", "<r>" + Type("0500", "0", "jsje", Period("20190101", "99991231",
                                                                           Row("0", "max", "jsje*0.1", "0.1", "0"))) +
                                      "</r>");
    ASSERT_EQ(dict_->UpdateDict(0), 0);
    ASSERT_EQ(held->GetSeSlSskcs(tax, C("1000"), rate, qd), 0);
    EXPECT_EQ(tax, Currency(100));
    EXPECT_EQ(rate, C("0.1"));
    WriteSealed("JSGSConfig.dat", TestConfig(), "other key");
    EXPECT_EQ(dict_->UpdateDict(0), -1);
    EXPECT_EQ(held->GetSeSlSskcs(tax, C("1000"), rate, qd), -1);
    EXPECT_EQ(ErrorCode(), 2000011);
    EXPECT_EQ(ErrorMsg(), dict_->GetUnusableReason());
    EXPECT_EQ(tax, Currency());
    WriteSealed("JSGSConfig.dat", TestConfig());
    ASSERT_EQ(dict_->UpdateDict(0), 0);
    ASSERT_EQ(held->GetSeSlSskcs(tax, C("1000"), rate, qd), 0);
    EXPECT_EQ(tax, Currency(200));
    // Without a month each ask reads the context's: no tax is held for it.
    EXPECT_FALSE(Supports<IJSGSItemTaxes>(dict_)->GetItemTax("0500", ""));
}

// ---- Rates --------------------------------------------------------------------------------------

TEST_F(JSGSCodeDict, DefaultRates) {
    EXPECT_EQ(dict_->GetDefaultSl("", "202001"), Currency());
    EXPECT_EQ(dict_->GetDefaultSl("0903", "202001"), Currency(1));   // not configured
    EXPECT_EQ(dict_->GetDefaultSl("0500", "202001"), C("0.2"));
    EXPECT_EQ(dict_->GetDefaultSl("0401", ""), C("0.2"));            // the current month
    EXPECT_EQ(dict_->GetDefaultSl("0401", "201812"), Currency(1));   // no formula on the day
    EXPECT_EQ(dict_->GetDefaultSl("0899", "202001"), Currency(1));   // not a number
    EXPECT_EQ(dict_->GetDefaultSl("0101", "201001"), Currency(1));
}

TEST_F(JSGSCodeDict, ARateWrittenInPercentIsRefusedNotCapped) {
    // The blank rate of the first formula is passed over.
    EXPECT_EQ(dict_->GetDefaultSl("0801", "202001"), Currency());
    EXPECT_EQ(ErrorCode(), 2000012);
    EXPECT_EQ(ErrorMsg(), "配置文件中[0801]的税率[20]大于1，税率应以小数表示");
}

TEST_F(JSGSCodeDict, RateLists) {
    // A rate written as an expression has no place in the list.
    EXPECT_EQ(dict_->GetSlList("0401", "202001"), TDictText("00\r\n20\r\n"));
    EXPECT_EQ(dict_->GetSlList("0101", "201709"), TDictText("00\r\n03\r\n10\r\n"));
    EXPECT_EQ(dict_->GetSlList("0801", "202001"), TDictText("00\r\n20\r\n"));
    EXPECT_EQ(dict_->GetSlList("0401", "201812"), TDictText("00\r\n"));
    EXPECT_TRUE(dict_->GetSlList("0903", "202001").IsNone());
    EXPECT_TRUE(dict_->GetSlList("0401", "").IsNone());
    EXPECT_TRUE(dict_->GetSlList("0702", "202001").IsNone());
}

// ---- Accumulated basic deduction ----------------------------------------------------------

struct DeductionCase {
    const char* label;
    const char* month;
    const char* params;
    int jcfy;
};
void PrintTo(const DeductionCase& c, std::ostream* os) { *os << c.label; }


class AccumulatedDeduction : public JSGSCodeDict, public ::testing::WithParamInterface<DeductionCase> {};

TEST_P(AccumulatedDeduction, CountsTheMonthsOfEmploymentInTheYear) {
    const DeductionCase& c = GetParam();
    Currency jcfy = 1;
    ASSERT_TRUE(dict_->CalcWageAnnualAccumulateJCFY(c.month, jcfy, c.params)) << ErrorMsg();
    EXPECT_EQ(jcfy, Currency(c.jcfy));
}

INSTANTIATE_TEST_SUITE_P(
    Employments, AccumulatedDeduction,
    ::testing::Values(
        DeductionCase{"HiredTheYearBefore", "202006", "RZRQ=20190301;SFKC6W=0;", 30000},
        DeductionCase{"FullYearDeduction", "202006", "RZRQ=20190301;SFKC6W=1;", 60000},
        DeductionCase{"FullYearNeedsHiringByJanuary", "202006", "RZRQ=20200301;SFKC6W=1;", 20000},
        DeductionCase{"FirstJobFrom202007CountsFromJanuary", "202008", "RZRQ=20200501;RZNDJYQK=01;", 40000},
        DeductionCase{"FirstJobBefore202007CountsFromHiring", "202006", "RZRQ=20200501;RZNDJYQK=01;", 10000},
        DeductionCase{"OtherFirstJob", "202012", "RZRQ=20201101;RZNDJYQK=99;", 60000},
        DeductionCase{"HiredInTheYear", "202008", "RZRQ=20200501;", 20000},
        DeductionCase{"NoHiringDate", "202003", "", 15000},
        DeductionCase{"LeftInTheYear", "202006", "RZRQ=20190301;LZRQ=20200315;", 15000},
        DeductionCase{"LeavingAfterTheMonth", "202006", "RZRQ=20190301;LZRQ=20201015;", 30000},
        DeductionCase{"EmptyLeavingDate", "202006", "RZRQ=20190301;LZRQ=01000101;", 30000},
        DeductionCase{"LeftTheYearBefore", "202006", "RZRQ=20180301;LZRQ=20191215;", 0},
        DeductionCase{"HiredAfterTheMonth", "202006", "RZRQ=20200801;", 0}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(JSGSCodeDict, AccumulatedDeductionRefusesMonthsOutsideThePolicy) {
    struct Case {
        const char* month;
        const char* msg;
    };
    for (const Case& c : {Case{"", "参数【】不是有效的所得月份。"},
                          Case{"201812", "参数【201812】不能小于政策生效日期【201901】。"},
                          Case{"2020AA", "计算累计减除费用时任职受雇日期起止参数异常。"}}) {
        Currency jcfy;
        EXPECT_FALSE(dict_->CalcWageAnnualAccumulateJCFY(c.month, jcfy, "RZRQ=20190301;")) << c.month;
        EXPECT_EQ(ErrorCode(), 1);
        EXPECT_EQ(ErrorMsg(), c.msg);
    }
}

TEST_F(JSGSCodeDict, TheLastAccumulatedDeductionIsReused) {
    Currency jcfy;
    // Nothing computed yet: an empty month with empty parameters is the cache.
    EXPECT_TRUE(New<TJSGSCodeDict>()->CalcWageAnnualAccumulateJCFY("", jcfy, ""));
    EXPECT_EQ(jcfy, Currency());
    ASSERT_TRUE(dict_->CalcWageAnnualAccumulateJCFY("202006", jcfy, "RZRQ=20190301;"));
    EXPECT_TRUE(dict_->CalcWageAnnualAccumulateJCFY("202006", jcfy, "rzrq=20190301;"));
    EXPECT_EQ(jcfy, Currency(30000));
}

}  // namespace
}  // namespace kv::test
