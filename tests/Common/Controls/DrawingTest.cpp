// Colours on the 0..240 scale, the frame styles as pixels of an image, the
// panel frame, gradients and the turned font.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "f_KitFont.h"
#include "morvCommon.h"
#include "morvGrafx.h"
#include "ViewTestSupport.h"

namespace kv::test {
namespace {

constexpr QRgb kPaper = 0xFF102030;  // no style draws in it

QImage Paper(int w = 20, int h = 12) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(kPaper);
    return image;
}

TColor At(const QImage& image, int x, int y) { return FromQColor(image.pixelColor(x, y)); }

// The pixels of a row from..to (inclusive) all have the colour.
void ExpectRow(const QImage& image, int y, int from, int to, TColor color) {
    for (int x = from; x <= to; ++x) EXPECT_EQ(At(image, x, y), ColorToRGB(color)) << "x " << x << " y " << y;
}

int PaintedPixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) != kPaper;
    return n;
}

class Drawing : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureViewApplication(); }
};

TEST_F(Drawing, HslOnTheScaleOf240) {
    EXPECT_EQ(HSL240ToColor(0, 0, 240), clWhite);
    for (int h = 0; h <= 240; h += 12)
        for (int s = 0; s <= 240; s += 12) ASSERT_EQ(HSL240ToColor(h, s, 0), clBlack) << h << "," << s;
    for (TColor c : {kKitBlue, kKitBluePressed, kKitTextGrey, kKitBorderGrey, RGBColor(200, 10, 90)}) {
        uint8_t h, s, l;
        ColorToHSL240(c, h, s, l);
        const TColor back = HSL240ToColor(h, s, l);
        for (int shift : {0, 8, 16}) EXPECT_NEAR((back >> shift) & 0xFF, (c >> shift) & 0xFF, 5) << std::hex << c;
    }
    uint8_t h, s, l;
    ColorToHSL240(clBtnFace, h, s, l);  // system colours resolve first
    EXPECT_EQ(s, 0);
    EXPECT_EQ(l, 226);
}

TEST_F(Drawing, LighterAndDarkerShades) {
    uint8_t h, s, l;
    ColorToHSL240(kKitBlue, h, s, l);
    EXPECT_EQ(DarkenColor(kKitBlue, l), clBlack);
    EXPECT_EQ(DarkenColor(kKitBlue, 255), clBlack) << "beyond the lightness";
    const TColor light = LightenColor(kKitBorderGrey, 100);
    for (int shift : {0, 8, 16}) EXPECT_GE((light >> shift) & 0xFF, 250);
    EXPECT_EQ(ShiftColorLightness(kKitBlue, 0), kKitBlue);
    EXPECT_EQ(ShiftColorLightness(kKitBlue, -30), DarkenColor(kKitBlue, 30));
    EXPECT_EQ(ShiftColorLightness(kKitBlue, 30), LightenColor(kKitBlue, 30));
}

TEST_F(Drawing, SideLinesWithoutColourStillShrink) {
    QImage image = Paper();
    QPainter p(&image);
    EXPECT_EQ(DrawSideLines(p, {0, 0, 20, 12}, clNone, clNone, kAllSides), (TRect{1, 1, 19, 11}));
    EXPECT_EQ(DrawSideLines(p, {0, 0, 20, 12}, clNone, clNone, sdLeft | sdBottom), (TRect{1, 0, 20, 11}));
    p.end();
    EXPECT_EQ(PaintedPixels(image), 0);
}

TEST_F(Drawing, SideLinesLeaveTheRightAndBottomEdgeInside) {
    QImage image = Paper();
    QPainter p(&image);
    DrawSideLines(p, {0, 0, 20, 12}, clWhite, clBlack, kAllSides);
    p.end();
    ExpectRow(image, 0, 0, 18, clWhite);
    ExpectRow(image, 11, 0, 19, clBlack);
    EXPECT_EQ(At(image, 19, 0), clBlack) << "the right line runs from the top";
    EXPECT_EQ(At(image, 0, 10), clWhite);
    EXPECT_EQ(image.pixel(1, 1), kPaper);
}

TEST_F(Drawing, GrooveOnTheTopDrawsTwoLinesAndTakesTwoPixels) {
    QImage image = Paper();
    QPainter p(&image);
    const TRect inner = DrawFrameSides(p, {0, 0, 20, 12}, fsGroove, sdTop);
    p.end();
    EXPECT_EQ(inner, (TRect{0, 2, 20, 12}));
    ExpectRow(image, 0, 0, 19, clBtnShadow);     // the outer line in the upper-left colour
    ExpectRow(image, 1, 0, 19, clBtnHighlight);  // the inner one in the lower-right colour
    for (int y = 2; y < 12; ++y)
        for (int x = 0; x < 20; ++x) ASSERT_EQ(image.pixel(x, y), kPaper) << x << "," << y;
}

TEST_F(Drawing, FrameStylesTakeTheirWidths) {
    const struct {
        TFrameStyle Style;
        int Width;
    } cases[] = {{fsNone, 0}, {fsFlat, 1}, {fsGroove, 2}, {fsBump, 2}, {fsLowered, 2}, {fsButtonDown, 2},
                 {fsRaised, 2}, {fsButtonUp, 2}, {fsStatus, 1}, {fsPopup, 1}, {fsFlatBold, 2}};
    for (const auto& c : cases) {
        QImage image = Paper();
        QPainter p(&image);
        const TRect inner = DrawFrameSides(p, {0, 0, 20, 12}, c.Style, kAllSides);
        EXPECT_EQ(inner, (TRect{c.Width, c.Width, 20 - c.Width, 12 - c.Width})) << int(c.Style);
        EXPECT_EQ(FrameStyleWidth(c.Style, 1), c.Width) << int(c.Style);
    }
    EXPECT_EQ(FrameStyleWidth(fsStatus, 3), 3);
    EXPECT_EQ(FrameStyleWidth(fsFlatRounded, 1), 2);
}

