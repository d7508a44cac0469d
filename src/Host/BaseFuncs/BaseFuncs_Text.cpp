// Parameter texts, rounding, Boolean and date texts, text checks and the
// small text helpers of the common-function service.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>

#include "BaseFuncs.h"

#include "f_JsonLimit.h"
#include "f_Base64.h"
#include "f_BusinessIntf.h"

namespace kvhost {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char Fold(char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : c; }

// ---- Parameter texts --------------------------------------------------------

struct TParamItem {
    size_t Begin, End;  // the item without its ";"
    size_t Eq;          // position of the first "=", or End
};

// The first item from position "from" on, skipping empty ones; false at the
// end of the text. Calculations read and set a few keys per person, so the
// items are walked in place.
bool NextParamItem(std::string_view params, size_t& from, TParamItem& item) {
    while (from <= params.size()) {
        size_t e = params.find(';', from);
        if (e == std::string_view::npos) e = params.size();
        const size_t b = from;
        from = e + 1;
        if (e > b) {
            const size_t eq = params.find('=', b);
            item = {b, e, eq < e ? eq : e};
            return true;
        }
    }
    return false;
}

std::vector<TParamItem> ParamItems(const std::string& params) {
    std::vector<TParamItem> items;
    TParamItem it{};
    for (size_t from = 0; NextParamItem(params, from, it);) items.push_back(it);
    return items;
}

// The first item whose key is key, or false.
bool FindParam(std::string_view params, std::string_view key, TParamItem& item) {
    for (size_t from = 0; NextParamItem(params, from, item);)
        if (kv::SameText(params.substr(item.Begin, item.Eq - item.Begin), key)) return true;
    return false;
}

bool IsKey(const std::string& params, const TParamItem& it, const std::string& key) {
    return kv::SameText(std::string_view(params).substr(it.Begin, it.Eq - it.Begin), key);
}

std::string EncodeValue(const std::string& v) {
    if (v.find_first_of("=;") == std::string::npos) return v;
    return kv::StringReplace(kv::StringReplace(v, "=", "&eq%"), ";", "&lim%");
}
std::string DecodeValue(std::string_view v) {
    if (v.find('&') == std::string_view::npos) return std::string(v);
    return kv::StringReplace(kv::StringReplace(v, "&eq%", "="), "&lim%", ";");
}

// ---- Rounding ----------------------------------------------------------------

// Room for a rounded text: the shortest fixed text of a double takes at most
// 327 characters, the rounded one an integer digit and ten places more.
constexpr size_t kRoundedRoom = 400;

// The shortest decimal text that reads back as v, rounded in decimal with
// halves away from zero: money typed as 2.675 is meant as 2.675, not as the
// binary neighbour below it. Written into out (kRoundedRoom characters),
// its length returned: amounts are rounded row by row in large runs.
size_t WriteRounded(double v, int decimals, char* out) {
    const size_t places = size_t(std::clamp(decimals, 0, 10));
    char shortest[kRoundedRoom];
    const auto r = std::to_chars(shortest, shortest + sizeof shortest, v, std::chars_format::fixed);
    std::string_view s(shortest, size_t(r.ptr - shortest));
    if (!std::isfinite(v)) return s.copy(out, s.size());
    const bool neg = s[0] == '-';
    if (neg) s.remove_prefix(1);
    const size_t dot = s.find('.');
    const std::string_view ip = s.substr(0, dot);
    const std::string_view fp = dot == std::string_view::npos ? std::string_view() : s.substr(dot + 1);
    const bool up = fp.size() > places && fp[places] >= '5';
    // The integer digits and the places, after a digit of room for a carry.
    char digits[kRoundedRoom];
    size_t n = 0;
    digits[n++] = '0';
    n += ip.copy(digits + n, ip.size());
    const size_t kept = fp.copy(digits + n, std::min(fp.size(), places));
    n += kept;
    std::fill(digits + n, digits + n + (places - kept), '0');
    n += places - kept;
    size_t first = 1;
    if (up) {
        size_t i = n;
        while (i > 1 && digits[i - 1] == '9') digits[--i] = '0';
        if (i == 1) {
            digits[0] = '1';
            first = 0;
        } else {
            ++digits[i - 1];
        }
    }
    const std::string_view all(digits + first, n - first);
    size_t length = 0;
    if (neg && all.find_first_not_of('0') != std::string_view::npos) out[length++] = '-';
    length += all.copy(out + length, all.size() - places);
    if (places > 0) {
        out[length++] = '.';
        length += all.copy(out + length, places, all.size() - places);
    }
    return length;
}

std::string RoundedText(double v, int decimals) {
    char text[kRoundedRoom];
    return std::string(text, WriteRounded(v, decimals, text));
}

// ---- Text checks ---------------------------------------------------------------

bool AllOf(const std::string& s, bool (*pred)(char)) {
    return !s.empty() && std::all_of(s.begin(), s.end(), pred);
}

bool IsLabelChar(char c) { return IsLetter(c) || IsDigit(c) || c == '-'; }
bool IsLocalChar(char c) {
    return IsLetter(c) || IsDigit(c) || c == '.' || c == '_' || c == '%' || c == '+' || c == '-';
}

bool ValidEmail(const std::string& s) {
    const size_t at = s.find('@');
    if (at == std::string::npos || s.find('@', at + 1) != std::string::npos) return false;
    const std::string local = s.substr(0, at), domain = s.substr(at + 1);
    if (local.empty() || local.size() > 64 || !std::all_of(local.begin(), local.end(), IsLocalChar)) return false;
    if (local.front() == '.' || local.back() == '.' || local.find("..") != std::string::npos) return false;
    const std::vector<std::string> labels = kv::SplitString(domain, '.');
    if (labels.size() < 2) return false;
    for (const std::string& l : labels) {
        if (l.empty() || l.size() > 63 || !std::all_of(l.begin(), l.end(), IsLabelChar)) return false;
        if (l.front() == '-' || l.back() == '-') return false;
    }
    const std::string& tld = labels.back();
    return tld.size() >= 2 && std::all_of(tld.begin(), tld.end(), IsLetter);
}

bool Wildcard(std::string_view t, std::string_view p) {
    // Greedy with one back-track point: the last "*" seen.
    size_t i = 0, j = 0, star = std::string_view::npos, mark = 0;
    while (i < t.size()) {
        if (j < p.size() && p[j] == '*') {
            star = j++;
            mark = i;
        } else if (j < p.size() && Fold(p[j]) == Fold(t[i])) {
            ++i;
            ++j;
        } else if (star != std::string_view::npos) {
            j = star + 1;
            i = ++mark;
        } else {
            return false;
        }
    }
    while (j < p.size() && p[j] == '*') ++j;
    return j == p.size();
}

}  // namespace

