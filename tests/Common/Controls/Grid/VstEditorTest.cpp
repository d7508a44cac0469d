// The cell editors: the kinds, the keys that end, cancel or move, the kit's
// date edit with its calendar and the month kinds' days, the search box,
// and the role grid's callback that can refuse a text.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "GridTestRows.h"
#include "f_ExcelRoleVstEditor.h"
#include "f_IntelligentSearch.h"
#include "f_VstEditor.h"

namespace kv::test {
namespace {

class VstEditor : public ViewTest {
protected:
    TGridOnHost g;
    TRows rows;
    std::function<std::unique_ptr<TVSTEditLink>()> make;

    void SetUp() override {
        ViewTest::SetUp();
        g.Column("名", "Name", 200)->Editable = true;
        g.Column("日", "Day", 200)->Editable = true;
        g.grid->BuildColumns();
        g.grid->SetEditable(true);
        g.grid->Events().OnCreateEditor = [this](TVSTItem, int, std::unique_ptr<TVSTEditLink>& link) { link = make(); };
        rows.Add("张三")->Day = "2019-02";
        rows.Add("李四");
        g.Load(rows);
        g.Show();
    }
    // Opens the editor of a cell and answers its control.
    QWidget* Edit(int row, int column) {
        g.grid->vstMain()->setCurrentIndex(g.grid->Model()->RootIndex(row, column));
        g.grid->vstMain()->edit(g.grid->Model()->RootIndex(row, column));
        ProcessPostedEvents();
        QWidget* w = g.grid->vstMain()->indexWidget(g.grid->Model()->RootIndex(row, column));
        return w;
    }
    void Key(QWidget* w, Qt::Key key, Qt::KeyboardModifiers mods = {}) {
        QTest::keyClick(w, key, mods);
        ProcessPostedEvents();
    }
};

TEST_F(VstEditor, EnterTakesTheTextAndEscapeRestoresIt) {
    make = [] { return std::make_unique<TPropertyEditLink>(ekText); };
    auto* edit = qobject_cast<QLineEdit*>(Edit(0, 0));
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->text(), QStringLiteral("张三"));
    edit->setText(QStringLiteral("王五"));
    Key(edit, Qt::Key_Escape);
    EXPECT_FALSE(g.grid->vstMain()->IsEditing());
    EXPECT_EQ(rows.Rows[0]->Name, "张三") << "Escape restores";
    edit = qobject_cast<QLineEdit*>(Edit(0, 0));
    edit->setText(QStringLiteral("王五"));
    Key(edit, Qt::Key_Return);
    EXPECT_FALSE(g.grid->vstMain()->IsEditing());
    EXPECT_EQ(rows.Rows[0]->Name, "王五");
    EXPECT_EQ(g.Text(0, 0), QStringLiteral("王五"));
}

TEST_F(VstEditor, ShiftDownStaysInTheEditorAndDownMovesToTheNextRow) {
    make = [] { return std::make_unique<TPropertyEditLink>(ekText); };
    QWidget* edit = Edit(0, 0);
    ASSERT_TRUE(edit);
    Key(edit, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_TRUE(g.grid->vstMain()->IsEditing());
    Key(edit, Qt::Key_Down);
    EXPECT_FALSE(g.grid->vstMain()->IsEditing());
    EXPECT_EQ(g.grid->vstMain()->currentIndex().row(), 1) << "the grid moved on";
}

TEST_F(VstEditor, MonthKindsShowTheMonthAndWriteItsFirstOrLastDay) {
    struct TCase {
        uint8_t Kind;
        const char* Cell;
        const char* Typed;  // nullptr: left as it was
        TDateTime Date;     // the calendar's at the start; 0: not a date
        const char* Written;
    };
    const TDateTime feb = EncodeDate(2019, 2, 1);  // a month, as the month level holds it
    for (const TCase c : {TCase{ekMonthFirst, "2019-02", nullptr, feb, "2019-02-01"},
                          TCase{ekMonthLast, "2019-02", nullptr, feb, "2019-02-28"},
                          TCase{ekMonthLast, "2019-02", "2020.2", feb, "2020-02-29"},
                          TCase{ekMonthFirst, "下月", nullptr, TDateTime(0), "下月"},
                          TCase{ekMonthFirst, "", nullptr, kMinCalendarDate, ""}}) {
        SCOPED_TRACE(std::string(c.Cell) + "/" + std::to_string(c.Kind));
        rows.Rows[0]->Day = c.Cell;
        g.grid->Refresh();
        make = [&c] { return std::make_unique<TPropertyEditLink>(c.Kind); };
        auto* date = qobject_cast<TkvXPTrellisDateEdit*>(Edit(0, 1));
        ASSERT_TRUE(date);
        EXPECT_EQ(date->CalendarMode(), cmMonths);
        EXPECT_EQ(date->Text(), QString::fromUtf8(c.Cell)) << "the cell's text as it stands";
        if (c.Date.Value != 0) { EXPECT_EQ(date->Calendar().Date(), c.Date); }
        if (c.Typed) date->EditControl()->setText(QString::fromUtf8(c.Typed));
        g.grid->EndEdit();
        EXPECT_EQ(rows.Rows[0]->Day, c.Written);
    }
    EXPECT_EQ(MonthTextToEndDate("2020-02"), QDate(2020, 2, 29));
    EXPECT_FALSE(MonthTextToDate("2020-13").isValid());
}

TEST_F(VstEditor, DateCellsEditThroughTheKitsDateEdit) {
    make = [] { return std::make_unique<TPropertyEditLink>(ekDateEdit); };
    // An empty cell: no text, the calendar at the minimum date; left empty it stays empty.
    auto* date = qobject_cast<TkvXPTrellisDateEdit*>(Edit(1, 1));
    ASSERT_TRUE(date);
    EXPECT_TRUE(date->Text().isEmpty());
    EXPECT_EQ(date->Date(), kMinCalendarDate);
    g.grid->EndEdit();
    EXPECT_EQ(rows.Rows[1]->Day, "");
    // Typed in the design's short form, Enter ends the edit in the cell's form.
    date = qobject_cast<TkvXPTrellisDateEdit*>(Edit(1, 1));
    date->EditControl()->setFocus();
    QTest::keyClicks(date->EditControl(), "2024.3.5");
    Key(date->EditControl(), Qt::Key_Return);
    EXPECT_FALSE(g.grid->vstMain()->IsEditing());
    EXPECT_EQ(rows.Rows[1]->Day, "2024-03-05");
    // A choice in the calendar, the view's veto heard; Escape keeps the cell.
    std::vector<TDateTime> offered;
    make = [&] {
        auto link = std::make_unique<TPropertyEditLink>(ekDate);
        link->OnSelectDate = [&](TDateTime d, bool& can) { offered.push_back(d), can = d != EncodeDate(2024, 3, 6); };
        return link;
    };
    date = qobject_cast<TkvXPTrellisDateEdit*>(Edit(1, 1));
    ASSERT_TRUE(date);
    date->DropDown();
    TkvXPCalendarForm* form = date->CalendarForm();
    ASSERT_TRUE(form->isVisible());
    QTest::mouseClick(form, Qt::LeftButton, {}, form->CellRect(1, 3).center());  // 2024-03-06, refused
    EXPECT_TRUE(form->isVisible());
    QTest::mouseClick(form, Qt::LeftButton, {}, form->CellRect(2, 3).center());  // 2024-03-13
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(offered, (std::vector<TDateTime>{EncodeDate(2024, 3, 6), EncodeDate(2024, 3, 13)}));
    EXPECT_TRUE(g.grid->vstMain()->IsEditing()) << "the calendar closing is no leaving of the cell";
    g.grid->EndEdit();
    EXPECT_EQ(rows.Rows[1]->Day, "2024-03-13");
    date = qobject_cast<TkvXPTrellisDateEdit*>(Edit(1, 1));
    date->EditControl()->setText("2025-01-01");
    Key(date->EditControl(), Qt::Key_Escape);
    EXPECT_FALSE(g.grid->vstMain()->IsEditing());
    EXPECT_EQ(rows.Rows[1]->Day, "2024-03-13");
}

TEST_F(VstEditor, LeavingADateCellEndsItsEdit) {
    make = [] { return std::make_unique<TPropertyEditLink>(ekDateEdit); };
    auto* date = qobject_cast<TkvXPTrellisDateEdit*>(Edit(0, 1));
    ASSERT_TRUE(date);
    date->EditControl()->setFocus();
    date->EditControl()->setText("2019.2.3");
    g.grid->vstMain()->setFocus();
    ProcessPostedEvents();
    EXPECT_FALSE(g.grid->vstMain()->IsEditing());
    EXPECT_EQ(rows.Rows[0]->Day, "2019-02-03");
}

TEST_F(VstEditor, TheSearchBoxOffersTheViewsChoicesAndAChoiceEndsTheEdit) {
    std::vector<std::string> chosen;
    make = [&] {
        auto link = std::make_unique<TPropertyEditLink>(ekSearch);
        link->SetOnInitSearch([&](QWidget* control, TVSTTree*, const QModelIndex&) {
            auto* box = qobject_cast<TIntelligentSearch*>(control);
            box->AddItem(QStringLiteral("张三"), nullptr);
            box->AddItem(QStringLiteral("赵六"), nullptr);
        });
        link->SetOnSetValue([&](QWidget* control, TVSTTree*, const QModelIndex&) {
            chosen.push_back(qobject_cast<TIntelligentSearch*>(control)->Text().toStdString());
        });
        return link;
    };
    auto* box = qobject_cast<TIntelligentSearch*>(Edit(0, 0));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->Text(), QStringLiteral("张三"));
    EXPECT_EQ(box->Items().Count(), 2);
    if (!box->Popup()->isVisible()) box->ShowPopup();
    box->Popup()->edit->clear();
    QTest::keyClicks(box->Popup()->edit, "zl");  // by the initials
    ASSERT_EQ(box->Popup()->Shown().size(), 1u);
    ASSERT_TRUE(box->Popup()->ChooseRow(0));
    ProcessPostedEvents();
    EXPECT_FALSE(g.grid->vstMain()->IsEditing());
    EXPECT_EQ(rows.Rows[0]->Name, "赵六");
    EXPECT_EQ(chosen, (std::vector<std::string>{"赵六"}));
}

// A grid scrolled to its last column: every editor opens on its cell and
// a search box's list under it, inside the window.
TEST_F(VstEditor, EveryEditorOpensOnItsCellAndItsListInsideTheWindow) {
    for (const uint8_t kind : {ekText, ekSearch, ekDateEdit, ekComboBox}) {
        SCOPED_TRACE(int(kind));
        TGridOnHost wide;
        for (int i = 0; i < 8; ++i) wide.Column("列" + std::to_string(i), i == 7 ? "Name" : "Day", 150)->Editable = true;
        wide.grid->BuildColumns();
        wide.grid->SetEditable(true);
        wide.grid->Events().OnCreateEditor = [kind](TVSTItem, int, std::unique_ptr<TVSTEditLink>& link) {
            link = std::make_unique<TPropertyEditLink>(kind);
        };
        TRows one;
        one.Add("张三");
        wide.Load(one);
        wide.Show();
        TVSTTree* tree = wide.grid->vstMain();
        const QModelIndex cell = wide.grid->Model()->RootIndex(0, 7);
        tree->scrollTo(cell);
        ProcessPostedEvents();
        tree->setCurrentIndex(cell);
        tree->edit(cell);
        ProcessPostedEvents();
        QWidget* editor = tree->indexWidget(cell);
        ASSERT_TRUE(editor);
        const QRect at = tree->visualRect(cell);
        EXPECT_EQ(editor->geometry().left(), at.left());
        EXPECT_EQ(editor->geometry().top(), at.top());
        EXPECT_GT(at.left(), 0) << "the cell is in view";
        if (auto* box = qobject_cast<TIntelligentSearch*>(editor)) {
            box->ShowPopup();
            const QRect list = box->Popup()->geometry();
            EXPECT_EQ(list.left(), editor->mapToGlobal(QPoint(0, 0)).x());
            EXPECT_TRUE(wide.host.frameGeometry().contains(list)) << list.x() << "," << list.y();
            box->Popup()->hide();
        }
        wide.grid->EndEdit();
    }
}

TEST_F(VstEditor, UnbuiltKindsRefuseAndAComboStartsFromItsCallback) {
    for (uint8_t kind : {uint8_t(4), uint8_t(10)}) {
        make = [kind] { return std::make_unique<TPropertyEditLink>(kind); };
        EXPECT_EQ(Edit(0, 0), nullptr) << int(kind);
    }
    make = [] {
        auto link = std::make_unique<TPropertyEditLink>(ekComboBox);
        link->SetOnInitComboBox([](QWidget* control, TVSTTree*, const QModelIndex&) {
            qobject_cast<QComboBox*>(control)->addItems({QStringLiteral("张三"), QStringLiteral("赵六")});
        });
        return link;
    };
    auto* combo = qobject_cast<QComboBox*>(Edit(0, 0));
    ASSERT_TRUE(combo);
    EXPECT_EQ(combo->currentText(), QStringLiteral("张三"));
    combo->setCurrentIndex(1);
    g.grid->EndEdit();
    EXPECT_EQ(rows.Rows[0]->Name, "赵六");
}

TEST_F(VstEditor, TheRoleGridsSearchBoxAndDateEditAreTheKits) {
    int index = -2;
    std::vector<QString> offered;
    make = [&] {
        auto link = std::make_unique<TExcelRoleVstEditLink>(2, 3, QStringLiteral("姓名\n证件号码\n<空>"), 0, 0);
        link->SetCellEdit([&](const QModelIndex&, int, const QString& text, int selected) {
            offered.push_back(text), index = selected;
            return true;
        });
        return link;
    };
    auto* box = qobject_cast<TIntelligentSearch*>(Edit(0, 0));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->BorderColor(), 0xE5E5E5);
    ASSERT_EQ(box->Items().Count(), 3);
    if (!box->Popup()->isVisible()) box->ShowPopup();
    ASSERT_TRUE(box->Popup()->ChooseRow(1));
    ProcessPostedEvents();
    EXPECT_FALSE(g.grid->vstMain()->IsEditing());
    EXPECT_EQ(offered, (std::vector<QString>{QStringLiteral("证件号码")}));
    EXPECT_EQ(index, 1) << "the choice's index";

