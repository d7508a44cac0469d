// The speed button: its colour sets and frame, glyph frames, standard
// widths, groups, skins and colour styles, painted into pictures.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QShortcutEvent>
#include <QMouseEvent>
#include <QSignalSpy>

#include "ARUSpeedButton.h"
#include "ViewTestSupport.h"

namespace kv::test {
namespace {

TColor At(const QImage& image, int x, int y) { return FromQColor(image.pixelColor(x, y)); }

// Pixels of exactly the colour inside the rectangle.
int CountOf(const QImage& image, QRect r, TColor color) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) n += At(image, x, y) == color;
    return n;
}

// A strip of frames, each filled with its own colour.
QImage Strip(const std::vector<QColor>& frames, int size = 12) {
    QImage strip(size * int(frames.size()), size, QImage::Format_ARGB32);
    for (size_t i = 0; i < frames.size(); ++i)
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) strip.setPixelColor(int(i) * size + x, y, frames[i]);
    return strip;
}

class SpeedButton : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureViewApplication(); }
    void Press(TARUSpeedButton& b) {
        for (const QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(t, QPointF(5, 5), b.mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                          t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(&b, &e);
        }
    }
    QWidget form;
};

struct ColorCase {
    const char* name;
    bool enabled, hovered;
    TModalButtonKind kind;
    TSpeedButtonColors colors;
};
void PrintTo(const ColorCase& c, std::ostream* os) { *os << c.name; }
class SpeedButtonColors : public ::testing::TestWithParam<ColorCase> {};

TEST_P(SpeedButtonColors, OfState) {
    const ColorCase& c = GetParam();
    const TSpeedButtonColors got = GetSpeedButtonColors(c.enabled, c.hovered, c.kind);
    EXPECT_EQ(got.Fill, c.colors.Fill);
    EXPECT_EQ(got.Inner, c.colors.Inner);
    EXPECT_EQ(got.Font, c.colors.Font);
    EXPECT_EQ(got.Edge, c.colors.Edge);
}

INSTANTIATE_TEST_SUITE_P(
    States, SpeedButtonColors,
    ::testing::Values(ColorCase{"CancelHovered", true, true, mbkCancel, {0xFFF4EA, 0xF48542, 0xF48542, 0xFBD3BB}},
                      ColorCase{"CancelPlain", true, false, mbkCancel, {0xFFFFFF, 0xF48542, 0xF48542, 0xF9F8F8}},
                      ColorCase{"CloseHovered", true, true, mbkClose, {0xF9F6F4, 0xD8D3D1, 0x333333, 0xFBD3BB}},
                      ColorCase{"ClosePlain", true, false, mbkClose, {0xFFFFFF, 0xD9D9D9, 0x333333, 0xF9F8F8}},
                      ColorCase{"NextHovered", true, true, mbkNext, {0xE6F0FF, 0x086BFF, 0x086BFF, 0xFBD3BB}},
                      ColorCase{"NormalHoveredLooksTheSame", true, true, mbkOK, {0xDB7435, 0xDB7435, 0xFFFFFF, 0xF48542}},
                      ColorCase{"NormalPlain", true, false, mbkNormal, {0xDB7435, 0xDB7435, 0xFFFFFF, 0xF48542}},
                      ColorCase{"DisabledAnyKind", false, true, mbkNext, {0xF5F2F0, 0xE8E4E3, 0x999999, clNone}}),
    [](const auto& info) { return std::string(info.param.name); });

struct FrameCase {
    const char* name;
    bool enabled, hovered, down;
    int numGlyphs, frame;
};
void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }
class GlyphFrame : public ::testing::TestWithParam<FrameCase> {};

TEST_P(GlyphFrame, Index) {
    const FrameCase& c = GetParam();
    EXPECT_EQ(GlyphFrameIndex(c.enabled, c.hovered, c.down, c.numGlyphs), c.frame);
}

