// The deduction list's logic over the host's person manager on a scratch
// installation and the simulator: the view entry, the command bar's layout,
// the refusals of the delete, the page size, the annual confirmation, the
// failed person's feedback, the download's result file and the hall export
// that keeps the old file; the form's reload on the import's message.
#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QThread>
#include <filesystem>
#include <memory>

#include "ZXFJKCViewTestUtil.h"
#include "f_DKDJPublics.h"
#include "f_FrmNDQRTips.h"
#include "f_FrmZXFJKCMgrView.h"
#include "f_KitDialog.h"
#include "f_VstGridView.h"
#include "f_frmVST.h"
#include "f_SubAppInfoIntf.h"
#include "f_ZXFJKCMgrLogic.h"
#include "f_ZXFJKCViewEntry.h"
#include "f_ZXFJKCViewHelpers.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

class ZXFJKCMgr : public ZXFJKCViewFixture {
protected:
    TZXFJKCMgrHost Host(const std::string& month = "202403", const std::string& edition = "") {
        TZXFJKCMgrHost h = TZXFJKCMgrHost::Default();
        h.IncomeMonth = [month] { return month; };
        h.Edition = [edition] { return edition; };
        h.Today = [] { return EncodeDate(2024, 3, 18); };
        h.AnnualTips = [this](const std::string& year) {
            tips_.push_back(year + "@" + IntToStr(logic_ ? logic_->Loads() : -1));
            return false;
        };
        h.ExportStyle = [this](int& style) {
            style = style_;
            return true;
        };
        return h;
    }
    TZXFJKCMgrLogic& Logic(TZXFJKCMgrHost host) {
        logic_ = std::make_unique<TZXFJKCMgrLogic>(persons_, std::move(host));
        logic_->InitForm();
        return *logic_;
    }
    TZXFJKCMgrLogic& Loaded(TZXFJKCMgrHost host) {
        TZXFJKCMgrLogic& logic = Logic(std::move(host));
        logic.TimerFired();
        return logic;
    }
    int Stored() { return std::stoi(install_->Value("SELECT COUNT(*) FROM ARU_ZXFJKC_ZRRXXB")); }
    // Shown, once its first load has run on its timer.
    static void ShowLoaded(TfrmZXFJKCMgrView& view) {
        view.show();
        for (int i = 0; i < 20 && view.Logic().Loads() == 0; ++i) {
            QThread::msleep(15);
            ProcessPostedEvents();
        }
    }

    std::unique_ptr<TZXFJKCMgrLogic> logic_;
    std::vector<std::string> tips_;
    int style_ = 2;
};

TEST_F(ZXFJKCMgr, ServesOnlyItsCode) {
    for (const char* code : {"08-00-00-01", "", "06-01-00-00"}) {
        EXPECT_EQ(InternalViewCenter(nullptr, code, ""), -1) << code;
    }
    EXPECT_EQ(InternalViewCenter(nullptr, nullptr, nullptr), -1);
    for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_NE(w->objectName(), "TfrmZXFJKCMgrView");
    QWidget* view = WidgetOf(InternalViewCenter(nullptr, "08-00-00-00", ""));
    ASSERT_TRUE(view);
    EXPECT_EQ(view->objectName(), "TfrmZXFJKCMgrView");
    // One live list: a second call replaces it.
    QPointer<QWidget> first = view;
    QWidget* second = WidgetOf(InternalViewCenter(nullptr, "08-00-00-00", ""));
    ASSERT_TRUE(second);
    EXPECT_TRUE(first.isNull());
    delete second;
}