    make = [] { return std::make_unique<TExcelRoleVstEditLink>(1, 0, QString(), 0, 0); };
    auto* date = qobject_cast<TkvXPTrellisDateEdit*>(Edit(0, 1));
    ASSERT_TRUE(date);
    date->EditControl()->setText("2019.3.1");
    Key(date->EditControl(), Qt::Key_Return);
    EXPECT_EQ(rows.Rows[0]->Day, "2019-03-01");
}

TEST_F(VstEditor, ARoleGridCallbackThatRefusesKeepsTheEditorOpen) {
    std::vector<QString> offered;
    bool take = false;
    make = [&] {
        auto link = std::make_unique<TExcelRoleVstEditLink>(0, 0, QString(), 4, 0);
        link->SetCellEdit([&](const QModelIndex& row, int column, const QString& text, int) {
            EXPECT_EQ(row.row(), 0);
            EXPECT_EQ(column, 0);
            offered.push_back(text);
            return take;
        });
        return link;
    };
    auto* edit = qobject_cast<QLineEdit*>(Edit(0, 0));
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->maxLength(), 4);
    edit->setText("ABCD");
    Key(edit, Qt::Key_Return);
    EXPECT_TRUE(g.grid->vstMain()->IsEditing()) << "refused: still editing";
    take = true;
    Key(edit, Qt::Key_Return);
    EXPECT_FALSE(g.grid->vstMain()->IsEditing());
    EXPECT_EQ(offered, (std::vector<QString>{"ABCD", "ABCD"}));
    EXPECT_EQ(rows.Rows[0]->Name, "张三") << "the callback keeps the text, the link does not write it";
}

