// The self-drawn scroll bar: measures and parts, steps and thumb drags at
// the ends of the range, disabling by the page, the repeat schedule.
#include <gtest/gtest.h>

#include <QImage>

#include "MorvScrollBarView.h"
#include "ViewTestSupport.h"

namespace kv::test {
namespace {

using L = TScrollBarViewLogic;

L Bar(int page, int length = 121) {
    L b;
    b.SetSize(16, length);
    b.SetPageSize(page);
    return b;
}

struct EndCase {
    int page;
    int last;       // the highest position steps and drags reach
    int thumbSize;
};

class ScrollBarEnds : public ::testing::TestWithParam<EndCase> {};

TEST_P(ScrollBarEnds, StepsAndADragStopAtTheSameEnd) {
    const EndCase& k = GetParam();
    L b = Bar(k.page);
    EXPECT_EQ(b.ThumbSize(), k.thumbSize);
    for (int i = 0; i < 200; ++i) b.StepBy(true, false);
    EXPECT_EQ(b.Position(), k.last);

    L d = Bar(k.page);
    const TRect thumb = d.PartRect(L::dsTrack);
    d.MouseDown(8, thumb.Top + 1);
    ASSERT_TRUE(d.Dragging());
    d.MouseMove(8, 500);
    EXPECT_EQ(d.Position(), k.last);
    EXPECT_EQ(d.PartRect(L::dsTrack).Bottom, d.PartRect(L::dsRightBtn).Top);
    d.MouseMove(8, -500);
    EXPECT_EQ(d.Position(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScrollBarEnds, ::testing::Values(
    EndCase{10, 91, 9},    // round(89 * 10 / 101) = 9
    EndCase{0, 100, 16},   // no page: the thumb is a button long
    EndCase{50, 51, 44}));

TEST(ScrollBarView, APageBeyondTheRangeDisablesAndAutoHideHides) {
    L b = Bar(0);
    int enabledChanges = 0;
    b.OnEnabledChange = [&] { ++enabledChanges; };
    b.SetAutoHide(true);
    EXPECT_TRUE(b.Visible());
    b.SetPageSize(120);
    EXPECT_FALSE(b.Enabled());
    EXPECT_FALSE(b.Visible());
    EXPECT_EQ(b.ThumbSize(), 0);
    EXPECT_EQ(b.PartState(L::dsLeftBtn), L::bsDisabled);
    EXPECT_EQ(enabledChanges, 1);
    b.SetPageSize(10);
    EXPECT_TRUE(b.Visible());
}

TEST(ScrollBarView, AShortBarSplitsIntoTwoButtonsWithoutAThumb) {
    L b = Bar(10, 30);
    EXPECT_EQ(b.PartRect(L::dsLeftBtn), (TRect{0, 0, 16, 15}));
    EXPECT_EQ(b.PartRect(L::dsRightBtn), (TRect{0, 15, 16, 30}));
    EXPECT_EQ(b.PartRect(L::dsTrack), (TRect{-1, -1, -1, -1}));
    EXPECT_EQ(b.HitPart(8, 20), L::hpSecondBtn);
}

TEST(ScrollBarView, HitPartsInOrderAlongAHorizontalBar) {
    L b;
    b.SetKind(L::sbHorizontal);
    b.SetSize(121, 16);
    b.SetPageSize(10);
    b.SetPosition(45);
    const TRect t = b.PartRect(L::dsTrack);
    struct {
        int x;
        L::THitPart hit;
    } cases[] = {{0, L::hpFirstBtn}, {t.Left - 1, L::hpPageBefore}, {t.Left, L::hpThumb},
                 {t.Right, L::hpPageAfter}, {120, L::hpSecondBtn}, {121, L::hpNone}};
    for (auto c : cases) EXPECT_EQ(b.HitPart(c.x, 5), c.hit) << "x " << c.x;
}

TEST(ScrollBarView, HoldingAButtonStepsAtOnceThenAfterTheWaitThenEvery50ms) {
    L b = Bar(10);
    std::vector<bool> starts;
    b.OnScroll = [&](bool start, L::TScrollCode code, L::TScrollMode mode, int change) {
        starts.push_back(start);
        EXPECT_EQ(code, L::scSmall);
        EXPECT_EQ(mode, L::smAdd);
        EXPECT_EQ(change, 1);
    };
    b.MouseDown(8, 115);  // second button
    EXPECT_EQ(b.Position(), 1);
    EXPECT_EQ(b.TimerInterval(), 500);
    b.Tick();
    EXPECT_EQ(b.Position(), 2);
    EXPECT_EQ(b.TimerInterval(), 50);
    b.Tick();
    EXPECT_EQ(b.Position(), 3);
    EXPECT_EQ(starts, (std::vector<bool>{true, false, false}));
    b.MouseMove(8, 60);  // off the button: the repeat stops
    EXPECT_EQ(b.TimerInterval(), 0);
    b.MouseMove(8, 115);  // back on: again at the short interval
    EXPECT_EQ(b.TimerInterval(), 50);
    int last = 0;
    b.OnLastChange = [&] { ++last; };
    b.MouseUp();
    EXPECT_EQ(b.TimerInterval(), 0);
    EXPECT_EQ(last, 1);
}

TEST(ScrollBarView, PositionsAreClampedAndSetRangeFiresNoChange) {
    L b = Bar(10);
    int changes = 0;
    b.OnChange = [&] { ++changes; };
    b.SetPosition(500);
    EXPECT_EQ(b.Position(), 100);
    b.SetPosition(-5);
    EXPECT_EQ(b.Position(), 0);
    EXPECT_EQ(changes, 2);
    b.SetRange(0, 200, 50, 190);
    EXPECT_EQ(b.Position(), 151);
    EXPECT_EQ(changes, 2);
    b.SetMax(100);  // the position follows the end of the range
    EXPECT_EQ(b.Position(), 51);
}

TEST(ScrollBarView, ArrowSizesByRoom) {
    struct {
        TBarArrow d;
        int w, h, steps;
    } cases[] = {{baUp, 8, 11, 4}, {baUp, 7, 9, 3}, {baUp, 6, 7, 2}, {baUp, 5, 7, 0}, {baLeft, 11, 8, 4}, {baLeft, 8, 11, 2}};
    for (auto c : cases) EXPECT_EQ(ArrowSteps(c.d, {0, 0, c.w, c.h}), c.steps) << c.w << "x" << c.h;
}

TEST(ScrollBarView, OwnerDrawGetsEveryPartInOrder) {
    EnsureViewApplication();
    TMorvScrollBarView v;
    v.resize(16, 121);
    std::vector<L::TDrawScrollBar> parts;
    v.OwnerDraw = true;
    v.OnDrawControl = [&](QPainter&, L::TKind, L::TDrawScrollBar part, const TRect&, L::TButtonState, bool) {
        parts.push_back(part);
    };
    QImage image(v.size(), QImage::Format_RGB32);
    v.render(&image);
    EXPECT_EQ(parts, (std::vector<L::TDrawScrollBar>{L::dsBackground, L::dsSpace, L::dsTrack, L::dsLeftBtn,
                                                     L::dsRightBtn, L::dsSpaceLeft, L::dsSpaceRight}));
}

}  // namespace
}  // namespace kv::test
