// The drop shadow: its picture from the blurred master, and how it follows
// the dialog through showing, maximising, minimising and embedding.
#include <gtest/gtest.h>

#include "f_ShadowFrame.h"
#include "ViewTestSupport.h"

namespace kv::test {
namespace {

class Shadow : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureViewApplication(); }

    void SetUp() override {
        dialog.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
        dialog.setGeometry(200, 150, 300, 200);
        shadow.SetForm(&dialog);
    }
    // Shows the dialog and lets the activation timer run.
    void ShowBoth() {
        dialog.show();
        shadow.SetShadowVisible(true);
        ASSERT_EQ(shadow.PendingStep(), TFormShadow::tsActivate);
        EXPECT_EQ(shadow.TimerInterval(), 20);
        shadow.FireTimer();
    }

    QWidget dialog;
    TFormShadow shadow;
};

TEST_F(Shadow, TheMasterIsBlurredOnceAndColouredAtTheBorder) {
    TShadowImage picture;
    ASSERT_TRUE(picture.Build(100, 80));
    const QImage& t = picture.Template();
    ASSERT_EQ(t.size(), QSize(135, 135));
    EXPECT_EQ(qAlpha(t.pixel(0, 0)), 0) << "far from the dialog: clear";
    EXPECT_GT(qAlpha(t.pixel(14, 65)), qAlpha(t.pixel(4, 65))) << "darker towards the dialog";
    EXPECT_EQ(qRed(t.pixel(14, 65)), 0) << "black shadow";
    EXPECT_EQ(picture.Image().size(), QSize(132, 112));
    EXPECT_FALSE(picture.Build(100, 80)) << "the same size builds nothing";
    EXPECT_TRUE(picture.Build(100, 90));
    EXPECT_EQ(picture.LastHeight(), 90);
    // The bands copy the master's middle row and column.
    EXPECT_EQ(picture.Image().pixel(60, 5), t.pixel(65, 5));
    EXPECT_EQ(picture.Image().pixel(5, 60), t.pixel(5, 65));
}

TEST_F(Shadow, ANarrowDialogGetsCornersButNoBands) {
    TShadowImage picture;
    picture.Build(31, 120);
    const QImage& image = picture.Image();
    ASSERT_EQ(image.width(), 63);
    const QImage& t = picture.Template();
    for (int x = 0; x < 63; ++x)  // the right corner drawn over the left one where they meet
        ASSERT_EQ(image.pixel(x, 0), x < 31 ? t.pixel(x, 0) : t.pixel(x + 72, 0)) << x;
    picture.Build(10, 10);
    EXPECT_EQ(picture.Image().size(), QSize(42, 42));
}

TEST_F(Shadow, BlurAveragesTheDiagonalNeighbours) {
    QImage image(5, 5, QImage::Format_ARGB32_Premultiplied);
    image.fill(qRgba(0, 0, 0, 255));
    reinterpret_cast<QRgb*>(image.scanLine(3))[3] = qRgba(200, 200, 200, 255);
    TShadowImage::Blur(image, 1);
    EXPECT_EQ(qRed(image.pixel(2, 2)), 50);
    EXPECT_EQ(qAlpha(image.pixel(2, 2)), 255) << "alpha untouched";
}

TEST_F(Shadow, ItLiesSixteenPixelsAroundTheShowingDialog) {
    ShowBoth();
    EXPECT_TRUE(shadow.Active());
    EXPECT_TRUE(shadow.isVisible());
    EXPECT_EQ(shadow.geometry(), QRect(184, 134, 332, 232));
    EXPECT_EQ(shadow.PendingStep(), TFormShadow::tsRefresh);
    shadow.FireTimer();
    EXPECT_EQ(shadow.PendingStep(), TFormShadow::tsWatchdog);
    EXPECT_EQ(shadow.TimerInterval(), 5000);
    dialog.move(220, 160);
    ProcessPostedEvents();
    EXPECT_EQ(shadow.geometry().topLeft(), QPoint(204, 144)) << "a move only repositions";
    dialog.resize(200, 100);
    ProcessPostedEvents();
    EXPECT_EQ(shadow.geometry().size(), QSize(232, 132));
    EXPECT_TRUE(shadow.testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_TRUE(shadow.windowFlags() & Qt::WindowDoesNotAcceptFocus);
}

TEST_F(Shadow, HidesOnMaximiseAndMinimiseAndReturnsOnRestore) {
    ShowBoth();
    dialog.setWindowState(Qt::WindowMaximized);
    EXPECT_FALSE(shadow.isVisible());
    dialog.setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(shadow.isVisible());
    dialog.setWindowState(Qt::WindowMinimized);
    EXPECT_FALSE(shadow.isVisible());
    dialog.setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(shadow.isVisible());
    dialog.hide();
    EXPECT_FALSE(shadow.isVisible());
}

TEST_F(Shadow, AnEmbeddedDialogGetsNone) {
    QWidget holder;
    holder.resize(600, 400);
    holder.show();
    dialog.setParent(&holder, Qt::Widget);
    ShowBoth();
    EXPECT_FALSE(shadow.isVisible());
    EXPECT_TRUE(shadow.Picture().Image().isNull());
    dialog.setParent(nullptr);  // the fixture owns it
}

TEST_F(Shadow, SwitchingOffAndOnQuicklyLeavesItOn) {
    dialog.show();
    shadow.SetShadowVisible(true);
    shadow.SetShadowVisible(false);
    EXPECT_EQ(shadow.PendingStep(), TFormShadow::tsNone);
    shadow.SetShadowVisible(true);
    shadow.FireTimer();
    EXPECT_TRUE(shadow.Active());
    EXPECT_TRUE(shadow.isVisible());
    shadow.SetShadowVisible(false);
    EXPECT_FALSE(shadow.Active());
    EXPECT_FALSE(shadow.isVisible());
}

}  // namespace
}  // namespace kv::test