// Enter in a cell gives the focus back to the grid, never on to the form's
// next control on the way: a search box there (the person's name above a
// deduction's rows) would open its drop-down.
TEST_F(VstEditor, EnterGivesTheFocusBackToTheGridNotOnToTheNextControl) {
    TIntelligentSearch search(&g.host);
    search.setGeometry(0, 570, 200, 24);
    search.show();
    g.host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&g.host));
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        make = [] { return std::make_unique<TPropertyEditLink>(ekText); };
        auto* edit = qobject_cast<QLineEdit*>(Edit(1, 0));
        ASSERT_TRUE(edit);
        edit->setFocus();
        ASSERT_TRUE(edit->hasFocus());
        QWidget::setTabOrder(edit, &search);
        edit->setText(QStringLiteral("王五"));
        Key(edit, key);
        EXPECT_FALSE(search.Popup()->isVisible()) << "the search box took the focus on the way, key " << key;
        EXPECT_EQ(QApplication::focusWidget(), g.grid->vstMain());
        search.Popup()->hide();
    }
    EXPECT_EQ(rows.Rows[1]->Name, "王五");
    // A choice's Enter commits through the view (the delegate's queued commit),
    // which hides the list with the focus in it.
    make = [] { return std::make_unique<TPropertyEditLink>(ekComboBox); };
    auto* combo = qobject_cast<QComboBox*>(Edit(1, 0));
    ASSERT_TRUE(combo);
    combo->addItems({QStringLiteral("子"), QStringLiteral("女")});
    combo->setFocus();
    ASSERT_TRUE(combo->hasFocus());
    QWidget::setTabOrder(combo, &search);
    combo->setCurrentIndex(1);
    Key(combo, Qt::Key_Return);
    EXPECT_FALSE(search.Popup()->isVisible()) << "the search box took the focus from the closing list";
    EXPECT_EQ(QApplication::focusWidget(), g.grid->vstMain());
    search.Popup()->hide();
    // A form that closes over an open editor takes nothing from it.
    make = [] { return std::make_unique<TPropertyEditLink>(ekText); };
    auto* edit = qobject_cast<QLineEdit*>(Edit(0, 0));
    ASSERT_TRUE(edit);
    edit->setFocus();
    edit->setText(QStringLiteral("赵六"));
    g.host.hide();
    ProcessPostedEvents();
    EXPECT_EQ(rows.Rows[0]->Name, "张三");
}

