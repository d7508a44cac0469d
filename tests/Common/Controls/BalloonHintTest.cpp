// The validation balloon: its lines and block height, width, side and
// place, and a balloon that follows its control.
#include <gtest/gtest.h>

#include <QFontMetricsF>

#include "ARUControlMsgHint.h"
#include "ViewTestSupport.h"

namespace kv::test {
namespace {

constexpr int kScreen = 1000;

class BalloonLayout : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureViewApplication(); }
    TBalloonLayout Arranged(const QString& text, QRect target = QRect(100, 100, 120, 32), uint16_t offsets = 0,
                            TArrowDirection dir = adDefault) {
        TBalloonLayout b;
        b.Take(target, text, offsets, dir);
        b.Arrange(kScreen);
        return b;
    }
};

TEST_F(BalloonLayout, AnEmptyTextGivesAnEightPixelBlock) {
    const TBalloonLayout b = Arranged("");
    EXPECT_TRUE(b.Lines().isEmpty());
    EXPECT_EQ(b.BlockHeight(), 8);
    EXPECT_EQ(b.BalloonHeight(), 15);
}

TEST_F(BalloonLayout, ACharacterWiderThanTheBoxGivesNoLine) {
    TBalloonLayout b;
    b.HintWidth = 30;  // 6 pixels for text
    b.Take(QRect(0, 0, 10, 10), QString::fromUtf8("金额"), 0, adDefault);
    b.Arrange(kScreen);
    EXPECT_TRUE(b.Lines().isEmpty());
    EXPECT_EQ(b.BlockHeight(), 8);
}

TEST_F(BalloonLayout, LinesAreCutToTheAvailableWidth) {
    const QString text = QString::fromUtf8("纳税人识别号不能为空，请输入十八位统一社会信用代码或者十五位税务登记号码后再保存");
    const TBalloonLayout b = Arranged(text);
    ASSERT_GE(b.Lines().size(), 2);
    EXPECT_EQ(b.Lines().join(QString()), text) << "no character lost";
    const QFontMetricsF fm(b.Font());
    const double available = b.HintWidth - 2 * b.PaddingX;
    for (int i = 0; i < b.Lines().size(); ++i) {
        EXPECT_LE(fm.horizontalAdvance(b.Lines()[i]), available);
        if (i + 1 < b.Lines().size()) {
            EXPECT_GT(fm.horizontalAdvance(b.Lines()[i] + b.Lines()[i + 1].front()), available) << "a line takes what fits";
        }
    }
    const int n = int(b.Lines().size());
    // The block rounds the lines' height up once, not each line.
    EXPECT_LE(b.BlockHeight(), n * b.LineHeight() + 12 + (n - 1) * 4);
    EXPECT_GT(b.BlockHeight(), n * (b.LineHeight() - 1) + 12 + (n - 1) * 4);
}

TEST_F(BalloonLayout, TheLastOfSeveralLinesSitsOneSpacingHigher) {
    TBalloonLayout two = Arranged(QString(25, QChar(0x6C49)));
    TBalloonLayout three = Arranged(QString(45, QChar(0x6C49)));
    ASSERT_EQ(two.Lines().size(), 2);
    ASSERT_EQ(three.Lines().size(), 3);
    EXPECT_EQ(three.LineTop(1) - two.LineTop(1), two.LineSpacing);
    EXPECT_EQ(two.LineTop(0), two.PaddingY);
}

TEST_F(BalloonLayout, AWideControlWidensTheBalloonForGood) {
    TBalloonLayout b;
    b.Take(QRect(0, 0, 400, 30), "x", 0, adDefault);
    EXPECT_EQ(b.HintWidth, 400);
    b.Take(QRect(0, 0, 100, 30), "x", 0, adDefault);
    EXPECT_EQ(b.HintWidth, 400);
}

struct SideCase {
    const char* name;
    int top;
    TArrowDirection direction;
    int side;
};
void PrintTo(const SideCase& c, std::ostream* os) { *os << c.name; }
class BalloonSide : public BalloonLayout, public ::testing::WithParamInterface<SideCase> {};

TEST_P(BalloonSide, Of) {
    const SideCase& c = GetParam();
    EXPECT_EQ(Arranged("提示", QRect(100, c.top, 120, 32), 0, c.direction).Side(), c.side);
}

