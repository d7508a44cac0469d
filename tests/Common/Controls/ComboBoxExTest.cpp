// The extended combo box: state colours, stacked side lines, the inner
// edit's place, the drop width rule at focus, Enter as Tab.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

#include "ARUComboBoxEx.h"
#include "MorvColors.h"
#include "ViewTestSupport.h"

namespace kv::test {
namespace {

TEST(ComboBoxExLook, StateColours) {
    TComboExLook look;
    look.SelectBorderColor = 1, look.SelectButtonColor = 2, look.UnSelectBorderColor = 3, look.UnSelectButtonColor = 4;
    look.FocusBorderColor = 5, look.FocusButtonColor = 6, look.DisableColor = 7;
    struct {
        TComboExState s;
        TColor b, u;
    } cases[] = {{cesNormal, 3, 4}, {cesHot, 1, 2}, {cesFocused, 5, 6}, {cesDisabled, 7, 7}};
    for (auto c : cases) {
        TColor b = -1, u = -1;
        look.StateColors(c.s, b, u);
        EXPECT_EQ(b, c.b) << int(c.s);
        EXPECT_EQ(u, c.u) << int(c.s);
    }
}

TEST(ComboBoxExLook, LeftAndRightSideLinesTwoWide) {
    TComboExLook look;
    look.SideLines = sdLeft | sdRight;
    look.SideWidth = 2;
    const auto lines = look.BorderLines(130, 20, 0x800000, false);
    ASSERT_EQ(lines.size(), 4u);
    std::vector<int> xs;
    for (const auto& l : lines) {
        EXPECT_EQ(l.X1, l.X2);  // vertical only
        xs.push_back(l.X1);
    }
    std::sort(xs.begin(), xs.end());
    EXPECT_EQ(xs, (std::vector<int>{1, 2, 127, 128}));
    const TRect edit = look.EditRect(130, 20, 14);
    EXPECT_EQ(edit.Left, 2 + look.TextLeftSpace);
    EXPECT_EQ(edit.Right, 128 - look.TextRightSpace);
    EXPECT_EQ(edit.Top, 3);  // only the text height limits it
    EXPECT_EQ(edit.Bottom, 17);
}

TEST(ComboBoxExLook, OuterLinesShadeAndBlendTheOneInside) {
    TComboExLook look;
    look.SideLines = sdLeft;
    look.SideWidth = 3;
    look.SideLightStep = 20;
    look.SideBlendStep = 60;
    const TColor b = 0x804020;
    const auto lines = look.BorderLines(50, 20, b, false);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2].Color, b);  // innermost
    const TColor second = MixColors(ShiftLightness(b, 20), clWhite, 195);
    EXPECT_EQ(lines[1].Color, second);
    EXPECT_EQ(lines[0].Color, MixColors(ShiftLightness(second, 20), clWhite, 135));
    // One more while focused, when asked.
    look.SideFocus = true;
    EXPECT_EQ(look.BorderLines(50, 20, b, true).size(), 4u);
}

class ComboBoxEx : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureViewApplication(); }
};

TEST_F(ComboBoxEx, TheClippedItemHintTurnsTheAutomaticWidthOffAtFirstFocus) {
    QWidget form;
    auto* c = new TARUComboBoxEx(&form);
    c->addItems({"a", "a much longer item than the box"});
    c->SetAutoCalDropArrayWidth(true);
    c->SetActiveHintWhenHidden(true);
    EXPECT_TRUE(c->AutoCalDropArrayWidth());
    form.show();
    c->setFocus();
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(c, &in);
    EXPECT_FALSE(c->AutoCalDropArrayWidth());
}

TEST_F(ComboBoxEx, ADisabledBoxIsDrawnInTheDisabledColours) {
    TARUComboBoxEx c;
    c.resize(130, 20);
    c.DisableBackGroundColor = 0x00FFFF;
    c.ControlColor = clWhite;
    c.setEnabled(false);
    QImage off(c.size(), QImage::Format_RGB32);
    c.render(&off);
    EXPECT_EQ(FromQColor(off.pixelColor(20, 10)), 0x00FFFF);
    EXPECT_EQ(FromQColor(off.pixelColor(1, 10)), c.Look.DisableColor);
    c.setEnabled(true);
    QImage on(c.size(), QImage::Format_RGB32);
    c.render(&on);
    EXPECT_EQ(FromQColor(on.pixelColor(20, 10)), clWhite);
}

TEST_F(ComboBoxEx, EnterMovesTheFocusOnlyWithTabOnEnter) {
    for (bool tab : {true, false}) {
        QWidget form;
        auto* c = new TARUComboBoxEx(&form);
        auto* next = new QLineEdit(&form);
        next->move(0, 40);
        c->SetTabOnEnter(tab);
        c->setFocusPolicy(Qt::StrongFocus);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        form.activateWindow();
        c->setFocus();
        QTest::keyClick(c, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(next->hasFocus(), tab) << tab;
    }
}

TEST(ComboBoxExLook, SelectedItemsTakeTheSelectionColours) {
    const TComboExItemPaint selected = ComboExItemPaint(true, 0x111111, 0x222222, 0x333333, 0x444444);
    EXPECT_EQ(selected.Back, 0x111111);
    EXPECT_EQ(selected.Text, 0x222222);
    const TComboExItemPaint other = ComboExItemPaint(false, 0x111111, 0x222222, 0x333333, 0x444444);
    EXPECT_EQ(other.Back, 0x333333);
    EXPECT_EQ(other.Text, 0x444444);
    EXPECT_EQ(other.TextLeft, 2);
}

TEST_F(ComboBoxEx, TheHoverLookFollowsPressAndFocus) {
    QWidget form;
    auto* c = new TARUComboBoxEx(&form);
    auto* next = new QLineEdit(&form);
    next->move(0, 40);
    c->setFocusPolicy(Qt::StrongFocus);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.activateWindow();
    next->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(int(c->State()), int(cesNormal));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(c, &press);
    c->hidePopup();
    next->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(int(c->State()), int(cesHot));  // pressed, the mouse still over it
    c->setFocus();
    next->setFocus();  // losing the focus clears it
    QCoreApplication::processEvents();
    EXPECT_EQ(int(c->State()), int(cesNormal));
    QEnterEvent in(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(c, &in);
    EXPECT_EQ(int(c->State()), int(cesHot));
}

}  // namespace
}  // namespace kv::test
