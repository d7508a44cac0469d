// The record-bound cell editors: the list that opens on the record's code
// (or on the prompt line), writes codes and empties the dependent property,
// the text and amount edits that leave an unchanged record alone.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>

#include "ARUEdit.h"
#include "GridTestRows.h"
#include "f_PropertyEditLinkEx.h"

namespace kv::test {
namespace {

class PropertyEditLinkEx : public ViewTest {
protected:
    TGridOnHost g;
    TRows rows;
    std::function<std::unique_ptr<TPropertyEditLinkEx>(IBusinessObject*)> make;
    int changes = 0;

    void SetUp() override {
        ViewTest::SetUp();
        for (const char* f : {"Name", "Flag", "Day", "Amount"}) g.Column(f, f, 150)->Editable = true;
        g.grid->BuildColumns();
        g.grid->SetEditable(true);
        g.grid->Events().OnCreateEditor = [this](TVSTItem item, int, std::unique_ptr<TVSTEditLink>& link) {
            auto l = make(static_cast<IBusinessObject*>(item));
            l->OnPropChanged = [this] { ++changes; };
            link = std::move(l);
        };
        TGridRow* r = rows.Add("张三");
        r->Flag = "B";
        r->Day = "SX01";
        r->Amount = Currency::FromDouble(1234.5);
        g.Load(rows);
        g.Show();
    }
    QWidget* Edit(int column) {
        const QModelIndex at = g.grid->Model()->RootIndex(0, column);
        g.grid->vstMain()->setCurrentIndex(at);
        g.grid->vstMain()->edit(at);
        ProcessPostedEvents();
        return g.grid->vstMain()->indexWidget(at);
    }
    void End() {
        g.grid->EndEdit();
        ProcessPostedEvents();
    }
    TGridRow& Row() { return *rows.Rows[0]; }
    void List(const char* clear = "") {
        make = [clear](IBusinessObject* item) {
            return std::make_unique<TComboBoxEditLink>(item, "Flag", clear, "A\r\nB\r\nC", "甲\r\n乙\r\n丙", true);
        };
    }
};

TEST_F(PropertyEditLinkEx, AListOpensOnTheRecordsCodeOrThePromptAndWritesCodes) {
    struct TCase {
        const char* Stored;
        int Opened;      // the line selected at the start
        int Chosen;      // the line the clerk leaves selected
        const char* Written;
        int Changes;
    };
    for (const TCase c : {TCase{"B", 2, 3, "C", 1}, TCase{"X9", 0, 0, "", 1}, TCase{"", 0, 0, "", 0},
                          TCase{"A", 1, 1, "A", 0}, TCase{"C", 3, 0, "", 1}}) {
        SCOPED_TRACE(c.Stored);
        Row().Flag = c.Stored;
        Row().Day = "SX01";
        changes = 0;
        List("Day");
        auto* box = qobject_cast<QComboBox*>(Edit(1));
        ASSERT_TRUE(box);
        ASSERT_EQ(box->count(), 4);
        EXPECT_EQ(box->itemText(0), QString::fromUtf8("－请选择－"));
        EXPECT_EQ(box->currentIndex(), c.Opened);
        box->setCurrentIndex(c.Chosen);
        End();
        EXPECT_EQ(Row().Flag, c.Written);
        EXPECT_EQ(changes, c.Changes);
        EXPECT_EQ(Row().Day, c.Changes ? "" : "SX01") << "the dependent property empties only on a change";
    }
}

TEST_F(PropertyEditLinkEx, AListWithoutADependentPropertyKeepsTheOthers) {
    List();
    auto* box = qobject_cast<QComboBox*>(Edit(1));
    ASSERT_TRUE(box);
    box->setCurrentIndex(1);
    End();
    EXPECT_EQ(Row().Flag, "A");
    EXPECT_EQ(Row().Day, "SX01");
}

TEST_F(PropertyEditLinkEx, ATextEditWritesOnlyAChange) {
    make = [](IBusinessObject* item) { return std::make_unique<TEditLink>(item, "Name"); };
    auto* edit = qobject_cast<QLineEdit*>(Edit(0));
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->text(), QStringLiteral("张三"));
    End();
    EXPECT_EQ(changes, 0) << "ended unchanged";
    edit = qobject_cast<QLineEdit*>(Edit(0));
    edit->setText(QStringLiteral("李四"));
    End();
    EXPECT_EQ(Row().Name, "李四");
    EXPECT_EQ(changes, 1);
}

TEST_F(PropertyEditLinkEx, AnAmountOpensAsANumberAndComparesAsOne) {
    make = [](IBusinessObject* item) { return std::make_unique<TCurrencyEditLink>(item, 2, "Amount"); };
    auto* edit = qobject_cast<TARUEdit*>(Edit(3));
    ASSERT_TRUE(edit);
    EXPECT_DOUBLE_EQ(edit->Value(), 1234.5);
    End();
    EXPECT_EQ(changes, 0) << "1234.50 is the stored 1234.5";
    edit = qobject_cast<TARUEdit*>(Edit(3));
    edit->SetValue(99.99);
    End();
    EXPECT_EQ(Row().Amount, Currency::FromDouble(99.99));
    EXPECT_EQ(changes, 1);

    // A property holding no number opens at 0.
    make = [](IBusinessObject* item) { return std::make_unique<TCurrencyEditLink>(item, 2, "Name"); };
    edit = qobject_cast<TARUEdit*>(Edit(0));
    ASSERT_TRUE(edit);
    EXPECT_DOUBLE_EQ(edit->Value(), 0);
}

}  // namespace
}  // namespace kv::test
