// Exceptions, formatting, text and date helpers used by every module.
// Exceptions stay inside a module: every export and service method turns them
// into failure values before returning.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "f_Currency.h"

namespace kv {

class Exception : public std::exception {
public:
    explicit Exception(std::string msg) : msg_(std::move(msg)) {}
    const char* what() const noexcept override { return msg_.c_str(); }
    const std::string& Message() const { return msg_; }

private:
    std::string msg_;
};
class EConvertError : public Exception { using Exception::Exception; };
class ERangeError : public Exception { using Exception::Exception; };
class EPropertyConvertError : public Exception { using Exception::Exception; };
class EFormatError : public Exception { using Exception::Exception; };
class EFileError : public Exception { using Exception::Exception; };

// Message of any caught exception.
std::string ExceptionMessage(const std::exception& e);

// ---- Format ---------------------------------------------------------------

// One argument of Format: integer, floating, money, text or pointer.
class TVarRec {
public:
    enum class Kind { Int, Float, Curr, Str, Ptr };
    TVarRec(int v) : kind_(Kind::Int), i_(v) {}
    TVarRec(long v) : kind_(Kind::Int), i_(v) {}
    TVarRec(long long v) : kind_(Kind::Int), i_(v) {}
    TVarRec(unsigned v) : kind_(Kind::Int), i_(v) {}
    TVarRec(unsigned long v) : kind_(Kind::Int), i_(int64_t(v)) {}
    TVarRec(unsigned long long v) : kind_(Kind::Int), i_(int64_t(v)) {}
    TVarRec(double v) : kind_(Kind::Float), d_(v) {}
    TVarRec(Currency v) : kind_(Kind::Curr), c_(v) {}
    TVarRec(const char* v) : kind_(Kind::Str), s_(v ? v : "") {}
    TVarRec(const std::string& v) : kind_(Kind::Str), s_(v) {}
    TVarRec(std::string_view v) : kind_(Kind::Str), s_(v) {}
    TVarRec(const void* v) : kind_(Kind::Ptr), p_(v) {}

    Kind kind() const { return kind_; }
    int64_t i() const { return i_; }
    double d() const { return d_; }
    Currency c() const { return c_; }
    std::string_view s() const { return s_; }
    const void* p() const { return p_; }

private:
    Kind kind_;
    int64_t i_ = 0;
    double d_ = 0;
    Currency c_;
    std::string_view s_;
    const void* p_ = nullptr;
};
using TVarRecs = std::initializer_list<TVarRec>;

// Delphi-style Format: %[index:][flags][width][.prec](d|u|x|e|f|g|n|m|s|p),
// "%%". The flags are C's: "-" left-aligned, "0" zeros before the digits of
// a number, "+" or " " before a non-negative signed number, "#" "0X" before
// hexadecimal digits.
// Floating output always uses "." as the decimal point, whatever the locale.
// A missing argument or one of the wrong kind raises EFormatError.
std::string Format(std::string_view fmt, TVarRecs args);

// ---- Texts ----------------------------------------------------------------

std::string Trim(std::string_view s);
// The same without a copy: the part of s between its blanks.
std::string_view TrimView(std::string_view s);
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);
std::string UpperCase(std::string_view s);  // ASCII letters only
std::string LowerCase(std::string_view s);
bool SameText(std::string_view a, std::string_view b);  // ASCII case-insensitive
bool StartsText(std::string_view prefix, std::string_view s);
bool EndsText(std::string_view suffix, std::string_view s);
int CompareText(std::string_view a, std::string_view b);
// Every occurrence of `from` (case-sensitive unless ignoreCase) by `to`.
std::string StringReplace(std::string_view s, std::string_view from, std::string_view to,
                          bool all = true, bool ignoreCase = false);
std::vector<std::string> SplitString(std::string_view s, char sep);
std::string JoinStrings(const std::vector<std::string>& parts, std::string_view sep);
std::string IntToStr(int64_t v);
// Strict decimal integer (optional sign, digits, blanks trimmed).
bool TryStrToInt64(std::string_view s, int64_t& out);
int64_t StrToInt64Def(std::string_view s, int64_t def);
int StrToIntDef(std::string_view s, int def);
bool TryStrToFloat(std::string_view s, double& out);  // "." decimal point
double StrToFloatDef(std::string_view s, double def);

