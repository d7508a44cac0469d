// The panel: its frame in the margins, backgrounds, grid and caption, and
// the children's enabled states across disabling.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPainter>

#include "morvPanel.h"
#include "ViewTestSupport.h"

namespace kv::test {
namespace {

class Panel : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureViewApplication(); }
};

constexpr QRgb kUnder = 0xFF102030;

QImage Rendered(QWidget& w) {
    QImage image(w.size(), QImage::Format_RGB32);
    image.fill(kUnder);
    w.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

TColor At(const QImage& image, int x, int y) { return FromQColor(image.pixelColor(x, y)); }

TEST_F(Panel, AFlatTopFrameTakesOnePixelFromTheTop) {
    TMorvPanel panel;
    panel.resize(100, 40);
    panel.SetBorderOuter(fsFlat);
    panel.SetBorderSides(sdTop);
    EXPECT_EQ(panel.ClientRect(), (TRect{0, 1, 100, 40}));
    EXPECT_EQ(panel.contentsMargins(), QMargins(0, 2, 0, 0)) << "laid-out children keep a further gap of the frame";
    panel.SetBorderInner(fsGroove);
    EXPECT_EQ(panel.ClientRect(), (TRect{0, 3, 100, 40}));
}

TEST_F(Panel, FrameWidthsBySidesAndBand) {
    const struct {
        TFrameStyleEx Outer, Inner;
        int BorderWidth, BevelWidth;
        TSides Sides;
        TRect Client;
    } cases[] = {
        {fsRaised, fsNone, 3, 1, 0, {3, 3, 97, 37}},               // no sides: the band only
        {fsNone, fsNone, 0, 1, kAllSides, {0, 0, 100, 40}},
        {fsStatus, fsNone, 0, 4, sdLeft, {4, 0, 100, 40}},         // the bevel width
        {fsFlatBold, fsFlat, 1, 1, sdRight | sdBottom, {1, 1, 96, 36}},
    };
    for (const auto& c : cases) {
        TMorvPanel panel;
        panel.resize(100, 40);
        panel.SetBorderOuter(c.Outer);
        panel.SetBorderInner(c.Inner);
        panel.SetBorderWidth(c.BorderWidth);
        panel.SetBevelWidth(c.BevelWidth);
        panel.SetBorderSides(c.Sides);
        EXPECT_EQ(panel.ClientRect(), c.Client) << int(c.Outer) << "/" << int(c.Sides);
    }
}

TEST_F(Panel, ReEnablingRestoresExactlyTheChildrenThatWereEnabled) {
    TMorvPanel panel;
    auto* enabled = new QLabel(&panel);
    auto* disabled = new QLabel(&panel);
    disabled->setEnabled(false);
    panel.setEnabled(false);
    EXPECT_FALSE(enabled->isEnabled());
    bool recorded = false;
    ASSERT_TRUE(panel.RecordedEnabled(enabled, recorded));
    EXPECT_TRUE(recorded);
    ASSERT_TRUE(panel.RecordedEnabled(disabled, recorded));
    EXPECT_FALSE(recorded);
    auto* added = new QLabel(&panel);  // added while the panel is disabled
    panel.setEnabled(true);
    EXPECT_TRUE(enabled->isEnabled());
    EXPECT_FALSE(disabled->isEnabled());
    EXPECT_TRUE(added->isEnabled());

    QWidget outer;
    auto* inner = new TMorvPanel(&outer);
    auto* child = new QLabel(inner);
    child->setEnabled(false);
    outer.setEnabled(false);  // the panel itself stays enabled: nothing recorded
    outer.setEnabled(true);
    EXPECT_FALSE(child->isEnabled());
    EXPECT_FALSE(inner->RecordedEnabled(child, recorded));
}

TEST_F(Panel, BackgroundsAsTheDesignPaintsThem) {
    TMorvPanel panel;
    panel.resize(40, 30);
    panel.SetColor(kKitBlue);
    EXPECT_EQ(At(Rendered(panel), 20, 15), kKitBlue);

    QImage picture(10, 10, QImage::Format_RGB32);
    picture.fill(Qt::red);
    panel.SetBackgroundPicture(picture);
    QImage shot = Rendered(panel);
    EXPECT_EQ(At(shot, 5, 5), RGBColor(255, 0, 0));
    EXPECT_EQ(At(shot, 30, 20), clWhite) << "beyond a small picture white, not the panel colour";
    panel.SetBackgroundOptions(TMorvPanel::poStretch);
    EXPECT_EQ(At(Rendered(panel), 30, 20), RGBColor(255, 0, 0));

    panel.SetBackgroundPicture(QImage());
    panel.SetUseGradients(true);
    panel.SetGradientColorStart(clWhite);
    panel.SetGradientColorStop(clBlack);
    shot = Rendered(panel);
    EXPECT_EQ(At(shot, 5, 0), clWhite);
    EXPECT_EQ(At(shot, 5, 29), clBlack);
}

TEST_F(Panel, ATransparentPanelShowsItsParent) {
    TMorvPanel parent;
    parent.resize(60, 40);
    parent.SetColor(kKitBlue);
    auto* panel = new TMorvPanel(&parent);
    panel->setGeometry(10, 10, 30, 20);
    panel->SetColor(clWhite);
    EXPECT_EQ(At(Rendered(parent), 20, 20), clWhite);
    panel->SetTransparent(true);
    EXPECT_EQ(At(Rendered(parent), 20, 20), kKitBlue);
    panel->SetTransparent(false);
    panel->SetParentColor(true);
    EXPECT_EQ(panel->EffectiveColor(), kKitBlue);
    EXPECT_EQ(At(Rendered(parent), 20, 20), kKitBlue);
}

TEST_F(Panel, GridDotsAndLines) {
    TMorvPanel panel;
    panel.resize(20, 20);
    panel.SetColor(clWhite);
    panel.SetGridColor(clBlack);
    panel.SetShowGrid(true);
    QImage shot = Rendered(panel);
    EXPECT_EQ(At(shot, 7, 7), clBlack);
    EXPECT_EQ(At(shot, 15, 15), clBlack);
    EXPECT_EQ(At(shot, 7, 8), clWhite) << "dots only";
    panel.SetGridStyle(TMorvPanel::gsSolidLines);
    shot = Rendered(panel);
    for (int y = 0; y < 20; ++y) ASSERT_EQ(At(shot, 7, y), clBlack) << y;
    panel.SetGridStyle(TMorvPanel::gsDottedLines);
    shot = Rendered(panel);
    EXPECT_EQ(At(shot, 7, 1), clBlack);
    EXPECT_EQ(At(shot, 7, 2), clWhite);
}

TEST_F(Panel, CaptionByAlignment) {
    TMorvPanel panel;
    panel.resize(200, 60);
    panel.SetColor(clWhite);
    panel.SetCaption(QStringLiteral("申报"));
    auto inkRows = [&](int& top, int& left) {
        const QImage shot = Rendered(panel);
        top = 60, left = 200;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 200; ++x)
                if (At(shot, x, y) != clWhite) top = std::min(top, y), left = std::min(left, x);
    };
    int top, left;
    inkRows(top, left);
    EXPECT_GT(top, 15);
    EXPECT_GT(left, 60) << "centred";
    panel.SetAlignment(TMorvPanel::taLeftJustify);
    panel.SetAlignmentVertical(TMorvPanel::avTop);
    inkRows(top, left);
    EXPECT_LT(top, 8);
    EXPECT_LT(left, 8);
}

}  // namespace
}  // namespace kv::test
