#include "kvXPCalendar.h"

#include <cmath>

namespace kv {
namespace {

int DayNumber(TDateTime d) { return static_cast<int>(std::floor(d.Value)); }

// The date moved to another month and year, the day kept where it exists.
TDateTime WithMonth(TDateTime d, int year, int month) {
    int y, m, day;
    DecodeDate(d, y, m, day);
    return EncodeDate(year, month, std::min(day, DaysInMonth(year, month)));
}

}  // namespace

int DayOfWeek(TDateTime d) {
    const int n = DayNumber(d);  // day 0, 1899-12-30, was a Saturday
    return ((n + 6) % 7 + 7) % 7 + 1;
}

TCalendarInfo::TCalendarInfo() : date_(kv::Today()) { Rebuild(); }

void TCalendarInfo::SetDate(TDateTime value) {
    int y, m, d, cy, cm, cd;
    DecodeDate(value, y, m, d);
    DecodeDate(date_, cy, cm, cd);
    TDateTime taken = date_;
    if (view_ == cmDays && DayNumber(value) != DayNumber(date_)) taken = TDateTime(DayNumber(value));
    else if (view_ == cmMonths && (y != cy || m != cm)) taken = EncodeDate(y, m, 1);
    else if (view_ == cmYears && y != cy) taken = EncodeDate(y, 1, 1);
    if (taken == date_) return;
    date_ = taken;
    Rebuild();
}

void TCalendarInfo::SetCalendarMode(TCalendarMode m) {
    mode_ = m;
    SetViewMode(m);
}

void TCalendarInfo::SetViewMode(TCalendarMode m) {
    if (m == view_) return;
    view_ = m;
    if (OnCalendarModeChange) OnCalendarModeChange();
    Rebuild();
}

void TCalendarInfo::Assign(const TCalendarInfo& o) {
    MonthFmt = o.MonthFmt;
    date_ = o.date_;
    ShowTodayText = o.ShowTodayText, ShowLunarHoliday = o.ShowLunarHoliday, ShowHoliday = o.ShowHoliday;
    BackColor = o.BackColor, MonthBackColor = o.MonthBackColor, WeekBackColor = o.WeekBackColor;
    SelectBackColor = o.SelectBackColor, HoverBackColor = o.HoverBackColor, MonthTextColor = o.MonthTextColor;
    TodayTextColor = o.TodayTextColor, SelectTextColor = o.SelectTextColor, HoverTextColor = o.HoverTextColor;
    TodayBackColor = o.TodayBackColor, DayTextColor = o.DayTextColor, OtherMonthTextColor = o.OtherMonthTextColor;
    WeekTitleColor = o.WeekTitleColor, WeekendTitleColor = o.WeekendTitleColor;
    TodayText = o.TodayText;
    Rebuild();
}

void TCalendarInfo::Rebuild() {
    cells_.assign(static_cast<size_t>(Cols() * Rows()), TCalendarData{});
    if (view_ == cmDays) BuildDays();
    else if (view_ == cmMonths) BuildMonths();
    else BuildYears();
    if (OnChange) OnChange();
}

void TCalendarInfo::BuildDays() {
    int y, m, d;
    DecodeDate(date_, y, m, d);
    const TDateTime first = EncodeDate(y, m, 1);
    // The Sunday before the Monday that starts the 1st's week.
    const int monday = DayNumber(first) - (DayOfWeek(first) + 5) % 7;
    const int today = DayNumber(Clock());
    for (int i = 0; i < 42; ++i) {
        TCalendarData& c = At(i);
        c.Date = TDateTime(monday - 1 + i);
        int cy, cm, cd;
        DecodeDate(c.Date, cy, cm, cd);
        const int dow = DayOfWeek(c.Date);
        c.Selected = DayNumber(c.Date) == DayNumber(date_);
        c.Weekend = dow == 1 || dow == 7;
        c.Enabled = cm == m && cy == y;
        c.Today = c.Enabled && DayNumber(c.Date) == today;
        c.TextColor = c.Enabled ? DayTextColor : OtherMonthTextColor;
        c.Caption = c.Today && ShowTodayText ? TodayText : std::to_string(cd);
    }
}

void TCalendarInfo::BuildMonths() {
    int y, m, d, ty, tm, td;
    DecodeDate(date_, y, m, d);
    DecodeDate(Clock(), ty, tm, td);
    for (int i = 0; i < 12; ++i) {
        TCalendarData& c = At(i);
        c.Caption = std::to_string(i + 1) + "月";
        c.Date = WithMonth(date_, y, i + 1);
        c.Selected = i + 1 == m;
        c.Enabled = true;
        c.Today = y == ty && i + 1 == tm;
        c.TextColor = DayTextColor;
    }
}

void TCalendarInfo::BuildYears() {
    int y, m, d, ty, tm, td;
    DecodeDate(date_, y, m, d);
    DecodeDate(Clock(), ty, tm, td);
    const int first = y / 10 * 10;
    for (int i = 0; i < 10; ++i) {
        TCalendarData& c = At(i);
        c.Caption = std::to_string(first + i);
        c.Date = WithMonth(date_, first + i, m);
        c.Selected = first + i == y;
        c.Enabled = true;
        c.Today = first + i == ty;
        c.TextColor = DayTextColor;
    }
}

std::string TCalendarInfo::YearCaption() const {
    if (view_ != cmYears) return FormatDateTime(YearFmt, date_);
    int y, m, d;
    DecodeDate(date_, y, m, d);
    const int first = y / 10 * 10;
    return FormatDateTime(YearFmt, EncodeDate(first, 1, 1)) + "－" + FormatDateTime(YearFmt, EncodeDate(first + 9, 1, 1));
}

std::string TCalendarInfo::MonthCaption() const { return FormatDateTime(MonthFmt, date_); }

void TCalendarInfo::Move(int months) {
    int y, m, d;
    DecodeDate(date_, y, m, d);
    const int index = y * 12 + (m - 1) + months;
    if (index / 12 < 1 || index / 12 > 9999) return;
    date_ = WithMonth(date_, index / 12, index % 12 + 1);
    Rebuild();
}

bool TCalendarInfo::HoverAt(int row, int col) {
    const bool inside = row >= 0 && col >= 0 && row < Rows() && col < Cols();
    bool moved = false;
    for (int i = 0; i < static_cast<int>(cells_.size()); ++i) {
        const bool hover = inside && i == row * Cols() + col && cells_[i].Enabled;
        moved = moved || cells_[i].Hover != hover;
        cells_[i].Hover = hover;
    }
    return moved;
}

TCellClick TCalendarInfo::Click(int row, int col, const std::function<bool(TDateTime)>& canSelect) {
    if (row < 0 || col < 0 || row >= Rows() || col >= Cols()) return ccNothing;
    const TCalendarData cell = Cell(row, col);
    if (!cell.Enabled) return ccNothing;
    if (view_ > mode_) {
        SetViewMode(view_ == cmYears ? cmMonths : cmDays);
        SetDate(cell.Date);
        return ccFiner;
    }
    if (canSelect && !canSelect(cell.Date)) return ccRefused;
    SetDate(cell.Date);
    return ccChosen;
}

}  // namespace kv