// Texts in the 8-bit code page (GBK) where a rule counts bytes.
std::string Utf8ToGbk(std::string_view s);  // unmappable characters become '?'
std::string GbkToUtf8(std::string_view s);
size_t AnsiLength(std::string_view utf8);
// Number of Unicode code points of a UTF-8 text.
size_t Utf8Length(std::string_view s);
// Splits a UTF-8 text into its code points.
std::vector<char32_t> Utf8Decode(std::string_view s);
// True when the bytes are well-formed UTF-8.
bool IsUtf8(std::string_view s);
std::string Utf8Encode(char32_t cp);
// The byte offset of the first character an XML document cannot hold:
// bytes that are no well-formed UTF-8 (overlong forms and surrogates
// included), U+FFFE, U+FFFF, or a control character other than tab, line
// feed and carriage return; npos when the text has none.
size_t FirstNonXmlChar(std::string_view s);
// The text with each such character shown as U+FFFD, for messages.
std::string ShownXmlText(std::string_view s);

// ---- Dates ----------------------------------------------------------------
// A date-time value is a count of days since 1899-12-30 with the time as the
// fraction, as the stored files and the Parts count it.

struct TDateTime {
    double Value = 0;
    constexpr TDateTime() = default;
    constexpr explicit TDateTime(double v) : Value(v) {}
    friend constexpr auto operator<=>(TDateTime, TDateTime) = default;
};
struct TDate : TDateTime {
    using TDateTime::TDateTime;
    constexpr TDate(TDateTime d) : TDateTime(d.Value) {}
};
struct TTime : TDateTime {
    using TDateTime::TDateTime;
    constexpr TTime(TDateTime d) : TDateTime(d.Value) {}
};

// The empty date, 0100-01-01 00:00:00.
constexpr double kEmptyDate = -657434.0;

struct TFormatSettings {
    char DateSeparator = '-';
    char TimeSeparator = ':';
    std::string ShortDateFormat = "yyyy-m-d";
    std::string LongDateFormat = "yyyy-mm-dd";
    std::string ShortTimeFormat = "hh:nn:ss";
    std::string TimeAMString, TimePMString;
};
// The user's regional settings, as a Chinese desktop gives them.
const TFormatSettings& UserFormatSettings();

bool TryEncodeDate(int y, int m, int d, TDateTime& out);
bool TryEncodeTime(int h, int n, int s, int ms, TDateTime& out);
TDateTime EncodeDate(int y, int m, int d);  // raises EConvertError
TDateTime EncodeDateTime(int y, int m, int d, int h, int n, int s, int ms = 0);
void DecodeDate(TDateTime dt, int& y, int& m, int& d);
void DecodeTime(TDateTime dt, int& h, int& n, int& s, int& ms);
void DecodeDateTime(TDateTime dt, int& y, int& m, int& d, int& h, int& n, int& s, int& ms);
TDateTime Now();
TDateTime Today();
bool IsLeapYear(int y);
int DaysInMonth(int y, int m);
TDateTime IncMonth(TDateTime dt, int months);

// Delphi-style picture: yyyy yy mm m dd d hh h nn n ss s zzz, quoted literals.
std::string FormatDateTime(std::string_view fmt, TDateTime dt);
// A "yyyymm" month: six digits, a year from 0001 and a month from 01 to 12;
// true with the year and month.
bool ParsePeriod(std::string_view text, int& year, int& month);
inline bool IsPeriod(std::string_view text) {
    int year = 0, month = 0;
    return ParsePeriod(text, year, month);
}
// The date as "yyyy-mm-dd", the form of dates in documents and requests.
inline std::string IsoDate(TDateTime dt) { return FormatDateTime("yyyy-mm-dd", dt); }
// Reads year, month and day separated by the settings' date separator,
// optionally followed by a blank and h:n[:s]. False when the text does not
// form a valid date.
bool TryStrToDateTime(std::string_view text, TDateTime& out, const TFormatSettings& fs);

// The five XML specials as entities; control characters that XML cannot
// carry are left out.
void AppendXmlEscaped(std::string& out, std::string_view text);
std::string XmlEscaped(std::string_view text);

}  // namespace kv
