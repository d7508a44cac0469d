#include "kvXPDateEditLogic.h"

namespace kv {

std::string NormalizeDateText(const std::string& text, TCalendarMode mode) {
    if (text.empty()) return {};
    const int allowed = mode == cmDays ? 2 : mode == cmMonths ? 1 : 0;
    std::string out;
    int separators = 0;
    for (char ch : text) {
        if (ch >= '0' && ch <= '9') out += ch;
        else if ((static_cast<unsigned char>(ch) & 0xC0) == 0x80) continue;  // inside a character
        else if (separators < allowed && !out.empty()) out += '-', ++separators;
    }
    if (mode == cmMonths) out += "-01";
    else if (mode == cmYears) out += "-01-01";
    return out;
}

bool ParseNormalizedDate(const std::string& text, TDateTime& out) {
    TFormatSettings fs;
    fs.DateSeparator = '-';
    fs.ShortDateFormat = "yyyy-mm-dd";
    TDateTime d;
    if (text.find('-') == std::string::npos || !TryStrToDateTime(text, d, fs)) return false;
    out = d;
    return true;
}

const char* DateFmtOf(TCalendarMode mode) {
    return mode == cmDays ? "yyyy.m.d" : mode == cmMonths ? "yyyy.m" : "yyyy";
}

TDateEditLogic::TDateEditLogic() { text_ = FormatDateTime(dateFmt_, Now()); }

void TDateEditLogic::SetDateFmt(const std::string& fmt) {
    if (fmt == dateFmt_) return;
    dateFmt_ = fmt;
    if (!text_.empty()) text_ = FormatDateTime(dateFmt_, calendar_.Date());
}

void TDateEditLogic::SetCalendarMode(TCalendarMode m) {
    if (m == calendar_.CalendarMode()) return;
    calendar_.SetCalendarMode(m);
    SetDateFmt(DateFmtOf(m));
}

void TDateEditLogic::SetText(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    modified_ = true;
    if (text_.empty()) calendar_.SetDate(kMinCalendarDate);
}

bool TDateEditLogic::ParseText(TDateTime& out) const {
    if (OnStrToDate) return OnStrToDate(text_, out);
    return ParseNormalizedDate(NormalizeDateText(text_, calendar_.CalendarMode()), out) && out.Value > 0;
}

TDateTime TDateEditLogic::Date() {
    TDateTime d;
    if (modified_ && !text_.empty() && ParseText(d)) calendar_.SetDate(d);
    return calendar_.Date();
}

void TDateEditLogic::SetDate(TDateTime d) {
    calendar_.SetDate(d);
    text_ = FormatDateTime(dateFmt_, calendar_.Date());
    modified_ = false;
}

void TDateEditLogic::FormatText() {
    TDateTime d;
    const bool ok = ParseNormalizedDate(NormalizeDateText(text_, calendar_.CalendarMode()), d) && d.Value > 0;
    SetText(ok ? FormatDateTime(dateFmt_, d) : std::string());
}

bool TDateEditLogic::TextIsDateOrEmpty() const {
    TDateTime d;
    return Trim(text_).empty() || (ParseNormalizedDate(NormalizeDateText(text_, calendar_.CalendarMode()), d) && d.Value > 0);
}

void TDateEditLogic::TakeTypedDate() {
    TDateTime d;
    if (!text_.empty() && ParseText(d) && d.Value > 0) calendar_.SetDate(d);
}

TDateTime TDateEditLogic::PrepareDropDown() {
    TDateTime d;
    if (text_.empty() || !ParseText(d)) {
        d = Now();
        SetText(FormatDateTime(dateFmt_, d));
    }
    // The level of choice decides what the date is taken as.
    calendar_.SetViewMode(calendar_.CalendarMode());
    SetDate(d);
    return calendar_.Date();
}

void TDateEditLogic::ShowCalendarDate() {
    text_ = FormatDateTime(dateFmt_, calendar_.Date());
    modified_ = false;
}

void TDateEditLogic::Clear() {
    text_.clear();
    modified_ = false;
    calendar_.SetDate(kMinCalendarDate);
}

}  // namespace kv

namespace kv {

TRect PlaceDropDown(const TRect& control, int width, int height, const TRect& screen, int gap) {
    int top = control.Bottom + gap;
    if (top + height > screen.Bottom) top = control.Top - height - gap;
    int left = control.Left;
    if (left + width > screen.Right) left = screen.Right - width;
    if (left < 0) left = 0;
    return {left, top, left + width, top + height};
}

}  // namespace kv
