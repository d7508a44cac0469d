// The invitation, feedback-waiting and export-option dialogs.
#include <gtest/gtest.h>

#include <QPushButton>
#include <filesystem>
#include <fstream>

#include "UI/HeadlessUI.h"
#include "ViewTestSupport.h"
#include "f_FrmExportFBInfo.h"
#include "f_FrmFeedbackWaiting.h"
#include "f_frmInvitationConfirmation.h"

namespace kv::test {
namespace {

class TPerson : public TBusinessObject {
    KV_BUSINESS_CLASS(TPerson, TBusinessObject)
public:
    std::string XM, ZZLX = "201", ZZHM, GJ = "156", YQQRZT, NSRID;
};
KV_PUBLISH(TPerson) {
    p.Prop("XM", &TPerson::XM);
    p.Prop("ZZLX", &TPerson::ZZLX);
    p.Prop("ZZHM", &TPerson::ZZHM);
    p.Prop("GJ", &TPerson::GJ);
    p.Prop("YQQRZT", &TPerson::YQQRZT);
    p.Prop("NSRID", &TPerson::NSRID);
}

// Keeps what it was asked to send.
class TFakeNotices : public TInterfacedObject, public virtual INoticeManager {
public:
    KV_INTERFACES(TInterfacedObject, INoticeManager)
    IPtr<INoticeQuery> NewQuery() override { return nullptr; }
    IPtr<INoticeList> NewNoticeList() override { return nullptr; }
    int LoadNotices(INoticeQuery*, INoticeList*) override { return -1; }
    int DownloadNotices(void*) override { return -1; }
    int GetNoticeCount() override { return 0; }
    bool MarkRead(const std::string&) override { return false; }
    IPtr<IStringList> NewNsrList() override { return GetNoticeManager()->NewNsrList(); }
    int SendInvitations(const std::string& code, const std::string&, IStringList* staff, const std::string& time,
                        IProgressView*) override {
        ++calls;
        sentCode = code;
        sentTime = time;
        sent.clear();
        for (int i = 0; i < staff->Count(); ++i) sent.push_back(staff->Get(i));
        return 0;
    }
    std::string GetLastError() override { return "已向1位纳税人发起确认邀请。"; }
    int calls = 0;
    std::string sentCode, sentTime;
    std::vector<std::string> sent;
};

class SmallDialogs : public ViewTest {
protected:
    static void SetUpTestSuite() {
        ViewTest::SetUpTestSuite();
        install_->InitHub();  // the operation log needs the database
    }
    void SetUp() override {
        ViewTest::SetUp();
        kvhost::ClearUIRecords();
    }
    TPerson* Add(const std::string& name, const std::string& state, const std::string& id) {
        people_.push_back(New<TPerson>());
        people_.back()->XM = name;
        people_.back()->YQQRZT = state;
        people_.back()->NSRID = id;
        return people_.back().get();
    }
    TVSTItemList Items() const {
        TVSTItemList out;
        for (const auto& p : people_) out.push_back(p.get());
        return out;
    }
    std::vector<IPtr<TPerson>> people_;
};

TEST_F(SmallDialogs, InvitationsSkipPersonsAlreadyWaitingForTheirAnswer) {
    Add("乙", "2", "n2");
    Add("甲", "2", "n1");
    Add("丁", "2", "n4")->YQQRZT = "2";
    TInvitationLogic all("A061005019", Items(), "2019-03-05");
    EXPECT_NE(all.NoticeText().find("以下3位纳税人需要同意"), std::string::npos);
    EXPECT_EQ(all.CellText(all.Rows()[0], 5), "待确认");
    auto notices = IPtr<TFakeNotices>::Adopt(new TFakeNotices);
    EXPECT_TRUE(all.Send(all.Rows(), notices.get()));
    EXPECT_EQ(notices->calls, 1);
    EXPECT_TRUE(notices->sent.empty()) << "all are waiting: an empty list goes";
    EXPECT_EQ(notices->sentCode, "A061005019");
    EXPECT_EQ(notices->sentTime, "2019-03-05");
    Add("丙", "0", "n3");
    TInvitationLogic some("A061005019", Items(), "t");
    EXPECT_EQ(some.Rows()[0]->GetPropAsTextByName("XM"), "丙") << "by status first";
    some.Send(some.Rows(), notices.get());
    EXPECT_EQ(notices->sent, std::vector<std::string>{"n3"});
    kvhost::ClearUIRecords();
    EXPECT_FALSE(some.Send({}, notices.get()));
    ASSERT_EQ(kvhost::UIRecords().size(), 1u);
    EXPECT_EQ(kvhost::UIRecords()[0].Text, "请选择需要发起确认邀请的纳税人。");
}

TEST_F(SmallDialogs, AWaitingTimeOfZeroClosesWithOneAtTheFirstTick) {
    Tfrm_FeedbackWaiting dialog("X1", "", 0);
    dialog.show();
    EXPECT_TRUE(dialog.tmr1.isActive());
    dialog.Tick();
    EXPECT_EQ(dialog.result(), 1);
    EXPECT_FALSE(dialog.tmr1.isActive());
    Tfrm_FeedbackWaiting named("X1", "【获取反馈结果】", 5);
    EXPECT_TRUE(named.lbl4->text().contains(QStringLiteral("【获取反馈结果】")));
    EXPECT_EQ(named.lblTimes->text(), "5");
}

TEST_F(SmallDialogs, CancellingTheCountdownIsLogged) {
    Tfrm_FeedbackWaiting dialog("SBXH-42", "", 30);
    dialog.CancelClick();
    EXPECT_EQ(dialog.result(), 2);
    EXPECT_EQ(install_->Count("RZB", "CZNR = '用户在报表申报后弹出的自动反馈界面点击了取消按钮，"
                                     "对应申报唯一识别号或异步流水号：SBXH-42。'"),
              1);
    Tfrm_FeedbackWaiting now("X", "", 30);
    now.btnFeedback->click();
    EXPECT_EQ(now.result(), kFeedbackNow);
}

TEST_F(SmallDialogs, TheExportFileIsAlwaysXlsxAndAFileInUseIsRefused) {
    EXPECT_EQ(Tfrm_ExportFBInfo::XlsxName("report.XLSX"), "report.XLSX");
    EXPECT_EQ(Tfrm_ExportFBInfo::XlsxName("report.xls"), "report.xls.xlsx");
    const std::string folder = install_->Root() + "exports/";
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "busy.xlsx") << "x";
    std::ofstream(folder + ".~lock.busy.xlsx#") << "x";
    IPtr<IExportInfo> info;
    SetKitModalRunner([&](QDialog& d) {
        auto& dialog = static_cast<Tfrm_ExportFBInfo&>(d);
        kvhost::QueueUIAnswer(folder + "busy.xlsx");
        dialog.OkClick();
        EXPECT_EQ(d.result(), 0) << "in use: stays open";
        dialog.RBtnStandExport->setChecked(true);
        kvhost::QueueUIAnswer(folder + "report.xls");
        dialog.OkClick();
        return d.result();
    });
    EXPECT_EQ(ShowExportFBOption("导出附表", info, "Excel文件|*.xlsx"), 0);
    SetKitModalRunner({});
    ASSERT_TRUE(info);
    EXPECT_EQ(info->GetFileName(), folder + "report.xls.xlsx");
    EXPECT_EQ(info->GetExportKind(), 1);
    std::vector<std::string> infos;
    for (const auto& r : kvhost::UIRecords())
        if (r.Kind == "ShowInfo") infos.push_back(r.Text);
    EXPECT_EQ(infos, std::vector<std::string>{"\"busy.xlsx\"文件正在被使用，请先关闭该文件，再进行本操作。"});

    IPtr<IExportInfo> kept = info;
    SetKitModalRunner([](QDialog& d) {
        static_cast<Tfrm_ExportFBInfo&>(d).btnCancel->click();
        return d.result();
    });
    EXPECT_EQ(ShowExportFBOption("导出附表", info, ""), -1);
    SetKitModalRunner({});
    EXPECT_EQ(info.get(), kept.get());
    EXPECT_EQ(info->GetFileName(), folder + "report.xls.xlsx");
}

}  // namespace
}  // namespace kv::test
