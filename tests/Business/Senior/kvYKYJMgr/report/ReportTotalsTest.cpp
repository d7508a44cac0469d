// The totals element of the main form: for each income kind one detail row
// whose amounts are all different (primes with four decimals), and each of
// the 44 totals compared with the columns that kind's rows add into it.
#include <map>
#include <set>

#include "ReportTestEnv.h"

namespace kv::test {
namespace {

// Money columns filled in each table; whatever a query reads of them, a
// wrong column or a second addition shows as a different sum.
const std::map<std::string, std::vector<const char*>> kMoneyColumns = {
    {"ARU_YKYJ_GZXJB",
     {"SRE", "MSSD", "JBYLAOBXF", "JBYLBXF", "SYBXF", "ZFGJJ", "BQZXKCHJ", "ZNJYZC", "DBYLZC", "JXJYZC", "SYLRZC",
      "ZFDKLXZC", "ZFZJZC", "YYZHZC", "BQZXFJKCHJ", "NJ", "SYJKBX", "SYYLBX", "JCFY", "QT", "QTJE", "BQQTKCHJ",
      "KCJJCHJ", "JMSE", "YKJSE", "ZNJYZCLJ", "DBYLZCLJ", "JXJYZCLJ", "SYLRZCLJ", "ZFDKLXZCLJ", "ZFZJZCLJ", "YYZHZCLJ",
      "ZXFJKCHJLJ", "ZYKCDJZE"}},
    {"ARU_YKYJ_GZXJFCB",
     {"SRE", "MSSR", "ZXKC", "ZXFJKC", "QTKC", "JCFY", "YNSSDE", "SL", "SSKCS", "YNSE", "JMSE", "YINGKJSE", "YKJSE",
      "YBTSE", "ZYKCDJZE"}},
    {"ARU_YKYJ_FGZXJB",
     {"SRE", "MSSD", "NJ", "SYJKBX", "SYYLBX", "JCFY", "QT", "QTJE", "BQQTKCHJ", "KCJJCHJ", "JMSE", "YKJSE", "ZYKCDJZE",
      "FY", "YXKCDSF", "ZYCB"}},
    // SRE and YKJSE of this table stay empty, as the calculation leaves them.
    {"ARU_YKYJ_FGZXJJSB", {"KCXMHJ", "JCFY", "YNSSDE", "SL", "SSKCS", "YNSE", "YINGKJSE", "YBTSE", "ZYKCDJZE"}},
    {"ARU_YKYJ_QNJMXB",
     {"SRE", "MSSD", "NJ", "SYJKBX", "SYYLBX", "DYGZ", "DYGZJCFY", "YGZXJSDYJCFYECE", "QT", "QTJE", "BQQTKCHJ", "KCJJCHJ",
      "ZYKCDJZE", "JMSE", "YKJSE", "JCFY"}},
    {"ARU_YKYJ_QNJMXJSB",
     {"KCXMHJ", "JCFY", "YNSSDE", "SL", "SSKCS", "YNSE", "YINGKJSE", "YBTSE", "ZYKCDJZE", "DYGZ", "DYGZJCFY",
      "YGZXJSDYJCFYECE"}},
    {"ARU_YKYJ_NJLQMXB",
     {"SRE", "YWSJFE", "QBJFE", "MSSD", "NJ", "SYJKBX", "SYYLBX", "QT", "QTJE", "BQQTKCHJ", "KCJJCHJ", "ZYKCDJZE", "JMSE",
      "YKJSE", "JCFY"}},
    {"ARU_YKYJ_JCLDHTYCXBCB",
     {"SRE", "MSSD", "NJ", "SYJKBX", "SYYLBX", "QT", "QTJE", "BQQTKCHJ", "KCJJCHJ", "ZYKCDJZE", "JMSE", "YKJSE", "JCFY"}},
    {"ARU_YKYJ_YQFZRSRMXB",
     {"SRE", "MSSD", "NJ", "SYJKBX", "SYYLBX", "QT", "QTJE", "BQQTKCHJ", "KCJJCHJ", "ZYKCDJZE", "JMSE", "YKJSE", "JCFY"}},
    {"ARU_YKYJ_TQTXMXB", {"SRE", "MSSD", "QT", "QTJE", "BQQTKCHJ", "KCJJCHJ", "ZYKCDJZE", "JMSE", "YKJSE", "JCFY"}},
    {"ARU_YKYJ_GRGQJLSRMXB", {"SRE", "LJSRE", "MSSD", "QT", "ZYKCDJZE", "JMSE", "YKJSE"}},
    {"ARU_YKYJ_GRGQJLSRJSB", {"SRE", "YNSE", "YINGKJSE", "YKJSE", "YBTSE", "YNSSDE", "SL", "SSKCS"}},
    {"ARU_YKYJ_DWDJXZGSFMXB", {"SRE", "MSSD", "QT", "BQQTKCHJ", "QTJE", "ZYKCDJZE", "JMSE", "YKJSE", "KCJJCHJ"}},
    {"ARU_YKYJ_NTBCMXB", {"SRE", "MSSD", "QT", "JCFY", "BQQTKCHJ", "QTJE", "ZYKCDJZE", "JMSE", "YKJSE", "KCJJCHJ"}},
    {"ARU_YKYJ_NTBCJSB", {"DYGZ", "KCXMHJ", "JCFY", "YNSSDE", "SL", "SSKCS", "YNSE", "YINGKJSE", "YBTSE", "ZYKCDJZE"}},
    {"ARU_YKYJ_SSDYXSYYLJMXB", {"SRE", "MSSD", "QT", "BQQTKCHJ", "QTJE", "ZYKCDJZE", "JMSE", "YKJSE", "KCJJCHJ"}},
    {"ARU_YKYJ_FGZXJLJJSB",
     {"SRE", "MSSR", "QTKC", "KCXMHJ", "JCFY", "YNSSDE", "SL", "SSKCS", "YNSE", "JMSE", "YINGKJSE", "YKJSE", "YBTSE",
      "ZYKCDJZE", "FY"}},
    // JMSE before YNSE: the later column gets the larger value, so the
    // computed YNSE - JMSE is positive.
    {"ARU_YKYJ_HZSJMXB",
     {"SL", "SRE", "MSSD", "JBYLAOBXF", "JBYLBXF", "SYBXF", "ZFGJJ", "BQZXKCHJ", "ZNJYZC", "DBYLZC", "JXJYZC", "SYLRZC",
      "ZFDKLXZC", "ZFZJZC", "BQZXFJKCHJ", "NJ", "SYJKBX", "SYYLBX", "YJCFY", "FY", "LJSRE", "LJFY", "LJJCFY", "LJZXKC",
      "LJQTKC", "LJZYKCDJZE", "YNSSDE", "SSKCS", "JMSE", "YNSE", "YBTSE", "QTJE", "BQQTKCHJ", "KCJJCHJ", "YKJSE",
      "ZYKCDJZE", "ZNJYZCLJ", "DBYLZCLJ", "JXJYZCLJ", "SYLRZCLJ", "ZFDKLXZCLJ", "ZFZJZCLJ", "ZXFJKCHJLJ", "YXKCDSF",
      "YYZHZCLJ"}},
};

// Calculation tables of the same layout.
const std::set<std::string> kSeparateCalcTables = {"ARU_YKYJ_NJLQJSB",      "ARU_YKYJ_JCLDHTYCXBCJSB",
                                                   "ARU_YKYJ_YQFZRSRJSB",   "ARU_YKYJ_TQTXJSB",
                                                   "ARU_YKYJ_DWDJXZGSFJSB", "ARU_YKYJ_SSDYXSYYLJJSB"};

std::vector<const char*> MoneyColumnsOf(const std::string& table) {
    if (kSeparateCalcTables.count(table))
        return {"KCXMHJ", "JCFY", "YNSSDE", "SL", "SSKCS", "YNSE", "YINGKJSE", "YBTSE", "ZYKCDJZE"};
    return kMoneyColumns.at(table);
}

// What one column (A the calculation table, B the record table; "+" and "-"
// combine columns) adds to.
using TAdditions = std::vector<std::pair<std::string, std::vector<const char*>>>;

TAdditions Join(TAdditions a, const TAdditions& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Income, tax-exempt income, reductions and taxes shared by the kinds with
// the common and the short column layout.
const TAdditions kIncomeAndTax = {
    {"B.SRE", {"hjBqsre", "hjLjsre"}},
    {"B.MSSD", {"hjBqmssr", "hjLjmssr"}},
    {"A.YNSSDE", {"hjLjynssde"}},
    {"A.YNSE", {"hjLjynse"}},
    {"B.JMSE", {"hjBqjmse", "hjLjjmse"}},
    {"A.YINGKJSE", {"hjLjyingkjse"}},
    {"B.YKJSE", {"hjBqyiyujse", "hjLjyiyujse"}},
    {"A.YBTSE", {"hjYbtse"}},
    {"B.ZYKCDJZE", {"hjBqzykcdjze"}},
    {"A.ZYKCDJZE", {"hjLjzykcdjze"}},
};
const TAdditions kOtherDeductions = {{"B.QTJE", {"hjQtje"}}, {"B.BQQTKCHJ", {"hjBqqtkcHj", "hjLjqtkcHj"}}};
const TAdditions kInsurance = {{"B.NJ", {"hjNj"}}, {"B.SYJKBX", {"hjSyjkbx"}}, {"B.SYYLBX", {"hjSyylbx"}}};
const TAdditions kCommon = Join(Join(kIncomeAndTax, kOtherDeductions), kInsurance);
const TAdditions kShort = Join(kIncomeAndTax, kOtherDeductions);
const TAdditions kOtherAsQT = {{"B.QT", {"hjQtje", "hjBqqtkcHj", "hjLjqtkcHj"}}};

struct TKind {
    const char* Name;
    const char* CalcTable;    // A
    const char* RecordTable;  // B; none for the summary-declared items
    const char* SDXM;
    TAdditions Additions;
};

void PrintTo(const TKind& kind, std::ostream* os) { *os << kind.Name; }

const TKind kKinds[] = {
    {"Wages", "ARU_YKYJ_GZXJFCB", "ARU_YKYJ_GZXJB", "0101",
     {{"B.SRE", {"hjBqsre"}},         {"A.SRE", {"hjLjsre"}},           {"B.MSSD", {"hjBqmssr"}},
      {"A.MSSR", {"hjLjmssr"}},       {"A.JCFY", {"hjLjjbjcfy"}},       {"B.JBYLAOBXF", {"hjJbylbxf"}},
      {"B.JBYLBXF", {"hjJbyilbxf"}},  {"B.SYBXF", {"hjSybxf"}},         {"B.ZFGJJ", {"hjZfgjj"}},
      {"B.BQZXKCHJ", {"hjBqzxkcHj"}}, {"A.ZXKC", {"hjLjzxkcHj"}},       {"B.NJ", {"hjNj"}},
      {"B.SYJKBX", {"hjSyjkbx"}},     {"B.SYYLBX", {"hjSyylbx"}},       {"B.QTJE", {"hjQtje"}},
      {"B.BQQTKCHJ", {"hjBqqtkcHj"}}, {"A.QTKC", {"hjLjqtkcHj"}},       {"B.ZNJYZC", {"hjZnjyzc"}},
      {"B.JXJYZC", {"hjJxjyzc"}},     {"B.SYLRZC", {"hjSylrzc"}},       {"B.ZFDKLXZC", {"hjZfdklxzc"}},
      {"B.ZFZJZC", {"hjZfzjzc"}},     {"B.BQZXFJKCHJ", {"hjBqzxfjkcHj"}}, {"A.YNSSDE", {"hjLjynssde"}},
      {"A.YNSE", {"hjLjynse"}},       {"B.JMSE", {"hjBqjmse"}},         {"A.JMSE", {"hjLjjmse"}},
      {"A.YINGKJSE", {"hjLjyingkjse"}}, {"B.YKJSE", {"hjBqyiyujse"}},   {"A.YKJSE", {"hjLjyiyujse"}},
      {"A.YBTSE", {"hjYbtse"}},       {"B.ZYKCDJZE", {"hjBqzykcdjze"}}, {"A.ZYKCDJZE", {"hjLjzykcdjze"}},
      {"B.SYLRZCLJ", {"hjLjsylrzc"}}, {"B.ZFDKLXZCLJ", {"hjLjzfdklxzc"}}, {"B.ZFZJZCLJ", {"hjLjzfzjzc"}},
      {"B.JXJYZCLJ", {"hjLjjxjyzc"}}, {"B.ZNJYZCLJ", {"hjLjznjyzc"}},   {"B.ZXFJKCHJLJ", {"hjLjzxfjkcHj"}},
      {"B.YYZHZC", {"hjYyezhzc"}},    {"B.YYZHZCLJ", {"hjLjyyezhzc"}}}},
    {"NonWageItems", "ARU_YKYJ_FGZXJJSB", "ARU_YKYJ_FGZXJB", "0400",
     Join(kCommon, {{"B.FY", {"hjBqfy", "hjLjfy"}}, {"B.YXKCDSF", {"hjYxkcdsf"}}})},
    {"AnnualBonus", "ARU_YKYJ_QNJMXJSB", "ARU_YKYJ_QNJMXB", "0103", kCommon},
    {"Annuity", "ARU_YKYJ_NJLQJSB", "ARU_YKYJ_NJLQMXB", "0107", kCommon},
    {"TerminationCompensation", "ARU_YKYJ_JCLDHTYCXBCJSB", "ARU_YKYJ_JCLDHTYCXBCB", "0108", kCommon},
    {"EarlyRetirement", "ARU_YKYJ_TQTXJSB", "ARU_YKYJ_TQTXMXB", "0111", Join(kIncomeAndTax, kOtherAsQT)},
    {"EquityIncentive", "ARU_YKYJ_GRGQJLSRJSB", "ARU_YKYJ_GRGQJLSRMXB", "0106",
     Join({{"B.SRE+B.LJSRE", {"hjBqsre", "hjLjsre"}},
           {"B.MSSD", {"hjBqmssr", "hjLjmssr"}},
           {"A.YNSSDE", {"hjLjynssde"}},
           {"A.YNSE", {"hjLjynse"}},
           {"B.JMSE", {"hjBqjmse", "hjLjjmse"}},
           {"A.YINGKJSE", {"hjLjyingkjse"}},
           {"B.YKJSE", {"hjBqyiyujse", "hjLjyiyujse"}},
           {"A.YBTSE", {"hjYbtse"}},
           {"B.ZYKCDJZE", {"hjBqzykcdjze", "hjLjzykcdjze"}}},
          kOtherAsQT)},
    {"StateEnterpriseLeaders", "ARU_YKYJ_YQFZRSRJSB", "ARU_YKYJ_YQFZRSRMXB", "0112", kCommon},
    {"LowPriceHousing", "ARU_YKYJ_DWDJXZGSFJSB", "ARU_YKYJ_DWDJXZGSFMXB", "0109", kShort},
    {"InternalRetirement", "ARU_YKYJ_NTBCJSB", "ARU_YKYJ_NTBCMXB", "0110",
     Join(kShort, {{"B.JCFY", {"hjLjjbjcfy"}}})},
    {"TaxDeferredPension", "ARU_YKYJ_SSDYXSYYLJJSB", "ARU_YKYJ_SSDYXSYYLJMXB", "0114", kShort},
    {"CumulativeNonWageItems", "ARU_YKYJ_FGZXJLJJSB", "ARU_YKYJ_FGZXJB", "0402",
     {{"B.SRE", {"hjBqsre"}},          {"A.SRE", {"hjLjsre"}},          {"B.FY", {"hjBqfy"}},
      {"A.FY", {"hjLjfy"}},            {"B.MSSD", {"hjBqmssr"}},        {"A.MSSR", {"hjLjmssr"}},
      {"A.JCFY", {"hjLjjbjcfy"}},      {"B.NJ", {"hjNj"}},              {"B.SYJKBX", {"hjSyjkbx"}},
      {"B.SYYLBX", {"hjSyylbx"}},      {"B.YXKCDSF", {"hjYxkcdsf"}},    {"B.QTJE", {"hjQtje"}},
      {"B.BQQTKCHJ", {"hjBqqtkcHj"}},  {"A.QTKC", {"hjLjqtkcHj"}},      {"A.YNSSDE", {"hjLjynssde"}},
      {"A.YNSE", {"hjLjynse"}},        {"B.JMSE", {"hjBqjmse"}},        {"A.JMSE", {"hjLjjmse"}},
      {"A.YINGKJSE", {"hjLjyingkjse"}}, {"B.YKJSE", {"hjBqyiyujse"}},   {"A.YKJSE", {"hjLjyiyujse"}},
      {"A.YBTSE", {"hjYbtse"}},        {"B.ZYKCDJZE", {"hjBqzykcdjze"}}, {"A.ZYKCDJZE", {"hjLjzykcdjze"}}}},
    // Nothing to the month's special additional deductions, infant care or
    // tax prepaid in the month.
    {"SummaryDeclaredItems", "ARU_YKYJ_HZSJMXB", nullptr, "0101",
     {{"A.SRE", {"hjBqsre"}},         {"A.LJSRE", {"hjLjsre"}},        {"A.FY", {"hjBqfy"}},
      {"A.LJFY", {"hjLjfy"}},         {"A.MSSD", {"hjBqmssr", "hjLjmssr"}}, {"A.LJJCFY", {"hjLjjbjcfy"}},
      {"A.JBYLAOBXF", {"hjJbylbxf"}}, {"A.JBYLBXF", {"hjJbyilbxf"}},   {"A.SYBXF", {"hjSybxf"}},
      {"A.ZFGJJ", {"hjZfgjj"}},       {"A.BQZXKCHJ", {"hjBqzxkcHj"}},  {"A.LJZXKC", {"hjLjzxkcHj"}},
      {"A.NJ", {"hjNj"}},             {"A.SYJKBX", {"hjSyjkbx"}},      {"A.SYYLBX", {"hjSyylbx"}},
      {"A.QTJE", {"hjQtje"}},         {"A.BQQTKCHJ", {"hjBqqtkcHj"}},  {"A.LJQTKC", {"hjLjqtkcHj"}},
      {"A.ZNJYZCLJ", {"hjLjznjyzc"}}, {"A.SYLRZCLJ", {"hjLjsylrzc"}},  {"A.ZFDKLXZCLJ", {"hjLjzfdklxzc"}},
      {"A.ZFZJZCLJ", {"hjLjzfzjzc"}}, {"A.JXJYZCLJ", {"hjLjjxjyzc"}},  {"A.YYZHZCLJ", {"hjLjyyezhzc"}},
      {"A.ZXFJKCHJLJ", {"hjLjzxfjkcHj"}}, {"A.ZYKCDJZE", {"hjBqzykcdjze"}}, {"A.LJZYKCDJZE", {"hjLjzykcdjze"}},
      {"A.YNSSDE", {"hjLjynssde"}},   {"A.YNSE", {"hjLjynse"}},        {"A.JMSE", {"hjBqjmse", "hjLjjmse"}},
      {"A.YKJSE", {"hjLjyiyujse"}},   {"A.YBTSE", {"hjYbtse"}},        {"A.YXKCDSF", {"hjYxkcdsf"}},
      {"A.YNSE-A.JMSE", {"hjLjyingkjse"}}}},
};

// Distinct amounts: ascending primes, each with four decimals of its own.
class TAmounts {
public:
    TAmounts() {
        std::vector<bool> composite(20000, false);
        for (int i = 2; i < 20000; ++i) {
            if (composite[size_t(i)]) continue;
            if (i > 100) primes_.push_back(i);
            for (int k = i * 2; k < 20000; k += i) composite[size_t(k)] = true;
        }
    }
    Currency Next() {
        const int p = primes_.at(next_++);
        return Currency::FromRaw(int64_t(p) * Currency::Scale + (int64_t(p) * 7919) % Currency::Scale);
    }

private:
    std::vector<int> primes_;
    size_t next_ = 0;
};

class YKYJReportTotals : public ReportTestBase {
protected:
    // One row of the table for P1 with every money column filled; the
    // values by "alias.column".
    void Row(const std::string& alias, const std::string& table, const std::string& sdxm, bool recordTable,
             const std::string& wyid, std::map<std::string, Currency>& values) {
        std::string columns = "KJYWRID, SDYF, SDXM", literals = "7, '202103', " + QuotedSQL(sdxm);
        if (table != "ARU_YKYJ_HZSJMXB") {
            columns += ", NSRID";
            literals += ", 'P1'";
        }
        if (recordTable) {
            columns += ", QSRQ, ZZRQ, KJYF";
            literals += ", '2021-03-01', '2021-03-31', '202103'";
        }
        if (table == "ARU_YKYJ_GRGQJLSRJSB") {
            columns += ", KJYF";
            literals += ", '202103'";
        }
        if (!wyid.empty()) {
            columns += ", WYID";
            literals += ", " + QuotedSQL(wyid);
        }
        for (const char* c : MoneyColumnsOf(table)) {
            const Currency v = amounts_.Next();
            values[alias + "." + c] = v;
            columns += std::string(", ") + c;
            literals += ", " + v.ToString(4);
        }
        install_->Exec("INSERT INTO " + table + " (" + columns + ") VALUES (" + literals + ")");
    }

    // The kind's row, and what the totals must be after it.
    void Insert(const TKind& kind, std::map<std::string, Currency>& expected) {
        std::map<std::string, Currency> values;
        const bool labour = std::string(kind.CalcTable) == "ARU_YKYJ_FGZXJJSB";
        const std::string wyid = labour ? "W-LABOUR" : "";
        Row("A", kind.CalcTable, kind.SDXM, false, wyid, values);
        if (kind.RecordTable) {
            const bool byWyid = std::string(kind.RecordTable) == "ARU_YKYJ_FGZXJB";
            Row("B", kind.RecordTable, kind.SDXM, true, byWyid ? (labour ? wyid : "W-CUMULATIVE") : "", values);
        }
        for (const auto& [source, totals] : kind.Additions) {
            Currency v;
            size_t at = 0;
            int sign = 1;
            while (at < source.size()) {
                const size_t end = source.find_first_of("+-", at);
                v += values.at(source.substr(at, end - at)) * sign;
                if (end == std::string::npos) break;
                sign = source[end] == '-' ? -1 : 1;
                at = end + 1;
            }
            for (const char* t : totals) expected[t] += v;
        }
    }

    // The 44 totals of the main form, exactly and as written.
    void ExpectTotals(const std::map<std::string, Currency>& expected) {
        pugi::xml_document doc;
        ASSERT_TRUE(LoadMainForm(doc));
        const pugi::xml_node written = Body(doc).child("zhsdykyjbgbLjMxHj");
        const auto& names = TReportFileGenerator::TotalNames();
        int count = 0;
        for (pugi::xml_node t : written.children()) {
            ASSERT_LT(count, kTaxMLTotalCount);
            EXPECT_STREQ(t.name(), names[size_t(count)]);
            ++count;
        }
        ASSERT_EQ(count, kTaxMLTotalCount);
        for (size_t i = 0; i < names.size(); ++i) {
            const auto it = expected.find(names[i]);
            const Currency want = it == expected.end() ? Currency() : it->second;
            EXPECT_EQ(generator_.Totals()[i].ToString(4), want.ToString(4)) << names[i];
            EXPECT_EQ(std::string(written.child_value(names[i])), want.ToString(2)) << names[i];
        }
    }

    void SetUp() override {
        ReportTestBase::SetUp();
        EnableSummaryItems(R"(["0100"])");
    }

    TAmounts amounts_;
};

class YKYJReportTotalsOfAKind : public YKYJReportTotals, public ::testing::WithParamInterface<TKind> {};

TEST_P(YKYJReportTotalsOfAKind, EachTotalHoldsExactlyTheColumnsOfTheKind) {
    std::map<std::string, Currency> expected;
    Insert(GetParam(), expected);
    ASSERT_TRUE(Generate()) << generator_.GetLastError()->GetErrorMsg();
    ASSERT_EQ(generator_.DetailRowCount(), 1);
    ExpectTotals(expected);
}

INSTANTIATE_TEST_SUITE_P(Kinds, YKYJReportTotalsOfAKind, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<TKind>& info) { return std::string(info.param.Name); });

TEST_F(YKYJReportTotals, AReturnWithEveryKindAddsThemAllUp) {
    std::map<std::string, Currency> expected;
    for (const TKind& kind : kKinds) Insert(kind, expected);
    ASSERT_TRUE(Generate()) << generator_.GetLastError()->GetErrorMsg();
    ASSERT_EQ(generator_.DetailRowCount(), int(std::size(kKinds)));
    ExpectTotals(expected);
}

TEST_F(YKYJReportTotals, ASummaryDeclaredRowWithMoreReductionThanTaxDoesNotLowerTheTaxToWithhold) {
    install_->Exec("INSERT INTO ARU_YKYJ_HZSJMXB (KJYWRID, SDYF, SDXM, SL, SRE, YNSE, JMSE) "
                   "VALUES (7, '202103', '0101', 3, 1000, 10.0001, 25.5)");
    install_->Exec("INSERT INTO ARU_YKYJ_HZSJMXB (KJYWRID, SDYF, SDXM, SL, SRE, YNSE, JMSE) "
                   "VALUES (7, '202103', '0102', 3, 1000, 40.1234, 40.1234)");
    ASSERT_TRUE(Generate()) << generator_.GetLastError()->GetErrorMsg();
    pugi::xml_document doc;
    ASSERT_TRUE(LoadMainForm(doc));
    std::vector<std::string> rows;
    for (pugi::xml_node r : Body(doc).child("zhsdykyjbgbLjMxLb").children()) rows.push_back(r.child_value("ljyingkjse"));
    EXPECT_EQ(rows, (std::vector<std::string>{"0", "0"}));
    const pugi::xml_node totals = Body(doc).child("zhsdykyjbgbLjMxHj");
    EXPECT_STREQ(totals.child_value("hjLjyingkjse"), "0.00");
    EXPECT_STREQ(totals.child_value("hjLjynse"), "50.12");
    EXPECT_STREQ(totals.child_value("hjBqjmse"), "65.62");
}

// Wage rows of up to three persons, one amount each in the month's income.
struct TRoundingCase {
    std::vector<const char*> Amounts;
    const char* Written;
};

void PrintTo(const TRoundingCase& c, std::ostream* os) {
    for (const char* a : c.Amounts) *os << a << " ";
    *os << "-> " << c.Written;
}

class YKYJReportTotalsRounding : public YKYJReportTotals, public ::testing::WithParamInterface<TRoundingCase> {};

TEST_P(YKYJReportTotalsRounding, FourDecimalAmountsAreSummedExactlyAndRoundedOnlyWhenWritten) {
    const char* persons[] = {"P1", "P2", "P3"};
    Currency exact;
    for (size_t i = 0; i < GetParam().Amounts.size(); ++i) {
        const std::string amount = GetParam().Amounts[i];
        exact += Money(amount);
        install_->Exec(Format("INSERT INTO ARU_YKYJ_GZXJFCB (KJYWRID, SDYF, NSRID, SDXM, SRE, SL) VALUES "
                              "(7, '202103', '%s', '0101', 1, 3)",
                              {persons[i]}));
        install_->Exec(Format("INSERT INTO ARU_YKYJ_GZXJB (KJYWRID, NSRID, QSRQ, ZZRQ, SDYF, SDXM, KJYF, SRE) VALUES "
                              "(7, '%s', '2021-03-01', '2021-03-31', '202103', '0101', '202103', %s)",
                              {persons[i], amount}));
    }
    ASSERT_TRUE(Generate()) << generator_.GetLastError()->GetErrorMsg();
    EXPECT_EQ(generator_.Totals()[0], exact);
    pugi::xml_document doc;
    ASSERT_TRUE(LoadMainForm(doc));
    EXPECT_STREQ(Body(doc).child("zhsdykyjbgbLjMxHj").child_value("hjBqsre"), GetParam().Written);
}

INSTANTIATE_TEST_SUITE_P(Sums, YKYJReportTotalsRounding,
                         ::testing::Values(TRoundingCase{{"1.0025", "1.0025"}, "2.01"},
                                           TRoundingCase{{"0.0049", "0.0001"}, "0.01"},
                                           TRoundingCase{{"0.0044", "0.0044", "0.0044"}, "0.01"},
                                           TRoundingCase{{"0.3333", "0.3333", "0.3334"}, "1.00"},
                                           TRoundingCase{{"-1.0025", "-1.0025"}, "-2.01"},
                                           TRoundingCase{{"12345678.9999", "0.0001"}, "12345679.00"}));

}  // namespace
}  // namespace kv::test