TEST_F(ZXFJKCMgr, CommandBarFollowsYearEditionAndPendingFeedback) {
    struct TCase {
        const char* Month;
        const char* Edition;
        int Sbbz;
        bool Migrate, Feedback, Import;
        int Delete, Download, Migration;  // left edges
    };
    const TCase cases[] = {
        {"201903", "", 1, false, true, false, 82, 322, 430},
        {"201903", "", 0, false, false, false, 82, 226, 334},
        {"202403", "ZAZA", 0, true, false, true, 166, 310, 418},
        {"202403", "ZAZA", 1, true, true, true, 166, 406, 514},
    };
    for (const TCase& c : cases) {
        install_->Exec("DELETE FROM ARU_ZXFJKC_ZRRXXB");
        install_->Exec("DELETE FROM ARU_NSRJCXXZB");
        ListPersons(2, c.Sbbz, std::string(c.Month).substr(0, 4));
        TZXFJKCMgrLogic& logic = Loaded(Host(c.Month, c.Edition));
        SCOPED_TRACE(std::string(c.Month) + " " + c.Edition + " " + IntToStr(c.Sbbz));
        EXPECT_EQ(logic.Year(), std::string(c.Month).substr(0, 4));
        EXPECT_EQ(logic.PageRows().size(), 2u);
        EXPECT_EQ(logic.Button("btnQRSNSJ").Visible, c.Migrate);
        EXPECT_EQ(logic.Button("btn_HQFK").Visible, c.Feedback);
        EXPECT_EQ(logic.Button("btnImport").Visible, c.Import);
        EXPECT_EQ(logic.Button("btn_Delete").Left, c.Delete);
        EXPECT_EQ(logic.Button("btnDownLoad").Left, c.Download);
        EXPECT_EQ(logic.Button("btnQRSNSJ").Left, c.Migration);
    }
}

TEST_F(ZXFJKCMgr, DeleteRefusesPendingRowsAndDeletesNothing) {
    ListPersons(2, 1);
    ListPersons(1, 0, "2024", 3);
    TZXFJKCMgrLogic& logic = Loaded(Host());
    const std::vector<IARU_ZXFJKC_ZRRXXItem*>& rows = logic.PageRows();
    ASSERT_EQ(rows.size(), 3u);
    logic.Delete({});
    logic.Delete({rows[0], rows[1]});
    logic.Delete({rows[0], rows[2]});
    EXPECT_EQ(Infos(), (std::vector<std::string>{"请先选择待删除数据！", "当前无可删除的记录。",
                                                 "待反馈的记录不允许删除，请先【获取反馈】或重新选择。"}));
    EXPECT_TRUE(Shown("AskYesNo").empty());
    EXPECT_EQ(Stored(), 3);

    // A person to submit goes after the question, and the list reloads.
    kvhost::ClearUIRecords();
    kvhost::QueueUIAnswer("yes");
    logic.Delete({rows[2]});
    ASSERT_EQ(Shown("AskYesNo").size(), 1u);
    EXPECT_NE(Shown("AskYesNo")[0].find("是否确认删除这【1】条数据？"), std::string::npos);
    EXPECT_EQ(Stored(), 2);
    EXPECT_TRUE(logic.ReloadPending());
    logic.TimerFired();
    EXPECT_EQ(logic.PageRows().size(), 2u);
}

// A person the editor saved is in the list at once, its footer counting it.
TEST_F(ZXFJKCMgr, AnEditorsSaveShowsInTheListAndItsCountAtOnce) {
    ListPersons(3, 0);
    TZXFJKCMgrHost host = Host();
    host.EditPerson = [this](IARU_ZXFJKC_ZRRXXItem*, const std::string&) {
        ListPersons(1, 0, "2024", 4);
        return true;
    };
    TZXFJKCMgrLogic& logic = Loaded(std::move(host));
    ASSERT_EQ(logic.PageRows().size(), 3u);
    EXPECT_EQ(logic.CountLabel(), "共3条记录");
    logic.Add();
    EXPECT_EQ(logic.PageRows().size(), 4u);
    EXPECT_EQ(logic.CountLabel(), "共4条记录");
}

