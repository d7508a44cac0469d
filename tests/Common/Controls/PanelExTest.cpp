// The extended panel: the picture's rectangle, translucency over what lies
// behind, the children's states across a disable, the attached bars.
#include <gtest/gtest.h>

#include <QLabel>

#include "MorvPanelEx.h"
#include "ViewTestSupport.h"

namespace kv::test {
namespace {

struct PictureCase {
    const char* name;
    int w, h, options;
    TRect expected;  // in 100 x 100
};

class PanelPicture : public ::testing::TestWithParam<PictureCase> {};

TEST_P(PanelPicture, RectByTheOptions) {
    const PictureCase& k = GetParam();
    EXPECT_EQ(PictureRect(k.w, k.h, k.options, 100, 100), k.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, PanelPicture, ::testing::Values(
    PictureCase{"WideProportionalCentred", 200, 100, poProportional | poCenter, {0, 25, 100, 75}},
    PictureCase{"TallProportional", 50, 200, poProportional, {0, 0, 25, 100}},
    PictureCase{"SmallProportionalKeepsItsSize", 40, 20, poProportional | poCenter, {30, 40, 70, 60}},
    PictureCase{"Stretched", 40, 20, poStretch, {0, 0, 100, 100}},
    PictureCase{"Plain", 40, 20, 0, {0, 0, 40, 20}}),
    [](const auto& info) { return std::string(info.param.name); });

class PanelEx : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureViewApplication(); }
};

QRgb CentreBehind(uint8_t value) {
    QWidget host;
    host.resize(100, 100);
    host.setAutoFillBackground(true);
    QPalette pal;
    pal.setColor(QPalette::Window, QColor(0, 0, 0));
    host.setPalette(pal);
    auto* panel = new TMorvCustomPanelEx(&host);
    panel->setGeometry(0, 0, 100, 100);
    panel->SetColor(clWhite);
    panel->SetTransparent(true);
    panel->SetTransparentValue(value);
    QImage image(host.size(), QImage::Format_RGB32);
    host.render(&image);
    return image.pixel(50, 50);
}

TEST_F(PanelEx, TransparentValueMixesWithWhatLiesBehind) {
    struct {
        uint8_t value;
        int grey;
    } cases[] = {{255, 0}, {128, 128}, {0, 0}};
    for (auto c : cases) {
        const QRgb px = CentreBehind(c.value);
        EXPECT_NEAR(qRed(px), c.grey, 1) << int(c.value);
        EXPECT_EQ(qRed(px), qBlue(px)) << int(c.value);
    }
}

TEST_F(PanelEx, MixWithBackgroundRule) {
    QImage paint(2, 1, QImage::Format_RGB32), back(2, 1, QImage::Format_RGB32);
    paint.fill(qRgb(200, 100, 0));
    back.fill(qRgb(0, 100, 255));
    QImage same = paint;
    MixWithBackground(same, back, 255);
    EXPECT_EQ(same.pixel(0, 0), paint.pixel(0, 0));
    MixWithBackground(paint, back, 51);
    EXPECT_EQ(paint.pixel(1, 0), qRgb(40, 100, 204));
}

TEST_F(PanelEx, ADisabledChildStaysDisabledAcrossADisable) {
    TMorvCustomPanelEx panel;
    auto* a = new QLabel(&panel);
    auto* b = new QLabel(&panel);
    b->setEnabled(false);
    panel.setEnabled(false);
    panel.setEnabled(true);
    EXPECT_TRUE(a->isEnabled());
    EXPECT_FALSE(b->isEnabled());
}

TEST_F(PanelEx, ChildrenPastTheRightEdgeShowTheBarAndScrollWithIt) {
    QWidget host;
    host.resize(200, 200);
    auto* panel = new TMorvCustomPanelEx(&host);
    panel->setGeometry(0, 0, 100, 100);
    auto* child = new QLabel(panel);
    child->setGeometry(0, 0, 150, 20);
    auto* bar = new TMorvScrollBarView(&host);
    panel->SetHScrollBar(bar);
    EXPECT_FALSE(bar->isHidden());
    EXPECT_EQ(bar->Logic().Max(), 0 + 150 - 1);
    EXPECT_EQ(bar->Logic().PageSize(), 100);
    bar->Logic().SetPosition(10);
    EXPECT_EQ(child->x(), -10);
    child->resize(50, 20);  // fits again
    panel->SyncScrollBars();
    EXPECT_TRUE(bar->isHidden());
    EXPECT_EQ(child->x(), 0);
}

TEST(PanelExSync, AGrownPanelTakesTheChildrenBack) {
    // Scrolled by 30 with the content 120 wide (90 in view) in a panel
    // just grown by 20 to 110.
    const TBarSync s = SyncBar(90, 30, 149, 110, 20);
    EXPECT_TRUE(s.Show);
    EXPECT_EQ(s.Position, 10);
    EXPECT_EQ(s.Shift, 20);
    EXPECT_EQ(s.Growth, 0);
}

TEST(PanelExBounds, AnAlignedPanelKeepsItsFarEdge) {
    const TRect old{0, 50, 100, 100};
    EXPECT_EQ(KeptEdgeBounds(alBottom, old, {0, 50, 100, 130}), (TRect{0, 20, 100, 100}));
    EXPECT_EQ(KeptEdgeBounds(alRight, old, {0, 50, 60, 100}), (TRect{40, 50, 100, 100}));
    EXPECT_EQ(KeptEdgeBounds(alTop, old, {0, 50, 100, 130}), (TRect{0, 50, 100, 130}));
    EXPECT_EQ(KeptEdgeBounds(alBottom, old, {10, 60, 110, 110}), (TRect{10, 60, 110, 110}));  // a move only
}

TEST(PanelExBounds, TheChildAreaFollowsTheBars) {
    // A visible horizontal bar at 30 of 400 over a 200 wide client; no
    // vertical bar; padding 5 all round.
    const TRect area = ScrolledChildArea(200, 100, {true, 30, 400}, {false, 9, 999}, {5, 5, 5, 5});
    EXPECT_EQ(area, (TRect{-25, 5, 365, 95}));
    // A bar whose maximum is below the client length spans the client.
    EXPECT_EQ(ScrolledChildArea(200, 100, {true, 0, 50}, {}, {}), (TRect{0, 0, 200, 100}));
}

TEST(PanelExPicture, TransparentTakesTheBottomLeftColourOutOfAPictureWithoutAlpha) {
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(qRgb(0, 255, 0));
    picture.setPixel(1, 1, qRgb(200, 0, 0));
    const QImage shown = TransparentPicture(picture);
    EXPECT_EQ(qAlpha(shown.pixel(0, 0)), 0);
    EXPECT_EQ(shown.pixel(1, 1), qRgb(200, 0, 0));
    QImage alpha(2, 2, QImage::Format_ARGB32);
    alpha.fill(qRgba(0, 255, 0, 255));
    EXPECT_EQ(TransparentPicture(alpha).pixel(0, 1), alpha.pixel(0, 1));  // its own alpha stands
}

TEST_F(PanelEx, AutoSizeTakesThePicturesSizeAndKeepsThePlace) {
    TMorvCustomPanelEx panel;
    panel.setGeometry(7, 9, 100, 100);
    QImage picture(64, 32, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    panel.SetBackgroundPicture(picture);
    EXPECT_EQ(panel.size(), QSize(100, 100));  // without poAutoSize
    panel.SetBackgroundOptions(poAutoSize);
    EXPECT_EQ(panel.geometry(), QRect(7, 9, 64, 32));
}

TEST_F(PanelEx, SetBoundsOfABottomAlignedPanelMovesItsTop) {
    QWidget host;
    auto* panel = new TMorvCustomPanelEx(&host);
    SetControlAlign(panel, alBottom);
    panel->setGeometry(0, 60, 100, 40);
    panel->SetBounds(0, 60, 100, 55);
    EXPECT_EQ(panel->geometry(), QRect(0, 45, 100, 55));
}

}  // namespace
}  // namespace kv::test
