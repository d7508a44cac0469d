// The cascading list: levels given by the owner's events, the end of a
// choice, scrolling, restoring a held choice, the shown text and clearing.
#include <gtest/gtest.h>

#include <QTest>

#include "ViewTestSupport.h"
#include "f_VertListControl.h"

namespace kv::test {
namespace {

// 广东省 > 深圳市 > 南山区 | 福田区; 广东省 > 广州市 (no districts); 北京市.
void AreaEvents(TVertListLogic& l, int* level2Calls = nullptr) {
    l.OnBlankClick = [] { return std::string("广东省\r\n北京市\n"); };
    l.OnListClick1 = [level2Calls](const std::string& a) {
        if (level2Calls) ++*level2Calls;
        return a == "广东省" ? std::string("深圳市\n广州市") : std::string();
    };
    l.OnListClick2 = [](const std::string&, const std::string& b) {
        return b == "深圳市" ? std::string("南山区\n福田区") : std::string();
    };
    l.OnListClick3 = [](const std::string&, const std::string&, const std::string&) { return std::string(); };
}

int IndexOf(const TVertListLogic& l, int level, const std::string& text) {
    const auto& rows = l.Level(level).Rows;
    return static_cast<int>(std::find(rows.begin(), rows.end(), text) - rows.begin());
}

TEST(VertListLogic, FirstLevelAloneEndsTheChoiceOnOneClick) {
    TVertListLogic l;
    l.OnBlankClick = [] { return std::string("b\nA\nc"); };
    l.ControlClick(false);
    ASSERT_TRUE(l.Dropped());
    EXPECT_EQ(l.Level(0).Rows, (std::vector<std::string>{"A", "b", "c"}));
    l.ClickRow(0, 1);
    EXPECT_FALSE(l.Dropped());
    EXPECT_FALSE(l.Active());
    EXPECT_EQ(l.ShownText(), "b");
}

TEST(VertListLogic, AnEmptyNextLevelEndsTheChoiceThere) {
    TVertListLogic l;
    AreaEvents(l);
    l.ControlClick(false);
    l.ClickRow(0, IndexOf(l, 0, "广东省"));
    ASSERT_TRUE(l.Dropped());
    EXPECT_EQ(l.ShownLevels(), 2);
    l.ClickRow(1, IndexOf(l, 1, "广州市"));
    EXPECT_FALSE(l.Dropped());
    EXPECT_EQ(l.ShownText(), "广东省/广州市");
    EXPECT_EQ(l.Name(2), "");
}

TEST(VertListLogic, ThreeLevelsJoinAndReopenHighlighted) {
    TVertListLogic l;
    int level2Calls = 0;
    AreaEvents(l, &level2Calls);
    l.ControlClick(false);
    l.ClickRow(0, IndexOf(l, 0, "广东省"));
    l.ClickRow(0, IndexOf(l, 0, "广东省"));  // the highlighted row again: asked, nothing reloads
    EXPECT_EQ(level2Calls, 2);
    l.ClickRow(1, IndexOf(l, 1, "深圳市"));
    l.ClickRow(2, IndexOf(l, 2, "南山区"));
    EXPECT_EQ(l.ShownText(), "广东省/深圳市/南山区");
    l.ControlClick(false);
    ASSERT_TRUE(l.Dropped());
    EXPECT_TRUE(l.HoldsChoice());
    EXPECT_EQ(l.ShownLevels(), 3);
    EXPECT_EQ(l.Level(0).Rows[l.Level(0).Highlighted], "广东省");
    EXPECT_EQ(l.Level(1).Rows[l.Level(1).Highlighted], "深圳市");
    EXPECT_EQ(l.Level(2).Rows[l.Level(2).Highlighted], "南山区");
    // The clear button while open empties all.
    l.ControlClick(true);
    EXPECT_EQ(l.ShownText(), "");
    EXPECT_FALSE(l.Dropped());
    for (int i = 0; i < kVertLevels; ++i) EXPECT_EQ(l.Name(i), "");
}

TEST(VertListLogic, TwentyRowsScrollAndTheWheelStopsAtTheLastSix) {
    TVertListLogic l;
    std::string rows;
    for (int i = 0; i < 20; ++i) rows += "行" + std::to_string(100 + i) + "\n";
    l.OnBlankClick = [rows] { return rows; };
    l.OnListClick1 = [](const std::string&) { return std::string(); };
    l.ControlClick(false);
    ASSERT_TRUE(l.ScrollBarShown(0));
    EXPECT_FALSE(l.Wheel(0, 120));  // already at the top
    for (int i = 0; i < 100; ++i) l.Wheel(0, -120);
    EXPECT_EQ(l.Level(0).Position, 14 * l.ItemHeight);
    EXPECT_FALSE(l.Wheel(0, -120));
    // A held choice deep in the list comes back scrolled into view.
    l.ClickRow(0, 15);
    l.ControlClick(false);
    EXPECT_EQ(l.Level(0).Highlighted, 15);
    EXPECT_EQ(l.Level(0).Position, 10 * l.ItemHeight);
}

TEST(VertListLogic, HeldChoiceFollowsTheAssignedEvents) {
    TVertListLogic l;
    l.OnBlankClick = [] { return std::string("a"); };
    l.SetName(0, "a");
    EXPECT_FALSE(l.HoldsChoice());  // not active
    l.ControlClick(false);
    EXPECT_TRUE(l.HoldsChoice());
    l.OnListClick2 = [](const std::string&, const std::string&) { return std::string(); };
    EXPECT_FALSE(l.HoldsChoice());  // level 2 without level 1
    l.OnListClick1 = [](const std::string&) { return std::string(); };
    l.OnListClick3 = [](const std::string&, const std::string&, const std::string&) { return std::string(); };
    l.SetName(2, "c");
    EXPECT_FALSE(l.HoldsChoice());  // a gap at level 2
    l.SetName(1, "b");
    EXPECT_TRUE(l.HoldsChoice());
}

class VertListControl : public ::testing::Test {
protected:
    void SetUp() override { EnsureViewApplication(); }
};

TEST_F(VertListControl, ClicksOnRowsChooseAndTheFieldShowsTheNames) {
    QWidget host;
    auto* list = new TVertListControl(&host);
    list->resize(240, 32);
    AreaEvents(list->Logic());
    host.show();
    QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(20, 16));
    TFrmVertListControl* form = list->DropDownForm();
    ASSERT_TRUE(form->isVisible());
    EXPECT_EQ(form->width(), TFrmVertListControl::kColumnWidth + 4);
    EXPECT_EQ(form->pos(), list->mapToGlobal(QPoint(0, list->height() + 2)));
    auto click = [&](int level, const std::string& text) {
        QTest::mouseClick(form, Qt::LeftButton, {}, form->RowRect(level, IndexOf(list->Logic(), level, text)).center());
    };
    click(0, "广东省");
    EXPECT_EQ(form->width(), 2 * TFrmVertListControl::kColumnWidth + 4);
    click(1, "深圳市");
    click(2, "福田区");
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(list->ShownText(), "广东省/深圳市/福田区");
    EXPECT_EQ(list->ListName(1), "深圳市");
}

TEST_F(VertListControl, AClippedRowShowsItsTextAMomentLater) {
    TVertListControl list;
    list.Logic().OnBlankClick = [] { return std::string("短\n深圳市南山区粤海街道科技园社区居民委员会"); };
    list.show();
    QTest::mouseClick(&list, Qt::LeftButton, {}, QPoint(10, 10));
    TFrmVertListControl* form = list.DropDownForm();
    ASSERT_TRUE(form->isVisible());
    const int longRow = IndexOf(list.Logic(), 0, "深圳市南山区粤海街道科技园社区居民委员会");
    QTest::mouseMove(form, form->RowRect(0, 1 - longRow).center());
    QTest::qWait(700);
    EXPECT_EQ(form->RowBalloon(), nullptr) << "a row that fits needs none";
    QTest::mouseMove(form, form->RowRect(0, longRow).center());
    EXPECT_EQ(form->RowBalloon(), nullptr);
    QTest::qWait(700);
    ASSERT_NE(form->RowBalloon(), nullptr);
    QTest::qWait(1200);
    EXPECT_EQ(form->RowBalloon(), nullptr);
}

TEST_F(VertListControl, NoRowsKeepTheDropDownClosed) {
    TVertListControl list;
    list.Logic().OnBlankClick = [] { return std::string("\n"); };
    list.show();
    QTest::mouseClick(&list, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(list.DropDownForm()->isVisible());
    list.SetCustomedHintText("请选择地区");
    EXPECT_EQ(list.BorderColorNow(), 0x4155FC);
}

}  // namespace
}  // namespace kv::test
