// The scroll panel and its bars: ranges from the children, clamping,
// increments, smooth steps, and children moved by the position.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QThread>

#include "morvScrollPanel.h"
#include "ViewTestSupport.h"

namespace kv::test {
namespace {

struct ClampCase {
    const char* name;
    bool visible;
    int position, expected;
};
void PrintTo(const ClampCase& c, std::ostream* os) { *os << c.name; }
class ScrollBarPosition : public ::testing::TestWithParam<ClampCase> {};

TEST_P(ScrollBarPosition, IsClamped) {
    const ClampCase& c = GetParam();
    TMorvScrollBar bar(sbVertical);
    bar.SetVisible(c.visible);
    bar.SetRange(300);
    bar.Refresh(200);
    EXPECT_EQ(bar.ScrollRange(), c.visible ? 100 : 0);
    const int moved = bar.SetPosition(c.position);
    EXPECT_EQ(bar.Position(), c.expected);
    EXPECT_EQ(moved, -c.expected) << "the children move the other way";
}

INSTANTIATE_TEST_SUITE_P(
    Positions, ScrollBarPosition,
    ::testing::Values(ClampCase{"Inside", true, 40, 40}, ClampCase{"BeyondTheScrollRange", true, 150, 100},
                      ClampCase{"Negative", true, -5, 0}, ClampCase{"HiddenBarStaysAtZero", false, 40, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScrollBarRange, FromTheChildren) {
    TMorvScrollBar bar(sbVertical);
    bar.SetMargin(4);
    const std::vector<TScrollChild> children = {
        {alTop, akLeft | akTop, 0, 100},
        {alNone, akLeft | akTop, 50, 200},                   // ends at 250
        {alBottom, akLeft | akTop, 0, 30},                   // adds its height
        {alNone, akLeft | akTop | akBottom, 0, 900},         // stretches with the panel: not counted
        {alRight, akLeft | akTop, 0, 500},                   // the other axis
    };
    EXPECT_EQ(bar.RangeFromChildren(children), 250 + 30 + 4);
    TMorvScrollBar horz(sbHorizontal);
    EXPECT_EQ(horz.RangeFromChildren({{alRight, akLeft | akTop, 0, 40}, {alNone, akLeft | akTop, 10, 20}}), 70);
    EXPECT_EQ(bar.RangeFromChildren({}), 4);
}

TEST(ScrollBarRange, ARangeSwitchesAutoScrollOff) {
    TMorvScrollBar bar(sbVertical);
    bar.SetAutoScroll(true);
    bar.SetRange(500);
    EXPECT_FALSE(bar.AutoScroll());
    bar.SetRange(-3);
    EXPECT_EQ(bar.Range(), 0);
}

TEST(ScrollBarLook, ThumbSize) {
    TMorvScrollBar bar(sbHorizontal);
    EXPECT_EQ(bar.AppliedThumbSize(), 0) << "the platform's";
    bar.SetThumbSize(25);
    EXPECT_EQ(bar.AppliedThumbSize(), 10);
    bar.SetColor(0x123456);
    bar.SetParentColor(true);
    EXPECT_EQ(bar.Color(), TMorvScrollBar::kBarColor);
    EXPECT_FALSE(bar.ParentColor());
}

struct StepCase {
    const char* name;
    bool smooth, tracking;
    TScrollCode code;
    int thumb;
    std::vector<int> steps;
};
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }
class ScrollSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(ScrollSteps, Of) {
    const StepCase& c = GetParam();
    TMorvScrollBar bar(sbVertical);
    bar.SetRange(1000);
    bar.SetSmooth(c.smooth);
    bar.SetTracking(c.tracking);
    bar.Refresh(100);  // page increment 90; smooth: increment 9
    if (!c.smooth) bar.SetIncrement(10);
    bar.SetPosition(300);
    EXPECT_EQ(bar.ScrollSteps(c.code, c.thumb), c.steps);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, ScrollSteps,
    ::testing::Values(
        StepCase{"LineDown", false, false, scLineDown, 0, {10}}, StepCase{"LineUp", false, false, scLineUp, 0, {-10}},
        StepCase{"PageTakesTheExtent", false, false, scPageDown, 0, {100}},
        StepCase{"SmoothLineInFourStepsAndTheRest", true, false, scLineDown, 0, {2, 2, 2, 2, 1}},
        StepCase{"SmoothPageInTwelveStepsAndTheRest", true, false, scPageUp, 0,
                 {-7, -7, -7, -7, -7, -7, -7, -7, -7, -7, -7, -7, -6}},
        StepCase{"ThumbPosition", false, false, scPosition, 120, {-180}},
        StepCase{"TrackWithoutTracking", false, false, scTrack, 120, {}},
        StepCase{"TrackWithTracking", false, true, scTrack, 350, {50}}, StepCase{"Top", false, false, scTop, 0, {-300}},
        StepCase{"Bottom", false, false, scBottom, 0, {600}}),
    [](const auto& info) { return std::string(info.param.name); });

class ScrollPanel : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        panel.resize(200, 100);
        child = new QWidget(&panel);
        child->setGeometry(0, 0, 150, 300);
        ProcessPostedEvents();
        panel.RefreshScrollBars();
    }
    TMorvScrollPanel panel;
    QWidget* child = nullptr;
};

TEST_F(ScrollPanel, ThePositionMovesTheChildren) {
    EXPECT_EQ(panel.VertScrollBar().Range(), 300);
    EXPECT_EQ(panel.VertScrollBar().ScrollRange(), 200);
    EXPECT_FALSE(panel.BarWidget(sbVertical)->isHidden());
    EXPECT_TRUE(panel.BarWidget(sbHorizontal)->isHidden()) << "the children fit across";
    panel.SetPosition(sbVertical, 50);
    EXPECT_EQ(child->y(), -50);
    panel.SetPosition(sbVertical, 999);
    EXPECT_EQ(child->y(), -200);
    panel.SetPosition(sbVertical, -10);
    EXPECT_EQ(child->y(), 0);
    panel.Scroll(sbVertical, scBottom);
    EXPECT_EQ(child->y(), -200);
    EXPECT_EQ(panel.VertScrollBar().Range(), 300) << "the shift does not change the range";
}

TEST_F(ScrollPanel, AnAlBottomChildAddsItsHeight) {
    QWidget* footer = new QWidget(&panel);
    footer->setGeometry(0, 70, 200, 30);
    SetControlAlign(footer, alBottom);
    ProcessPostedEvents();
    EXPECT_EQ(panel.VertScrollBar().Range(), 330);
}

TEST_F(ScrollPanel, AutoScrollOffClearsTheRanges) {
    panel.SetAutoScroll(false);
    EXPECT_EQ(panel.VertScrollBar().Range(), 0);
    EXPECT_TRUE(panel.BarWidget(sbVertical)->isHidden());
    panel.SetRange(sbVertical, 500);
    EXPECT_EQ(panel.VertScrollBar().ScrollRange(), 400);
    panel.SetAutoScroll(true);
    EXPECT_EQ(panel.VertScrollBar().Range(), 300);
}

TEST_F(ScrollPanel, ASmoothLineScrollEndsOneIncrementOn) {
    panel.VertScrollBar().SetSmooth(true);
    panel.RefreshScrollBars();
    const int increment = panel.VertScrollBar().Increment();
    panel.Scroll(sbVertical, scLineDown);
    QElapsedTimer guard;
    guard.start();
    while (panel.SmoothScrolling() && guard.elapsed() < 5000) {
        QCoreApplication::processEvents();
        QThread::msleep(2);
    }
    EXPECT_EQ(panel.VertScrollBar().Position(), increment);
    EXPECT_EQ(child->y(), -increment);
}

TEST_F(ScrollPanel, AControlScrolledIntoView) {
    QWidget* deep = new QWidget(child);
    deep->setGeometry(10, 250, 20, 20);
    panel.ScrollControlIntoView(deep);
    EXPECT_EQ(panel.VertScrollBar().Position(), 170);
    panel.ScrollControlIntoView(child);
    EXPECT_EQ(panel.VertScrollBar().Position(), 0) << "taller than the panel: its top shows";
}

}  // namespace
}  // namespace kv::test
