// The date edit: normalising and parsing typed text, the levels and their
// formats, the placeholder, the clear button, the drop-down and its place.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QInputMethod>
#include <QScreen>
#include <QTest>

#include "ViewTestSupport.h"
#include "kvXPDateEdit.h"

namespace kv::test {
namespace {

TDateTime D(int y, int m, int d) { return EncodeDate(y, m, d); }

TEST(DateText, NormalisesByLevel) {
    struct Case {
        const char* text;
        TCalendarMode mode;
        const char* normal;
    } cases[] = {
        {"2024.3.5", cmDays, "2024-3-5"},     {"2024.3", cmMonths, "2024-3-01"}, {"2024", cmYears, "2024-01-01"},
        {"2024年3月5日", cmDays, "2024-3-5"}, {".2024.3.5.", cmDays, "2024-3-5"}, {"2024.3.5", cmMonths, "2024-35-01"},
        {"", cmDays, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(NormalizeDateText(c.text, c.mode), c.normal) << c.text;
}

TEST(DateText, FormatTextShowsValidDatesAndEmptiesTheRest) {
    struct Case {
        const char* text;
        TCalendarMode mode;
        const char* shown;
    } cases[] = {{"2024.3.5", cmDays, "2024.3.5"}, {"2024-03-05", cmDays, "2024.3.5"}, {"2024.13.5", cmDays, ""},
                 {"2024.2.30", cmDays, ""},        {"abc", cmDays, ""},             {"2024.3", cmMonths, "2024.3"},
                 {"2024", cmDays, ""},             {"1999", cmYears, "1999"}};
    for (const Case& c : cases) {
        TDateEditLogic logic;
        logic.SetCalendarMode(c.mode);
        logic.SetText(c.text);
        logic.FormatText();
        EXPECT_EQ(logic.Text(), c.shown) << c.text;
    }
}

TEST(DateText, TypedTextMovesTheCalendarAndEmptyTextGivesTheMinimum) {
    TDateEditLogic logic;
    logic.SetText("2024.3.5");
    logic.TakeTypedDate();
    EXPECT_EQ(logic.Calendar().Date(), D(2024, 3, 5));
    logic.SetText("");
    EXPECT_EQ(logic.Date(), kMinCalendarDate);
    logic.SetText("2023.1.2");
    EXPECT_EQ(logic.Date(), D(2023, 1, 2));  // read: parsed when modified
    // The owner's parser wins.
    logic.OnStrToDate = [](const std::string& s, TDateTime& d) {
        if (s != "今天") return false;
        d = D(2020, 2, 2);
        return true;
    };
    logic.SetText("今天");
    EXPECT_EQ(logic.Date(), D(2020, 2, 2));
}

TEST(DateText, ModesSetTheFormatAndDropDownRepairsBadText) {
    TDateEditLogic logic;
    logic.SetDate(D(2024, 3, 5));
    EXPECT_EQ(logic.Text(), "2024.3.5");
    logic.SetCalendarMode(cmMonths);
    EXPECT_EQ(logic.DateFmt(), "yyyy.m");
    EXPECT_EQ(logic.Calendar().ViewMode(), cmMonths);
    logic.SetText("xx");
    const TDateTime shown = logic.PrepareDropDown();
    EXPECT_EQ(logic.Text(), FormatDateTime("yyyy.m", Now()));
    int y, m, d;
    DecodeDate(shown, y, m, d);
    EXPECT_EQ(d, 1);
}

TEST(DateText, DropDownOpensBelowOrAboveAndStaysOnScreen) {
    const TRect screen{0, 0, 1000, 800};
    EXPECT_EQ(PlaceDropDown({100, 100, 230, 130}, 317, 271, screen), (TRect{100, 131, 417, 402}));
    EXPECT_EQ(PlaceDropDown({100, 700, 230, 730}, 317, 271, screen), (TRect{100, 428, 417, 699}));
    EXPECT_EQ(PlaceDropDown({900, 100, 1000, 130}, 317, 271, screen).Left, 683);
    EXPECT_EQ(PlaceDropDown({-50, 100, 80, 130}, 317, 271, screen).Left, 0);
}

class DateEdit : public ::testing::Test {
protected:
    void SetUp() override { EnsureViewApplication(); }
    static void Show(QWidget& host) {
        host.show();
        host.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    }
};

TEST_F(DateEdit, LeavingAfterTypingGivesTheDateAndEnterEmptiesBadText) {
    QWidget host;
    auto* edit = new TkvXPTrellisDateEdit(&host);
    auto* other = new QLineEdit(&host);
    other->move(0, 40);
    Show(host);
    int exits = 0;
    QObject::connect(edit, &TkvXPTrellisDateEdit::Exited, [&] { ++exits; });
    edit->EditControl()->setFocus();
    edit->EditControl()->clear();
    QTest::keyClicks(edit->EditControl(), "2024.3.5");
    other->setFocus();
    EXPECT_EQ(edit->Calendar().Date(), D(2024, 3, 5));
    EXPECT_EQ(edit->Text(), "2024.3.5");
    EXPECT_EQ(exits, 1);
    edit->EditControl()->setFocus();
    edit->EditControl()->clear();
    QTest::keyClicks(edit->EditControl(), "2024.13.5");
    QTest::keyClick(edit->EditControl(), Qt::Key_Return);
    EXPECT_EQ(edit->Text(), "");
    EXPECT_EQ(edit->DisplayText(), "请选择日期");
    EXPECT_EQ(edit->Date(), kMinCalendarDate);
}

// Typed dates are taken in the clerk's usual ways; a malformed one stays as
// typed, says why and is not taken.
TEST_F(DateEdit, ATypedDateIsTakenAndAMalformedOneIsKeptAndRefused) {
    QWidget host;
    auto* edit = new TkvXPTrellisDateEdit(&host);
    auto* other = new QLineEdit(&host);
    other->move(0, 40);
    Show(host);
    QStringList refused;
    QObject::connect(edit, &TkvXPTrellisDateEdit::Refused, [&](const QString& why) { refused << why; });
    for (const char* typed : {"2026-11-01", "20261101"}) {
        edit->EditControl()->setFocus();
        edit->EditControl()->clear();
        QTest::keyClicks(edit->EditControl(), typed);
        other->setFocus();
        EXPECT_EQ(edit->Calendar().Date(), D(2026, 11, 1)) << typed;
    }
    for (const char* typed : {"2026/13/01", "30.11.2026"}) {
        edit->EditControl()->setFocus();
        edit->EditControl()->clear();
        QTest::keyClicks(edit->EditControl(), typed);
        other->setFocus();
        EXPECT_EQ(edit->EditControl()->text(), QString::fromUtf8(typed)) << "kept for the clerk to mend";
        EXPECT_EQ(edit->Calendar().Date(), D(2026, 11, 1)) << "not taken: " << typed;
    }
    ASSERT_GE(refused.size(), 2) << "each malformed date says why";
    EXPECT_TRUE(refused[0].contains(QStringLiteral("日期格式不正确")));
}

TEST_F(DateEdit, TheButtonClearsAFocusedTextElseDropsDown) {
    QWidget host;
    auto* edit = new TkvXPTrellisDateEdit(&host);
    Show(host);
    edit->SetDate(D(2024, 3, 5));
    edit->EditControl()->setFocus();
    ASSERT_TRUE(edit->ShowsClearButton());
    QTest::mouseClick(edit, Qt::LeftButton, {}, edit->ButtonRect().center());
    EXPECT_EQ(edit->Text(), "");
    EXPECT_FALSE(edit->CalendarForm()->isVisible());
    QTest::mouseClick(edit, Qt::LeftButton, {}, edit->ButtonRect().center());
    EXPECT_TRUE(edit->CalendarForm()->isVisible());
    EXPECT_EQ(edit->BorderColorNow(), edit->FocusBorderColor);
    edit->SetReadOnly(true);
    edit->CalendarForm()->hide();
    edit->ButtonClick();
    EXPECT_FALSE(edit->CalendarForm()->isVisible());
}

TEST_F(DateEdit, MonthModeOpensAtMonthsAndAMonthClickGivesItsFirstDay) {
    QWidget host;
    auto* edit = new TkvXPTrellisDateEdit(&host);
    host.show();
    edit->SetCalendarMode(cmMonths);
    edit->SetText("2024.3");
    edit->DropDown();
    TkvXPCalendarForm* form = edit->CalendarForm();
    ASSERT_TRUE(form->isVisible());
    EXPECT_EQ(form->Calendar().ViewMode(), cmMonths);
    QTest::mouseClick(form, Qt::LeftButton, {}, form->CellRect(1, 2).center());  // 7月
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(edit->Date(), D(2024, 7, 1));
    EXPECT_EQ(edit->Text(), "2024.7");
}

TEST_F(DateEdit, ARefusedChoiceKeepsTheCalendarOpenAndTheOwnerMayTakeTheText) {
    QWidget host;
    auto* edit = new TkvXPTrellisDateEdit(&host);
    host.show();
    edit->SetDate(D(2024, 9, 15));
    edit->OnSelectDate = [](TDateTime d, bool& can) { can = d != EncodeDate(2024, 9, 4); };
    edit->DropDown();
    TkvXPCalendarForm* form = edit->CalendarForm();
    QTest::mouseClick(form, Qt::LeftButton, {}, form->CellRect(1, 3).center());  // 2024-09-04
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(edit->Date(), D(2024, 9, 15));
    int hides = 0;
    edit->OnCalendarFormHide = [&] { ++hides; };
    QTest::mouseClick(form, Qt::LeftButton, {}, form->CellRect(1, 4).center());  // 2024-09-05
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(hides, 1);
    EXPECT_EQ(edit->Text(), "2024.9.15");  // left to the owner
    EXPECT_EQ(edit->Calendar().Date(), D(2024, 9, 5));
}

TEST_F(DateEdit, AtTheScreensBottomTheCalendarOpensAbove) {
    QWidget host;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    host.setGeometry(screen.left() + 10, screen.bottom() - 60, 200, 40);
    auto* edit = new TkvXPTrellisDateEdit(&host);
    host.show();
    edit->DropDown();
    const QPoint top = edit->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(edit->CalendarForm()->geometry().bottom(), top.y() - 2);
}

TEST_F(DateEdit, TheErrorBalloonFollowsTheEditWhenTheInputMethodMoves) {
    QWidget host;
    host.resize(300, 200);
    auto* edit = new TkvXPTrellisDateEdit(&host);
    edit->move(20, 60);
    edit->SetCustomedHintText("请选择日期");
    Show(host);
    edit->EditControl()->setFocus();
    ProcessPostedEvents();
    TControlMsgHint* balloon = edit->Balloon();
    ASSERT_NE(balloon, nullptr);
    EXPECT_EQ(balloon->Layout().Text(), "请选择日期");
    edit->move(60, 100);  // the inner edit itself hears of no move
    ProcessPostedEvents();
    emit QGuiApplication::inputMethod()->cursorRectangleChanged();
    ProcessPostedEvents();
    EXPECT_EQ(balloon->pos(), balloon->Layout().PlaceFor(ScreenRectOf(edit->EditControl())));
    edit->clearFocus();
    EXPECT_EQ(edit->Balloon(), nullptr);
    emit QGuiApplication::inputMethod()->cursorRectangleChanged();  // no balloon: nothing posted
    ProcessPostedEvents();
}

TEST_F(DateEdit, ErrorHintPaintsTheFrame) {
    TkvXPTrellisDateEdit edit;
    edit.SetCustomedHintText("请选择日期");
    EXPECT_EQ(edit.BorderColorNow(), 0x4155FC);
    edit.SetCustomedHintType(htNull);
    EXPECT_EQ(edit.BorderColorNow(), edit.UnFocusBorderColor);
    edit.setEnabled(false);
    EXPECT_EQ(edit.BorderColorNow(), edit.DisableColor);
}

}  // namespace
}  // namespace kv::test