TEST_F(ZXFJKCMgr, PageSizeIsCappedAndKeptInTheUserSettings) {
    ListPersons(5, 0);
    TZXFJKCMgrLogic& logic = Loaded(Host());
    EXPECT_EQ(logic.PageSizeTyped("20000"), "1000");
    EXPECT_EQ(Infos(), std::vector<std::string>{"每页最多显示10000条！"});
    EXPECT_EQ(logic.PageSizeTyped("abc"), "abc") << "no number is left alone while typing";
    EXPECT_EQ(logic.PageSizeTyped("10000"), "10000");

    logic.PageSizeLeft("2");
    EXPECT_EQ(logic.PageSize(), 2);
    EXPECT_EQ(GetZXFJKCPageSize(), 2);
    EXPECT_EQ(logic.PageLabel(), "1/3");
    EXPECT_EQ(logic.CountLabel(), "共5条记录");
    EXPECT_EQ(logic.PageRows().size(), 2u);
    logic.NextPage();
    logic.NextPage();
    EXPECT_EQ(logic.PageLabel(), "3/3");
    EXPECT_EQ(logic.PageRows().size(), 1u);
    for (const char* left : {"0", "x", ""}) {
        logic.PageSizeLeft(left);
        EXPECT_EQ(logic.PageSize(), 1000) << left;
        EXPECT_EQ(logic.PageLabel(), "1/1");
    }
}

// A header sort orders the page alone, the other way when asked again,
// and the next page by its own rows' texts.
TEST_F(ZXFJKCMgr, HeaderSortOrdersOnlyThePage) {
    ListPersons(5, 0);
    TZXFJKCMgrLogic& logic = Loaded(Host());
    logic.PageSizeLeft("3");
    const auto shown = [&] {
        std::vector<std::string> gh;
        for (auto* p : logic.PageRows()) gh.push_back(logic.CellText(p, "GH"));
        return gh;
    };
    logic.Sort("GH", false);
    EXPECT_EQ(shown(), (std::vector<std::string>{"G100003", "G100002", "G100001"}));
    logic.Sort("GH", true);
    EXPECT_EQ(shown(), (std::vector<std::string>{"G100001", "G100002", "G100003"}));
    logic.Sort("GH", false);
    EXPECT_EQ(shown(), (std::vector<std::string>{"G100003", "G100002", "G100001"}));
    logic.NextPage();
    logic.Sort("GH", false);
    EXPECT_EQ(shown(), (std::vector<std::string>{"G100005", "G100004"}));
}

TEST_F(ZXFJKCMgr, AnnualConfirmationComesOnceBeforeTheFirstLoad) {
    IPtr<INsrItem> nsr = Staff("P1");
    Saved(nsr.get(), "甲", "2023");
    install_->Exec("UPDATE ARU_ZXFJKC_ZRRXXB SET SBBZ = 2");
    ASSERT_EQ(persons_->GetNDQRState(), 1) << persons_->GetLastError()->GetErrorMsg();
    TZXFJKCMgrHost host = Host();
    // The notice's "马上迁入", as the clerk would press it.
    host.AnnualTips = [this](const std::string& year) {
        tips_.push_back(year + "@" + IntToStr(logic_->Loads()));
        SetKitModalRunner([](QDialog& dialog) {
            for (QPushButton* b : dialog.findChildren<QPushButton*>())
                if (b->text() == QStringLiteral("马上迁入")) b->click();
            return dialog.result();
        });
        const bool migrated = ShowNDQRTips(persons_.get(), year);
        SetKitModalRunner(nullptr);
        return migrated;
    };
    TZXFJKCMgrLogic& logic = Loaded(host);
    EXPECT_EQ(tips_, std::vector<std::string>{"2024@0"});
    ASSERT_EQ(logic.PageRows().size(), 1u) << "the migration is seen in the first load";
    EXPECT_EQ(logic.CellText(logic.PageRows()[0], "ZNJY"), "1");
    EXPECT_EQ(install_->Count("ARU_ZXFJKC_ZNJYMXB", "BSND = '2024'"), 1);
    EXPECT_FALSE(Shown("ShowInfo").empty() && Shown("ShowResultDialog").empty()) << "the migration's result";
    logic.RequestReload();
    logic.TimerFired();
    EXPECT_EQ(tips_.size(), 1u) << "once while the form lives";
    logic.FormShown();
    for (const char* table : {"ARU_ZXFJKC_ZNJYMXB", "ARU_ZXFJKC_ZNJYZB", "ARU_ZXFJKC_ZRRXXB"})
        install_->Exec(std::string("DELETE FROM ") + table + " WHERE BSND = '2024'");
    logic.TimerFired();
    EXPECT_EQ(tips_.size(), 2u) << "again after the form showed again";
}

