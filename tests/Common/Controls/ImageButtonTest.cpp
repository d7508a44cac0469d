// The picture button's pictures by mouse state, the faded disabled picture
// and the caption.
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

TEST_F(ImageButton, TitleGlyphsHaveTheirSizes) {
    EXPECT_EQ(TitleGlyph(TTitleGlyph::Close, false).size(), QSize(17, 17));
    EXPECT_EQ(TitleGlyph(TTitleGlyph::Maximize, true).size(), QSize(26, 26));
    EXPECT_NE(TitleGlyph(TTitleGlyph::Restore, false), TitleGlyph(TTitleGlyph::Restore, true));
}

}  // namespace
}  // namespace kv::test
