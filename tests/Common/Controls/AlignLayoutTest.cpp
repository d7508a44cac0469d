// Alignment with margins and padding, anchors, the control extents, and
// the colour helpers of the extended controls.
#include <gtest/gtest.h>

#include <QLabel>
#include <QWidget>

#include "MorvAlignLayout.h"
#include "MorvColors.h"
#include "ViewTestSupport.h"

namespace kv::test {
namespace {

TAlignChild Child(TControlAlign align, TRect bounds, TEdges margins = {}, uint8_t anchors = 0) {
    TAlignChild c;
    c.Align = align;
    c.Bounds = bounds;
    c.Margins = margins;
    c.Anchors = anchors ? anchors : NaturalAnchors(align);
    return c;
}

struct MarginCase {
    const char* name;
    bool withMargins;
    TRect expected;
};

class AlignMargins : public ::testing::TestWithParam<MarginCase> {};

TEST_P(AlignMargins, MarginsCountOnlyWithAlignWithMarginsPaddingAlways) {
    const MarginCase& k = GetParam();
    std::vector<TAlignChild> kids{Child(alTop, {0, 0, 50, 20}, {3, 4, 5, 6})};
    auto placed = AlignChildren(kids, 200, 100, {10, 10, 10, 10}, k.withMargins, 200, 100);
    EXPECT_EQ(placed[0], k.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, AlignMargins, ::testing::Values(
    MarginCase{"Off", false, {10, 10, 190, 30}},
    MarginCase{"On", true, {13, 14, 185, 34}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AlignLayout, ClassesGoTopBottomLeftRightClient) {
    std::vector<TAlignChild> kids{Child(alClient, {}), Child(alLeft, {0, 0, 30, 5}), Child(alBottom, {0, 0, 5, 10}),
                                  Child(alRight, {0, 0, 40, 5}), Child(alTop, {0, 0, 5, 20})};
    auto p = AlignChildren(kids, 200, 100, {}, false, 200, 100);
    EXPECT_EQ(p[4], (TRect{0, 0, 200, 20}));
    EXPECT_EQ(p[2], (TRect{0, 90, 200, 100}));
    EXPECT_EQ(p[1], (TRect{0, 20, 30, 90}));
    EXPECT_EQ(p[3], (TRect{160, 20, 200, 90}));
    EXPECT_EQ(p[0], (TRect{30, 20, 160, 90}));
}

TEST(AlignLayout, TopChildrenGoByOuterTopAndTheTriggerFirst) {
    // The second child sits higher, so it comes first.
    std::vector<TAlignChild> kids{Child(alTop, {0, 50, 10, 70}), Child(alTop, {0, 5, 10, 15})};
    auto byTop = AlignChildren(kids, 100, 100, {}, false, 100, 100);
    EXPECT_EQ(byTop[1], (TRect{0, 0, 100, 10}));
    EXPECT_EQ(byTop[0], (TRect{0, 10, 100, 30}));
    // Level tops keep the child order, unless one of them triggered the pass.
    std::vector<TAlignChild> level{Child(alTop, {0, 5, 10, 25}), Child(alTop, {0, 5, 10, 15})};
    EXPECT_EQ(AlignChildren(level, 100, 100, {}, false, 100, 100)[1].Top, 20);
    auto triggered = AlignChildren(level, 100, 100, {}, false, 100, 100, 1);
    EXPECT_EQ(triggered[1].Top, 0);
    EXPECT_EQ(triggered[0].Top, 10);
}

struct AnchorCase {
    const char* name;
    uint8_t anchors;
    TRect expected;  // a 20x10 child at (40, 20) of 100x50, the client grown to 200x100
};

class AlignAnchors : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(AlignAnchors, FollowTheClientSize) {
    const AnchorCase& k = GetParam();
    std::vector<TAlignChild> kids{Child(alNone, {40, 20, 60, 30}, {}, k.anchors)};
    EXPECT_EQ(AlignChildren(kids, 200, 100, {}, false, 100, 50)[0], k.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, AlignAnchors, ::testing::Values(
    AnchorCase{"LeftTopStays", akLeft | akTop, {40, 20, 60, 30}},
    AnchorCase{"BothSidesStretch", akLeft | akRight | akTop | akBottom, {40, 20, 160, 80}},
    AnchorCase{"EndKeepsItsDistance", akRight | akBottom, {140, 70, 160, 80}},
    AnchorCase{"NeitherKeepsTheCentresProportion", akTop, {90, 20, 110, 30}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AlignLayout, ControlExtents) {
    EXPECT_EQ(GetControlExtents({}, true), (TRect{2147483647, 2147483647, 0, 0}));
    TAlignChild hidden = Child(alNone, {0, 0, 500, 500});
    hidden.Visible = false;
    std::vector<TAlignChild> kids{Child(alNone, {10, 10, 20, 20}, {2, 2, 2, 2}), Child(alNone, {30, 5, 40, 15}), hidden};
    EXPECT_EQ(GetControlExtents(kids, true), (TRect{8, 5, 40, 22}));
    EXPECT_EQ(GetControlExtents({hidden}, true), (TRect{2147483647, 2147483647, 0, 0}));
}

TEST(AlignLayout, AWidgetPassSetsEachChildOnceAndABottomChildKeepsTheBottom) {
    EnsureViewApplication();
    QWidget host;
    host.resize(200, 100);
    auto* layout = new TMorvAlignLayout(&host);
    auto* bottom = new QLabel(&host);
    bottom->setGeometry(0, 0, 10, 30);
    SetControlAlign(bottom, alBottom);
    layout->addWidget(bottom);
    layout->setGeometry(QRect(0, 0, 200, 100));
    EXPECT_EQ(bottom->geometry(), QRect(0, 70, 200, 30));
    const int passes = layout->GeometryPasses();
    bottom->resize(200, 50);  // made taller
    layout->setGeometry(QRect(0, 0, 200, 100));
    EXPECT_EQ(bottom->geometry(), QRect(0, 50, 200, 50));
    EXPECT_EQ(layout->GeometryPasses(), passes + 1);
}

TEST(KitColours, ShiftsAndMixes) {
    const TColor c = RGBColor(0x40, 0x80, 0xC0);
    EXPECT_EQ(ShiftLightness(c, 0), c);
    EXPECT_EQ(ShiftLightness(c, -20), DarkenColor(c, 20));
    EXPECT_EQ(ShiftLightness(c, 20), LightenColor(c, 20));
    EXPECT_EQ(ShiftLightness(c, 256), LightenColor(c, 0));  // the amount wraps as a byte
    EXPECT_EQ(MixColors(c, clWhite, 255), c);
    EXPECT_EQ(MixColors(c, clWhite, 0), clWhite);
    EXPECT_EQ(MixColors(clBlack, clWhite, 128), RGBColor(127, 127, 127));
    EXPECT_EQ(ReadXPColorScheme(), 0);
}

TEST(AlignLayout, CustomChildrenComeAfterTheClientInTheContainersOrderAndPlace) {
    // Two custom children; the hook puts the second first and stacks them
    // at the right end of what the client child left.
    std::vector<TAlignChild> kids{Child(alCustom, {5, 5, 25, 15}), Child(alCustom, {7, 7, 17, 37}),
                                  Child(alTop, {0, 0, 10, 20})};
    std::vector<int> placedOrder;
    TCustomAlignHooks hooks;
    hooks.InsertBefore = [](int child, int entry) { return child == 1 && entry == 0; };
    hooks.Position = [&](int child, int& left, int& top, int& width, int& height, TRect& rect) {
        placedOrder.push_back(child);
        EXPECT_EQ(rect.Top, 20);  // the top child has taken its room
        EXPECT_EQ(left, kids[child].Bounds.Left);  // starts at its own place
        EXPECT_EQ(width, kids[child].Bounds.Width());
        left = rect.Right - width;
        top = rect.Top;
        rect.Right -= width;
        (void)height;
    };
    auto p = AlignChildren(kids, 200, 100, {}, false, 200, 100, -1, hooks);
    EXPECT_EQ(placedOrder, (std::vector<int>{1, 0}));
    EXPECT_EQ(p[1], (TRect{190, 20, 200, 50}));
    EXPECT_EQ(p[0], (TRect{170, 20, 190, 30}));
    // Without hooks a custom child keeps its own place and size.
    EXPECT_EQ(AlignChildren({Child(alCustom, {5, 5, 25, 15})}, 200, 100, {}, false, 200, 100)[0],
              (TRect{5, 5, 25, 15}));
}

TEST(AlignLayout, AConstrainedChildCorrectsTheRemainingRectangle) {
    // A top child limited to 15 high leaves the client child 5 more; a
    // right child held to at least 50 wide takes 10 more from it.
    TAlignChild top = Child(alTop, {0, 0, 10, 20});
    top.Limits.MaxHeight = 15;
    TAlignChild right = Child(alRight, {0, 0, 40, 10});
    right.Limits.MinWidth = 50;
    std::vector<TAlignChild> kids{top, right, Child(alClient, {})};
    auto p = AlignChildren(kids, 200, 100, {}, false, 200, 100);
    EXPECT_EQ(p[0], (TRect{0, 0, 200, 15}));
    EXPECT_EQ(p[1], (TRect{160, 15, 210, 100}));
    EXPECT_EQ(p[2], (TRect{0, 15, 150, 100}));
}

struct FoldCase {
    const char* name;
    std::vector<TAlignChild> kids;
    TSizeLimits proposed, expected;
};

class FoldConstraints : public ::testing::TestWithParam<FoldCase> {};

TEST_P(FoldConstraints, ChildrenNarrowTheContainersLimits) {
    const FoldCase& k = GetParam();
    EXPECT_EQ(FoldChildConstraints(k.kids, k.proposed, 4, 6, true), k.expected);
}

TAlignChild Limited(TControlAlign align, TSizeLimits limits, TEdges margins = {}) {
    TAlignChild c = Child(align, {0, 0, 10, 10}, margins);
    c.Limits = limits;
    return c;
}

INSTANTIATE_TEST_SUITE_P(Cases, FoldConstraints, ::testing::Values(
    // A top child stretching across: its minimum and maximum width bound
    // the container's, the frame added back.
    FoldCase{"AcrossBoundsBothEnds", {Limited(alTop, {50, 0, 120, 0})}, {}, {54, 0, 124, 0}},
    // Side by side the minimums add up, margins included.
    FoldCase{"SideBySideAddUp",
             {Limited(alLeft, {30, 0, 0, 0}, {2, 0, 3, 0}), Limited(alLeft, {40, 0, 0, 0})}, {}, {79, 0, 0, 0}},
    // The container's own limits stand when the children ask less, and a
    // maximum below the minimum is raised to it.
    FoldCase{"OwnLimitsStand", {Limited(alClient, {10, 10, 0, 0})}, {104, 106, 0, 0}, {104, 106, 0, 0}},
    FoldCase{"MaximumNeverBelowMinimum", {Limited(alTop, {0, 0, 20, 0}), Limited(alLeft, {60, 0, 0, 0})}, {},
             {64, 0, 64, 0}},
    // Invisible children take no part.
    FoldCase{"InvisibleIgnored", {[] { TAlignChild c = Limited(alTop, {90, 0, 0, 0}); c.Visible = false; return c; }()},
             {}, {0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AlignLayoutWidget, TheLayoutsMinimumFollowsItsChildren) {
    EnsureViewApplication();
    QWidget host;
    auto* layout = new TMorvAlignLayout(&host);
    auto* top = new QLabel("a", &host);
    SetControlAlign(top, alTop);
    top->setMinimumWidth(80);
    top->setMaximumWidth(300);
    layout->addWidget(top);
    EXPECT_EQ(layout->minimumSize().width(), 80);
    EXPECT_EQ(layout->maximumSize().width(), 300);
    layout->Padding = {5, 0, 5, 0};
    EXPECT_EQ(layout->minimumSize().width(), 90);
}

}  // namespace
}  // namespace kv::test