TEST_F(ZXFJKCMgr, FailedPersonsStatusCellShowsTheFeedback) {
    ListPersons(1, 3);
    ListPersons(1, 0, "2024", 2);
    TZXFJKCMgrLogic& logic = Loaded(Host());
    ASSERT_EQ(logic.PageRows().size(), 2u);
    IARU_ZXFJKC_ZRRXXItem* failed = logic.PageRows()[0];
    EXPECT_TRUE(logic.IsStatusLink(failed, "SBBZ"));
    EXPECT_FALSE(logic.IsStatusLink(logic.PageRows()[1], "SBBZ"));
    EXPECT_FALSE(logic.IsStatusLink(failed, "XM"));
    EXPECT_EQ(logic.CellColor(failed, "SBBZ"), 0x000000FF);
    EXPECT_EQ(logic.CellColor(failed, "XM"), 0x00333333);
    EXPECT_EQ(logic.CellText(failed, "GXSJ"), "2024-03-05");
    EXPECT_EQ(logic.CellText(failed, "ZZLX"), "外国护照");
    logic.ClickCell(logic.PageRows()[1], "SBBZ");
    EXPECT_TRUE(Shown("ShowResultText").empty());
    logic.ClickCell(failed, "SBBZ");
    EXPECT_EQ(Shown("ShowResultText"), std::vector<std::string>{"结果|证件号码与姓名不匹配|保存;关闭"});
}

TEST_F(ZXFJKCMgr, FeedbackAndExportWithNothingToDoDoNothing) {
    ListPersons(2, 0);
    TZXFJKCMgrLogic& logic = Loaded(Host());
    logic.Feedback({});
    EXPECT_TRUE(kvhost::UIRecords().empty());
    logic.Feedback({logic.PageRows()[0]});
    EXPECT_EQ(Infos(), std::vector<std::string>{"当前选择的信息无需获取反馈。"});
    kvhost::ClearUIRecords();
    install_->Exec("DELETE FROM ARU_ZXFJKC_ZRRXXB");
    logic.TimerFired();
    int asked = 0;
    TZXFJKCMgrHost host = Host();
    host.ExportStyle = [&asked](int&) { return ++asked, false; };
    TZXFJKCMgrLogic& empty = Loaded(host);
    empty.Export(true, {});
    EXPECT_EQ(asked, 0);
    empty.Export(false, {});
    EXPECT_EQ(Infos(), std::vector<std::string>{"请选择需要导出的数据。"});
}

TEST_F(ZXFJKCMgr, DownloadShowsTheResultFileWithItsProposedNameThenRemovesIt) {
    Staff("P1", "100000000000000001");
    TZXFJKCMgrLogic& logic = Loaded(Host());
    logic.DownloadAll();
    IPtr<IErrorInfo> e = persons_->GetLastError();
    ASSERT_EQ(e->GetErrorCode(), 2) << e->GetErrorMsg();
    const std::vector<std::string> shown = Shown("ShowResultDialogAs");
    ASSERT_EQ(shown.size(), 1u) << "infos: " << (Infos().empty() ? "" : Infos()[0]);
    EXPECT_EQ(shown[0].rfind("下载结果|", 0), 0u);
    EXPECT_NE(shown[0].find("|保存;确定|20240318_专项信息更新名单"), std::string::npos);
    EXPECT_EQ(shown[0].find(e->GetErrorMsg()), std::string::npos) << "the file's lines, not its path";
    EXPECT_FALSE(fs::exists(e->GetErrorMsg()));
    EXPECT_TRUE(logic.ReloadPending());
}

