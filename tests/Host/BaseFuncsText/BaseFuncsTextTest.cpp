// The common functions the staff register and the income records call:
// parameter texts, rounding, dates, resident ID numbers, text checks, files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "HostApi.h"
#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"

namespace {

namespace fs = std::filesystem;

kv::IPtr<kv::IBaseFuncs> Funcs() {
    kvhost::ServiceFactory();
    return kv::GetBaseFuncs();
}

// ---- Parameter texts ---------------------------------------------------------

TEST(ParamText, SetAddsAndReplacesInPlace) {
    auto f = Funcs();
    std::string p;
    ASSERT_TRUE(f->SetParamValue(p, "SAVETYPE", "INSERT"));
    EXPECT_EQ(p, "SAVETYPE=INSERT;");

    p = "A=1;B=2;C=3;";
    ASSERT_TRUE(f->SetParamValue(p, "b", "x"));
    EXPECT_EQ(p, "A=1;B=x;C=3;");  // the item keeps its place and its key spelling

    p = "A=1";
    ASSERT_TRUE(f->SetParamValue(p, "B", "2"));
    EXPECT_EQ(p, "A=1;B=2;");

    p = "FLAG;A=1;";
    ASSERT_TRUE(f->SetParamValue(p, "FLAG", "1"));
    EXPECT_EQ(p, "FLAG=1;A=1;");
}

TEST(ParamText, KeysThatCannotBeStoredAreRefused) {
    auto f = Funcs();
    for (const char* key : {"", "A=B", "A;B"}) {
        std::string p = "X=1;";
        EXPECT_FALSE(f->SetParamValue(p, key, "v")) << key;
        EXPECT_EQ(p, "X=1;") << key;
    }
}

TEST(ParamText, ReadsWholeKeysWithoutCase) {
    auto f = Funcs();
    const std::string p = "SAVETYPE2=DELETE;savetype=INSERT;EMPTY=;BARE;";
    EXPECT_EQ(f->GetParamValue(p, "SAVETYPE"), "INSERT");
    EXPECT_EQ(f->GetParamValue(p, "SaveType2"), "DELETE");
    EXPECT_EQ(f->GetParamValue(p, "TYPE"), "");
    EXPECT_TRUE(f->HasParam(p, "EMPTY"));
    EXPECT_EQ(f->GetParamValue(p, "EMPTY"), "");
    EXPECT_TRUE(f->HasParam(p, "bare"));
    EXPECT_FALSE(f->HasParam(p, "SAVE"));
    EXPECT_FALSE(f->HasParam(p, ""));
}

TEST(ParamText, SeparatorsInsideValuesAreEscaped) {
    auto f = Funcs();
    std::string p = "A=1;";
    ASSERT_TRUE(f->SetParamValue(p, "F", "SDXM='0101';X=1"));
    EXPECT_EQ(p, "A=1;F=SDXM&eq%'0101'&lim%X&eq%1;");
    EXPECT_EQ(f->GetParamValue(p, "F"), "SDXM='0101';X=1");
    EXPECT_EQ(f->GetParamValue(p, "A"), "1");
    // Written by another party in the same convention.
    EXPECT_EQ(f->GetParamValue("K=a&eq%b&lim%c;", "K"), "a=b;c");
}

class ParamValueRoundTrip : public ::testing::TestWithParam<const char*> {};

TEST_P(ParamValueRoundTrip, ReadsBackWhatWasSet) {
    auto f = Funcs();
    std::string p = "BEFORE=1;";
    ASSERT_TRUE(f->SetParamValue(p, "V", GetParam()));
    ASSERT_TRUE(f->SetParamValue(p, "AFTER", "2"));
    EXPECT_EQ(f->GetParamValue(p, "V"), GetParam());
    EXPECT_EQ(f->GetParamValue(p, "BEFORE"), "1");
    EXPECT_EQ(f->GetParamValue(p, "AFTER"), "2");
}

INSTANTIATE_TEST_SUITE_P(Values, ParamValueRoundTrip,
                         ::testing::Values("", "plain", "a=b", "x;y", "=;=;", "姓名=张三;", " spaced "));

TEST(ParamText, DeleteRemovesEveryItemOfTheKey) {
    auto f = Funcs();
    std::string p = "A=1;B=2;C=3;";
    f->DeleteParam(p, "b");
    EXPECT_EQ(p, "A=1;C=3;");

    p = "A=1;B=2";
    f->DeleteParam(p, "B");
    EXPECT_EQ(p, "A=1;");

    p = "B=1;A=1;B=2;";
    f->DeleteParam(p, "B");
    EXPECT_EQ(p, "A=1;");
    EXPECT_FALSE(f->HasParam(p, "B"));

    p = "BB=1;A=1;";
    f->DeleteParam(p, "B");
    EXPECT_EQ(p, "BB=1;A=1;");
}

// ---- Rounding and amount texts ---------------------------------------------

struct RoundCase {
    const char* name;
    double value;
    int decimals;
    double rounded;
    const char* text;
};

void PrintTo(const RoundCase& c, std::ostream* os) { *os << c.name; }

class Rounding : public ::testing::TestWithParam<RoundCase> {};

TEST_P(Rounding, HalvesGoAwayFromZeroAsTheAmountIsWritten) {
    auto f = Funcs();
    const RoundCase& c = GetParam();
    EXPECT_EQ(f->RoundTo(c.value, c.decimals), c.rounded);
    EXPECT_EQ(f->FormatAmount(c.value, c.decimals), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, Rounding,
    ::testing::Values(RoundCase{"BinaryBelowHalf", 2.675, 2, 2.68, "2.68"},
                      RoundCase{"OneHalfCent", 1.005, 2, 1.01, "1.01"},
                      RoundCase{"Negative", -2.675, 2, -2.68, "-2.68"},
                      RoundCase{"JustBelowHalf", 2.67499, 2, 2.67, "2.67"},
                      RoundCase{"CarryIntoIntegers", 999.995, 2, 1000, "1000.00"},
                      RoundCase{"WholeNumber", 3, 2, 3, "3.00"},
                      RoundCase{"NoDecimals", 1234.5, 0, 1235, "1235"},
                      RoundCase{"NegativeHalfNoDecimals", -0.5, 0, -1, "-1"},
                      RoundCase{"FourDecimals", 12.34565, 4, 12.3457, "12.3457"},
                      RoundCase{"TinyNegativeIsZero", -0.001, 2, 0, "0.00"},
                      RoundCase{"Large", 123456789012.345, 2, 123456789012.35, "123456789012.35"},
                      RoundCase{"CarryIntoANewDigit", 9.995, 2, 10, "10.00"},
                      RoundCase{"NegativeCarryIntoANewDigit", -99.995, 2, -100, "-100.00"},
                      RoundCase{"NegativeZero", -0.0, 2, 0, "0.00"},
                      RoundCase{"PlacesAtMostTen", 1.123456789012345, 12, 1.123456789, "1.1234567890"},
                      RoundCase{"NoPlacesBelowNone", 2.5, -1, 3, "3"},
                      RoundCase{"Huge", 1e20, 2, 1e20, "100000000000000000000.00"},
                      RoundCase{"TinyHalfUp", 0.005, 2, 0.01, "0.01"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BoolText, TrueIsOneAndReadsBack) {
    auto f = Funcs();
    EXPECT_EQ(f->BoolToText(true), "1");
    EXPECT_TRUE(f->TextToBool(f->BoolToText(true)));
    EXPECT_FALSE(f->TextToBool(f->BoolToText(false)));
    for (const char* t : {"-1", "2", "true", "TRUE", " 1 "}) EXPECT_TRUE(f->TextToBool(t)) << t;
    for (const char* t : {"", "0", "false", "abc", "是"}) EXPECT_FALSE(f->TextToBool(t)) << t;
}

// ---- Dates --------------------------------------------------------------------

TEST(Dates, TextToDateFallsBackToTheDefault) {
    auto f = Funcs();
    const kv::TDateTime def(kv::kEmptyDate), d = kv::EncodeDate(2024, 3, 5);
    EXPECT_EQ(f->TextToDate("2024-03-05", def), d);
    EXPECT_EQ(f->TextToDate("20240305", def), d);
    EXPECT_EQ(f->TextToDate(" 2024/3/5 ", def), d);
    EXPECT_EQ(f->TextToDate("2024-03-05 10:30:00", def), kv::EncodeDateTime(2024, 3, 5, 10, 30, 0));
    for (const char* t : {"", "abc", "2024-02-30", "null"}) EXPECT_EQ(f->TextToDate(t, def), def) << t;
}

TEST(Dates, PeriodsAndTheirDays) {
    auto f = Funcs();
    EXPECT_EQ(f->MonthFirstDay("202402"), kv::EncodeDate(2024, 2, 1));
    EXPECT_EQ(f->MonthLastDay("202402"), kv::EncodeDate(2024, 2, 29));
    EXPECT_EQ(f->MonthLastDay("202302"), kv::EncodeDate(2023, 2, 28));
    EXPECT_EQ(f->MonthLastDay("202412"), kv::EncodeDate(2024, 12, 31));
    EXPECT_EQ(f->DateToMonthText(kv::EncodeDateTime(2024, 2, 29, 23, 59, 59)), "202402");
    for (const char* p : {"", "202413", "202400", "2024-02", "20240", "2024021"}) {
        EXPECT_EQ(f->MonthFirstDay(p), kv::TDateTime(kv::kEmptyDate)) << p;
        EXPECT_EQ(f->MonthLastDay(p), kv::TDateTime(kv::kEmptyDate)) << p;
    }
}

TEST(Dates, IncomeMonthsInTheirFormsGiveTheirDays) {
    auto f = Funcs();
    for (const char* p : {"202402", " 2024-02 ", "2024-02-17", "2024年02月17日", "20240229"}) {
        EXPECT_EQ(f->PeriodFirstDay(p), kv::EncodeDate(2024, 2, 1)) << p;
        EXPECT_EQ(f->PeriodLastDay(p), kv::EncodeDate(2024, 2, 29)) << p;
    }
    EXPECT_EQ(f->PeriodLastDay("202302"), kv::EncodeDate(2023, 2, 28));
    for (const char* p : {"", "202413", "2024-13", "2024-02-30", "abc"}) {
        EXPECT_EQ(f->PeriodFirstDay(p), kv::TDateTime(kv::kEmptyDate)) << p;
        EXPECT_EQ(f->PeriodLastDay(p), kv::TDateTime(kv::kEmptyDate)) << p;
    }
}

TEST(Dates, StrToDateKeepsTheDayOnlyAndRefusesNoDate) {
    auto f = Funcs();
    kv::TDateTime d;
    for (const char* t : {"2021-01-15", "20210115", "2021/1/15", "2021年01月15日", "2021-01-15 10:30:00"}) {
        ASSERT_TRUE(f->StrToDate(t, d)) << t;
        EXPECT_EQ(d, kv::EncodeDate(2021, 1, 15)) << t;
    }
    const kv::TDateTime before = kv::EncodeDate(2000, 1, 1);
    for (const char* t : {"", "  ", "2021-02-30", "明天"}) {
        d = before;
        EXPECT_FALSE(f->StrToDate(t, d)) << t;
        EXPECT_EQ(d, before) << t;
    }
}

TEST(Dates, NextAndPriorMonthsCrossTheYear) {
    auto f = Funcs();
    struct Case {
        const char *period, *next, *prior;
    };
    for (const Case& c : {Case{"201910", "201911", "201909"}, Case{"201912", "202001", "201911"},
                          Case{"202001", "202002", "201912"}, Case{"000101", "000102", ""},
                          Case{"999912", "", "999911"}}) {
        EXPECT_EQ(f->NextPeriod(c.period), c.next) << c.period;
        EXPECT_EQ(f->PriorPeriod(c.period), c.prior) << c.period;
    }
    for (const char* p : {"", "202413", "202400", "2024-1", "20241", "abcdef"}) {
        EXPECT_EQ(f->NextPeriod(p), "") << p;
        EXPECT_EQ(f->PriorPeriod(p), "") << p;
    }
}

TEST(Dates, MonthTextsAndTheFirstDayOfADatesMonth) {
    auto f = Funcs();
    EXPECT_EQ(f->FormatPeriod("201910", "yyyy年MM月"), "2019年10月");
    EXPECT_EQ(f->FormatPeriod("202003", "yyyy年m月"), "2020年3月");
    EXPECT_EQ(f->FormatPeriod("202013", "yyyy年MM月"), "");
    EXPECT_EQ(f->FirstDayOfMonth(kv::EncodeDateTime(2024, 2, 29, 23, 59, 59)), kv::EncodeDate(2024, 2, 1));
    EXPECT_EQ(f->FirstDayOfMonth(kv::EncodeDate(2019, 12, 1)), kv::EncodeDate(2019, 12, 1));
}

// ---- The declaration status text ------------------------------------------------

TEST(StatusText, IsBase64OfTheUtf8BytesAndReadsBack) {
    auto f = Funcs();
    EXPECT_EQ(f->EncodeStatusText("{\"a\":1}"), "eyJhIjoxfQ==");
    EXPECT_EQ(f->EncodeStatusText(""), "");
    for (const std::string text : {"", "a", "ab", "abc", "{\"sbzt\":\"申报成功,缴款状态不明\"}"}) {
        std::string back = "stale";
        ASSERT_TRUE(f->DecodeStatusText(f->EncodeStatusText(text), back)) << text;
        EXPECT_EQ(back, text);
    }
    std::string back;
    for (const char* bad : {"abc", "ab$="}) EXPECT_FALSE(f->DecodeStatusText(bad, back)) << bad;
}

// ---- Resident ID numbers ------------------------------------------------------

struct IdCase {
    const char* name;
    const char* number;
    int result;
};

void PrintTo(const IdCase& c, std::ostream* os) { *os << c.name; }

class ResidentIdCheck : public ::testing::TestWithParam<IdCase> {};

TEST_P(ResidentIdCheck, Result) {
    auto f = Funcs();
    std::string message = "left over";
    const int r = f->CheckSFZHM(GetParam().number, message);
    EXPECT_EQ(r, GetParam().result) << message;
    EXPECT_EQ(message.empty(), r == 0) << message;
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, ResidentIdCheck,
    ::testing::Values(IdCase{"Valid", "320106197806151239", 0},
                      IdCase{"ValidWithX", "11010519491231002X", 0},
                      IdCase{"ValidLeapDay", "110101200002290018", 0},
                      IdCase{"ValidBornIn1880", "440524188001010014", 0},
                      IdCase{"WrongCheckDigit", "320106197806151238", 1},
                      IdCase{"CheckDigitShouldBeX", "110105194912310020", 1},
                      IdCase{"NoLeapDayIn1900", "110105190002290017", 1},
                      IdCase{"February30", "110105194902300020", 1},
                      IdCase{"Month13", "110105194913010029", 1},
                      IdCase{"BornInTheFuture", "110105209901010012", 1},
                      IdCase{"SmallXRefused", "11010519491231002x", -1},
                      IdCase{"OtherLetterLast", "11010519491231002Y", -1},
                      IdCase{"LetterInside", "1101051949A231002X", -1},
                      IdCase{"SeventeenDigits", "32010619780615123", -1},
                      IdCase{"NineteenDigits", "3201061978061512390", -1},
                      IdCase{"FifteenDigits", "320106780615123", -1},
                      IdCase{"Empty", "", -1},
                      IdCase{"Blank", "32010619780615123 ", -1}),
    [](const auto& info) { return std::string(info.param.name); });

struct IdPair {
    const char* name;
    const char* old15;
    const char* new18;
    const char* birth;
    int sex;
};

void PrintTo(const IdPair& c, std::ostream* os) { *os << c.name; }

class ResidentIdForms : public ::testing::TestWithParam<IdPair> {};

TEST_P(ResidentIdForms, BothFormsTellTheSamePerson) {
    auto f = Funcs();
    const IdPair& c = GetParam();
    EXPECT_EQ(f->IDNumber15To18(c.old15), c.new18);
    EXPECT_EQ(f->BirthDateOfIDNumber(c.old15), c.birth);
    EXPECT_EQ(f->BirthDateOfIDNumber(c.new18), c.birth);
    EXPECT_EQ(f->SexOfIDNumber(c.old15), c.sex);
    EXPECT_EQ(f->SexOfIDNumber(c.new18), c.sex);
    std::string message;
    EXPECT_EQ(f->CheckSFZHM(f->IDNumber15To18(c.old15), message), 0) << message;
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, ResidentIdForms,
    ::testing::Values(IdPair{"Woman", "110105491231002", "11010519491231002X", "1949-12-31", 2},
                      IdPair{"Man", "320106780615123", "320106197806151239", "1978-06-15", 1},
                      IdPair{"ManBornIn1965", "110108650808151", "110108196508081518", "1965-08-08", 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ResidentId, NumbersThatAreNoneStayOrReadAsNothing) {
    auto f = Funcs();
    for (const char* n : {"", "12345", "11010549123100X", "11010519491231002X", "1101054912310021"})
        EXPECT_EQ(f->IDNumber15To18(n), n) << n;
    for (const char* n : {"", "12345", "11010549123100X", "1101051949A231002X"}) {
        EXPECT_EQ(f->BirthDateOfIDNumber(n), "") << n;
        EXPECT_EQ(f->SexOfIDNumber(n), -1) << n;
    }
    EXPECT_EQ(f->BirthDateOfIDNumber("110105194902300020"), "");  // no such day
}

// ---- Text checks ----------------------------------------------------------------

enum class Check { Email, Mobile, LettersOrDigits, DigitsOnly, DigitsAndLetters, Type3040 };

struct TextCase {
    const char* name;
    Check check;
    const char* text;
    bool ok;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class TextChecks : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextChecks, Result) {
    auto f = Funcs();
    const TextCase& c = GetParam();
    bool r = false;
    switch (c.check) {
        case Check::Email: r = f->IsValidEmail(c.text); break;
        case Check::Mobile: r = f->CheckMobilePhone(c.text); break;
        case Check::LettersOrDigits: r = f->IsLettersOrDigits(c.text); break;
        case Check::DigitsOnly: r = f->IsDigitsOnly(c.text); break;
        case Check::DigitsAndLetters: r = f->IsDigitsAndLetters(c.text); break;
        case Check::Type3040: r = f->CheckZZHM3040(c.text); break;
    }
    EXPECT_EQ(r, c.ok) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TextChecks,
    ::testing::Values(TextCase{"EmailPlain", Check::Email, "zhang.san@example.com", true},
                      TextCase{"EmailSubdomain", Check::Email, "li_si+tax@mail.qq.com.cn", true},
                      TextCase{"EmailNoDot", Check::Email, "a@localhost", false},
                      TextCase{"EmailNoLocal", Check::Email, "@example.com", false},
                      TextCase{"EmailTwoAts", Check::Email, "a@b@example.com", false},
                      TextCase{"EmailDoubleDot", Check::Email, "a..b@example.com", false},
                      TextCase{"EmailEmptyLabel", Check::Email, "a@example..com", false},
                      TextCase{"EmailHyphenLabel", Check::Email, "a@-example.com", false},
                      TextCase{"EmailBlank", Check::Email, "a b@example.com", false},
                      TextCase{"EmailChinese", Check::Email, "张三@example.com", false},
                      TextCase{"EmailDigitTld", Check::Email, "a@example.c1", false},
                      TextCase{"EmailEmpty", Check::Email, "", false},
                      TextCase{"MobileValid", Check::Mobile, "13812345678", true},
                      TextCase{"MobileNotOne", Check::Mobile, "23812345678", false},
                      TextCase{"MobileTen", Check::Mobile, "1381234567", false},
                      TextCase{"MobileTwelve", Check::Mobile, "138123456789", false},
                      TextCase{"MobileLetter", Check::Mobile, "1381234567a", false},
                      TextCase{"MobileBlank", Check::Mobile, " 13812345678", false},
                      TextCase{"MobileWide", Check::Mobile, "１３８１２３４５６７８", false},
                      TextCase{"AlnumMixed", Check::LettersOrDigits, "E12345678", true},
                      TextCase{"AlnumLetters", Check::LettersOrDigits, "abcXYZ", true},
                      TextCase{"AlnumHyphen", Check::LettersOrDigits, "E1234-5678", false},
                      TextCase{"AlnumWide", Check::LettersOrDigits, "Ｅ123", false},
                      TextCase{"AlnumEmpty", Check::LettersOrDigits, "", false},
                      TextCase{"DigitsValid", Check::DigitsOnly, "12345678", true},
                      TextCase{"DigitsLetter", Check::DigitsOnly, "1234567A", false},
                      TextCase{"DigitsWide", Check::DigitsOnly, "１２３", false},
                      TextCase{"DigitsEmpty", Check::DigitsOnly, "", false},
                      TextCase{"ComboValid", Check::DigitsAndLetters, "H1234567890", true},
                      TextCase{"ComboDigitsOnly", Check::DigitsAndLetters, "123456789", false},
                      TextCase{"ComboLettersOnly", Check::DigitsAndLetters, "ABCDEFGHI", false},
                      TextCase{"ComboOther", Check::DigitsAndLetters, "H1234567-", false},
                      TextCase{"Type3040Chinese", Check::Type3040, "军字第123456号", true},
                      TextCase{"Type3040Plain", Check::Type3040, "A1234567", true},
                      TextCase{"Type3040Blank", Check::Type3040, "A123 4567", false},
                      TextCase{"Type3040WideBlank", Check::Type3040, "A123　4567", false},
                      TextCase{"Type3040Empty", Check::Type3040, "", false}),
    [](const auto& info) { return std::string(info.param.name); });

struct MatchCase {
    const char* name;
    const char* text;
    const char* pattern;
    bool ok;
};

void PrintTo(const MatchCase& c, std::ostream* os) { *os << c.name; }

class Wildcard : public ::testing::TestWithParam<MatchCase> {};

TEST_P(Wildcard, Match) {
    const MatchCase& c = GetParam();
    EXPECT_EQ(Funcs()->MatchWildcard(c.text, c.pattern), c.ok) << c.text << " ~ " << c.pattern;
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, Wildcard,
    ::testing::Values(MatchCase{"SubstringChinese", "张三丰", "*三*", true},
                      MatchCase{"SubstringWithoutCase", "Zhang", "*HAN*", true},
                      MatchCase{"SubstringAbsent", "Zhang", "*li*", false},
                      MatchCase{"BackTracking", "mississippi", "*sip*", true},
                      MatchCase{"PrefixAndSuffix", "0101", "0*1", true},
                      MatchCase{"SuffixMissing", "0102", "0*1", false},
                      MatchCase{"Exact", "abc", "abc", true},
                      MatchCase{"Longer", "abcd", "abc", false},
                      MatchCase{"StarOnEmpty", "", "*", true},
                      MatchCase{"EmptyCriterion", "abc", "**", true},
                      MatchCase{"QuestionMarkIsLiteral", "abc", "*?*", false},
                      MatchCase{"QuestionMarkMatchesItself", "a?c", "*?*", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextHelpers, ZeroFillAndSqlQuotes) {
    auto f = Funcs();
    EXPECT_EQ(f->ZeroFill("7", 3), "007");
    EXPECT_EQ(f->ZeroFill("0099", 3), "0099");
    EXPECT_EQ(f->ZeroFill("", 2), "00");
    EXPECT_EQ(f->ZeroFill("5", 0), "5");
    EXPECT_EQ(f->EscapeSQLText("O'Brien''s"), "O''Brien''''s");
}

TEST(TextHelpers, NewUniqueIdsDiffer) {
    auto f = Funcs();
    const std::string a = f->NewUniqueID(), b = f->NewUniqueID();
    EXPECT_NE(a, b);
    EXPECT_EQ(a.size(), 36u);
    EXPECT_EQ(a.find_first_of("{}/\\"), std::string::npos);
}

// The ids lead with the milliseconds they were made in (version 7), so that
// ids made one after another sort in the order they were made and a unique
// index of them grows at its end; the rest stays random.
TEST(TextHelpers, NewUniqueIdsSortInTheOrderTheyWereMade) {
    auto f = Funcs();
    const auto millis = [] {
        return uint64_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count());
    };
    const uint64_t before = millis();
    std::vector<std::string> ids;
    for (int i = 0; i < 2000; ++i) ids.push_back(f->NewUniqueID());
    const uint64_t after = millis();
    std::set<std::string> tails;
    for (size_t i = 0; i < ids.size(); ++i) {
        const std::string& id = ids[i];
        ASSERT_EQ(id.size(), 36u) << id;
        const uint64_t made = std::stoull(id.substr(0, 8) + id.substr(9, 4), nullptr, 16);
        EXPECT_TRUE(made >= before && made <= after) << id;
        EXPECT_EQ(id[14], '7') << id;
        EXPECT_NE(std::string("89AB").find(id[19]), std::string::npos) << id;
        if (i > 0) { EXPECT_LE(ids[i - 1].substr(0, 13), id.substr(0, 13)); }
        tails.insert(id.substr(14));
    }
    EXPECT_EQ(tails.size(), ids.size()) << "the random part differs from id to id";
}

TEST(TextHelpers, JsonMemberAsText) {
    auto f = Funcs();
    const std::string o =
        R"({"xb":"1","csrq":"1990-01-01","xm":"张三","n":12,"f":1.5,"b":true,"nul":null,"o":{"a":1},"arr":[1,"x"]})";
    EXPECT_EQ(f->GetJsonValue(o, "xb"), "1");
    EXPECT_EQ(f->GetJsonValue(o, "xm"), "张三");
    EXPECT_EQ(f->GetJsonValue(o, "n"), "12");
    EXPECT_EQ(f->GetJsonValue(o, "f"), "1.5");
    EXPECT_EQ(f->GetJsonValue(o, "b"), "true");
    EXPECT_EQ(f->GetJsonValue(o, "nul"), "");
    EXPECT_EQ(f->GetJsonValue(o, "o"), R"({"a":1})");
    EXPECT_EQ(f->GetJsonValue(o, "arr"), R"([1,"x"])");
    EXPECT_EQ(f->GetJsonValue(o, "XB"), "");  // members are exact
    EXPECT_EQ(f->GetJsonValue(o, "absent"), "");
    EXPECT_EQ(f->GetJsonValue("[1,2]", "0"), "");
    EXPECT_EQ(f->GetJsonValue("{\"a\":", "a"), "");
}

// ---- Files ----------------------------------------------------------------------

class Files : public ::testing::Test {
protected:
    void SetUp() override {
        funcs_ = Funcs();
        dir_ = fs::temp_directory_path() / ("kv_basefuncs_text_" + funcs_->NewUniqueID());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    kv::IPtr<kv::IBaseFuncs> funcs_;
    fs::path dir_;
};

TEST_F(Files, TempFileNamesAreNewPrivateFiles) {
    const std::string a = funcs_->NewTempFileName(".~tmp"), b = funcs_->NewTempFileName("txt");
    ASSERT_FALSE(a.empty());
    ASSERT_FALSE(b.empty());
    EXPECT_NE(a, b);
    EXPECT_TRUE(kv::EndsText(".~tmp", a));
    EXPECT_TRUE(kv::EndsText(".txt", b));
    EXPECT_TRUE(fs::equivalent(fs::path(a).parent_path(), fs::temp_directory_path()));
    struct stat st;
    ASSERT_EQ(::stat(a.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    fs::remove(a);
    fs::remove(b);
}

TEST_F(Files, SaveStepMakesTheFolderAndAnAbsoluteName) {
    std::string name = (dir_ / "new" / "sub" / "人员信息.xlsx").string() + "  ";
    ASSERT_TRUE(funcs_->CheckSaveFile(name));
    EXPECT_EQ(name, (dir_ / "new" / "sub" / "人员信息.xlsx").string());
    EXPECT_TRUE(fs::is_directory(dir_ / "new" / "sub"));

    const fs::path cwd = fs::current_path();
    fs::current_path(dir_);
    std::string relative = "out/../report.xls";
    const bool ok = funcs_->CheckSaveFile(relative);
    fs::current_path(cwd);
    ASSERT_TRUE(ok);
    EXPECT_EQ(relative, (dir_ / "report.xls").string());
}

TEST_F(Files, SaveStepRefusesNoFileName) {
    for (std::string name : {std::string(), std::string("   "), dir_.string(), dir_.string() + "/"}) {
        const std::string before = name;
        EXPECT_FALSE(funcs_->CheckSaveFile(name)) << before;
        EXPECT_EQ(name, before);
    }
}

TEST_F(Files, AChosenPathIsUsableAsItStands) {
    EXPECT_TRUE(funcs_->CheckFilePath((dir_ / "减免信息导出.xlsx").string()));
    kv::SaveStringToFile("x", (dir_ / "old.xlsx").string());
    EXPECT_TRUE(funcs_->CheckFilePath((dir_ / "old.xlsx").string()));
    // Unlike the save step nothing is made or changed.
    for (const std::string& name :
         {std::string(), std::string("  "), dir_.string(), (dir_ / "missing" / "a.xlsx").string(),
          (dir_ / "a\nb.xlsx").string() + "\n", (dir_ / std::string(300, 'x')).string()}) {
        EXPECT_FALSE(funcs_->CheckFilePath(name)) << name;
    }
    EXPECT_FALSE(fs::exists(dir_ / "missing"));
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
    const bool readOnly = ::access(dir_.c_str(), W_OK) != 0;  // root writes anyway
    if (readOnly) {
        EXPECT_FALSE(funcs_->CheckFilePath((dir_ / "new.xlsx").string()));
    }
    fs::permissions(dir_, fs::perms::owner_all);
}

TEST_F(Files, RemovingAFolderTakesItsTreeButNotWhatLinksPointAt) {
    const fs::path outside = dir_ / "outside";
    fs::create_directories(outside);
    kv::SaveStringToFile("keep", (outside / "keep.txt").string());
    const fs::path tree = dir_ / "export";
    fs::create_directories(tree / "a" / "b");
    kv::SaveStringToFile("x", (tree / "a" / "b" / "x.xlsx").string());
    fs::create_directory_symlink(outside, tree / "link");
    EXPECT_TRUE(funcs_->RemoveFolder(tree.string()));
    EXPECT_FALSE(fs::exists(tree));
    EXPECT_TRUE(fs::exists(outside / "keep.txt"));
    EXPECT_TRUE(funcs_->RemoveFolder(tree.string()));  // already gone
    for (const char* name : {"", "  ", "/", "."}) EXPECT_FALSE(funcs_->RemoveFolder(name)) << name;
    EXPECT_TRUE(fs::exists(dir_));
}

TEST_F(Files, FileInUseWhileSomeoneHoldsIt) {
    const fs::path file = dir_ / "导出.xlsx";
    kv::SaveStringToFile("x", file.string());
    EXPECT_FALSE(funcs_->IsFileInUse(file.string()));
    {
        std::ifstream held(file);
        ASSERT_TRUE(held.is_open());
        EXPECT_TRUE(funcs_->IsFileInUse(file.string()));
    }
    EXPECT_FALSE(funcs_->IsFileInUse(file.string()));

    kv::SaveStringToFile("", (dir_ / ".~lock.导出.xlsx#").string());
    EXPECT_TRUE(funcs_->IsFileInUse(file.string()));

    EXPECT_FALSE(funcs_->IsFileInUse((dir_ / "missing.xlsx").string()));
    EXPECT_FALSE(funcs_->IsFileInUse(dir_.string()));
}

}  // namespace
