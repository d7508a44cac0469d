// The search box: items and their initials keys, filtering, the row limit,
// the drop-down's place, its keys and the choices from outside.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QSignalSpy>

#include "ViewTestSupport.h"
#include "f_IntelligentSearch.h"
#include "f_MessageServiceIntf.h"

namespace kv::test {
namespace {

std::vector<QString> Texts(const TSearchItems& items, const std::vector<int>& rows) {
    std::vector<QString> out;
    for (int i : rows) out.push_back(items.Text(i));
    return out;
}

TEST(SearchItems, InitialsAndTextBothFind) {
    TSearchItems items;
    items.AddItem("张三", nullptr);
    items.AddItem("李四", nullptr);
    items.AddItem("  ", nullptr);  // blank: ignored
    items.AddItem("长城公司", nullptr);
    items.AddItemWithKey("王五", "ww", nullptr);
    EXPECT_EQ(items.Count(), 4);
    EXPECT_EQ(Texts(items, items.Filter("zs")), std::vector<QString>{"张三"});
    EXPECT_EQ(Texts(items, items.Filter("ZS")), std::vector<QString>{"张三"});
    EXPECT_EQ(Texts(items, items.Filter("四")), std::vector<QString>{"李四"});
    // Either reading of "长" finds it.
    EXPECT_EQ(Texts(items, items.Filter("zc")), std::vector<QString>{"长城公司"});
    EXPECT_EQ(Texts(items, items.Filter("cc")), std::vector<QString>{"长城公司"});
    EXPECT_EQ(Texts(items, items.Filter("ww")), std::vector<QString>{"王五"});
    EXPECT_EQ(items.Filter(" ").size(), 4u);
    EXPECT_TRUE(items.Filter("xyz").empty());
}

TEST(SearchItems, OnlyTheFirst999ItemsGetInitialsAndKeysStayWithTheirItems) {
    TSearchItems items;
    for (int i = 0; i < 1200; ++i) items.AddItem(QString("张三%1").arg(i), nullptr);
    items.AddItemWithKey("赵六", "zl", nullptr);
    const std::vector<int> byInitials = items.Filter("zs");
    ASSERT_EQ(byInitials.size(), 999u);
    EXPECT_EQ(byInitials.back(), 998);
    EXPECT_EQ(items.Filter("张三1100").size(), 1u);  // later ones by text
    // A keyed item added after the keyless ones keeps its own key.
    EXPECT_EQ(Texts(items, items.Filter("zl")), std::vector<QString>{"赵六"});
}

TEST(SearchPopup, StaysInTheWorkAreaAndGoesAboveWhenThereIsMoreRoom) {
    const QRect work(0, 0, 1000, 800);
    EXPECT_EQ(SearchPopupGeometry(work, QRect(100, 100, 150, 32), QSize(200, 220)), QRect(100, 100, 150, 220));
    // Near the bottom: above the box.
    EXPECT_EQ(SearchPopupGeometry(work, QRect(100, 700, 150, 32), QSize(200, 220)), QRect(100, 480, 150, 220));
    // Near the right edge it stays on the box; a box past the edge is followed only as far as the edge.
    EXPECT_EQ(SearchPopupGeometry(work, QRect(820, 100, 150, 32), QSize(200, 220)), QRect(820, 100, 150, 220));
    EXPECT_EQ(SearchPopupGeometry(work, QRect(900, 100, 150, 32), QSize(200, 220)).left(), 850);
    // Above with too little room: cut at the work area's top.
    const QRect tall = SearchPopupGeometry(QRect(0, 0, 1000, 300), QRect(10, 140, 100, 32), QSize(200, 400));
    EXPECT_EQ(tall.top(), 0);
    EXPECT_EQ(tall.bottom(), 139);
}

class SearchBox : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        window.resize(400, 300);
        box = new TIntelligentSearch(&window);
        box->setGeometry(10, 10, 200, 32);
        for (int i = 0; i < 20; ++i) box->AddItem(QString("张三%1").arg(i), reinterpret_cast<void*>(intptr_t(i + 1)));
        window.show();
    }
    void Key(QWidget* w, int key, const QString& text = {}) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(w, &e);
    }
    QWidget window;
    TIntelligentSearch* box = nullptr;
};

