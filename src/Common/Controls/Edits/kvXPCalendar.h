// The calendar of the kit's date edit, without a window: the shown level
// (days of a month Sunday first, the twelve months of a year, a decade of
// years), the cells of that level with their marks, navigation by month,
// year and decade, and what a click on a cell does.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "f_SysUtils.h"
#include "morvCommon.h"

namespace kv {

enum TCalendarMode : uint8_t { cmDays, cmMonths, cmYears };

// The date of an emptied date edit.
inline constexpr TDateTime kMinCalendarDate{-693593.0};  // 0001-01-01

struct TCalendarData {
    std::string Caption;
    TDateTime Date;
    bool Selected = false;
    bool Hover = false;
    bool Enabled = false;
    bool Today = false;
    bool Weekend = false;
    // No lunar or holiday tables here: these stay false.
    bool LunarHoliday = false;
    bool Holiday = false;
    bool Handled = false;
    int FontSize = 9;
    TColor TextColor = 0;
    bool Filled() const { return !Caption.empty(); }
};

// What a click on a cell did.
enum TCellClick : uint8_t { ccNothing, ccFiner, ccChosen, ccRefused };

class TCalendarInfo {
public:
    TCalendarInfo();

    TDateTime Date() const { return date_; }
    // Takes the value by the shown level: the day, the first of the month
    // or the first of the year; a change rebuilds the cells.
    void SetDate(TDateTime value);
    TCalendarMode CalendarMode() const { return mode_; }
    // Also shows that level.
    void SetCalendarMode(TCalendarMode m);
    TCalendarMode ViewMode() const { return view_; }
    void SetViewMode(TCalendarMode m);

    std::string MonthFmt = "m月";
    std::string YearFmt = "yyyy年  ";
    TColor BackColor = clWhite, MonthBackColor = clWhite, WeekBackColor = 0xF5F5F5, SelectBackColor = 0xFA8542,
           HoverBackColor = 0xFAD4B4, MonthTextColor = 0x353535, TodayTextColor = 0xFA8542,
           SelectTextColor = clWhite, HoverTextColor = clWhite, TodayBackColor = clWhite, DayTextColor = 0x373737,
           OtherMonthTextColor = 0xCCCCCC, WeekTitleColor = 0x727272, WeekendTitleColor = 0x727272;
    std::string TodayText = "今天";
    bool ShowTodayText = false, ShowLunarHoliday = false, ShowHoliday = false;
    // Copies the look and the date, not the formats of the year or the levels.
    void Assign(const TCalendarInfo& other);

    std::function<void()> OnChange, OnCalendarModeChange;
    // Today's date; the tests fix it.
    std::function<TDateTime()> Clock = [] { return kv::Today(); };

    int Cols() const { return view_ == cmDays ? 7 : 4; }
    int Rows() const { return view_ == cmDays ? 6 : 3; }
    const TCalendarData& Cell(int row, int col) const { return cells_[row * Cols() + col]; }
    std::string YearCaption() const;
    std::string MonthCaption() const;

    void NextMonth() { Move(1); }
    void PrevMonth() { Move(-1); }
    void NextYear() { Move(view_ == cmYears ? 120 : 12); }
    void PrevYear() { Move(view_ == cmYears ? -120 : -12); }
    // The pointer over a cell (negative: off the grid); true when a mark moved.
    bool HoverAt(int row, int col);
    // A click: at a coarser level than the mode it opens the finer level at
    // the cell's date; at the mode's level an enabled cell is chosen unless
    // canSelect refuses it.
    TCellClick Click(int row, int col, const std::function<bool(TDateTime)>& canSelect = {});
    void Rebuild();

private:
    void Move(int months);
    void BuildDays();
    void BuildMonths();
    void BuildYears();
    TCalendarData& At(int i) { return cells_[i]; }

    TDateTime date_;
    TCalendarMode mode_ = cmDays, view_ = cmDays;
    std::vector<TCalendarData> cells_;
};

// 1 Sunday .. 7 Saturday.
int DayOfWeek(TDateTime d);

}  // namespace kv
