// The cell editors: the kinds, the keys that end, cancel or move, the month
// kinds' days, and the role grid's callback that can refuse a text.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

#include "GridTestRows.h"
#include "f_ExcelRoleVstEditor.h"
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

TEST_F(VstEditor, MonthKindsWriteTheFirstOrLastDay) {
    make = [] { return std::make_unique<TPropertyEditLink>(ekMonthFirst); };
    auto* date = qobject_cast<QDateEdit*>(Edit(0, 1));
    ASSERT_TRUE(date);
    EXPECT_EQ(date->date(), QDate(2019, 2, 1));
    g.grid->EndEdit();
    EXPECT_EQ(rows.Rows[0]->Day, "2019-02-01");
    rows.Rows[0]->Day = "2019-02";
    make = [] { return std::make_unique<TPropertyEditLink>(ekMonthLast); };
    Edit(0, 1);
    g.grid->EndEdit();
    EXPECT_EQ(rows.Rows[0]->Day, "2019-02-28");
    EXPECT_EQ(MonthTextToEndDate("2020-02"), QDate(2020, 2, 29));
    EXPECT_FALSE(MonthTextToDate("2020-13").isValid());
}

TEST_F(VstEditor, AnEmptyDateCellStartsEmptyAndATextThatIsNoDateStays) {
    make = [] { return std::make_unique<TPropertyEditLink>(ekDateEdit); };
    QWidget* date = Edit(1, 1);
    ASSERT_TRUE(date);
    EXPECT_TRUE(CellDateEditorText(date).isEmpty());
    g.grid->EndEdit();
    EXPECT_EQ(rows.Rows[1]->Day, "");
    rows.Rows[1]->Day = "下月";
    make = [] { return std::make_unique<TPropertyEditLink>(ekMonthFirst); };
    Edit(1, 1);
    g.grid->EndEdit();
    EXPECT_EQ(rows.Rows[1]->Day, "下月") << "an untouched text that is no month is kept";
}

TEST_F(VstEditor, UnbuiltKindsRefuseAndAComboStartsFromItsCallback) {
    for (uint8_t kind : {uint8_t(4), uint8_t(ekSearch), uint8_t(10)}) {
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