INSTANTIATE_TEST_SUITE_P(
    Directions, BalloonSide,
    ::testing::Values(SideCase{"DefaultWithRoomBelow", 100, adDefault, kSideBelow},
                      SideCase{"DefaultAtTheBottom", kScreen - 40, adDefault, kSideAbove},
                      SideCase{"TopStaysBelowOffScreen", kScreen - 40, adTop, kSideBelow},
                      SideCase{"BottomGoesAbove", 100, adBottom, kSideAbove}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BalloonLayout, PlacedByOffsetAndGap) {
    const uint16_t offsets = 2 | (5 << 8);
    const TBalloonLayout below = Arranged("提示", QRect(100, 100, 120, 32), offsets, adTop);
    EXPECT_EQ(below.Place(), QPoint(98, 137));
    const TBalloonLayout above = Arranged("提示", QRect(100, 100, 120, 32), offsets, adBottom);
    EXPECT_EQ(above.Place(), QPoint(98, 100 - above.BalloonHeight() - 5));
}

TEST_F(BalloonLayout, TheArrowPointsAtTheControl) {
    const TBalloonLayout below = Arranged("提示", QRect(100, 100, 120, 32), 0, adTop);
    const QImage up = below.Render();
    EXPECT_EQ(up.size(), QSize(292, below.BalloonHeight()));
    EXPECT_GT(qAlpha(up.pixel(21, 3)), 0) << "arrow tip on top";
    EXPECT_EQ(qAlpha(up.pixel(2, 3)), 0) << "beside the arrow";
    const TBalloonLayout above = Arranged("提示", QRect(100, 100, 120, 32), 0, adBottom);
    const QImage down = above.Render();
    EXPECT_GT(qAlpha(down.pixel(21, above.BlockHeight() + 3)), 0) << "arrow at the bottom";
    EXPECT_EQ(qAlpha(down.pixel(21, 3)), 255) << "box on top";
}

class BalloonHint : public ViewTest {};

TEST_F(BalloonHint, FollowsAMovedControlWithAFixedDirection) {
    QWidget form;
    form.setGeometry(50, 50, 400, 300);
    QWidget control(&form);
    control.setGeometry(10, 20, 120, 32);
    form.show();
    TControlMsgHint hint(&control);
    hint.ShowHintFor("请输入", &control, 0, adTop);
    ProcessPostedEvents();
    EXPECT_EQ(hint.pos(), hint.Layout().PlaceFor(ScreenRectOf(&control)));
    EXPECT_FALSE(hint.hasFocus());
    control.move(40, 60);
    ProcessPostedEvents();
    EXPECT_EQ(hint.pos(), QPoint(ScreenRectOf(&control).left(), ScreenRectOf(&control).bottom() + 1));

    TControlMsgHint still(&control);
    still.ShowHintFor("请输入", &control, 0, adDefault);
    ProcessPostedEvents();
    const QPoint before = still.pos();
    control.move(80, 90);
    ProcessPostedEvents();
    EXPECT_EQ(still.pos(), before) << "adDefault does not follow";
}

TEST_F(BalloonHint, MovesToItsOwnerOnRequest) {
    QWidget form;
    form.setGeometry(50, 50, 400, 300);
    QWidget owner(&form), stranger(&form);
    owner.setGeometry(10, 20, 120, 32);
    form.show();
    TControlMsgHint hint(&owner);
    hint.ShowHintAt(ScreenRectOf(&owner), "请输入", 0, adTop);
    ProcessPostedEvents();
    owner.move(30, 80);
    SendViewMessage(&hint, kMsgFollowControl, HandleOf(&stranger));
    EXPECT_EQ(hint.pos(), hint.Layout().PlaceFor(QRect(QPoint(60, 70), QSize(120, 32)))) << "another control is ignored";
    SendViewMessage(&hint, kMsgFollowControl, HandleOf(&owner));
    EXPECT_EQ(hint.pos(), hint.Layout().PlaceFor(ScreenRectOf(&owner)));
    EXPECT_EQ(hint.Layout().Target(), ScreenRectOf(&owner));
}

}  // namespace
}  // namespace kv::test
