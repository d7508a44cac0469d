// What the date edit does with its text, without a window: typed text is
// normalised ("2024.3.5" to "2024-3-5", the month "2024.3" to "2024-3-01")
// and parsed, formatted back in the edit's display format, and kept in step
// with the drop-down's calendar.
#pragma once

#include <functional>
#include <string>

#include "kvXPCalendar.h"

namespace kv {

// The digits of the text, each run of other characters turned into "-"
// while the level allows another separator; the month level then gets
// "-01", the year level "-01-01".
std::string NormalizeDateText(const std::string& text, TCalendarMode mode);
// A normalised "y-m-d" text as a date; false when it is none.
bool ParseNormalizedDate(const std::string& text, TDateTime& out);
// The display format of a level.
const char* DateFmtOf(TCalendarMode mode);

class TDateEditLogic {
public:
    TDateEditLogic();

    TCalendarInfo& Calendar() { return calendar_; }
    const TCalendarInfo& Calendar() const { return calendar_; }
    const std::string& DateFmt() const { return dateFmt_; }
    void SetDateFmt(const std::string& fmt);
    TCalendarMode CalendarMode() const { return calendar_.CalendarMode(); }
    void SetCalendarMode(TCalendarMode m);

    const std::string& Text() const { return text_; }
    // The text as typed; an emptied text puts the calendar at the minimum date.
    void SetText(const std::string& text);
    bool Modified() const { return modified_; }
    // The parsed text when it was modified, else the calendar's date.
    TDateTime Date();
    void SetDate(TDateTime d);

    // Enter and leaving the control: a valid text is shown in the display
    // format, anything else empties it.
    void FormatText();
    // The typed text is a date the control takes, or nothing.
    bool TextIsDateOrEmpty() const;
    // Leaving the inner edit: a valid text moves the calendar.
    void TakeTypedDate();
    // Before the calendar drops down: the date to show, now for text that
    // does not parse (then also shown).
    TDateTime PrepareDropDown();
    // The calendar closed on a choice: the text follows it.
    void ShowCalendarDate();
    // The clear button: no text, the minimum date.
    void Clear();

    // The owner's parser of the text; true when it read a date.
    std::function<bool(const std::string&, TDateTime&)> OnStrToDate;

private:
    bool ParseText(TDateTime& out) const;

    TCalendarInfo calendar_;
    std::string dateFmt_ = "yyyy.m.d";
    std::string text_;
    bool modified_ = false;
};

}  // namespace kv

namespace kv {

// Where a drop-down of the given size opens for a control (screen
// coordinates): below it, or above when it would pass the screen's bottom;
// moved left to end at the screen's right edge, never left of 0.
TRect PlaceDropDown(const TRect& control, int width, int height, const TRect& screen, int gap = 1);

}  // namespace kv