INSTANTIATE_TEST_SUITE_P(
    States, GlyphFrame,
    ::testing::Values(FrameCase{"Plain", true, false, false, 4, 0}, FrameCase{"Hovered", true, true, false, 4, 3},
                      FrameCase{"HoveredThreeFrames", true, true, false, 3, 0},
                      FrameCase{"DownWinsOverHover", true, true, true, 4, 2},
                      FrameCase{"DownTwoFrames", true, false, true, 2, 0},
                      FrameCase{"Disabled", false, true, true, 4, 1}, FrameCase{"DisabledOneFrame", false, false, false, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ButtonFrame, TwoRingsAndRoundedCorners) {
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter p(&image);
        DrawButtonFrame(p, {0, 0, 20, 10}, 0x0000FF, 0x00FF00);
    }
    const TColor edge = 0x00FF00, inner = 0x0000FF;
    // Edge ring on columns 0..18 and rows 0..8; the last column and row stay.
    EXPECT_EQ(At(image, 8, 0), edge);
    EXPECT_EQ(At(image, 8, 1), inner);
    EXPECT_EQ(At(image, 18, 5), edge);
    EXPECT_EQ(At(image, 17, 5), inner);
    EXPECT_EQ(At(image, 8, 8), edge);
    EXPECT_EQ(At(image, 8, 7), inner);
    EXPECT_EQ(At(image, 19, 5), clBlack);
    EXPECT_EQ(At(image, 8, 9), clBlack);
    // The top-left corner and its mirror at the right column 18.
    EXPECT_EQ(At(image, 0, 0), clWhite);
    EXPECT_EQ(At(image, 2, 1), edge);
    EXPECT_EQ(At(image, 2, 2), inner);
    EXPECT_EQ(At(image, 18, 0), clWhite);
    EXPECT_EQ(At(image, 16, 2), inner);
    EXPECT_EQ(At(image, 0, 8), clWhite);
    EXPECT_EQ(At(image, 18, 8), clWhite);
}

TEST(Chevron, TwoPixelsPerRow) {
    QImage image(11, 11, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        DrawChevron(p, QPoint(5, 3), true, 0x333333);
    }
    EXPECT_EQ(At(image, 5, 3), 0x333333);
    EXPECT_EQ(At(image, 1, 7), 0x333333);
    EXPECT_EQ(At(image, 9, 7), 0x333333);
    EXPECT_EQ(At(image, 5, 7), clWhite) << "an open arrow";
    EXPECT_EQ(At(image, 5, 2), clWhite);
}

TEST_F(SpeedButton, StandardWidthsAndCustom) {
    TARUSpeedButton b(&form);
    b.SetButtonSize(bsMedium);
    EXPECT_EQ(b.width(), 88);
    b.resize(61, 32);
    EXPECT_EQ(b.ButtonSize(), bsCustom);
    b.SetButtonSize(bsMedium);
    EXPECT_EQ(b.width(), 88);
    EXPECT_EQ(b.ButtonSize(), bsMedium);
    b.SetButtonSize(bsLarge);
    EXPECT_EQ(b.width(), 144);
    b.SetButtonSize(bsSmall);
    EXPECT_EQ(b.width(), 60);
    b.SetButtonSize(bsCustom);
    EXPECT_EQ(b.width(), 60);
}

TEST_F(SpeedButton, GroupedButtonsAreExclusive) {
    TARUSpeedButton a(&form), b(&form), other(&form);
    a.SetGroupIndex(1);
    b.SetGroupIndex(1);
    other.SetGroupIndex(2);
    other.SetDown(true);
    Press(a);
    EXPECT_TRUE(a.Down());
    Press(b);
    EXPECT_TRUE(b.Down());
    EXPECT_FALSE(a.Down());
    EXPECT_TRUE(other.Down()) << "another group is not touched";
    Press(b);
    EXPECT_TRUE(b.Down()) << "a down button stays down";
    b.SetAllowAllUp(true);
    Press(b);
    EXPECT_FALSE(b.Down());
}

TEST_F(SpeedButton, AnUngroupedButtonComesUpAndClicks) {
    TARUSpeedButton b(&form);
    QSignalSpy clicks(&b, &TARUSpeedButton::Click);
    Press(b);
    EXPECT_FALSE(b.Down());
    EXPECT_EQ(clicks.count(), 1);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(&b, &enter);
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_TRUE(b.Down());
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(&b, &up);
    EXPECT_FALSE(b.Down());
}

TEST_F(SpeedButton, TheAcceleratorClicksAndRestoresTheLook) {
    TARUSpeedButton b(&form);
    b.SetCaption("&Save");
    QSignalSpy clicks(&b, &TARUSpeedButton::Click);
    form.show();
    QShortcutEvent shortcut(QKeySequence::mnemonic("&Save"), 0, false);
    QCoreApplication::sendEvent(&b, &shortcut);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_FALSE(b.Down());
    b.setEnabled(false);
    QCoreApplication::sendEvent(&b, &shortcut);
    EXPECT_EQ(clicks.count(), 1) << "not while disabled";
}

TEST_F(SpeedButton, GlyphStripFramesAndTruncatedWidth) {
    TARUSpeedButton b(&form);
    b.SetGlyph(Strip({Qt::red, Qt::green, Qt::blue, Qt::yellow}));
    EXPECT_EQ(b.NumGlyphs(), 4);
    b.SetGlyph(QImage());
    EXPECT_EQ(b.NumGlyphs(), 0);
    // 50 pixels in four frames: each 12 wide.
    QImage odd(50, 12, QImage::Format_ARGB32);
    odd.fill(Qt::red);
    b.SetGlyph(odd);
    EXPECT_EQ(b.NumGlyphs(), 4);
}

TEST_F(SpeedButton, DisabledShowsFrameOneAndNeverLooksPressed) {
    TARUSpeedButton b(&form);
    b.SetButtonKind(mbkNormal);
    b.SetGlyph(Strip({Qt::red, Qt::green, Qt::blue, Qt::yellow}));
    b.SetDown(true);
    b.setEnabled(false);
    const QImage image = PaintSpeedButton(b.PaintState());
    // No caption: the glyph is centred at (60 - 12) / 2, (32 - 12) / 2.
    EXPECT_EQ(At(image, 30, 16), FromQColor(Qt::green));
    EXPECT_EQ(At(image, 24, 10), FromQColor(Qt::green)) << "not shifted by a press";
    EXPECT_EQ(At(image, 10, 16), 0xF5F2F0) << "the disabled fill";
    EXPECT_EQ(At(image, 1, 1), 0xE9E6E4) << "a disabled corner";
    b.SetDown(false);
    EXPECT_EQ(PaintSpeedButton(b.PaintState()), image);
}

TEST_F(SpeedButton, HoveredNextPaintsItsColours) {
    TARUSpeedButton b(&form);
    b.resize(88, 32);
    b.SetButtonKind(mbkNext);
    b.SetCaption(QString::fromUtf8("下一步"));
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QCoreApplication::sendEvent(&b, &enter);
    ASSERT_TRUE(b.Hovered());
    const QImage image = PaintSpeedButton(b.PaintState());
    EXPECT_EQ(At(image, 6, 5), 0xE6F0FF);
    EXPECT_GT(CountOf(image, QRect(20, 6, 48, 20), 0x086BFF), 10) << "the caption in the kind's text colour";
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&b, &leave);
    EXPECT_EQ(At(PaintSpeedButton(b.PaintState()), 6, 5), 0xFFFFFF);
}

