// The picture controls: pictures by mouse state, the faded disabled picture,
// the caption, the stretch that keeps fixed edges, the latched group and the
// state picture.
#include <gtest/gtest.h>

#include <QEnterEvent>
#include <QMouseEvent>
#include <QSignalSpy>

#include "f_MorvImageButton.h"
#include "f_TitleGlyphs.h"
#include "ViewTestSupport.h"

namespace kv::test {
namespace {

QImage Filled(QColor color, int size = 16) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

class ImageButton : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureViewApplication(); }

    void Enter() {
        QEnterEvent e(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QCoreApplication::sendEvent(&button, &e);
    }
    void Leave() {
        QEvent e(QEvent::Leave);
        QCoreApplication::sendEvent(&button, &e);
    }
    void Mouse(QEvent::Type type, QPoint at = QPoint(2, 2)) {
        QMouseEvent e(type, at, button.mapToGlobal(at), Qt::LeftButton, type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&button, &e);
    }

    TPNGImageButtonEx button;
};

TEST_F(ImageButton, OnlyTheNormalPictureShowsInEveryState) {
    button.SetPngImg(Filled(Qt::red));
    EXPECT_EQ(button.size(), QSize(16, 16)) << "the picture sizes the button";
    Enter();
    Mouse(QEvent::MouseButtonPress);
    Mouse(QEvent::MouseButtonRelease);
    Leave();
    EXPECT_EQ(button.Current(), TPNGImageButton::piImg);
}

TEST_F(ImageButton, OverDownAndBack) {
    button.SetPngImg(Filled(Qt::red));
    button.SetPngOver(Filled(Qt::green));
    button.SetPngDown(Filled(Qt::blue));
    QSignalSpy clicks(&button, &TPNGImageButton::Click);
    QSignalSpy downs(&button, &TPNGImageButton::MouseDown);
    Enter();
    EXPECT_EQ(button.Current(), TPNGImageButton::piOver);
    Mouse(QEvent::MouseButtonPress);
    EXPECT_EQ(button.Current(), TPNGImageButton::piDown);
    EXPECT_EQ(downs.count(), 1);
    Mouse(QEvent::MouseButtonRelease);
    EXPECT_EQ(button.Current(), TPNGImageButton::piOver) << "no release picture: the one under the mouse";
    EXPECT_EQ(clicks.count(), 1);
    Mouse(QEvent::MouseButtonPress);
    Mouse(QEvent::MouseButtonRelease, QPoint(40, 40));
    EXPECT_EQ(clicks.count(), 1) << "released outside: no click";
    Leave();
    EXPECT_EQ(button.Current(), TPNGImageButton::piImg);
}

TEST_F(ImageButton, ADisabledButtonShowsAFadedCopyAndIgnoresTheMouse) {
    QImage picture = Filled(QColor(10, 20, 30, 240));
    button.SetPngImg(picture);
    button.SetPngOver(Filled(Qt::green));
    QSignalSpy clicks(&button, &TPNGImageButton::Click);
    button.setEnabled(false);
    ASSERT_FALSE(button.PngDisabled().isNull());
    EXPECT_EQ(qAlpha(button.PngDisabled().pixel(3, 3)), 80);
    EXPECT_EQ(qRed(button.PngDisabled().pixel(3, 3)), 10);
    const QImage made = button.PngDisabled();
    button.setEnabled(true);
    button.setEnabled(false);
    EXPECT_EQ(button.PngDisabled().cacheKey(), made.cacheKey()) << "made once and kept";
    Enter();
    Mouse(QEvent::MouseButtonPress);
    Mouse(QEvent::MouseButtonRelease);
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_NE(button.Current(), TPNGImageButton::piOver);
}

TEST_F(ImageButton, CaptionIsDrawnOverThePicture) {
    button.SetAutoSize(false);
    button.resize(80, 30);
    button.SetPngImg(Filled(Qt::white, 80));
    button.SetCaption(QStringLiteral("确定"));
    QImage shot(button.size(), QImage::Format_ARGB32);
    shot.fill(Qt::white);
    button.render(&shot);
    int ink = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 80; ++x) ink += shot.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_GT(ink, 20);
}

// A picture whose columns are told apart: column x has red x.
QImage Columns(int w, int h) {
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.setPixel(x, y, qRgba(x, 100, 200, 255));
    return image;
}

TEST(StretchWithFixedEdges, KeepsTheOuterColumnsAndStretchesTheMiddle) {
    QImage picture = Columns(40, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 10; x < 30; ++x) picture.setPixel(x, y, qRgba(250, 0, 0, 255));
    const QImage out = StretchWithFixedEdges(picture, QSize(100, 30), 10, 0);
    ASSERT_EQ(out.size(), QSize(100, 30));
    for (int y : {0, 29})
        for (int x = 0; x < 10; ++x) {
            EXPECT_EQ(out.pixel(x, y), picture.pixel(x, y)) << x;
            EXPECT_EQ(out.pixel(90 + x, y), picture.pixel(30 + x, y)) << 90 + x;
        }
    for (int x = 10; x < 90; ++x) EXPECT_EQ(qRed(out.pixel(x, 15)), 250) << "middle column " << x;
}

