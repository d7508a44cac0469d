// The popup menu button and the guide button: which entries the menu
// shows and lets choose, its size, and the guide styles and texts; where
// the pop-ups of buttons go.
#include <gtest/gtest.h>

#include <QTest>

#include "ViewTestSupport.h"
#include "f_GuideButton.h"
#include "f_PopMenuControl.h"
#include "f_PopupPlace.h"

#include <QMenu>
#include <QPushButton>
#include <QTimer>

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

TEST(PopupPlace, UnderTheControlInsideItsWindow) {
    const QRect area(0, 0, 1280, 800);
    const QSize menu(180, 150);
    struct Case {
        const char* name;
        QRect anchor;
        QPoint at;
    } cases[] = {
        {"room everywhere", QRect(100, 100, 96, 32), QPoint(100, 132)},
        {"the right edge near: ends at the control's right", QRect(1160, 100, 100, 32), QPoint(1080, 132)},
        {"the bottom near: above the control", QRect(100, 700, 96, 32), QPoint(100, 550)},
        {"a control at the left edge", QRect(0, 100, 96, 32), QPoint(0, 132)},
    };
    for (const Case& c : cases) EXPECT_EQ(PopupPlace(menu, c.anchor, area), c.at) << c.name;
    EXPECT_EQ(PopupPlace(QSize(1400, 100), QRect(1160, 100, 100, 32), area).x(), 0);
}

// A button at the window's right edge opens its menu ending at its own
// right edge: nothing of it passes the window.
TEST_F(PopControl, AButtonsMenuAtTheRightEdgeStaysInsideTheWindow) {
    TPopupsInWindow placer;
    qApp->installEventFilter(&placer);
    QWidget window;
    window.resize(600, 400);
    auto* button = new QPushButton(QStringLiteral("更多操作"), &window);
    button->setGeometry(500, 40, 96, 32);
    auto* menu = new QMenu(button);
    for (const char* caption : {"隐藏非正常人员", "显示非正常人员", "扣缴申报确认"}) menu->addAction(QString::fromUtf8(caption));
    button->setMenu(menu);
    window.show();
    QRect shown;
    QTimer::singleShot(0, menu, [&] {
        shown = menu->geometry();
        menu->close();
    });
    button->showMenu();
    qApp->removeEventFilter(&placer);
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.right(), GlobalRect(button).right());
    EXPECT_EQ(shown.top(), GlobalRect(button).bottom() + 1);
    EXPECT_TRUE(window.frameGeometry().contains(shown)) << shown.x() << "," << shown.width();
}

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
