// The sending step's logic with scripted services and UI: the check log
// of an empty month and of persons not in a normal state, the clearing of
// stale relief lines, the send checks, the payment offer after filing, the
// refusals of the actions a record does not allow, and the exports.
#include <filesystem>

#include "FLSDViewTestUtil.h"
#include "f_FLSDSendLogic.h"
#include "ScratchPath.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

class TFakeSendServices : public TFakeReturnFilingServices<TFLSDSendServices> {
public:
    TFakeSendServices() {
        Kinds = {
            {"利息股息红利所得", "LXGXHL", {Report("利息股息红利所得", "300-05-02-01-00")}},
            {"偶然所得", "ORSD", {Report("偶然所得", "300-05-02-06-00")}},
        };
        Agent = "演示公司";
    }

    std::vector<TFLSDCategory> Schedules = {
        {"减免事项附报表", "JMSX", {Report("减免事项附报表", "300-05-03-01-00", TFLSDReportKind::Relief)}},
    };
    std::map<std::string, std::vector<TFLSDAbnormalRow>> Abnormal;
    int InvalidRelief = 0;
    bool ReliefOk = true;

    int Declare(IARU_DeclareInfo* info) override {
        if (DeclareResult == 0) {
            info->SetSBBZ(2);
            info->SetSBFKBZ(5);
        }
        return Asked("Declare", DeclareResult);
    }
    int FeedBack(IARU_DeclareInfo* info) override {
        info->SetSBFKBZ(3);
        info->SetZFBZ(3);
        Error->SetError(1, "申报成功，应补税额300.00元");
        return Asked("FeedBack", 0);
    }
    void ResetFacade() override { Calls.push_back("ResetFacade"); }
    bool KindCanDeclare(const TFLSDReport&, std::string&) override { return true; }
    int AbnormalRows(const TFLSDReport& r, std::vector<TFLSDAbnormalRow>& rows) override {
        rows = Abnormal[r.Name];
        return 0;
    }
    std::vector<TFLSDCategory> ScheduleCategories() override { return Schedules; }
    int InvalidReliefCount() override { return InvalidRelief; }
    int ClearInvalidRelief(IPtr<IErrorInfo>&) override {
        InvalidRelief = 0;
        return Asked("ClearRelief", 0);
    }
    int ReliefPersons() override { return 1; }
    bool ReliefCanDeclare(std::string& unfinished) override {
        unfinished = "【张三:110101199001011234】减免税额【利息、股息、红利所得】填写不完整。";
        return ReliefOk;
    }
    int GiftPersons() override { return 0; }
    bool GiftsCanDeclare() override { return true; }
    int EquityPersons() override { return 0; }
    bool EquityCanDeclare() override { return true; }
    int LoadDonations(const std::string&, TDonationScheduleSummary& s, std::string&) override {
        s = {};
        return 0;
    }
    int CleanDonations(const std::string&, IPtr<IErrorInfo>&) override { return Asked("CleanDonations", 0); }
    void SignalStateChanged() override {}
};

class TSendHost : public TFLSDSendHost {
public:
    int Answer = 1, Inits = 0, Verifies = 0;
    std::vector<std::pair<uint32_t, intptr_t>> Posted;
    void ShowInvitations(IInvitationList*, const std::string&) override {}
    int WaitForFeedback(const std::string&) override { return Answer; }
    void PostToMain(uint32_t msg, intptr_t wparam) override { Posted.push_back({msg, wparam}); }
    void StartInitTimer() override { ++Inits; }
    void StartVerifyTimer() override { ++Verifies; }
};

class FLSDSendLogic : public FLSDViewFixture {
protected:
    void SetUp() override {
        FLSDViewFixture::SetUp();
        SetFLSDSendServices(send_);
        send_->Record->SetSDYF("202403");
    }
    void TearDown() override {
        SetFLSDSendServices(nullptr);
        FLSDViewFixture::TearDown();
    }
    void Filled() {
        send_->Record->SetSBRS(1);
        send_->Figures["偶然所得"] = Figures(1, 1000, 200, 200);
    }
    void Load() {
        logic_.FormShow();
        logic_.InitTimer();
    }
    std::vector<std::string> Row(int row) {
        std::vector<std::string> cells;
        for (int c = 0; c < TFLSDSendLogic::kTreeColumns; ++c) cells.push_back(logic_.CellText(row, c));
        return cells;
    }
    std::string Scratch(const char* name) { return kvtest::ScratchPath(name); }

    std::shared_ptr<TFakeSendServices> send_ = std::make_shared<TFakeSendServices>();
    TSendHost host_;
    TFLSDSendLogic logic_{host_};
};