std::string TBaseFuncs::GetParamValue(const std::string& params, const std::string& key) {
    try {
        TParamItem it{};
        if (key.empty() || !FindParam(params, key, it)) return "";
        return it.Eq < it.End ? DecodeValue(std::string_view(params).substr(it.Eq + 1, it.End - it.Eq - 1)) : "";
    } catch (const std::exception& e) {
        kv::LogMethodError("TBaseFuncs.GetParamValue", e);
        return "";
    }
}

bool TBaseFuncs::SetParamValue(std::string& params, const std::string& key, const std::string& value) {
    try {
        if (key.empty() || key.find_first_of("=;") != std::string::npos) return false;
        const std::string v = EncodeValue(value);
        if (TParamItem it{}; FindParam(params, key, it)) {
            if (it.Eq < it.End)
                params.replace(it.Eq + 1, it.End - it.Eq - 1, v);
            else
                params.insert(it.End, "=" + v);
            return true;
        }
        std::string text;
        text.reserve(params.size() + key.size() + v.size() + 3);
        text = params;
        if (!text.empty() && text.back() != ';') text += ';';
        text.append(key).append(1, '=').append(v).append(1, ';');
        params = std::move(text);
        return true;
    } catch (const std::exception& e) {
        kv::LogMethodError("TBaseFuncs.SetParamValue", e);
        return false;
    }
}

bool TBaseFuncs::HasParam(const std::string& params, const std::string& key) {
    try {
        TParamItem it{};
        return !key.empty() && FindParam(params, key, it);
    } catch (const std::exception& e) {
        kv::LogMethodError("TBaseFuncs.HasParam", e);
        return false;
    }
}

void TBaseFuncs::DeleteParam(std::string& params, const std::string& key) {
    try {
        if (key.empty()) return;
        const std::vector<TParamItem> items = ParamItems(params);
        std::string out = params;
        // Back to front, so the positions of the earlier items stay valid.
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            if (!IsKey(params, *it, key)) continue;
            const size_t end = it->End < out.size() ? it->End + 1 : it->End;
            out.erase(it->Begin, end - it->Begin);
        }
        params = out;
    } catch (const std::exception& e) {
        kv::LogMethodError("TBaseFuncs.DeleteParam", e);
    }
}

