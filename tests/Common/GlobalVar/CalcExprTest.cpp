#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "f_CalcExpr.h"

namespace kv {
namespace {

struct TCalcCase {
    const char* expression;
    const char* result;
};

class CalcValue : public testing::TestWithParam<TCalcCase> {};

TEST_P(CalcValue, Evaluates) {
    const TCalcCase& c = GetParam();
    EXPECT_EQ(Calc(c.expression), c.result) << c.expression;
}

INSTANTIATE_TEST_SUITE_P(
    Formulas, CalcValue,
    testing::Values(TCalcCase{"3000*0.03-0", "90"}, TCalcCase{"(36000>3000)&(2<3):5", "5"},
                    TCalcCase{"max(1,7.5,3)", "7.5"}, TCalcCase{"MAX(2,9)", "9"},
                    TCalcCase{"max(1+2*3,5)", "7"}, TCalcCase{"-5+2", "-3"}, TCalcCase{"2+3*4", "14"},
                    TCalcCase{"(2+3)*4", "20"}, TCalcCase{"10-4-3", "3"}, TCalcCase{"100/5/2", "10"},
                    TCalcCase{" 2 + 3 ", "5"}, TCalcCase{"1 2", "2"}, TCalcCase{"", ""},
                    // A bracket of a rate table and the tax of it.
                    TCalcCase{"(36000>0)&(36000<=36000):36000*0.03-0", "1080"},
                    TCalcCase{"(144000>36000)&(144000<=144000):144000*0.1-2520", "11880"}));

INSTANTIATE_TEST_SUITE_P(
    Logic, CalcValue,
    testing::Values(TCalcCase{"5>3", "1"}, TCalcCase{"5<3", "0"}, TCalcCase{"3>=3", "1"},
                    TCalcCase{"2<=1", "0"}, TCalcCase{"2=2.00", "1"}, TCalcCase{"2<>2", "0"},
                    TCalcCase{"0&1", "0"}, TCalcCase{"1&2", "1"}, TCalcCase{"2&0", "0"},
                    TCalcCase{"0:7", "0"}, TCalcCase{"1:7", "7"}, TCalcCase{"-1:7.50", "7.50"},
                    // Comparisons bind tighter than &, & tighter than ":".
                    TCalcCase{"1>0&0>1:5", "0"}, TCalcCase{"2>1:2+3", "5"}, TCalcCase{"1+1=2", "1"}));

// A number is returned as written; results are exact decimals written with at
// most 15 significant digits.
INSTANTIATE_TEST_SUITE_P(
    Numbers, CalcValue,
    testing::Values(TCalcCase{"12", "12"}, TCalcCase{"12.50", "12.50"}, TCalcCase{"-5", "-5"},
                    TCalcCase{"0.1+0.2", "0.3"}, TCalcCase{"1.1*1.1", "1.21"}, TCalcCase{"12.50*1", "12.5"},
                    TCalcCase{"10000/12", "833.333333333333"}, TCalcCase{"2/3", "0.666666666666667"},
                    TCalcCase{"1000/3*3", "999.999999999999"}, TCalcCase{"0.5-0.5", "0"},
                    TCalcCase{"-(0)", "0"}, TCalcCase{"-0.5*3", "-1.5"}, TCalcCase{"0.0001*1", "0.0001"},
                    TCalcCase{"0.000001*1", "1E-6"}, TCalcCase{"999999999999999*1", "999999999999999"},
                    TCalcCase{"1000000000000000*1", "1E15"},
                    TCalcCase{"123456789012345678*1", "1.23456789012346E17"},
                    TCalcCase{"99999999999999.95+0", "100000000000000"},
                    TCalcCase{"100000000000000000000+0.001", "1E20"}));

class CalcFailure : public testing::TestWithParam<const char*> {};

TEST_P(CalcFailure, Raises) {
    try {
        const std::string result = Calc(GetParam());
        ADD_FAILURE() << GetParam() << " gave " << result;
    } catch (const ECalcError& e) {
        EXPECT_EQ(e.Message(), "输入算式不正确或者没有输入");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CalcFailure,
                         testing::Values("a+1",     // a quantity left unreplaced
                                         "1/0", "1/(2-2)",
                                         "2*-3",    // "*" finds no left operand
                                         "2*jsje", "1.2.3+1", "max()", "(1+2", "1+2)", "max(1,2"));

TEST(Calc, RangeOfADouble) {
    const std::string big = "1" + std::string(200, '0');
    EXPECT_THROW(Calc(big + "*" + big), ECalcError);
    EXPECT_EQ(Calc("1/" + big + "/" + big), "0");
}

// The tokenizer: blanks end a token, "-" stands alone, max( is one token.
TEST(CalcExpr, Tokens) {
    const auto tokens = [](const char* expression) {
        TCalcExpr expr(expression);
        std::vector<std::string> out;
        for (std::string_view t = expr.NextToken(); !expr.AtEnd(); t = expr.NextToken()) out.emplace_back(t);
        return out;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(tokens("Max(1,2.5)"), (V{"max(", "1", ",", "2.5", ")", "#"}));
    EXPECT_EQ(tokens("a>=b<>c<=d"), (V{"a", ">=", "b", "<>", "c", "<=", "d", "#"}));
    EXPECT_EQ(tokens("-5.25-1"), (V{"-", "5.25", "-", "1", "#"}));
    EXPECT_EQ(tokens("  12 3 "), (V{"12", "3", "#"}));
    EXPECT_EQ(tokens("jsje"), (V{"j", "s", "j", "e", "#"}));
}


// A program read once gives for every amount what Calc gives on the text
// with the amount written in, failures included: the formulas of the
// configuration and texts whose reading turns on the amount's sign, on a
// number or word joined to the name, on an empty stack or on a stray mark.
TEST(CalcProgram, GivesWhatCalcGivesOnTheWrittenText) {
    const char* const texts[] = {
        "jsje", "JSJE*0.2-0", "jsje*0.45-181920", "(jsje>0)&(jsje<=36000):jsje*0.03-0", "max(jsje-800,0)*0.2",
        "max(jsje*0.8,jsje-800)", "(jsje>4000):jsje*0.8", "jsje<=4000:jsje-800", "-jsje", "+jsje", "2*-jsje",
        "jsje 5", "(jsje)", "jsje)", "#jsje", ":jsje", "jsje&", "1 jsje", "jsje<>0", "max(jsje)", ",jsje",
        "jsjejsje", "2jsje", "jsje.5", "jsjee5", "a+jsje", "jsje*a", "", "12.50", "3000*0.03-0", "max(1,2",
        "jsje/0", "jsje/(jsje-jsje)", "jsje-(-1)", "(jsje", "jsje*1.1*1.1", "10000/12+jsje", "jsje+jsje+jsje",
        "jsje*100000000000000", "1:jsje", "0:jsje", "jsje:7", "jsje>=jsje&jsje", "max(,jsje)", "max(jsje,)"};
    const char* const amounts[] = {"0", "5", "-5", "1234.5", "-0.25", "36000", "99999999999999.9999", "4000.0001",
                                   "1E5", "12,5"};
    const auto outcome = [](const std::function<std::string()>& run) {
        try {
            return run();
        } catch (const ECalcError& e) {
            return "raises " + e.Message();
        }
    };
    for (const char* text : texts) {
        const TCalcProgram program(text, "jsje");
        for (const char* amount : amounts)
            EXPECT_EQ(outcome([&] { return program.Run(amount); }),
                      outcome([&] { return Calc(StringReplace(text, "jsje", amount, true, true)); }))
                << text << " with " << amount;
    }
}

// Read as money without the text, a run gives what its text gives to
// Currency::TryParse: rounding half away from zero at the fifth decimal,
// refusals past the range, exponents the parser does not take, and texts
// that are no number.
TEST(CalcProgram, RunMoneyGivesWhatTheTextGivesAsMoney) {
    const char* const texts[] = {"jsje",           "jsje*0.2-0",         "jsje*0.45-181920", "max(jsje-800,0)*0.2",
                                 "jsje/3",         "jsje/7*-1",          "jsje*0.00005",     "jsje*-0.00005",
                                 "jsje*0.000049",  "jsje*1000000000",    "jsje*1E30",        "jsje/1E30",
                                 "jsje/1E50",      "jsje*1E50",          "jsje*0.0001",      "(jsje>4000):jsje*0.8",
                                 "jsje<=4000:a",   "jsje-jsje",          "12.50",            "jsje*0.333333333333333333",
                                 "2jsje",          "jsje/0",             "max(jsje*0.8,jsje-800)",
                                 "jsje*0.000000000000000000000000000000000000000000000001",
                                 "jsje*0.0000000000000000000000000000000000001",
                                 "jsje*100000000000000000000000000000000000000000000000000"};
    const char* const amounts[] = {"0", "5", "-5", "1234.5", "-0.25", "36000", "99999999999999.9999", "4000.0001",
                                   "0.0001", "922337203685477.5807", "-123456789012.3455", "123456789012.3454"};
    for (const char* text : texts) {
        const TCalcProgram program(text, "jsje");
        for (const char* amount : amounts) {
            SCOPED_TRACE(std::string(text) + " with " + amount);
            std::string written;
            bool raisedText = false, raisedMoney = false;
            try {
                written = program.Run(amount);
            } catch (const ECalcError&) {
                raisedText = true;
            }
            Currency fromText, money;
            const bool textIsMoney = !raisedText && Currency::TryParse(Trim(written), fromText);
            bool isMoney = false;
            try {
                isMoney = program.RunMoney(amount, money);
            } catch (const ECalcError&) {
                raisedMoney = true;
            }
            EXPECT_EQ(raisedMoney, raisedText) << text << " with " << amount;
            EXPECT_EQ(isMoney, textIsMoney) << text << " with " << amount << ": " << written;
            if (isMoney && textIsMoney) EXPECT_EQ(money.Raw(), fromText.Raw()) << text << " with " << amount;
            // The amount read once as a number gives the same.
            Currency value, fromValue;
            ASSERT_TRUE(Currency::TryParse(amount, value));
            bool valueIsMoney = false, raisedValue = false;
            try {
                valueIsMoney = program.RunMoney(TCalcAmount(value), fromValue);
            } catch (const ECalcError&) {
                raisedValue = true;
            }
            EXPECT_EQ(raisedValue, raisedText);
            EXPECT_EQ(valueIsMoney, textIsMoney);
            if (valueIsMoney && textIsMoney) EXPECT_EQ(fromValue.Raw(), fromText.Raw());
            EXPECT_EQ(TCalcAmount(value).Text(), value.ToShortString());
        }
    }
}

// The configured formulas are read once; a text that could read otherwise
// with other digits is read again at each run.
TEST(CalcProgram, ReadsOnceWhereTheAmountCannotChangeTheReading) {
    struct TCase {
        const char* Text;
        bool Compiled;
    };
    const TCase cases[] = {{"jsje", true},         {"jsje*0.2-0", true}, {"max(jsje-800,0)*0.2", true},
                           {"(jsje>0):jsje", true}, {"3000*0.03", true},  {"2jsje", false},
                           {"jsjee5", false},       {"-jsje", false},     {"12.50", false},
                           {"ajsje", false}};
    for (const TCase& c : cases) EXPECT_EQ(TCalcProgram(c.Text, "jsje").Compiled(), c.Compiled) << c.Text;
}

}  // namespace
}  // namespace kv
