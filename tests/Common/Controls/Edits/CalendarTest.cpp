// The drop-down calendar: the day grid and its marks, the month and year
// levels, navigation, the clicks at each level and the form's hooks.
#include <gtest/gtest.h>

#include <QTest>

#include "ViewTestSupport.h"
#include "kvXPCalendarFrm.h"

namespace kv::test {
namespace {

TDateTime D(int y, int m, int d) { return EncodeDate(y, m, d); }

TCalendarInfo CalendarAt(TDateTime date, TDateTime today, TCalendarMode mode = cmDays) {
    TCalendarInfo c;
    c.Clock = [today] { return today; };
    c.SetCalendarMode(mode);
    c.SetDate(date);
    c.Rebuild();
    return c;
}

int CountIf(const TCalendarInfo& c, bool TCalendarData::*flag) {
    int n = 0;
    for (int r = 0; r < c.Rows(); ++r)
        for (int col = 0; col < c.Cols(); ++col) n += c.Cell(r, col).*flag;
    return n;
}

TEST(CalendarInfo, DayGridStartsOnTheSundayBeforeTheMondayOfTheFirstsWeek) {
    // 2024-09-01 is a Sunday: the whole week before comes first.
    struct Case {
        TDateTime date, first;
    } cases[] = {{D(2024, 9, 15), D(2024, 8, 25)}, {D(2024, 3, 5), D(2024, 2, 25)}, {D(2024, 2, 29), D(2024, 1, 28)}};
    for (const Case& k : cases) {
        const TCalendarInfo c = CalendarAt(k.date, D(2024, 9, 15));
        EXPECT_EQ(c.Cell(0, 0).Date, k.first) << IsoDate(k.date);
        EXPECT_EQ(DayOfWeek(c.Cell(0, 0).Date), 1);
        EXPECT_EQ(c.Rows() * c.Cols(), 42);
    }
}

TEST(CalendarInfo, OtherMonthsDaysAreGreyAndTakeNoChoiceOrHover) {
    TCalendarInfo c = CalendarAt(D(2024, 9, 15), D(2024, 9, 15));
    const TCalendarData& before = c.Cell(0, 0);  // 2024-08-25
    EXPECT_FALSE(before.Enabled);
    EXPECT_EQ(before.TextColor, c.OtherMonthTextColor);
    EXPECT_TRUE(before.Weekend);
    EXPECT_FALSE(c.HoverAt(0, 0));
    EXPECT_FALSE(c.Cell(0, 0).Hover);
    EXPECT_EQ(c.Click(0, 0), ccNothing);
    EXPECT_EQ(c.Date(), D(2024, 9, 15));
    // 2024-09-15 is row 3, column 0; it is selected and today.
    EXPECT_TRUE(c.Cell(3, 0).Selected);
    EXPECT_TRUE(c.Cell(3, 0).Today);
    EXPECT_TRUE(c.HoverAt(1, 2));
    EXPECT_TRUE(c.Cell(1, 2).Hover);
    EXPECT_EQ(CountIf(c, &TCalendarData::Hover), 1);
}

TEST(CalendarInfo, TodayIsMarkedOnTodayOnly) {
    // Another month shows no today mark on the day with today's number.
    TCalendarInfo c = CalendarAt(D(2024, 10, 1), D(2024, 9, 15));
    EXPECT_EQ(CountIf(c, &TCalendarData::Today), 0);
    c.SetViewMode(cmMonths);
    EXPECT_EQ(CountIf(c, &TCalendarData::Today), 1);
    EXPECT_TRUE(c.Cell(2, 0).Today);  // 9月
    c.PrevYear();
    EXPECT_EQ(CountIf(c, &TCalendarData::Today), 0);
}

TEST(CalendarInfo, YearLevelShowsTheDecadeAndItsEmptyCellsDoNothing) {
    TCalendarInfo c = CalendarAt(D(2024, 3, 5), D(2024, 9, 15), cmYears);
    EXPECT_EQ(c.YearCaption(), "2020年  －2029年  ");
    EXPECT_EQ(c.Cell(0, 0).Caption, "2020");
    EXPECT_EQ(c.Cell(2, 1).Caption, "2029");
    EXPECT_FALSE(c.Cell(2, 2).Filled());
    EXPECT_EQ(c.Click(2, 2), ccNothing);
    EXPECT_EQ(c.Click(2, 3), ccNothing);
    EXPECT_EQ(c.Date(), D(2024, 1, 1));
    c.NextYear();  // ten years at this level
    EXPECT_EQ(c.YearCaption(), "2030年  －2039年  ");
}

TEST(CalendarInfo, ClicksGoFinerUntilTheModesLevelThenChoose) {
    TCalendarInfo c = CalendarAt(D(2024, 3, 5), D(2024, 9, 15));
    c.SetViewMode(cmYears);
    EXPECT_EQ(c.Click(0, 2), ccFiner);  // 2022
    EXPECT_EQ(c.ViewMode(), cmMonths);
    EXPECT_EQ(c.MonthCaption(), "3月");
    EXPECT_EQ(c.YearCaption(), "2022年  ");
    EXPECT_EQ(c.Click(1, 2), ccFiner);  // 7月
    EXPECT_EQ(c.ViewMode(), cmDays);
    EXPECT_EQ(c.Date(), D(2022, 7, 1));
    // A refusing hook keeps the date.
    EXPECT_EQ(c.Click(2, 2, [](TDateTime) { return false; }), ccRefused);
    EXPECT_EQ(c.Date(), D(2022, 7, 1));
    EXPECT_EQ(c.Click(2, 2), ccChosen);
    EXPECT_EQ(c.Date(), D(2022, 7, 12));
}

TEST(CalendarInfo, MonthModeChoosesTheFirstDayAndNavigationClampsTheDay) {
    TCalendarInfo c = CalendarAt(D(2024, 1, 31), D(2024, 9, 15), cmMonths);
    EXPECT_EQ(c.Date(), D(2024, 1, 1));
    EXPECT_EQ(c.Click(2, 3), ccChosen);  // 12月
    EXPECT_EQ(c.Date(), D(2024, 12, 1));
    TCalendarInfo d = CalendarAt(D(2024, 1, 31), D(2024, 9, 15));
    d.NextMonth();
    EXPECT_EQ(d.Date(), D(2024, 2, 29));
    d.NextYear();
    EXPECT_EQ(d.Date(), D(2025, 2, 28));
}

TEST(CalendarInfo, AssignCopiesLookAndDateNotTheLevel) {
    TCalendarInfo a = CalendarAt(D(2020, 5, 6), D(2024, 9, 15), cmMonths);
    a.SelectBackColor = 0x123456;
    a.MonthFmt = "mm";
    a.YearFmt = "yy";
    TCalendarInfo b;
    b.Assign(a);
    EXPECT_EQ(b.Date(), a.Date());
    EXPECT_EQ(b.SelectBackColor, 0x123456);
    EXPECT_EQ(b.MonthFmt, "mm");
    EXPECT_EQ(b.YearFmt, "yyyy年  ");
    EXPECT_EQ(b.CalendarMode(), cmDays);
}

class CalendarForm : public ::testing::Test {
protected:
    void SetUp() override { EnsureViewApplication(); }
};

TEST_F(CalendarForm, CaptionClicksChangeLevelAndTheFormShrinksOnce) {
    TkvXPCalendarForm form;
    form.Calendar().SetDate(D(2024, 9, 15));
    form.show();
    EXPECT_EQ(form.height(), TkvXPCalendarForm::kHeight);
    QTest::mouseClick(&form, Qt::LeftButton, {}, form.YearCaptionRect().center());
    EXPECT_EQ(form.Calendar().ViewMode(), cmYears);
    const int compact = TkvXPCalendarForm::kHeight - TkvXPCalendarForm::kTitleHeight - TkvXPCalendarForm::kGap;
    EXPECT_EQ(form.height(), compact);
    QTest::mouseClick(&form, Qt::LeftButton, {}, form.CellRect(0, 1).center());  // 2021
    EXPECT_EQ(form.Calendar().ViewMode(), cmMonths);
    EXPECT_EQ(form.height(), compact);
    QTest::mouseClick(&form, Qt::LeftButton, {}, form.CellRect(0, 0).center());  // 1月
    EXPECT_EQ(form.Calendar().ViewMode(), cmDays);
    EXPECT_EQ(form.height(), TkvXPCalendarForm::kHeight);
    EXPECT_TRUE(form.isVisible());
    QTest::mouseClick(&form, Qt::LeftButton, {}, form.ArrowRect(TkvXPCalendarForm::arNextMonth).center());
    EXPECT_EQ(form.Calendar().MonthCaption(), "2月");
}

TEST_F(CalendarForm, AChoiceHidesUnlessTheHookRefuses) {
    TkvXPCalendarForm form;
    form.Calendar().SetDate(D(2024, 9, 15));
    bool allow = false;
    int hidden = 0;
    form.OnSelectDate = [&](TDateTime) { return allow; };
    form.OnHideForm = [&] { ++hidden; };
    form.show();
    QTest::mouseClick(&form, Qt::LeftButton, {}, form.CellRect(1, 3).center());  // 2024-09-04
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.Calendar().Date(), D(2024, 9, 15));
    allow = true;
    QTest::mouseClick(&form, Qt::LeftButton, {}, form.CellRect(1, 3).center());
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.Calendar().Date(), D(2024, 9, 4));
    EXPECT_EQ(hidden, 1);
}

TEST_F(CalendarForm, ADrawHookThatHandlesACellSuppressesItsPainting) {
    TkvXPCalendarForm form;
    form.Calendar().SetDate(D(2024, 9, 15));
    int drawn = 0;
    form.OnDrawCell = [&](QPainter&, TCalendarData& cell, const QRect&) {
        ++drawn;
        cell.Handled = cell.Selected;
    };
    const QImage shot = form.grab().toImage();
    EXPECT_EQ(drawn, 42);
    // The selected day (row 3, column 0) has no circle.
    EXPECT_NE(shot.pixel(form.CellRect(3, 0).center() + QPoint(0, -6)), ToQColor(form.Calendar().SelectBackColor).rgb());
}

}  // namespace
}  // namespace kv::test