double TBaseFuncs::RoundTo(double value, int decimals) {
    try {
        if (!std::isfinite(value)) return value;
        char text[kRoundedRoom];
        double r = value;
        std::from_chars(text, text + WriteRounded(value, decimals, text), r);
        return r;
    } catch (const std::exception& e) {
        kv::LogMethodError("TBaseFuncs.RoundTo", e);
        return value;
    }
}

std::string TBaseFuncs::FormatAmount(double value, int decimals) {
    try {
        return RoundedText(value, decimals);
    } catch (const std::exception& e) {
        kv::LogMethodError("TBaseFuncs.FormatAmount", e);
        return "";
    }
}

std::string TBaseFuncs::BoolToText(bool value) { return value ? "1" : "0"; }

bool TBaseFuncs::TextToBool(const std::string& text) {
    try {
        int64_t n = 0;
        if (kv::TryStrToInt64(text, n)) return n != 0;
        return kv::SameText(kv::Trim(text), "true");
    } catch (const std::exception& e) {
        kv::LogMethodError("TBaseFuncs.TextToBool", e);
        return false;
    }
}

kv::TDateTime TBaseFuncs::TextToDate(const std::string& text, kv::TDateTime def) {
    try {
        return kv::StrToDateTimeDefEx(kv::Trim(text), def);
    } catch (const std::exception& e) {
        kv::LogMethodError("TBaseFuncs.TextToDate", e);
        return def;
    }
}

std::string TBaseFuncs::DateToMonthText(kv::TDateTime date) {
    try {
        return kv::FormatDateTime("yyyymm", date);
    } catch (const std::exception& e) {
        kv::LogMethodError("TBaseFuncs.DateToMonthText", e);
        return "";
    }
}

namespace {

bool ReadPeriod(const std::string& period, int& y, int& m) { return kv::ParsePeriod(kv::Trim(period), y, m); }

// The month of "yyyymm", "yyyy-mm" or a date text of that month.
bool ReadIncomeMonth(const std::string& text, int& y, int& m) {
    const std::string t = kv::Trim(text);
    if (ReadPeriod(t, y, m)) return true;
    int d = 0;
    const kv::TDateTime none(kv::kEmptyDate);
    const kv::TDateTime date = kv::StrToDateTimeDefEx(t.size() == 7 ? t + "-01" : t, none);
    if (date == none) return false;
    kv::DecodeDate(date, y, m, d);
    return true;
}

// The first or last day of the month the reader finds in the text; the
// empty date when it finds none.
kv::TDateTime DayOfMonth(const char* method, bool (*read)(const std::string&, int&, int&), const std::string& text,
                         bool last) {
    try {
        int y = 0, m = 0;
        if (!read(text, y, m)) return kv::TDateTime(kv::kEmptyDate);
        return kv::EncodeDate(y, m, last ? kv::DaysInMonth(y, m) : 1);
    } catch (const std::exception& e) {
        kv::LogMethodError(method, e);
        return kv::TDateTime(kv::kEmptyDate);
    }
}

}  // namespace

kv::TDateTime TBaseFuncs::MonthFirstDay(const std::string& period) {
    return DayOfMonth("TBaseFuncs.MonthFirstDay", &ReadPeriod, period, false);
}

kv::TDateTime TBaseFuncs::MonthLastDay(const std::string& period) {
    return DayOfMonth("TBaseFuncs.MonthLastDay", &ReadPeriod, period, true);
}

kv::TDateTime TBaseFuncs::PeriodFirstDay(const std::string& period) {
    return DayOfMonth("TBaseFuncs.PeriodFirstDay", &ReadIncomeMonth, period, false);
}

kv::TDateTime TBaseFuncs::PeriodLastDay(const std::string& period) {
    return DayOfMonth("TBaseFuncs.PeriodLastDay", &ReadIncomeMonth, period, true);
}

bool TBaseFuncs::StrToDate(const std::string& text, kv::TDateTime& date) {
    try {
        const kv::TDateTime none(kv::kEmptyDate);
        const kv::TDateTime read = kv::StrToDateTimeDefEx(kv::Trim(text), none);
        if (read == none) return false;
        int y = 0, m = 0, d = 0;
        kv::DecodeDate(read, y, m, d);
        date = kv::EncodeDate(y, m, d);
        return true;
    } catch (const std::exception& e) {
        kv::LogMethodError("TBaseFuncs.StrToDate", e);
        return false;
    }
}