TEST_F(FLSDSendLogic, AnEmptyMonthSaysSoAndCannotBeSent) {
    Load();
    EXPECT_EQ(logic_.Memo(), (std::vector<std::string>{"【分类所得代扣代缴申报表】校验结果：", "当前月份申报数据未填写！"}));
    ASSERT_FALSE(logic_.Rows().empty());
    EXPECT_EQ(Row(0), (std::vector<std::string>{"一般分类所得", "0", "0.00", "0.00", "0.00", "0.00", "否"}));
    EXPECT_TRUE(logic_.Visible(daDeclare));
    EXPECT_FALSE(logic_.DeclareEnabled());
    EXPECT_EQ(host_.Verifies, 1);
    EXPECT_FALSE(logic_.Busy());
}

// The step's buttons stand as on the other returns' sending steps: the
// export first, then 获取反馈 and 发送申报 (the record's allowed actions).
TEST_F(FLSDSendLogic, TheButtonsStandLeftToRightAsOnEveryReturnsSendingStep) {
    struct Case {
        int sbbz, sbfkbz;
        std::vector<std::string> captions;
    };
    const Case cases[] = {
        {0, 0, {"导出申报表", "发送申报"}},
        {2, 3, {"导出申报表", "获取反馈", "作废申报", "更正申报"}},
    };
    for (const Case& c : cases) {
        send_->Record->SetSBBZ(c.sbbz);
        send_->Record->SetSBFKBZ(c.sbfkbz);
        send_->Record->SetZFBZ(-2);
        Load();
        std::vector<std::string> captions;
        for (const TFLSDSendButton& b : logic_.Buttons()) captions.push_back(b.Caption);
        EXPECT_EQ(captions, c.captions) << c.sbbz << "/" << c.sbfkbz;
    }
}

TEST_F(FLSDSendLogic, APersonNotInANormalStateBlocksTheKindWithTheReason) {
    Filled();
    send_->Abnormal["偶然所得"] = {{"张三", "110101199001011234", "偶然所得"}};
    Load();
    ASSERT_GE(logic_.Memo().size(), 2u);
    EXPECT_EQ(logic_.Memo()[0], "【分类所得代扣代缴申报表】校验结果：");
    EXPECT_EQ(logic_.Memo()[1], "【张三：110101199001011234】状态为【非正常】，但存在【偶然所得】收入，请修改。");
    EXPECT_EQ(Row(1), (std::vector<std::string>{"偶然所得", "1", "1000.00", "200.00", "0.00", "200.00", "否"}));
    EXPECT_EQ(Row(0)[6], "否");
    EXPECT_FALSE(logic_.DeclareEnabled());
    EXPECT_EQ(logic_.UndeclarableRows(), "一般分类所得不可申报，请填写完整。\r\n");

    // The send refuses with the rows before anything goes out.
    logic_.btnSentClick();
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"一般分类所得不可申报，请填写完整。\r\n"});
    EXPECT_EQ(send_->Count("Declare"), 0);
}

TEST_F(FLSDSendLogic, AnUnfinishedReliefScheduleIsItsOwnRowWithItsLines) {
    Filled();
    send_->ReliefOk = false;
    Load();
    ASSERT_EQ(logic_.Rows().size(), 3u);
    EXPECT_EQ(Row(2), (std::vector<std::string>{"减免事项附报表", "1", "--", "--", "--", "--", "否"}));
    EXPECT_EQ(logic_.Memo()[1], "【张三:110101199001011234】减免税额【利息、股息、红利所得】填写不完整。");
    EXPECT_EQ(logic_.Memo()[2], std::string(66, '*'));
    EXPECT_FALSE(logic_.DeclareEnabled());
}

TEST_F(FLSDSendLogic, StaleReliefLinesGoOnlyInAMonthNotFiled) {
    send_->InvalidRelief = 1;
    send_->Declared = true;
    Load();
    EXPECT_EQ(send_->Count("ClearRelief"), 0);
    EXPECT_EQ(send_->Count("CleanDonations"), 0);
    send_->Declared = false;
    Load();
    EXPECT_EQ(send_->Count("ClearRelief"), 1);
    EXPECT_EQ(send_->Count("CleanDonations"), 1);
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"减免附表本月存在无效数据，已经自动清除。"});
}

TEST_F(FLSDSendLogic, TheSendChecksInTheirOrder) {
    Filled();
    Load();
    send_->InPeriod = false;
    logic_.btnSentClick();
    send_->InPeriod = true;
    send_->FailData = true;
    logic_.btnSentClick();
    EXPECT_EQ(Shown("ShowInfo"),
              (std::vector<std::string>{
                  "当前所选税款所属月份未到法定申报期，您无法提交申报表，请于法定申报期内办理申报。",
                  "您准备提交的申报表中，存在人员信息报送状态不是【报送成功】的人员，请先通过【人员信息采集】功能报送成功后，"
                  "再提交申报。"}));
    EXPECT_EQ(send_->Count("Declare"), 0);
}