TEST_F(Drawing, PanelFrameDrawsOuterBandAndInner) {
    QImage image = Paper(30, 20);
    QPainter p(&image);
    TPanelFrame f;
    f.Outer = fsFlat;
    f.FlatColor = kKitBorderGrey;
    f.FlatColorAdjustment = 0;
    f.BorderWidth = 2;
    f.BorderColor = kKitBlue;
    f.Inner = fsFlat;
    f.Sides = sdTop | sdBottom;
    const TRect inner = DrawPanelFrame(p, {0, 0, 30, 20}, f);
    p.end();
    EXPECT_EQ(inner, (TRect{2, 4, 28, 16})) << "frames on the top and bottom, the band all round";
    ExpectRow(image, 0, 0, 29, kKitBorderGrey);
    ExpectRow(image, 1, 0, 29, kKitBlue);
    ExpectRow(image, 3, 2, 27, kKitBorderGrey);
    EXPECT_EQ(At(image, 0, 10), kKitBlue) << "the band also on the sides without frame";
}

TEST_F(Drawing, RoundedPanelFrameLeavesTheCorners) {
    QImage image = Paper(30, 20);
    QPainter p(&image);
    TPanelFrame f;
    f.Outer = fsFlatRounded;
    f.FlatColor = kKitBlue;
    f.FlatColorAdjustment = 0;
    f.HasBackground = true;
    const TRect inner = DrawPanelFrame(p, {0, 0, 30, 20}, f);
    p.end();
    EXPECT_EQ(inner, (TRect{2, 2, 28, 18}));
    EXPECT_EQ(image.pixel(0, 0), kPaper);
    EXPECT_EQ(At(image, 1, 1), kKitBlue);
    EXPECT_EQ(At(image, 2, 0), kKitBlue);
}

TEST_F(Drawing, GradientOfOneColourFillsAndAnEmptyAreaDrawsNothing) {
    for (auto dir : {gdDiagonalUp, gdDiagonalDown}) {
        QImage image = Paper(40, 30);
        QPainter p(&image);
        DrawGradientArea(p, {5, 5, 35, 25}, dir, kKitBlue, kKitBlue);
        p.end();
        EXPECT_EQ(PaintedPixels(image), 30 * 20);
        EXPECT_EQ(At(image, 5, 5), kKitBlue);
        EXPECT_EQ(At(image, 34, 24), kKitBlue);
    }
    for (int dir = gdDiagonalUp; dir <= gdBigSquareBox; ++dir) {
        QImage image = Paper(40, 30);
        QPainter p(&image);
        DrawGradientArea(p, {5, 5, 5, 5}, TGradientDirection(dir), clWhite, clBlack);
        p.end();
        EXPECT_EQ(PaintedPixels(image), 0) << dir;
    }
}

TEST_F(Drawing, GradientsRunFromStartToStop) {
    QImage image = Paper(64, 40);
    QPainter p(&image);
    DrawGradientArea(p, {0, 0, 64, 40}, gdHorizontalEnd, clWhite, clBlack);
    p.end();
    ExpectRow(image, 0, 0, 63, clWhite);
    ExpectRow(image, 39, 0, 63, clBlack);
    EXPECT_LT(At(image, 10, 30) & 0xFF, At(image, 10, 10) & 0xFF) << "darker downwards";

    QImage centre = Paper(41, 10);
    QPainter pc(&centre);
    DrawGradientArea(pc, {0, 0, 41, 10}, gdVerticalCenter, clWhite, clBlack);
    pc.end();
    EXPECT_EQ(At(centre, 0, 5), clWhite);
    EXPECT_EQ(At(centre, 40, 5), clWhite) << "the start colour at both sides";
    EXPECT_LT(At(centre, 20, 5) & 0xFF, 16) << "the stop colour in the middle";

    QImage box = Paper(33, 33);
    QPainter pb(&box);
    DrawGradientArea(pb, {0, 0, 33, 33}, gdSquareBox, clWhite, clBlack);
    pb.end();
    EXPECT_EQ(At(box, 16, 16), clBlack);
    EXPECT_EQ(At(box, 0, 0), At(box, 32, 32)) << "the quarters mirrored";
    EXPECT_EQ(At(box, 0, 32), At(box, 32, 0));
    EXPECT_GT(At(box, 0, 0) & 0xFF, 200);
}

TEST_F(Drawing, AngledFontKeepsTheFaceAndTurnsTheText) {
    QFont font = KitFont(14, true);
    font.setItalic(true);
    const TAngledFont turned = CreateAngledFont(font, 90);
    EXPECT_EQ(turned.Font.family(), font.family());
    EXPECT_TRUE(turned.Font.bold());
    EXPECT_TRUE(turned.Font.italic());
    EXPECT_EQ(turned.Font.pixelSize(), 14);

    QImage image = Paper(60, 120);
    QPainter p(&image);
    p.setPen(Qt::white);
    DrawAngledText(p, turned, QPoint(40, 110), QStringLiteral("申报表报送"));
    p.end();
    int top = 120, bottom = 0, left = 60, right = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 60; ++x)
            if (image.pixel(x, y) != kPaper) top = std::min(top, y), bottom = std::max(bottom, y), left = std::min(left, x), right = std::max(right, x);
    EXPECT_GT(bottom - top, 2 * (right - left)) << "upwards, not across";
}

}  // namespace
}  // namespace kv::test