TEST_F(ZXFJKCMgr, DownloadNeedsTheStaffSubmitted) {
    Staff("P1");
    TZXFJKCMgrLogic& logic = Loaded(Host());
    logic.DownloadAll();
    EXPECT_EQ(Infos(), std::vector<std::string>{"请先进行【人员信息采集】并报送成功后再进行下载更新。"});
    EXPECT_FALSE(logic.ReloadPending());
}

TEST_F(ZXFJKCMgr, FailedHallExportKeepsTheOldFile) {
    Saved(Staff("P1").get(), "甲");
    TZXFJKCMgrLogic& logic = Loaded(Host());
    const std::string target = install_->Root() + "hall.zip";
    { std::ofstream(target) << "old"; }
    // The export fails: its workbook template is gone.
    const std::string templ = GetGlobalSubAppInfo()->GetPath() + "Help/zy/专项附加扣除信息导入模版.xlsx";
    fs::rename(templ, templ + ".away");
    kvhost::QueueUIAnswer(target);
    logic.Export(true, {});
    EXPECT_EQ(Shown("SaveFileDialog").size(), 1u);
    ASSERT_EQ(Infos().size(), 1u);
    EXPECT_NE(Infos()[0].find("导出模板文件不存在"), std::string::npos) << Infos()[0];
    std::string kept;
    std::getline(std::ifstream(target) >> std::ws, kept);
    EXPECT_EQ(kept, "old");

    // Once it can be written, it replaces the file; a name without the
    // extension gets it.
    fs::rename(templ + ".away", templ);
    kvhost::ClearUIRecords();
    kvhost::QueueUIAnswer(install_->Root() + "hall");
    logic.Export(true, {});
    EXPECT_GT(fs::file_size(target), 3u);
    ASSERT_EQ(Infos().size(), 1u);
    EXPECT_NE(Infos()[0].find("成功导出1人"), std::string::npos) << Infos()[0];
}

TEST_F(ZXFJKCMgr, TwoImportMessagesBeforeTheTimerReloadOnce) {
    ListPersons(1, 0);
    TfrmZXFJKCMgrView view(nullptr, Host());
    view.resize(1200, 700);
    ShowLoaded(view);
    ASSERT_EQ(view.Logic().Loads(), 1);
    ASSERT_TRUE(PostViewMessage(&view, TfrmZXFJKCMgrView::kReloadMessage));
    ASSERT_TRUE(PostViewMessage(&view, TfrmZXFJKCMgrView::kReloadMessage));
    for (int i = 0; i < 10; ++i) {
        QThread::msleep(15);
        ProcessPostedEvents();
    }
    EXPECT_EQ(view.Logic().Loads(), 2);
    EXPECT_EQ(view.findChild<QLabel*>("lblYear")->text(), QStringLiteral("2024"));
    EXPECT_EQ(view.findChild<QLabel*>("lblCount")->text(), QStringLiteral("共1条记录"));
}

// At the window's width the list shows its state column whole: nothing of
// it behind the edge or the scroll bar.
TEST_F(ZXFJKCMgr, TheStateColumnIsInViewAtTheWindowsWidth) {
    ListPersons(1, 3);
    ListPersons(1, 0, "2024", 2);
    TfrmZXFJKCMgrView view(nullptr, Host());
    view.resize(1280, 740);
    ShowLoaded(view);
    TVSTTree* tree = view.Grid()->vstMain();
    const QHeaderView* header = tree->header();
    int state = -1;
    for (int c = 0; c < header->count(); ++c)
        if (tree->model()->headerData(c, Qt::Horizontal).toString() == QStringLiteral("状态")) state = c;
    ASSERT_GE(state, 0);
    EXPECT_LE(header->sectionViewportPosition(state) + header->sectionSize(state), tree->viewport()->width());
}

}  // namespace
}  // namespace kv::test