namespace {

// The "yyyymm" months later (earlier when negative); empty for no month.
std::string ShiftPeriod(const std::string& period, int months) {
    int y = 0, m = 0;
    if (!ReadPeriod(period, y, m)) return {};
    const int index = y * 12 + (m - 1) + months;
    if (index < 12 || index >= 10000 * 12) return {};
    return kv::Format("%.4d%.2d", {index / 12, index % 12 + 1});
}

}  // namespace

std::string TBaseFuncs::PriorPeriod(const std::string& period) { return ShiftPeriod(period, -1); }

std::string TBaseFuncs::NextPeriod(const std::string& period) { return ShiftPeriod(period, 1); }

std::string TBaseFuncs::FormatPeriod(const std::string& period, const std::string& format) {
    try {
        int y = 0, m = 0;
        return ReadPeriod(period, y, m) ? kv::FormatDateTime(format, kv::EncodeDate(y, m, 1)) : std::string();
    } catch (const std::exception& e) {
        kv::LogMethodError("TBaseFuncs.FormatPeriod", e);
        return "";
    }
}

kv::TDateTime TBaseFuncs::FirstDayOfMonth(kv::TDateTime date) {
    try {
        int y = 0, m = 0, d = 0;
        kv::DecodeDate(date, y, m, d);
        return kv::EncodeDate(y, m, 1);
    } catch (const std::exception& e) {
        kv::LogMethodError("TBaseFuncs.FirstDayOfMonth", e);
        return kv::TDateTime(kv::kEmptyDate);
    }
}

// Time-ordered (the milliseconds since 1970 in the first 48 bits, version 7,
// the other 74 bits random): the ids of one save sort beside each other, so
// a unique index of them grows at one end instead of at every page of it.
std::string TBaseFuncs::NewUniqueID() {
    try {
        kv::TGUID g = kv::TGUID::NewGUID();
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        const uint64_t ms = uint64_t(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
        g.D1 = uint32_t(ms >> 16);
        g.D2 = uint16_t(ms & 0xFFFF);
        g.D3 = uint16_t((g.D3 & 0x0FFF) | 0x7000);
        const std::string text = g.ToString();
        return text.substr(1, text.size() - 2);
    } catch (const std::exception& e) {
        kv::LogMethodError("TBaseFuncs.NewUniqueID", e);
        return "";
    }
}

bool TBaseFuncs::IsValidEmail(const std::string& text) { return ValidEmail(text); }

bool TBaseFuncs::CheckMobilePhone(const std::string& text) {
    return text.size() == 11 && text[0] == '1' && AllOf(text, IsDigit);
}

bool TBaseFuncs::IsLettersOrDigits(const std::string& text) {
    return AllOf(text, [](char c) { return IsLetter(c) || IsDigit(c); });
}

bool TBaseFuncs::IsDigitsOnly(const std::string& text) { return AllOf(text, IsDigit); }

bool TBaseFuncs::IsDigitsAndLetters(const std::string& text) {
    return IsLettersOrDigits(text) && std::any_of(text.begin(), text.end(), IsDigit) &&
           std::any_of(text.begin(), text.end(), IsLetter);
}

bool TBaseFuncs::MatchWildcard(const std::string& text, const std::string& pattern) {
    return Wildcard(text, pattern);
}

std::string TBaseFuncs::ZeroFill(const std::string& number, int length) {
    try {
        if (length <= 0 || number.size() >= size_t(length)) return number;
        return std::string(size_t(length) - number.size(), '0') + number;
    } catch (const std::exception& e) {
        kv::LogMethodError("TBaseFuncs.ZeroFill", e);
        return number;
    }
}

std::string TBaseFuncs::EscapeSQLText(const std::string& text) {
    try {
        return kv::StringReplace(text, "'", "''");
    } catch (const std::exception& e) {
        kv::LogMethodError("TBaseFuncs.EscapeSQLText", e);
        return "";
    }
}

std::string TBaseFuncs::GetJsonValue(const std::string& jsonObject, const std::string& key) {
    try {
        const nlohmann::json doc = kv::ParseJsonLimited(jsonObject);
        if (!doc.is_object()) return "";
        const auto it = doc.find(key);
        if (it == doc.end() || it->is_null()) return "";
        return it->is_string() ? it->get<std::string>() : it->dump();
    } catch (const std::exception& e) {
        kv::LogMethodError("TBaseFuncs.GetJsonValue", e);
        return "";
    }
}

// ---- the declaration status file -------------------------------------------

std::string TBaseFuncs::EncodeStatusText(const std::string& text) { return kv::EncodeBase64(text); }

bool TBaseFuncs::DecodeStatusText(const std::string& encoded, std::string& text) {
    return kv::DecodeBase64(encoded, text);
}

}  // namespace kvhost
