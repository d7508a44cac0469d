// The popup menu button and the guide button: which entries the menu
// shows and lets choose, its size, and the guide styles and texts.
#include <gtest/gtest.h>

#include <QTest>

#include "ViewTestSupport.h"
#include "f_GuideButton.h"
#include "f_PopMenuControl.h"

namespace kv::test {
namespace {

std::unique_ptr<TPopRec> Entry(const char* caption, const char* command, bool visible = true, bool enabled = true) {
    return std::make_unique<TPopRec>(TPopRec{caption, command, visible, enabled});
}

TEST(PopMenuModel, ShowsVisibleEntriesUpToTheMaximumAndChoosesEnabledOnes) {
    TPopMenuModel m;
    m.AddItem(nullptr);
    m.AddItem(Entry("标准表", "export_standard_form"));
    m.AddItem(Entry("隐藏", "hidden", false));
    m.AddItem(Entry("大厅表", "export_hall_form", true, false));
    m.AddItem(Entry("其他", "other"));
    EXPECT_EQ(m.Count(), 4);
    m.Build(1000);
    ASSERT_EQ(m.Shown().size(), 3u);
    EXPECT_EQ(m.Shown()[1].Command, "export_hall_form");
    EXPECT_EQ(m.Choose(0)->Command, "export_standard_form");
    EXPECT_EQ(m.Choose(1), nullptr);  // disabled
    EXPECT_EQ(m.Choose(3), nullptr);
    m.Build(2);
    EXPECT_EQ(m.Shown().size(), 2u);
    m.ClearItems();
    m.Build(1000);
    EXPECT_TRUE(m.Shown().empty());
}

class PopControl : public ::testing::Test {
protected:
    void SetUp() override { EnsureViewApplication(); }
};

TEST_F(PopControl, WithoutEntriesNoMenuOpens) {
    TPopControl pop;
    pop.show();
    QTest::mouseClick(&pop, Qt::LeftButton);
    EXPECT_FALSE(pop.MenuForm()->isVisible());
    pop.AddItem(Entry("隐藏", "hidden", false));
    QTest::mouseClick(&pop, Qt::LeftButton);
    EXPECT_FALSE(pop.MenuForm()->isVisible());
    int custom = 0;
    pop.AddItem(Entry("标准表", "s"));
    pop.OnCustomClick = [&] { ++custom; };
    QTest::mouseClick(&pop, Qt::LeftButton);
    EXPECT_FALSE(pop.MenuForm()->isVisible());
    EXPECT_EQ(custom, 1);
}

TEST_F(PopControl, MenuSizeFollowsCountAndCaptionsAndADisabledRowOnlyCloses) {
    TPopControl pop;
    for (int i = 0; i < 5; ++i) pop.AddItem(Entry("标准表", ("c" + std::to_string(i)).c_str(), true, i != 1));
    pop.ShowMaxCount = 2;
    pop.show();
    std::string chosen;
    pop.OnPopSelect = [&](QObject*, PPopRec e) { chosen = e->Command; };
    QTest::mouseClick(&pop, Qt::LeftButton);
    TFrmPopMenuControl* menu = pop.MenuForm();
    ASSERT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->height(), 2 * pop.ItemHeight + 20);
    EXPECT_EQ(menu->width(), pop.width());
    EXPECT_EQ(menu->pos(), pop.mapToGlobal(QPoint(0, pop.height())));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->RowRect(1).center());
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(chosen, "");
    QTest::mouseClick(&pop, Qt::LeftButton);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->RowRect(0).center());
    EXPECT_EQ(chosen, "c0");
    pop.AddItem(Entry("导出为办税服务厅可导入的申报表文件", "long"));
    pop.ShowMaxCount = 1000;
    QTest::mouseClick(&pop, Qt::LeftButton);
    EXPECT_GT(menu->width(), pop.width());
}

TEST_F(PopControl, GuideStyleTwoKeepsItsBackgroundWhenDown) {
    TGuideButton b;
    b.resize(160, 36);
    b.SetGuideStyleIndex(2);
    b.SetDown(true);
    b.SetText("填写");
    const QImage shot = b.grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(8, 8)), ToQColor(0xF9F6F4));
    b.SetGuideStyleIndex(1);
    EXPECT_EQ(QColor(b.grab().toImage().pixel(8, 8)), ToQColor(0xF48542));
    b.SetGuideStyleIndex(-1);  // keeps what style 1 gave
    EXPECT_EQ(b.Look().ColorDown, 0xF48542);
}

TEST_F(PopControl, GuideTextsStandSideBySideTheSecondSmaller) {
    TGuideButton b;
    b.resize(200, 36);
    b.SetGuideStyleIndex(0);
    b.SetText("1 收入及减除填写");
    b.SetTextEx("（必填）");
    QRect text, ex;
    b.TextRects(text, ex);
    EXPECT_EQ(ex.left(), text.right() + 1);
    EXPECT_LT(ex.height(), text.height());
    EXPECT_LE(std::abs((text.left() - 0) - (b.width() - ex.right() - 1)), 1);  // centred together
    b.SetTextEx("");
    b.TextRects(text, ex);
    EXPECT_LE(std::abs(text.left() - (b.width() - text.right() - 1)), 1);
}

}  // namespace
}  // namespace kv::test