TEST(StretchWithFixedEdges, EdgesOfHalfTheTargetOrMoreStretchAsAWhole) {
    const QImage picture = Columns(40, 30);
    const QImage whole = picture.scaled(30, 30, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    EXPECT_EQ(StretchWithFixedEdges(picture, QSize(30, 30), 20, 0), whole.convertToFormat(QImage::Format_ARGB32));
    // Rows kept the same way: the top and bottom 5 rows are the picture's.
    QImage rows(10, 20, QImage::Format_ARGB32);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 10; ++x) rows.setPixel(x, y, qRgba(0, y * 10, 0, 255));
    const QImage tall = StretchWithFixedEdges(rows, QSize(10, 60), 0, 5);
    for (int y = 0; y < 5; ++y) {
        EXPECT_EQ(tall.pixel(3, y), rows.pixel(3, y));
        EXPECT_EQ(tall.pixel(3, 55 + y), rows.pixel(3, 15 + y));
    }
}

TEST_F(ImageButton, AStretchedButtonPaintsItsFixedEdges) {
    button.SetAutoSize(false);
    button.resize(100, 30);
    button.SetPngImg(Columns(40, 30));
    button.SetStretch(true);
    button.SetFixedWidth(10);
    button.SetFixedWidth(-3);
    EXPECT_EQ(button.FixedWidth(), 0) << "never negative";
    button.SetFixedWidth(10);
    QImage shot(button.size(), QImage::Format_ARGB32);
    shot.fill(Qt::white);
    button.render(&shot);
    EXPECT_EQ(qRed(shot.pixel(9, 5)), 9);
    EXPECT_EQ(qRed(shot.pixel(95, 5)), 35);
}

TEST_F(ImageButton, PressingTheSecondOfAGroupLatchesItAndReleasesTheFirst) {
    QWidget parent;
    auto* first = new TPNGImageButtonEx(&parent);
    auto* second = new TPNGImageButtonEx(&parent);
    auto* alone = new TPNGImageButtonEx(&parent);
    for (TPNGImageButtonEx* b : {first, second, alone}) {
        b->SetPngImg(Filled(Qt::red));
        b->SetPngDown(Filled(Qt::blue));
    }
    first->SetGroupIndex(1);
    second->SetGroupIndex(1);
    alone->SetGroupIndex(2);
    first->SetDown(true);
    alone->SetDown(true);
    QSignalSpy ups(second, &TPNGImageButton::MouseUp);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(second, &press);
    EXPECT_TRUE(second->Down());
    EXPECT_FALSE(first->Down());
    EXPECT_EQ(first->Current(), TPNGImageButton::piImg);
    EXPECT_TRUE(alone->Down()) << "another group";
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(second, &release);
    EXPECT_EQ(second->Current(), TPNGImageButton::piDown) << "latched: keeps the pressed picture";
    EXPECT_EQ(ups.count(), 0);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(second, &leave);
    EXPECT_EQ(second->Current(), TPNGImageButton::piDown);
}

TEST_F(ImageButton, TheBitmapButtonFiresNoMouseUpWhenNoPictureQualifies) {
    TImageButton bitmap;
    bitmap.SetBitmap(Filled(Qt::red));
    bitmap.grab();  // the first paint makes the normal picture current
    QSignalSpy ups(&bitmap, &TImageButton::MouseUp);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&bitmap, &press);
    QCoreApplication::sendEvent(&bitmap, &release);
    EXPECT_EQ(ups.count(), 0) << "only the normal picture, current already";
    bitmap.SetBitmapDown(Filled(Qt::blue));
    QCoreApplication::sendEvent(&bitmap, &press);
    EXPECT_EQ(bitmap.CurrentSlot(), TMorvPictureControl::slDown);
    QCoreApplication::sendEvent(&bitmap, &release);
    EXPECT_EQ(ups.count(), 1);
    EXPECT_EQ(bitmap.CurrentSlot(), TMorvPictureControl::slNormal);
}

TEST_F(ImageButton, AStateIndexWithoutItsPictureChangesNothing) {
    TPNGImageState state;
    state.SetPngState1(Filled(Qt::red));
    state.SetPngState2(Filled(Qt::green, 20));
    EXPECT_EQ(state.size(), QSize(20, 20)) << "each state picture sizes it";
    state.SetStateIndex(2);
    EXPECT_EQ(state.StateIndex(), 2);
    EXPECT_EQ(state.CurrentSlot(), 1);
    state.SetStateIndex(3);
    EXPECT_EQ(state.StateIndex(), 2);
    EXPECT_EQ(state.CurrentSlot(), 1);
    state.SetStateIndex(7);
    EXPECT_EQ(state.StateIndex(), 1) << "any other index is the first state";
    state.SetPngState1(QImage());
    EXPECT_EQ(state.CurrentSlot(), TMorvPictureControl::slNone) << "an emptied picture clears the current one";
}

TEST_F(ImageButton, TitleGlyphsHaveTheirSizes) {
    EXPECT_EQ(TitleGlyph(TTitleGlyph::Close, false).size(), QSize(17, 17));
    EXPECT_EQ(TitleGlyph(TTitleGlyph::Maximize, true).size(), QSize(26, 26));
    EXPECT_NE(TitleGlyph(TTitleGlyph::Restore, false), TitleGlyph(TTitleGlyph::Restore, true));
}

}  // namespace
}  // namespace kv::test