TEST_F(VstEditor, AGridDestroyedWhileAnEditorHasTheFocusEndsNothing) {
    int offered = 0;
    bool take = false;
    make = [&] {
        auto link = std::make_unique<TExcelRoleVstEditLink>(0, 0, QString(), 4, 0);
        link->SetCellEdit([&](const QModelIndex&, int, const QString&, int) { return ++offered, take; });
        return link;
    };
    // Untouched, after a refused text, and with a text the callback would take.
    for (const auto& [refusedBefore, takes] : {std::pair{false, false}, {true, false}, {false, true}}) {
        take = takes;
        TGridOnHost other;
        other.Column("名", "Name", 200)->Editable = true;
        other.grid->BuildColumns();
        other.grid->SetEditable(true);
        other.grid->Events().OnCreateEditor = [this](TVSTItem, int, std::unique_ptr<TVSTEditLink>& link) { link = make(); };
        other.Load(rows);
        other.Show();
        other.grid->vstMain()->edit(other.grid->Model()->RootIndex(0, 0));
        ProcessPostedEvents();
        auto* edit = qobject_cast<QLineEdit*>(other.grid->vstMain()->indexWidget(other.grid->Model()->RootIndex(0, 0)));
        ASSERT_TRUE(edit);
        edit->setFocus();
        edit->setText("ABCD");
        if (refusedBefore) Key(edit, Qt::Key_Return);
        offered = 0;
        other.grid.reset();
        EXPECT_EQ(offered, 0) << "the grid closing is no end of the edit";
    }
}

}  // namespace
}  // namespace kv::test
