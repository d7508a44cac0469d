#include <gtest/gtest.h>

#include <functional>

#include "NumericLocale.h"
#include "f_BusinessIntf.h"

using namespace kv;

namespace {

TEST(FormatSQL, TableUnquotedTextQuotedNumberPlain) {
    EXPECT_EQ(FormatSQL("select * from %s where SSSQ=%q and KJYWRID=%d", {"T_TaxDetail", "201901", 7}),
              "select * from T_TaxDetail where SSSQ='201901' and KJYWRID=7");
}

TEST(FormatSQL, QuotesInsideTheLiteralAreDoubled) {
    EXPECT_EQ(FormatSQL("where XM=%q", {"O'Neil''s"}), "where XM='O''Neil''''s'");
    EXPECT_EQ(FormatSQL("where XM=%q", {""}), "where XM=''");
    EXPECT_EQ(FormatSQL("where XM=%q", {"张'三"}), "where XM='张''三'");
    EXPECT_EQ(QuotedSQL("a'b"), "'a''b'");
}

TEST(FormatSQL, NamesAndListItemsKeepTheirQuotesInside) {
    struct Case {
        const char* text;
        const char* quote;
        const char* expected;
    } cases[] = {{"a'b", "'", "'a''b'"},   {"ARU_X", "\"", "\"ARU_X\""}, {"X\"Y", "\"", "\"X\"\"Y\""},
                 {"\"", "\"", "\"\"\"\""}, {"a'b", "", "a'b"},         {"", "'", "''"}};
    for (const Case& c : cases) EXPECT_EQ(QuotedWith(c.text, c.quote), c.expected) << c.text << " " << c.quote;
    EXPECT_EQ(QuotedSQLName("T\"; DROP TABLE X; --"), "\"T\"\"; DROP TABLE X; --\"");
}

TEST(FormatSQL, QuoteTagInAnyLetterCase) {
    EXPECT_EQ(FormatSQL("%Q,%q,%s", {"a'", "b", "c'"}), "'a''','b',c'");
}

TEST(FormatSQL, PercentPercentIsNotAQuoteTag) {
    EXPECT_EQ(FormatSQL("like %q||'%%q'", {"x"}), "like 'x'||'%q'");
}

struct TNumberCase {
    const char* fmt;
    double value;
    const char* text;
};
const TNumberCase kNumbers[] = {
    {"%f", 1234.5, "1234.50"},
    {"%.2f", 2.345, "2.35"},
    {"%.2f", -2.345, "-2.35"},
    {"%.2f", 0.125, "0.13"},
    {"%16.2f", 1234.567, "         1234.57"},
    {"%.4f", 0.56786, "0.5679"},
    {"%16.4f", -1.5, "         -1.5000"},
    {"%.6f", 0.1, "0.100000"},
    {"%.2f", 1e15, "1000000000000000.00"},
};

TEST(FormatSQL, FixedPointNumbers) {
    for (const auto& c : kNumbers) EXPECT_EQ(FormatSQL(c.fmt, {c.value}), c.text) << c.fmt << " " << c.value;
    EXPECT_EQ(FormatSQL("%.2f", {Currency::FromRaw(23450)}), "2.35");
    EXPECT_EQ(FormatSQL("%16.4f", {Currency::FromRaw(-15)}), "         -0.0015");
}

TEST(FormatSQL, FixedPointKeepsThePointUnderADecimalCommaLocale) {
    KV_WITH_DECIMAL_COMMA();
    for (const auto& c : kNumbers) EXPECT_EQ(FormatSQL(c.fmt, {c.value}), c.text) << c.fmt << " " << c.value;
    EXPECT_EQ(FormatSQL("update T set JE=%.2f where ID=%d", {1.5, 3}), "update T set JE=1.50 where ID=3");
}

TEST(FormatSQL, MissingOrWrongArgumentRaises) {
    const struct {
        const char* fmt;
        std::function<std::string(const char*)> call;
    } cases[] = {
        {"%s %d", [](const char* f) { return FormatSQL(f, {"T"}); }},
        {"%q", [](const char* f) { return FormatSQL(f, {}); }},
        {"%q", [](const char* f) { return FormatSQL(f, {7}); }},
        {"%d", [](const char* f) { return FormatSQL(f, {"7"}); }},
        {"%d", [](const char* f) { return FormatSQL(f, {7.0}); }},
        {"%s", [](const char* f) { return FormatSQL(f, {7}); }},
        {"%.2f", [](const char* f) { return FormatSQL(f, {"1.5"}); }},
        {"%f", [](const char* f) { return FormatSQL(f, {1}); }},
        {"where A=%", [](const char* f) { return FormatSQL(f, {1}); }},
        {"%0:s", [](const char* f) { return FormatSQL(f, {"T"}); }},
        {"%z", [](const char* f) { return FormatSQL(f, {1}); }},
    };
    for (const auto& c : cases) EXPECT_THROW(c.call(c.fmt), EFormatError) << c.fmt;
}

TEST(SQLParamMarks, OneMarkAValueAndNoneForAnEmptyList) {
    EXPECT_EQ(SQLParamMarks(0), "");
    EXPECT_EQ(SQLParamMarks(1), "?");
    EXPECT_EQ(SQLParamMarks(3), "?, ?, ?");
}

}  // namespace