TEST_F(SpeedButton, ColorStylesAndSkinsAreStored) {
    TARUSpeedButton b(&form);
    b.SetColorStyle(lcsGold);
    EXPECT_EQ(b.Color(), 0x00C0C0);
    EXPECT_EQ(b.HotTrackColor(), 0x00DFDF);
    EXPECT_EQ(b.ColorWhenDown(), 0xDB7435) << "a style without the colour leaves it";
    EXPECT_EQ(b.SkinIndex(), kNoSkin);
    b.SetColorStyle(lcsUltraFlat1);
    EXPECT_TRUE(b.Flat());
    EXPECT_EQ(b.Style(), bsNormal);

    b.SetSkinIndex(0);
    b.SetColorStyle(lcsCustom);
    EXPECT_EQ(b.SkinIndex(), 0) << "lcsCustom changes nothing";
    EXPECT_EQ(b.Color(), 0xCA8B41);
    EXPECT_FALSE(b.HasBorder());
    b.setEnabled(false);
    TSkinRow six;
    ASSERT_TRUE(GetSkinRow(6, six));
    EXPECT_EQ(b.Color(), six.Color) << "a disabled skinned button shows skin 6";
    b.setEnabled(true);
    EXPECT_EQ(b.Color(), 0xCA8B41);
    b.SetSkinIndex(9);
    EXPECT_TRUE(b.HasBorder());
    EXPECT_EQ(b.FontColor(), 0xCB8D41);
    b.SetLightColor(0x123456);
    EXPECT_EQ(b.SkinIndex(), kNoSkin);
}

}  // namespace
}  // namespace kv::test
