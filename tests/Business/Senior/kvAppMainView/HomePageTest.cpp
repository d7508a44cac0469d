// The month picker, the home page's notices, month change and staff counts,
// and the shell's base forms and label.
#include <QApplication>
#include <QEventLoop>
#include <QMouseEvent>
#include <QThread>
#include <atomic>
#include <thread>

#include "ARULabel.h"
#include "MainWindow.h"
#include "ShellTestEnv.h"
#include "f_ARU_HomePage.h"
#include "f_CustomDlgNew.h"
#include "f_CustomFormEx.h"
#include "f_HomePageStartup.h"
#include "f_ParamText.h"
#include <nlohmann/json.hpp>
#include "f_ShellClock.h"
#include "f_TipsNZJ.h"
#include "f_VarConstIntf.h"

namespace kv::test {
namespace {

using namespace kv::appmain;

class HomePage : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        install_->InitHub();
        SetShellClock([] { return EncodeDateTime(2019, 10, 15, 9, 0, 0); });
        GetGlobalKjywrInfo()->SetKJYWRID(1);
        GetGlobalSubAppInfo()->SetCode("M9");
        install_->Exec("DELETE FROM MSG_TZGGXXB");  // the suite's installation is shared
    }
    void TearDown() override {
        SetShellClock(nullptr);
        ShellTest::TearDown();
    }
    void AddNotices(int n) {
        for (int i = 0; i < n; ++i)
            install_->Exec(Format("INSERT OR REPLACE INTO MSG_TZGGXXB (KJYWRID, XXID, BT, NR, FBSJ, XXLX, KZXX, SFYD) "
                                  "VALUES (1, 'n%d', '通知%d', '内容', '2019-10-%.2d 09:00:00', '%s', "
                                  "'{\"kjdswjgDm\":\"133020000\"}', 0)",
                                  {i, i, 20 - i, i == 0 ? "FXTS" : "ZYSS"}));
    }
};

TEST_F(HomePage, ThePickerSelectsAMonthOnlyFrom2019On) {
    QWidget panel;
    TFrmRQ picker(&panel);
    std::vector<std::string> picked;
    picker.SetCallback([&](QLabel* year, QLabel* month) {
        picked.push_back((year ? year->text().toStdString() : "-") + "/" +
                         (month ? month->objectName().toStdString() : "-"));
    });
    EXPECT_TRUE(picker.SelectMonth("201903"));
    EXPECT_TRUE(picker.SelectMonth("202011"));
    for (const char* bad : {"201812", "201913", "20"}) EXPECT_FALSE(picker.SelectMonth(bad)) << bad;
    EXPECT_EQ(picked, (std::vector<std::string>{"2019/lbl3YF", "2020/lblYF11"}));
    // The copy-data message of code 0 does the same.
    SendViewMessage(&picker, kMsgCopyData, 0, 0, std::string("201905", 7));
    EXPECT_EQ(picked.back(), "2019/lbl5YF");
    EXPECT_THROW(TFrmRQ(nullptr), std::exception);
}

