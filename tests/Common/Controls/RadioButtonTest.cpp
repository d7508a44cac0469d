// The kit's radio button: the frame of its picture strip by state, the
// ellipse fall-back, keys and checking.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QKeyEvent>
#include <QMouseEvent>

#include "ARURadioButton.h"
#include "ViewTestSupport.h"

namespace kv::test {
namespace {

TColor At(const QImage& image, int x, int y) { return FromQColor(image.pixelColor(x, y)); }

// A five-frame strip of 18x18 frames, each its own colour.
QImage Strip() {
    QImage strip(90, 18, QImage::Format_ARGB32);
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::magenta};
    for (int i = 0; i < 5; ++i)
        for (int y = 0; y < 18; ++y)
            for (int x = 0; x < 18; ++x) strip.setPixelColor(i * 18 + x, y, colours[i]);
    return strip;
}

struct FrameCase {
    const char* name;
    bool focused, highlighted, pressed, enabled;
    int frame;
};
void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }
class RadioFrame : public ::testing::TestWithParam<FrameCase> {};

TEST_P(RadioFrame, Index) {
    const FrameCase& c = GetParam();
    EXPECT_EQ(RadioFrameIndex(c.focused, c.highlighted, c.pressed, c.enabled), c.frame);
}

INSTANTIATE_TEST_SUITE_P(
    States, RadioFrame,
    ::testing::Values(FrameCase{"Normal", false, false, false, true, 0}, FrameCase{"Focused", true, false, false, true, 1},
                      FrameCase{"HighlightedWinsOverFocus", true, true, false, true, 2},
                      FrameCase{"Pressed", true, true, true, true, 3},
                      FrameCase{"DisabledWinsOverAll", true, true, true, false, 4}),
    [](const auto& info) { return std::string(info.param.name); });

class RadioButton : public ViewTest {
protected:
    void Key(QWidget& w, QEvent::Type type, int key) {
        QKeyEvent e(type, key, Qt::NoModifier);
        QCoreApplication::sendEvent(&w, &e);
    }
    void Mouse(QWidget& w, QEvent::Type type) {
        QMouseEvent e(type, QPointF(5, 5), w.mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&w, &e);
    }
    QWidget form;
};

TEST_F(RadioButton, TheKitsStripsAreFiveFramesOf18) {
    for (const bool checked : {false, true}) {
        const QImage strip = RadioStrip(checked);
        EXPECT_EQ(strip.size(), QSize(90, 18)) << checked;
    }
    TARURadioButton r(&form);
    EXPECT_FALSE(r.Glyph().isNull());
    EXPECT_GE(r.ThumbWidth(), 18);
}

TEST_F(RadioButton, WithoutPicturesItDrawsEllipses) {
    TARURadioButton r("是", &form);
    r.resize(100, 18);
    r.SetGlyph(QImage());
    r.SetCheckedGlyph(QImage());
    r.SetColor(clWhite);
    r.MouseOutInnerColor = 0x00FF00;
    r.CheckPointColor = 0x0000FF;
    r.setChecked(true);
    const QImage image = PaintRadioButton(r.PaintState());
    const int c = r.ThumbWidth() / 2, top = (18 - r.ThumbWidth()) / 2;
    EXPECT_EQ(At(image, c, top + c), 0x0000FF) << "the check point";
    EXPECT_EQ(At(image, c, top + 2), 0x00FF00) << "the ellipse's fill";
    EXPECT_EQ(At(image, 0, 0), clWhite) << "outside the ellipse";
}

TEST_F(RadioButton, DisabledShowsFrameFourAndIgnoresKeys) {
    TARURadioButton r("否", &form);
    r.resize(100, 18);
    r.SetGlyph(Strip());
    r.setEnabled(false);
    const QImage image = PaintRadioButton(r.PaintState());
    EXPECT_EQ(At(image, 9, 9), FromQColor(Qt::magenta));
    Key(r, QEvent::KeyPress, Qt::Key_Space);
    Key(r, QEvent::KeyRelease, Qt::Key_Space);
    EXPECT_FALSE(r.isChecked());
    EXPECT_FALSE(r.KeyPressed());

    QWidget parent(&form);
    TARURadioButton child("否", &parent);
    child.resize(100, 18);
    child.SetGlyph(Strip());
    parent.setEnabled(false);
    EXPECT_EQ(At(PaintRadioButton(child.PaintState()), 9, 9), FromQColor(Qt::magenta)) << "a disabled parent";
}

TEST_F(RadioButton, SpaceAndMouseCheckIt) {
    TARURadioButton a("甲", &form), b("乙", &form);
    a.SetGlyph(Strip());
    Key(a, QEvent::KeyPress, Qt::Key_Space);
    EXPECT_TRUE(a.KeyPressed());
    Key(a, QEvent::KeyRelease, Qt::Key_Space);
    EXPECT_FALSE(a.KeyPressed());
    EXPECT_TRUE(a.isChecked());
    Mouse(b, QEvent::MouseButtonPress);
    EXPECT_TRUE(b.MousePressed());
    EXPECT_EQ(At(PaintRadioButton(b.PaintState()), 9, 9), At(RadioStrip(false), 3 * 18 + 9, 9)) << "pressed frame";
    Mouse(b, QEvent::MouseButtonRelease);
    EXPECT_TRUE(b.isChecked());
    EXPECT_FALSE(a.isChecked()) << "siblings are exclusive";
    Mouse(a, QEvent::MouseButtonDblClick);
    EXPECT_TRUE(a.MousePressed()) << "a double click presses again";
    Mouse(a, QEvent::MouseButtonRelease);
    EXPECT_TRUE(a.isChecked());
}

TEST_F(RadioButton, EnterMovesTheFocusOn) {
    form.show();
    form.activateWindow();
    // Tab leaves a group of radio buttons for the next control.
    TARURadioButton a("甲", &form);
    QLineEdit b(&form);
    a.show();
    b.show();
    a.setFocus();
    ProcessPostedEvents();
    if (!a.hasFocus()) GTEST_SKIP() << "the platform gives no focus";
    Key(a, QEvent::KeyPress, Qt::Key_Return);
    EXPECT_FALSE(a.isChecked()) << "Enter does not check";
    ProcessPostedEvents();
    EXPECT_TRUE(b.hasFocus());
}

}  // namespace
}  // namespace kv::test