TEST_F(FLSDSendLogic, AnAcceptedFilingWithTaxToPayOffersThePayment) {
    Filled();
    send_->Pay = 1;
    Load();
    ASSERT_TRUE(logic_.DeclareEnabled());
    host_.Answer = 1;
    kvhost::QueueUIAnswer("yes");
    logic_.btnSentClick();
    EXPECT_EQ(send_->Count("Declare"), 1);
    EXPECT_EQ(send_->Count("FeedBack"), 1);
    EXPECT_EQ(Shown("AskYesNo"), std::vector<std::string>{"申报成功，是否立即办理缴税业务？"});
    EXPECT_EQ(send_->Runs, std::vector<std::string>{"M9300-20-00-00-00|CloseOldForm=1;"});
    EXPECT_EQ(logic_.Memo(), (std::vector<std::string>{"【分类所得代扣代缴申报表】反馈结果：", "申报成功，应补税额300.00元"}));

    // Without the payment setting the clerk is told of the success.
    send_->Pay = 0;
    send_->Record->SetSBBZ(0);
    send_->Record->SetSBFKBZ(0);
    kvhost::ClearUIRecords();
    host_.Answer = 6;
    logic_.FormShow();
    logic_.InitTimer();
    logic_.btnSentClick();
    EXPECT_EQ(Shown("ShowInfo").back(), "申报成功。");
    EXPECT_EQ(send_->Runs.size(), 1u);
}

TEST_F(FLSDSendLogic, ActionsTheRecordDoesNotAllowAreRefusedWithTheirOwnReason) {
    Load();  // a record never filed
    logic_.btnDeleteClick();
    kvhost::QueueUIAnswer("yes");
    logic_.btnUpdateClick();
    kvhost::QueueUIAnswer("yes");
    logic_.btnCancelClick();
    EXPECT_EQ(Shown("ShowInfo"),
              (std::vector<std::string>{"当前申报记录不可执行作废操作。", "当前申报记录不可执行更正操作。",
                                        "当前所得月份申报数据不可执行撤销更正操作。"}));
    EXPECT_EQ(send_->Count("InvalidDeclare") + send_->Count("StartAmend") + send_->Count("RevokeAmend"), 0);

    // A revoked amendment tells the main window and loads again.
    send_->Record->SetSBBZ(1);
    send_->Record->SetSBLX(1);
    const int inits = host_.Inits;
    kvhost::QueueUIAnswer("yes");
    logic_.btnCancelClick();
    EXPECT_EQ(send_->Count("RevokeAmend"), 1);
    EXPECT_EQ(send_->Count("ResetFacade"), 1);
    EXPECT_EQ(host_.Posted, (std::vector<std::pair<uint32_t, intptr_t>>{{0x2B10, 1}}));
    EXPECT_EQ(host_.Inits, inits + 1);
}

TEST_F(FLSDSendLogic, TheViewsMessagesArePassedOnAndLoadAgain) {
    Load();
    const int inits = host_.Inits;
    logic_.DataChanged(0, 0);
    EXPECT_EQ(host_.Posted, (std::vector<std::pair<uint32_t, intptr_t>>{{0x2B10, 0}}));
    EXPECT_EQ(host_.Inits, inits + 1);
}

TEST_F(FLSDSendLogic, ExportNamesAndAFileInUseIsKept) {
    EXPECT_EQ(TFLSDSendLogic::TargetFileName(" a ", ".xlsx"), "a.xlsx");
    EXPECT_EQ(TFLSDSendLogic::TargetFileName("b.ZIP", ".zip"), "b.ZIP");
    Load();
    logic_.ExportSelect(TFLSDSendLogic::kExportStandard);
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"申报校验不通过，请核对。"}) << "an empty month";

    Filled();
    Load();
    const std::string chosen = Scratch("flsd_export_a");
    fs::remove(chosen + ".zip");
    kvhost::ClearUIRecords();
    kvhost::QueueUIAnswer("yes");
    kvhost::QueueUIAnswer(chosen);
    logic_.ExportSelect(TFLSDSendLogic::kExportHall);
    EXPECT_EQ(send_->Count("Hall:" + chosen + ".zip"), 1);
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"导出申报表成功！"});
    for (const kvhost::TUIRecord& r : kvhost::UIRecords())
        if (r.Kind == "SaveFileDialog") {
            EXPECT_NE(r.Text.find("演示公司_扣缴个人所得税申报表（适用于分类所得代扣代缴）_202403"), std::string::npos);
        }
    fs::remove(chosen + ".zip");
}

}  // namespace
}  // namespace kv::test