TEST_F(HomePage, APressOutsideClosesThePickerAndPutsTheYearBack) {
    QWidget window;
    window.resize(400, 300);
    auto* panel = new QWidget(&window);
    panel->setGeometry(10, 10, 153, 145);
    auto* outside = new QWidget(&window);
    outside->setGeometry(200, 200, 50, 50);
    window.show();
    TFrmRQ picker(panel);
    for (int round = 0; round < 2; ++round) {
        picker.SetShown(true);
        picker.SetYear(2021);
        QMouseEvent inside(QEvent::MouseButtonPress, QPointF(5, 5), panel->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                           Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(panel, &inside);
        EXPECT_TRUE(picker.Shown());
        QMouseEvent away(QEvent::MouseButtonPress, QPointF(5, 5), outside->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(outside, &away);
        EXPECT_FALSE(picker.Shown());
        EXPECT_FALSE(panel->isVisible());
        EXPECT_EQ(picker.Year(), 2019) << "a year beyond the current one goes back";
    }
}

TEST_F(HomePage, NoNoticesAndSevenNotices) {
    THomePageLogic logic;
    logic.LoadNotices();
    EXPECT_EQ(logic.Notices().Placeholder, "暂无待处理事项");
    EXPECT_EQ(logic.Notices().Count, "(0)");
    EXPECT_FALSE(logic.Notices().ListShown);
    AddNotices(7);
    logic.LoadNotices();
    EXPECT_EQ(logic.Notices().Count, "(7)");
    EXPECT_TRUE(logic.Notices().ListShown);
    ASSERT_EQ(logic.Notices().Lines.size(), 5u);
    EXPECT_EQ(logic.Notices().Lines[0].Text, "【风险提示】通知0");
    EXPECT_EQ(logic.Notices().Lines[1].Text, "【异议申诉】通知1");
    EXPECT_EQ(THomePageLogic::NoticePrefix("QYSDSXSXZ"), "【线上询证】");
    EXPECT_EQ(THomePageLogic::NoticePrefix("QYSDSHC"), "【企业所得税核查】");
}

TEST_F(HomePage, ANoticeOpensWithItsKeysAndTheAgentsTaxOffice) {
    AddNotices(1);
    GetGlobalKjywrInfo()->SetZGSWSKFJ_DM("13302990000");
    THomePageLogic logic;
    logic.LoadNotices();
    ASSERT_TRUE(logic.OpenNotice(0));
    std::string run;
    for (const kvhost::TUIRecord& r : kvhost::UIRecords())
        if (r.Kind == "Platform.CallFunction") run = r.Text;
    ASSERT_EQ(run.substr(0, run.find('|')), "M9300-12-01-04-00");
    const std::string params = run.substr(run.find('|') + 1);
    EXPECT_EQ(appmain::GetParamValue(params, "bt"), "通知0");
    EXPECT_EQ(appmain::GetParamValue(params, "id"), "n0");
    EXPECT_EQ(appmain::GetParamValue(params, "xxlx"), "FXTS");
    const auto ext = nlohmann::json::parse(appmain::GetParamValue(params, "ywkzzd"));
    EXPECT_EQ(ext["qtSwjgDm"], "133020000");
    EXPECT_EQ(ext["kjdswjgDm"], "13302990000");
    for (const char* key : {"sj", "xxnr"}) EXPECT_FALSE(appmain::GetParamValue(params, key).empty()) << key;
    EXPECT_EQ(params.back(), ';');
    EXPECT_FALSE(UIShown("Platform.SetBadge").empty());
}

TEST_F(HomePage, MonthsBefore2019AndTooFarAheadAreRefused) {
    THomePageLogic logic;
    const std::string before = GetGlobalSystemBusinessInfo()->GetSDYF();
    TMonthChange change = logic.ChangeMonth(2018, 6);
    EXPECT_TRUE(change.ResetPicker);
    EXPECT_EQ(UIShown("ShowInfo").back(), "当前版面只用于办理2019年及之后的业务，不支持2018年及之前的业务办理");
    const int year = StrToIntDef(GetGlobalSystemBusinessInfo()->GetDQYF().substr(0, 4), 0);
    change = logic.ChangeMonth(year + 2, 1);
    EXPECT_TRUE(change.ResetPicker);
    EXPECT_EQ(UIShown("ShowInfo").back(),
              Format("最多只能提前一个年度办理业务，不支持%d年及之后的业务办理。", {year + 2}));
    EXPECT_EQ(GetGlobalSystemBusinessInfo()->GetSDYF(), before);
}

TEST_F(HomePage, StaffCountsStartingWithZeroShowTheDescriptionOnly) {
    IPtr<IFlowCell> staff = NewFlowCell();
    int failed = 0, unsubmitted = 0;
    std::vector<IPtr<ISubElement>> lines;
    for (int i = 0; i < 3; ++i) {
        IPtr<ISubElement> e = NewSubElement();
        if (i > 0)
            e->SetOnGetText([&](int index, const std::string&, std::string& text) {
                text = std::to_string(index == 1 ? failed : unsubmitted) + "人";
            });
        staff->GetSubItems()->Add(e.get());
        lines.push_back(e);
    }
    std::vector<IPtr<IFlowCell>> cells{staff};
    EXPECT_TRUE(THomePageLogic::RefreshCounts(cells, staff.get()));
    EXPECT_TRUE(lines[0]->GetVisible());
    EXPECT_FALSE(lines[1]->GetVisible());
    EXPECT_FALSE(lines[2]->GetVisible());
    unsubmitted = 3;
    EXPECT_TRUE(THomePageLogic::RefreshCounts(cells, staff.get()));
    EXPECT_FALSE(lines[0]->GetVisible());
    EXPECT_TRUE(lines[1]->GetVisible());
    EXPECT_TRUE(lines[2]->GetVisible());
    staff->SetAutoRefresh(false);
    THomePageLogic::RefreshCounts(cells, staff.get());
    EXPECT_TRUE(cells.empty()) << "a cell out of the refresh leaves the list";
}

TEST_F(HomePage, ThePageOpensWithItsNineCellsAndTheMonth) {
    Tfrm_ARUHomePage page;
    page.resize(1100, 700);
    page.show();
    ProcessPostedEvents();
    EXPECT_EQ(page.Cells().size(), 9u);
    EXPECT_EQ(page.PickerMonth(), GetGlobalSystemBusinessInfo()->GetSDYF());
    EXPECT_TRUE(page.dtSDYF->isVisible());
    page.OpenMonthPicker();
    EXPECT_TRUE(page.pnlSDYFSelect->isVisible());
}

// A notice's title is the tax authority's text: a link or an image in it
// shows as the characters it is.
TEST_F(HomePage, ANoticeLineShowsItsTitleAsTextNeverAsMarkup) {
    const std::string title = R"(<a href="file:///etc/passwd">通知</a><img src="file:///etc/hostname">)";
    install_->Exec(FormatSQL("INSERT OR REPLACE INTO MSG_TZGGXXB (KJYWRID, XXID, BT, NR, FBSJ, XXLX, KZXX, SFYD) "
                          "VALUES (1, 'n0', %q, '内容', '2019-10-20 09:00:00', 'FXTS', '{}', 0)",
                          {title}));
    Tfrm_ARUHomePage page;
    page.resize(1100, 700);
    page.show();
    ProcessPostedEvents();
    page.Logic().LoadNotices();
    page.ShowNotices();
    ASSERT_FALSE(page.labMess.empty());
    EXPECT_EQ(page.labMess[0]->text().toStdString(), "【风险提示】" + title);
    for (const auto* lines : {&page.labMess, &page.labdate})
        for (const QLabel* label : *lines) EXPECT_EQ(label->textFormat(), Qt::PlainText);
}

// ---- the base forms and the label

// A main frame that writes down the copy-data texts of code $531.
class TRecordingFrame : public QWidget {
public:
    TRecordingFrame() { setObjectName("Tfrm_MainFrame"); }
    std::vector<std::string> States;

protected:
    bool event(QEvent* e) override {
        if (TViewMessageEvent* m = TViewMessageEvent::Of(e)) {
            if (m->Msg == kMsgCopyData && m->LParam == kCopyDataWindowState) States.push_back(m->Data.c_str());
            return true;
        }
        return QWidget::event(e);
    }
};

TEST_F(HomePage, AViewClosedWhileMaximisedSendsResetFirst) {
    TRecordingFrame frame;
    auto* normal = new Tfrm_CustomEx();
    normal->spToolPageCloseClick();
    EXPECT_TRUE(frame.States.empty()) << "closed in the normal state: nothing";
    auto* maxed = new Tfrm_CustomEx();
    maxed->spToolPageMaxClick();
    EXPECT_EQ(maxed->WindowState(), Tfrm_CustomEx::wsMaximized);
    EXPECT_TRUE(maxed->spToolPageForm->isVisibleTo(maxed));
    EXPECT_FALSE(maxed->spToolPageMax->isVisibleTo(maxed));
    maxed->spToolPageCloseClick();
    EXPECT_EQ(frame.States, (std::vector<std::string>{"max", "reset"}));
    ProcessPostedEvents();
}

TEST_F(HomePage, ADialogWithoutMaximiseIgnoresDoubleClicksOnItsTitle) {
    Tfrm_CustomDlgNew dialog;
    ASSERT_TRUE(dialog.sbtn_Max->isHidden());
    QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(50, 10), QPointF(50, 10), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(dialog.pnl_Titile, &twice);
    EXPECT_EQ(dialog.windowState(), Qt::WindowNoState);
    EXPECT_TRUE(dialog.sbtn_restore->isHidden());
    dialog.sbtn_Max->show();
    QApplication::sendEvent(dialog.pnl_Titile, &twice);
    EXPECT_TRUE(dialog.sbtn_Max->isHidden()) << "maximised: the restore button shows instead";
    EXPECT_FALSE(dialog.sbtn_restore->isHidden());
}

TEST_F(HomePage, MarkupDrawsBoldAndRedAndBreaksLines) {
    const QFont font("Sans", 12);
    const std::vector<TMarkupChar> chars =
        LayoutMarkup("a<B>b</B><FC=#FF0000>c</FC>", font, Qt::black, QRect(0, 0, 300, 100));
    ASSERT_EQ(chars.size(), 3u);
    EXPECT_FALSE(chars[0].Font.bold());
    EXPECT_TRUE(chars[1].Font.bold());
    EXPECT_FALSE(chars[2].Font.bold());
    EXPECT_EQ(chars[0].Colour, QColor(Qt::black));
    EXPECT_EQ(chars[2].Colour, QColor(255, 0, 0));
    const auto kept = LayoutMarkup("<FC=nocolour>x", font, Qt::blue, QRect(0, 0, 300, 100));
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].Colour, QColor(Qt::blue)) << "an unreadable colour keeps the colour";
    for (const char* text : {"a<BR>b", "a\r\nb", "a\nb"}) {
        const auto two = LayoutMarkup(text, font, Qt::black, QRect(0, 0, 300, 100));
        ASSERT_EQ(two.size(), 2u) << text;
        EXPECT_EQ(two[1].Line, 1) << text;
    }
    QColor c;
    EXPECT_TRUE(ReadMarkupColour("$000000FF", c));
    EXPECT_EQ(c, QColor(255, 0, 0));
    EXPECT_TRUE(ReadMarkupColour("clBlue", c));
    EXPECT_EQ(c, QColor(0, 0, 255));
    TARULabel label;
    EXPECT_EQ(label.TextLeft(), 0);
    label.SetMarked(true);
    EXPECT_EQ(label.TextLeft(), 9);
}

TEST_F(HomePage, AFormMadeOnAWorkerLivesOnTheUIThread) {
    kvhost::TMainWindow frame;
    std::atomic<bool> done{false};
    Tfrm_TipsNZJ* made = nullptr;
    std::thread worker([&] {
        made = NewShellForm<Tfrm_TipsNZJ>(nullptr);
        done = true;
    });
    while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    worker.join();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->thread(), QCoreApplication::instance()->thread());
    FreeShellForm(made);
}

TEST_F(HomePage, ThePolicyNoticeStaysAwayAfterConfirmWhateverTheBox) {
    for (bool ticked : {false, true}) {
        GetGlobalSubAppInfo()->WriteUserIniValue("Tips", "NZJZCYX", "0");
        EXPECT_TRUE(THomePageStartup::PolicyNoticeDue());
        Tfrm_TipsNZJ tips;
        tips.chkRember->setChecked(ticked);
        tips.btnConfirm->click();
        EXPECT_FALSE(THomePageStartup::PolicyNoticeDue()) << ticked;
    }
}

}  // namespace
}  // namespace kv::test
