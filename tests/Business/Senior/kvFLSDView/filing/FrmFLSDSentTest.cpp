// The sending step's window over the managers of a scratch installation:
// the log under the tree collapses to the export link while it is empty
// and takes 40 % of the area less 12 pixels once it holds lines, again
// after a resize; the update link sits 4 pixels right of the state.
#include <QLabel>
#include <QPlainTextEdit>
#include <QSplitter>

#include "FLSDExportTestEnv.h"
#include "UI/HeadlessUI.h"
#include "ViewTestSupport.h"
#include "f_FrmFLSDSent.h"
#include "f_FLSDViewServices.h"

namespace kv::test {
namespace {

class FrmFLSDSent : public FLSDExportTest {
protected:
    void SetUp() override {
        FLSDExportTest::SetUp();
        EnsureViewApplication();
        SetFLSDViewServices(nullptr);
        SetFLSDSendServices(nullptr);
        kvhost::ClearUIRecords();
    }
    void TearDown() override {
        view_.reset();
        GetFLSDCategoryManager()->ReSet();
        FLSDExportTest::TearDown();
    }
    // The view shown at the size, its timers run.
    Tfrm_FLSDSent& Open(int width, int height) {
        GetFLSDCategoryManager()->ReSet();
        view_ = std::make_unique<Tfrm_FLSDSent>();
        view_->resize(width, height);
        view_->show();
        for (int i = 0; i < 20; ++i) ProcessPostedEvents(), QCoreApplication::processEvents();
        return *view_;
    }
    template <class W>
    W* Child(const char* name) {
        return view_->findChild<W*>(name);
    }
    int LogHeight() { return Child<QWidget>("pnlLogInfo")->height(); }
    int Area() { return Child<QSplitter>("splBottom")->height(); }

    std::unique_ptr<Tfrm_FLSDSent> view_;
};

TEST_F(FrmFLSDSent, TheLogTakesFortyPercentOfTheAreaOnlyWhileItHoldsLines) {
    // An empty month: its check log says so.
    Open(1100, 700);
    ASSERT_FALSE(view_->Logic().Memo().empty());
    auto* memo = Child<QPlainTextEdit>("mmoJyjg");
    EXPECT_TRUE(memo->isVisible());
    EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    EXPECT_NEAR(LogHeight(), Area() * 4 / 10 - 12, 2) << Area();
    view_->resize(1100, 900);
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    EXPECT_NEAR(LogHeight(), Area() * 4 / 10 - 12, 2) << "again after a resize: " << Area();
    EXPECT_TRUE(memo->testAttribute(Qt::WA_Hover)) << "its border follows the mouse";
}

TEST_F(FrmFLSDSent, AnEmptyLogLeavesOnlyTheExportLinkAndTheUpdateLinkFollowsTheState) {
    Rows(2, "P1", "0799");
    Open(1100, 700);
    ASSERT_TRUE(view_->Logic().Memo().empty()) << view_->Logic().MemoText();
    EXPECT_FALSE(Child<QPlainTextEdit>("mmoJyjg")->isVisible());
    auto* link = Child<QLabel>("pnlStreamInfo");
    EXPECT_TRUE(link->isVisible());
    EXPECT_EQ(LogHeight(), link->sizeHint().height());

    auto* state = Child<QLabel>("lblSbzt");
    auto* update = Child<QLabel>("lblUpdate");
    update->show();
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(update->mapTo(view_.get(), QPoint(0, 0)).x(),
              state->mapTo(view_.get(), QPoint(state->width(), 0)).x() + 4);
}

}  // namespace
}  // namespace kv::test