TEST_F(SearchBox, ShowMaxCountLimitsTheRowsAndAChoiceHandsBackTheData) {
    box->SetShowMaxCount(5);
    QSignalSpy chosen(box, &TIntelligentSearch::CompleteSelect);
    box->ShowPopup();
    Tfrm_IntelligentSearchPop* pop = box->Popup();
    EXPECT_EQ(pop->lstListView->count(), 5);
    pop->edit->setText("zs1");
    EXPECT_EQ(pop->lstListView->count(), 5);  // 11 match
    pop->lstListView->setCurrentRow(1);
    pop->Choose();
    EXPECT_EQ(box->Text(), "张三10");
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen[0][0].value<void*>(), reinterpret_cast<void*>(intptr_t(11)));
    EXPECT_FALSE(pop->isVisible());
    // Opening again lists every item although the edit shows the choice.
    box->SetShowMaxCount(1000);
    box->ShowPopup();
    EXPECT_EQ(pop->edit->text(), "张三10");
    EXPECT_EQ(pop->lstListView->count(), 20);
    pop->edit->setText("张三1");
    EXPECT_EQ(pop->lstListView->count(), 11);
}

TEST_F(SearchBox, ArrowsMoveWithoutRefilteringAndTypingReturnsToTheEdit) {
    box->ShowPopup();
    Tfrm_IntelligentSearchPop* pop = box->Popup();
    pop->edit->setText("张三1");
    ASSERT_EQ(pop->lstListView->count(), 11);
    pop->lstListView->setCurrentRow(0);
    Key(pop->edit, Qt::Key_Down);
    Key(pop->lstListView, Qt::Key_Down);
    EXPECT_EQ(pop->lstListView->currentRow(), 1);
    EXPECT_EQ(pop->edit->text(), "张三10");
    EXPECT_EQ(pop->lstListView->count(), 11);  // not refiltered by the edit's change
    Key(pop->lstListView, Qt::Key_Up);
    Key(pop->lstListView, Qt::Key_Up);  // at the top: stays
    EXPECT_EQ(pop->lstListView->currentRow(), 0);
    Key(pop->lstListView, Qt::Key_Return);
    EXPECT_EQ(box->Text(), "张三1");
}

TEST_F(SearchBox, CopyDataChoosesByRowOrByText) {
    box->ShowPopup();
    QSignalSpy chosen(box, &TIntelligentSearch::CompleteSelect);
    SendViewMessage(box, kMsgCopyData, 2, 0, std::string("", 1));
    EXPECT_EQ(box->Text(), "张三1");
    SendViewMessage(box, kMsgCopyData, 0, 0, std::string("张三7", 8));
    EXPECT_EQ(box->Text(), "张三7");
    SendViewMessage(box, kMsgCopyData, 0, 0, std::string("无此人", 10));
    SendViewMessage(box, kMsgCopyData, 99, 0, std::string("", 1));
    EXPECT_EQ(box->Text(), "张三7");
    EXPECT_EQ(chosen.size(), 2);
}

TEST_F(SearchBox, MarginsHintsAndBorder) {
    box->SetMarginLeft(0);
    EXPECT_EQ(box->MarginLeft(), 4);
    EXPECT_EQ(box->CurrentBorderColor(), 0xE8E4E3u);
    box->SetCustomedHintText("请选择一家单位");
    EXPECT_EQ(box->CurrentBorderColor(), 0x4155FCu);
    box->SetCustomedHintType(htNull);
    EXPECT_EQ(box->CurrentBorderColor(), 0xE8E4E3u);
    box->SetCustomedHintType(htErr);
    box->SetText(QStringLiteral("宁波唯一有限公司"));
    EXPECT_EQ(box->CurrentBorderColor(), 0xE8E4E3u) << "a box holding a value is not marked";
    box->SetText({});
    box->setEnabled(false);
    EXPECT_EQ(box->CurrentBorderColor(), 0xE8E4E3u);
}

// The validation hint of an empty box: shown with the drop-down, inside
// the box's window (above the field near the window's bottom), gone once
// the field holds a value and back when it is emptied.
TEST_F(SearchBox, TheHintStaysInTheWindowAndGoesOnceTheFieldHoldsAValue) {
    window.resize(400, 380);  // no room for the balloon under the list
    box->move(10, 140);
    box->SetCustomedHintText("请输入姓名");
    box->ShowPopup();
    ProcessPostedEvents();
    Tfrm_IntelligentSearchPop* pop = box->Popup();
    const auto balloon = [pop] {
        auto* b = pop->findChild<TControlMsgHint*>();
        return b && b->isVisible() ? b : nullptr;
    };
    ASSERT_TRUE(balloon());
    EXPECT_EQ(balloon()->accessibleDescription(), QStringLiteral("请输入姓名"));
    EXPECT_TRUE(window.frameGeometry().contains(balloon()->frameGeometry()))
        << balloon()->frameGeometry().y() << "+" << balloon()->height();
    EXPECT_LT(balloon()->frameGeometry().bottom(), box->mapToGlobal(QPoint(0, 0)).y()) << "above the field";
    pop->edit->setText("张");
    EXPECT_FALSE(balloon());
    pop->edit->clear();
    ProcessPostedEvents();
    EXPECT_TRUE(balloon());
    pop->hide();
}

}  // namespace
}  // namespace kv::test
