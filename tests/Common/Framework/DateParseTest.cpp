#include <gtest/gtest.h>

#include "f_BusinessIntf.h"

using namespace kv;

namespace {

std::string Text(TDateTime dt) { return FormatDateTime("yyyy-mm-dd hh:nn:ss", dt); }

struct TParseCase {
    const char* text;
    const char* reads;
};

void PrintTo(const TParseCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class DateParse : public testing::TestWithParam<TParseCase> {};

TEST_P(DateParse, ReadsTheDateAndTime) {
    const TParseCase& c = GetParam();
    EXPECT_EQ(Text(StrToDateTimeEx(c.text)), c.reads);
    EXPECT_EQ(Text(StrToDateTimeDefEx(c.text, TDateTime(1))), c.reads);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, DateParse,
    testing::Values(TParseCase{"20190131", "2019-01-31 00:00:00"}, TParseCase{"2019.01.31", "2019-01-31 00:00:00"},
                    TParseCase{"2019/01/31", "2019-01-31 00:00:00"}, TParseCase{"2019/1/5", "2019-01-05 00:00:00"},
                    TParseCase{"2019年01月31日", "2019-01-31 00:00:00"},
                    TParseCase{"2019年1月5日 8:05", "2019-01-05 08:05:00"},
                    TParseCase{"2019-01-31", "2019-01-31 00:00:00"}, TParseCase{" 2019-1-31 ", "2019-01-31 00:00:00"},
                    TParseCase{"2019-01-31 12:30:05", "2019-01-31 12:30:05"},
                    TParseCase{"2019/01/31 12:30:05", "2019-01-31 12:30:05"},
                    TParseCase{"2019.01.31 23:59", "2019-01-31 23:59:00"},
                    TParseCase{"2020-02-29", "2020-02-29 00:00:00"},
                    // eight characters taken as yyyymmdd, then the stray letter dropped
                    TParseCase{"20191月1", "2019-01-01 00:00:00"},
                    TParseCase{"12:30:05", "1899-12-30 12:30:05"},
                    // the words and separators mixed, and a day word inside the text
                    TParseCase{"2019年1/5", "2019-01-05 00:00:00"}, TParseCase{"2019.1月5日", "2019-01-05 00:00:00"},
                    TParseCase{"2019年01月05日 08:30", "2019-01-05 08:30:00"},
                    TParseCase{"2019日年1月5", "2019-01-05 00:00:00"}));

class DateParseFails : public testing::TestWithParam<const char*> {};

TEST_P(DateParseFails, RaisesAndTheDefaultVariantGivesTheDefault) {
    const char* text = GetParam();
    EXPECT_THROW(StrToDateTimeEx(text), EConvertError);
    EXPECT_THROW(StrToDateEx(text), EConvertError);
    EXPECT_THROW(StrToTimeEx(text), EConvertError);
    const TDateTime def = EncodeDate(2000, 1, 1);
    EXPECT_EQ(StrToDateTimeDefEx(text, def), def);
}

INSTANTIATE_TEST_SUITE_P(Texts, DateParseFails,
                         testing::Values("2019-01-31-05", "", "abc", "2019-02-29", "2019-13-01", "2019-01-00",
                                         "2019-01-31 24:00", "2019-01-31 12:60", "2019-01", "201901311"));

TEST(DateParseFails, ThirdDashIsDroppedBeforeReading) {
    try {
        StrToDateTimeEx("2019-01-31-05");
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_NE(std::string(e.what()).find("2019-01-3105"), std::string::npos) << e.what();
    }
}

TEST(DateParse, DateAndTimeVariantsKeepTheWholeValue) {
    const TDateTime full = StrToDateTimeEx("2019-01-31 12:30:05");
    EXPECT_DOUBLE_EQ(full.Value, EncodeDateTime(2019, 1, 31, 12, 30, 5).Value);
    EXPECT_DOUBLE_EQ(StrToDateEx("2019-01-31 12:30:05").Value, full.Value);
    EXPECT_DOUBLE_EQ(StrToTimeEx("2019-01-31 12:30:05").Value, full.Value);
}

// A stored stamp is read at once; a blank after it takes the long way:
// both give the same value to the last bit, or both refuse it.
TEST(DateParse, StoredStampsReadAsTheLongWayReadsThem) {
    for (const char* stamp : {"2021-03-10 00:00:00", "2024-02-29 23:59:59", "1899-12-30 00:00:00",
                              "1899-12-29 06:00:00", "1600-01-01 12:30:45", "9999-12-31 23:59:59",
                              "0001-01-01 00:00:01", "2023-02-29 10:00:00", "2023-01-31 24:00:00",
                              "2023-01-31 12:60:00", "2023-01-31 12:00:60", "2023-00-10 00:00:00",
                              "2023-1x-10 00:00:00", "2023-01-10T00:00:00", "2023-01-10 00-00-00"}) {
        const std::string longWay = std::string(stamp) + " ";
        bool refusedQuickly = false, refusedLongWay = false;
        TDateTime quick, slow;
        try {
            quick = StrToDateTimeEx(stamp);
        } catch (const EConvertError&) {
            refusedQuickly = true;
        }
        try {
            slow = StrToDateTimeEx(longWay);
        } catch (const EConvertError&) {
            refusedLongWay = true;
        }
        EXPECT_EQ(refusedQuickly, refusedLongWay) << stamp;
        if (!refusedQuickly && !refusedLongWay) { EXPECT_EQ(quick.Value, slow.Value) << stamp; }
    }
}

// The default variant reads a stored date or stamp at once where the
// regional settings refuse it: the same value to the last bit as the long
// way (a blank after it), or the default for both.
TEST(DateParse, StoredDatesReadByTheDefaultVariantAsTheLongWayReadsThem) {
    const TDateTime def = EncodeDate(2000, 1, 1);
    for (const char* text : {"2021-03-10", "2024-02-29", "1899-12-30", "1899-12-29", "0001-01-01", "9999-12-31",
                             "2023-02-29", "2023-13-01", "2023-00-10", "2023-1x-10", "2021-03-10 00:00:00",
                             "1899-12-29 06:00:00", "1600-01-01 12:30:45", "9999-12-31 23:59:59",
                             "2023-01-31 24:00:00", "2023-01-31 12:00:60", "2023-01-10T00:00:00",
                             "2023-01-10 00-00-00", "2023/01/10 00:00:00", "0000-01-01"}) {
        const TDateTime quick = StrToDateTimeDefEx(text, def);
        const TDateTime slow = StrToDateTimeDefEx(std::string(text) + " ", def);
        EXPECT_EQ(quick.Value, slow.Value) << text;
    }
    EXPECT_EQ(StrToDateTimeDefEx("1899-12-29 06:00:00", def).Value, -1.25);
    EXPECT_EQ(StrToDateTimeDefEx("2023-02-29", def), def);
}

// ---- encoding, decoding and the date picture -------------------------------

TEST(DateTimeBasics, SerialNumbersCountDaysFrom18991230) {
    const struct {
        int y, m, d;
        double serial;
    } cases[] = {
        {1899, 12, 30, 0}, {1900, 1, 1, 2}, {2019, 1, 31, 43496}, {100, 1, 1, kEmptyDate}, {1899, 12, 29, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.serial);
        EXPECT_DOUBLE_EQ(EncodeDate(c.y, c.m, c.d).Value, c.serial);
        int y, m, d;
        DecodeDate(TDateTime(c.serial), y, m, d);
        EXPECT_EQ(y * 10000 + m * 100 + d, c.y * 10000 + c.m * 100 + c.d);
    }
    EXPECT_THROW(EncodeDate(2019, 2, 29), EConvertError);
    EXPECT_THROW(EncodeDate(0, 1, 1), EConvertError);
}

TEST(DateTimeBasics, TimeOfDatesBeforeTheEpochIsSubtracted) {
    const TDateTime dt = EncodeDateTime(1899, 12, 29, 18, 0, 0);
    EXPECT_DOUBLE_EQ(dt.Value, -1.75);
    EXPECT_EQ(Text(dt), "1899-12-29 18:00:00");
}

TEST(DateTimeBasics, FormatPicture) {
    const TDateTime dt = EncodeDateTime(2019, 1, 5, 8, 7, 9, 45);
    const struct {
        const char* picture;
        const char* text;
    } cases[] = {
        {"yyyy-mm-dd hh:nn:ss", "2019-01-05 08:07:09"},
        {"yyyy-m-d h:n:s", "2019-1-5 8:7:9"},
        {"yy/mm/dd", "19/01/05"},
        {"hh:nn:ss.zzz", "08:07:09.045"},
        {"yyyy'年'm'月'd'日'", "2019年1月5日"},
        {"H:mm:ss", "8:07:09"},  // m right after h is the minute
        {"hh:mm mm", "08:07 01"},
        {"YYYYMMDD", "20190105"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatDateTime(c.picture, dt), c.text) << c.picture;
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn:ss", TDateTime(kEmptyDate)), "0100-01-01 00:00:00");
}

// The two pictures every record uses are written at once; the same letters
// in capitals go through the picture reader.
TEST(DateTimeBasics, IsoPicturesWrittenAtOnceReadAsThePictureReaderWritesThem) {
    const double serials[] = {0,         -1,        -1.75,      0.5,       1.9999999,   43496,      43496.99999999,
                              43830.5,   kEmptyDate, -693593,   -693594,   -693960,     2958465,    2958465.75,
                              2958466,   36526.0416, 45000.333333, 1e-12,   -0.25,       12345.678901, -657435, -700000};
    for (const double serial : serials) {
        const TDateTime dt(serial);
        EXPECT_EQ(FormatDateTime("yyyy-mm-dd", dt), FormatDateTime("YYYY-MM-DD", dt)) << serial;
        EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn:ss", dt), FormatDateTime("YYYY-MM-DD HH:NN:SS", dt)) << serial;
    }
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd", TDateTime(-693593)), "0001-01-01");
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn:ss", TDateTime(2958466)), "10000-01-01 00:00:00");
}

TEST(DateTimeBasics, IncMonthKeepsTimeAndClampsTheDay) {
    const struct {
        TDateTime from;
        int months;
        const char* reads;
    } cases[] = {
        {EncodeDateTime(2019, 1, 31, 10, 0, 0), 1, "2019-02-28 10:00:00"},
        {EncodeDate(2020, 1, 31), 1, "2020-02-29 00:00:00"},
        {EncodeDate(2019, 12, 15), 1, "2020-01-15 00:00:00"},
        {EncodeDate(2019, 1, 15), -1, "2018-12-15 00:00:00"},
        {EncodeDate(2019, 3, 31), -13, "2018-02-28 00:00:00"},
        {EncodeDateTime(1899, 12, 29, 12, 0, 0), 1, "1900-01-29 12:00:00"},
        {EncodeDateTime(1900, 1, 5, 6, 0, 0), -1, "1899-12-05 06:00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(Text(IncMonth(c.from, c.months)), c.reads) << c.reads;
}

TEST(DateTimeBasics, RegionalSettingsReadSlashes) {
    TDateTime dt;
    EXPECT_TRUE(TryStrToDateTime("2019/1/31 8:05:09", dt, UserFormatSettings()));
    EXPECT_EQ(Text(dt), "2019-01-31 08:05:09");
    EXPECT_FALSE(TryStrToDateTime("2019-1-31", dt, UserFormatSettings()));
    EXPECT_TRUE(TryStrToDateTime("2019-1-31", dt, ModuleFormatSettings()));
    EXPECT_FALSE(TryStrToDateTime("2019-1-31x", dt, ModuleFormatSettings()));
    EXPECT_FALSE(TryStrToDateTime("2019-1-31 8", dt, ModuleFormatSettings()));
}

}  // namespace
