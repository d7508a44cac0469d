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
                                 "jsje*100000000000000000000000000000000000000000000000000",
                                 // The amount times a number, plus or minus a number.
                                 "jsje*0.2+5", "jsje*0.03", "jsje*0.2-0.00005", "jsje*1E30-1",
                                 "jsje*0.999999999999999-0.0001", "jsje*3+jsje"};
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
            if (isMoney && textIsMoney) { EXPECT_EQ(money.Raw(), fromText.Raw()) << text << " with " << amount; }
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
            if (valueIsMoney && textIsMoney) { EXPECT_EQ(fromValue.Raw(), fromText.Raw()); }
            EXPECT_EQ(TCalcAmount(value).Text(), value.ToShortString());
        }
    }
}

// The amount times a number, plus or minus a number, worked out in whole
// numbers where no step rounds, gives what the written text gives: the zero,
// negative amounts, the half of the last decimal, the amounts and factors
// too long for whole numbers (which the arithmetic takes), the top of money.
TEST(CalcProgram, TheAmountTimesANumberGivesWhatTheWrittenTextGives) {
    std::vector<std::string> texts = {
        // Taken in whole numbers for most amounts.
        "jsje*0.2", "jsje*0.2-0", "jsje*0.1+0", "jsje*0.5", "jsje*0.00005", "jsje*0.2-0.00005",
        "jsje*0.3-0.000025", "jsje*0.25+1234.56789", "jsje*100", "jsje*1000-0.5", "jsje*0", "jsje*0.2-4000",
        "jsje*0.03-0.00000000000000000001", "jsje*20.5-999999999.99995",
        // Too many digits for whole numbers: the arithmetic rounds.
        "jsje*0.333333333333333", "jsje*1E30-1", "jsje*2E-30", "jsje*0.2-1E20", "jsje*999999999999999"};
    // Every power of ten the whole numbers are rounded by to four decimals:
    // a factor or an offset of 5 to 22 decimals.
    for (int decimals = 5; decimals <= 22; ++decimals) {
        const std::string tail = "0." + std::string(size_t(decimals - 1), '0');
        texts.push_back("jsje*" + tail + "7");
        texts.push_back("jsje*0.2-" + tail + "5");
        texts.push_back("jsje*0.35+" + tail + "49");
    }
    const char* const amounts[] = {"0",          "0.0001",       "0.0002",           "0.0005",
                                   "1",          "3",            "2.4999",           "2.5",
                                   "0.00025",    "12.3457",      "20000",            "-0.0001",
                                   "-5",         "-2.5",         "99999999999.9999", "100000000000",
                                   "4999999999.9995", "922337203685477.5807", "461168601842738.7903"};
    for (const std::string& text : texts) {
        const TCalcProgram program(text, "jsje");
        for (const char* amount : amounts) {
            Currency value;
            ASSERT_TRUE(Currency::TryParse(amount, value));
            std::string written;
            bool raisedText = false;
            try {
                written = program.Run(value.ToShortString());
            } catch (const ECalcError&) {
                raisedText = true;
            }
            Currency fromText, fromValue;
            const bool textIsMoney = !raisedText && Currency::TryParse(Trim(written), fromText);
            bool valueIsMoney = false, raisedValue = false;
            try {
                valueIsMoney = program.RunMoney(TCalcAmount(value), fromValue);
            } catch (const ECalcError&) {
                raisedValue = true;
            }
            EXPECT_EQ(raisedValue, raisedText) << text << " with " << amount;
            EXPECT_EQ(valueIsMoney, textIsMoney) << text << " with " << amount << ": " << written;
            if (valueIsMoney && textIsMoney) {
                EXPECT_EQ(fromValue.Raw(), fromText.Raw()) << text << " with " << amount;
            }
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

// The exact decimals the formulas are worked out in, as the 128-bit
// arithmetic gave them before the machine's 64-bit division took the
// quotients that fit: thirds and sevenths, products past 15 digits rounded
// half away from zero at the sixteenth, sums whose smaller part is lost,
// the ends of the range, negatives, and money read at the fifth decimal.
TEST(CalcExact, GivesTheRecordedDecimals) {
    const struct {
        const char* Text;
        const char* Value;
    } values[] = {
        {"1/3", "0.333333333333333"},
        {"2/3", "0.666666666666667"},
        {"-2/3", "-0.666666666666667"},
        {"10/7", "1.42857142857143"},
        {"1/7*7", "1"},
        {"100000000000000/3", "33333333333333.3"},
        {"0.000001/3", "3.33333333333333E-7"},
        {"1E300/7", "42.8571428571429"},
        {"1E-300/7", "raises"},
        {"123456789012345*9", "1.11111110111111E15"},
        {"999999999999999*999999999999999", "9.99999999999998E29"},
        {"999999999999999.5*1", "1E15"},
        {"0.1+0.2", "0.3"},
        {"1E15+0.5", "15.5"},
        {"1E15+0.4", "15.4"},
        {"-1E15-0.5", "raises"},
        {"99999999999999.95*1", "100000000000000"},
        {"123456789012345.5-0", "123456789012346"},
        {"0.00005*1", "5E-5"},
        {"5/100000", "5E-5"},
        {"1/1E17", "raises"},
        {"7/1E300", "raises"},
        {"1E308*10", "3080"},
        {"1E308*1000", "308000"},
        {"-1E308*1000", "raises"},
        {"12345.6789*0.2", "2469.13578"},
        {"12345.67895*1", "12345.67895"},
        {"922337203685477.5807*1", "922337203685478"},
        {"922337203685477.5807*0.2-0", "184467440737096"},
        {"-922337203685477.5807*0.03", "-27670116110564.3"},
        {"4000.0001*0.8", "3200.00008"},
        {"36000*0.03-0", "1080"},
        {"0.0005*0.0005", "2.5E-7"},
        {"333333333333333*3", "999999999999999"},
        {"666666666666666.5*1", "666666666666667"},
        {"1/0.3", "3.33333333333333"},
        {"2/-7", "raises"},
        {"-1/-3", "raises"},
        {"50000.3700*0.2-0", "10000.074"},
        {"53000.3700*0.2-0", "10600.074"},
        {"0.99999999999999999", "0.99999999999999999"},
        {"1.000000000000005", "1.000000000000005"},
        {"1.0000000000000049", "1.0000000000000049"},
        {"max(1/3,0.3333333333333334)", "0.333333333333333"},
        {"1/3>0.333333333333333", "0"},
        {"1/3=0.333333333333333", "1"},
        {"2/3*3", "2"},
        {"1E20/1E5", "raises"},
        {"98765432109876543210*1", "9.87654321098765E19"},
        {"0.5*0.5*0.5*0.5*0.5*0.5*0.5*0.5*0.5*0.5*0.5*0.5*0.5*0.5*0.5*0.5*0.5*0.5", "3.814697265625E-6"},
    };
    for (const auto& c : values) {
        std::string value;
        try {
            value = Calc(c.Text);
        } catch (const ECalcError&) {
            value = "raises";
        }
        EXPECT_EQ(value, c.Value) << c.Text;
    }
    // The raw money (four decimals) of a run on each amount, "none" where
    // the value is no money.
    const char* const amounts[] = {"0", "0.0001", "0.0005", "-0.0005", "5", "-5", "1234.5", "12345.6789", "-0.25",
                                   "36000", "99999999999999.9999", "4000.0001", "922337203685477.5807",
                                   "-922337203685477.5807", "-123456789012.3455", "123456789012.3454",
                                   "100000000000.0001", "53000.37", "0.0025"};
    constexpr size_t kAmounts = sizeof(amounts) / sizeof(amounts[0]);
    const struct {
        const char* Text;
        const char* Raw[kAmounts];
    } runs[] = {
        {"jsje*0.2-0",
         {"0", "0", "1", "-1", "10000", "-10000", "2469000", "24691358", "-500", "72000000", "200000000000000000",
          "8000000", "1844674407370960000", "-1844674407370960000", "-246913578024692", "246913578024690",
          "200000000000000", "106000740", "5"}},
        {"jsje*0.45-181920",
         {"-1819200000", "-1819200000", "-1819199998", "-1819200002", "-1819177500", "-1819222500", "-1813644750",
          "-1763644445", "-1819201125", "-1657200000", "449999998180800000", "-1801200000", "4150517414765450000",
          "-4150517418403850000", "-555557369755557", "555553731355553", "449998180800000", "-1580698335",
          "-1819199989"}},
        {"jsje/3",
         {"0", "0", "2", "-2", "16667", "-16667", "4115000", "41152263", "-833", "120000000", "333333333333333000",
          "13333334", "3074457345618260000", "-3074457345618260000", "-411522630041153", "411522630041150",
          "333333333333333", "176667900", "8"}},
        {"jsje/7*-1",
         {"raises", "raises", "raises", "raises", "raises", "raises", "raises", "raises", "raises", "raises",
          "raises", "raises", "raises", "raises", "raises", "raises", "raises", "raises", "raises"}},
        {"jsje*0.00005",
         {"0", "0", "0", "0", "3", "-3", "617", "6173", "0", "18000", "50000000000000", "2000", "461168601842739",
          "-461168601842739", "-61728394506", "61728394506", "50000000000", "26500", "0"}},
        {"max(jsje-800,0)*0.2",
         {"0", "0", "0", "0", "0", "0", "869000", "23091358", "0", "70400000", "199999999998400000", "6400000",
          "1844674407369360000", "0", "0", "246913576424690", "199999998400000", "104400740", "0"}},
        {"jsje*0.8",
         {"0", "1", "4", "-4", "40000", "-40000", "9876000", "98765431", "-2000", "288000000", "800000000000000000",
          "32000001", "7378697629483820000", "-7378697629483820000", "-987654312098768", "987654312098760",
          "800000000000000", "424002960", "20"}},
        {"jsje*1.1*1.1",
         {"0", "1", "6", "-6", "60500", "-60500", "14937450", "149382715", "-3025", "435600000",
          "1210000000000000000", "48400001", "none", "none", "-1493827147049390", "1493827147049380",
          "1210000000000000", "641304477", "30"}},
        {"jsje/12",
         {"0", "0", "0", "0", "4167", "-4167", "1028750", "10288066", "-208", "30000000", "83333333333333300",
          "3333333", "768614336404565000", "-768614336404565000", "-102880657510288", "102880657510288",
          "83333333333333", "44166975", "2"}},
        {"jsje*0.03-2520",
         {"-25200000", "-25200000", "-25200000", "-25200000", "-25198500", "-25201500", "-24829650", "-21496296",
          "-25200075", "-14400000", "29999999974800000", "-24000000", "276701161080443000", "-276701161130843000",
          "-37037061903704", "37037011503704", "29999974800000", "-9299889", "-25199999"}},
        {"jsje*0.333333333333333",
         {"0", "0", "2", "-2", "16667", "-16667", "4115000", "41152263", "-833", "120000000", "333333333333333000",
          "13333334", "3074457345618260000", "-3074457345618260000", "-411522630041153", "411522630041150",
          "333333333333333", "176667900", "8"}},
    };
    for (const auto& c : runs)
        for (size_t i = 0; i < kAmounts; ++i) {
            Currency amount;
            ASSERT_TRUE(Currency::TryParse(amounts[i], amount)) << amounts[i];
            Currency money;
            std::string raw;
            try {
                raw = TCalcProgram(c.Text, "jsje").RunMoney(TCalcAmount(amount), money) ? std::to_string(money.Raw())
                                                                                         : "none";
            } catch (const ECalcError&) {
                raw = "raises";
            }
            EXPECT_EQ(raw, c.Raw[i]) << c.Text << " with " << amounts[i];
        }
}

}  // namespace
}  // namespace kv
