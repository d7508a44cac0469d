// The declaration view's form offscreen: embedded by its code, the buttons
// in their order, the rows and the result panel, a click and the show timer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>

#include "ReportDeclareTestUtil.h"
#include "f_FrmYKYJReportDeclare.h"
#include "f_PopMenuControl.h"
#include "f_YKYJViewManager.h"

namespace kv::test {
namespace {

class FrmYKYJReportDeclare : public ReportDeclareFixture {
protected:
    void SetUp() override {
        ReportDeclareFixture::SetUp();
        GetGlobalUserConfig()->WriteValue("SysConfig", "UsageReportConsent", "0");
        SetFeedbackWaitingDialog([this](const std::string&) { return waiting_; });
        SetInvitationDialog([this](IInvitationList* list, const std::string&) { invited_ += list->GetCount(); });
        fake_->Has(TSDXMKind::GZXJ, "0101", 2, 20000);
    }
    void TearDown() override {
        SetFeedbackWaitingDialog(nullptr);
        SetInvitationDialog(nullptr);
        ReportDeclareFixture::TearDown();
    }
    std::unique_ptr<Tfrm_YKYJReportDeclare> Open() {
        auto view = std::make_unique<Tfrm_YKYJReportDeclare>(nullptr, nullptr);
        view->resize(1100, 700);
        view->show();
        ProcessPostedEvents();
        return view;
    }
    int waiting_ = 1, invited_ = 0;
};

// The mark of the last column: true for the green tick, false for the red cross.
bool MarkedYes(QTreeWidgetItem* item) {
    const QColor ring = item->icon(7).pixmap(20, 20).toImage().pixelColor(10, 2);
    EXPECT_GT(ring.alpha(), 0);
    return ring.green() > ring.red();
}

TEST_F(FrmYKYJReportDeclare, TheMainViewEmbedsItForItsCode) {
    QWidget panel;
    std::string params = "Code=06-05-00-00;";
    EXPECT_NE(ExecuteYKYJFunction(nullptr, &panel, params), -1);
    EXPECT_TRUE(EmbeddedView(TYKYJEmbeddedKind::ReportDeclare));
    EXPECT_EQ(EmbeddedView(TYKYJEmbeddedKind::ReportDeclare)->objectName(), "Tfrm_YKYJReportDeclare");
}

TEST_F(FrmYKYJReportDeclare, ItShowsTheStateTheRowsAndTheButtonsFromLeftToRight) {
    fake_->Record = DeclareRecord(2, 3, 0);
    auto view = Open();
    EXPECT_EQ(view->StatusLabel()->text(), QString::fromUtf8("申报成功,待缴款"));
    QTreeWidget* grid = view->Grid();
    ASSERT_EQ(grid->topLevelItemCount(), 1);
    EXPECT_EQ(grid->topLevelItem(0)->text(0), QString::fromUtf8("综合所得预扣预缴表"));
    ASSERT_EQ(grid->topLevelItem(0)->childCount(), 1);
    EXPECT_EQ(grid->topLevelItem(0)->child(0)->text(2), "20000.00");
    EXPECT_TRUE(MarkedYes(grid->topLevelItem(0)));
    QWidget* feedback = view->ActionButton("FeedBack");
    QWidget* invalid = view->ActionButton("InvalidDeclare");
    QWidget* amend = view->ActionButton("StartAmend");
    ASSERT_TRUE(feedback && invalid && amend);
    EXPECT_FALSE(view->ActionButton("Declare"));
    EXPECT_LT(view->ExportControl()->x(), feedback->x());
    EXPECT_LT(feedback->x(), invalid->x());
    EXPECT_LT(invalid->x(), amend->x());
    EXPECT_EQ(feedback->width(), 88);
    EXPECT_NE(view->ResultPanel()->toPlainText().indexOf(QString::fromUtf8("反馈结果")), -1);
}

TEST_F(FrmYKYJReportDeclare, TheShowTimerFetchesTheFeedbackOfASentReturnOnce) {
    fake_->Record = DeclareRecord(2, 0);
    fake_->OnFeedBack = [](IARU_DeclareInfo& r) { r.SetSBFKBZ(3), r.SetKKFKBZ(1); };
    auto view = Open();
    view->FeedbackTimer().stop();
    view->FeedbackTimerFired();
    EXPECT_EQ(std::count(fake_->Calls.begin(), fake_->Calls.end(), "FeedBack"), 1);
    EXPECT_EQ(view->StatusLabel()->text(), QString::fromUtf8("申报成功,缴款成功"));
    EXPECT_FALSE(view->ActionButton("FeedBack"));
}

TEST_F(FrmYKYJReportDeclare, TheButtonsTakeNoClickWhileTheShowTimerFetchesTheFeedback) {
    // The logic drops a command given while it fetches: a button pressed
    // meanwhile (the progress lets clicks through) would do nothing.
    fake_->Record = DeclareRecord(2, 3, 0);
    Tfrm_YKYJReportDeclare* shown = nullptr;
    std::vector<bool> enabledDuringFetch;
    fake_->OnFeedBack = [&](IARU_DeclareInfo&) {
        for (const char* tag : {"FeedBack", "InvalidDeclare", "StartAmend"})
            if (QWidget* b = shown ? shown->ActionButton(tag) : nullptr) enabledDuringFetch.push_back(b->isEnabled());
    };
    auto view = Open();
    view->FeedbackTimer().stop();
    shown = view.get();
    view->FeedbackTimerFired();
    EXPECT_EQ(enabledDuringFetch, std::vector<bool>(3, false));
    ASSERT_TRUE(view->ActionButton("StartAmend"));
    EXPECT_TRUE(view->ActionButton("StartAmend")->isEnabled());
}

TEST_F(FrmYKYJReportDeclare, AClickOfSendFilesTheMonthAndRebuildsTheButtons) {
    fake_->OnDeclare = [](IARU_DeclareInfo& r) { r.SetSBBZ(2); };
    fake_->OnFeedBack = [](IARU_DeclareInfo& r) { r.SetSBFKBZ(3), r.SetKKFKBZ(3); };
    auto view = Open();
    QPushButton* send = view->ActionButton("Declare");
    ASSERT_TRUE(send);
    EXPECT_TRUE(send->isEnabled());
    // As the mouse does it: the button is replaced while its release is handled.
    const QPointF at = QRectF(send->rect()).center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, send->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(send, &event);
    }
    ProcessPostedEvents();
    EXPECT_TRUE(fake_->Called("Declare"));
    EXPECT_FALSE(view->ActionButton("Declare"));
    EXPECT_TRUE(view->ActionButton("StartAmend"));
    EXPECT_EQ(view->StatusLabel()->text(), QString::fromUtf8("申报成功,无需缴款"));
}

TEST_F(FrmYKYJReportDeclare, AnEmptyMonthDisablesSendAndShowsWhy) {
    fake_->Kind(TSDXMKind::GZXJ) = {};
    auto view = Open();
    ASSERT_TRUE(view->ActionButton("Declare"));
    EXPECT_FALSE(view->ActionButton("Declare")->isEnabled());
    EXPECT_EQ(view->ResultPanel()->toPlainText(),
              QString::fromUtf8("【综合所得预扣预缴表】校验结果：\n当前月份申报数据未填写！"));
    EXPECT_TRUE(view->Grid()->topLevelItem(0)->childCount() == 0);
    EXPECT_FALSE(MarkedYes(view->Grid()->topLevelItem(0)));
}

TEST_F(FrmYKYJReportDeclare, TheResultPanelTakesFourTenthsBelowTheHeadOnlyWhenItHoldsLines) {
    fake_->KindsOk = false;
    fake_->LastError = Error(1, "");
    auto view = Open();
    auto* splitter = view->findChild<QSplitter*>("splBottom");
    QWidget* head = view->findChild<QWidget*>("pnlHead");
    ASSERT_TRUE(splitter && head);
    ASSERT_TRUE(view->ResultPanel()->isVisible());
    EXPECT_NEAR(view->ResultArea()->height(), ((view->height() - head->height()) * 4) / 10 - 12, 2);
    EXPECT_TRUE(splitter->handle(1)->isEnabled());
    // Dragged up, the panel takes the height the clerk gave it.
    const QList<int> sizes = splitter->sizes();
    splitter->setSizes({sizes[0] - 100, sizes[1] + 100});
    ProcessPostedEvents();
    EXPECT_NEAR(view->ResultArea()->height(), sizes[1] + 100, 2);
    // Nothing to say: only the export link, and no splitter to drag.
    fake_->KindsOk = true;
    view->Logic().AddTextToMemo("", true);
    view->Sync();
    ProcessPostedEvents();
    EXPECT_FALSE(view->ResultPanel()->isVisible());
    EXPECT_FALSE(splitter->handle(1)->isEnabled());
    EXPECT_LT(view->ResultArea()->height(), 40);
    EXPECT_GT(view->Grid()->height(), view->height() - head->height() - 60) << "the grid takes the room";
}

}  // namespace
}  // namespace kv::test
