// The filing step's logic with scripted services and UI: the state panel
// and buttons, the tree and its checks, the order of the send checks, the
// answers after sending, the exports and their file names.
#include <filesystem>

#include "FJMViewTestUtil.h"
#include "f_FJMFilingLogic.h"
#include "ScratchPath.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

class TFakeFilingServices : public TFakeReturnFilingServices<TFJMFilingServices> {
public:
    TFakeFilingServices() {
        Kinds = {
            {"劳务报酬所得", "LWBC", {Report("劳务报酬所得", "300-09-02-05-00")}},
            {"利息股息红利所得", "LGH", {Report("利息股息红利所得", "300-09-02-08-00")}},
        };
        Agent = "甲/乙公司";
    }

    bool CanDeclareOk = true;
    std::map<std::string, std::vector<TFJMBlockedPerson>> Blocked;
    bool ReliefOk = true, EquityOk = true;

    bool CanDeclare() override { return CanDeclareOk; }
    int Declare(IARU_DeclareInfo*) override { return Asked("Declare", DeclareResult); }
    int FeedBack(IARU_DeclareInfo* info) override {
        info->SetSBBZ(2);
        info->SetSBFKBZ(3);
        info->SetZFBZ(3);  // never invalidated
        return Asked("FeedBack", 0);
    }
    int PensionCheck(const TFJMReport&, std::string&) override { return 0; }
    int BlockedPersons(const TFJMReport& r, const std::string&, std::vector<TFJMBlockedPerson>& persons) override {
        persons = Blocked[r.Name];
        return 0;
    }
    bool ReliefCanDeclare(std::string& reason) override {
        reason = "减免税额与明细不符";
        return ReliefOk;
    }
    int ReliefRecords() override { return 1; }
    bool EquityCanDeclare(std::string&) override { return EquityOk; }
    int EquityPersons() override { return 0; }
    int DonationRecords(const std::string&) override { return 0; }
    void FunctionOpened(const std::string& code) override { Calls.push_back("Opened:" + code); }
    std::string SubAppCode() override { return "M9"; }
    void SignalStateChanged() override { Calls.push_back("Signal"); }
};

class TFilingHost : public TFJMFilingHost {
public:
    int Answer = 1, Rebuilds = 0;
    void ShowInvitations(IInvitationList*, const std::string&) override {}
    int WaitForFeedback(const std::string&) override { return Answer; }
    void PostRebuild() override { ++Rebuilds; }
};

class FJMFilingLogic : public FJMViewFixture {
protected:
    void SetUp() override {
        FJMViewFixture::SetUp();
        SetFJMFilingServices(filing_);
        filing_->Record->SetSBRS(1);
    }
    void TearDown() override {
        SetFJMFilingServices(nullptr);
        FJMViewFixture::TearDown();
    }
    void Filled() { filing_->Figures["劳务报酬所得"] = Figures(1, 1000, 200, 200); }
    void Enter() {
        logic_.Reset();
        logic_.Enter();
    }
    std::string Scratch(const char* name) { return kvtest::ScratchPath(name); }

    std::shared_ptr<TFakeFilingServices> filing_ = std::make_shared<TFakeFilingServices>();
    TFilingHost host_;
    TFJMFilingLogic logic_{host_};
};

TEST_F(FJMFilingLogic, AnEmptyMonthHasOnlyTheReturnRowAndCannotBeSent) {
    Enter();
    ASSERT_EQ(logic_.Rows().size(), 1u);
    EXPECT_EQ(logic_.CellText(0, 0), "非居民所得");
    EXPECT_EQ(logic_.CellText(0, 5), "否");
    EXPECT_EQ(logic_.Memo(), (std::vector<std::string>{"【非居民代扣代缴申报表】校验结果：", "当前月份申报数据未填写！"}));
    EXPECT_FALSE(logic_.DeclareEnabled());
    EXPECT_EQ(logic_.Buttons().front().Caption, "导出申报表");
    EXPECT_TRUE(logic_.TimerEnabled());
}

TEST_F(FJMFilingLogic, PersonsWhoseRecordBlocksTheFilingAreListedUnderTheirKind) {
    filing_->Figures["利息股息红利所得"] = Figures(2, 500, 100, 100);
    filing_->Blocked["利息股息红利所得"] = {{"John Smith", "外国护照", "E1", true, ""},
                                            {"Anna Berg", "外国护照", "E2", false, "其他"}};
    Enter();
    EXPECT_EQ(logic_.Memo(), (std::vector<std::string>{
                                 "【非居民代扣代缴申报表】校验结果：",
                                 "所得项目【利息股息红利所得】存在以下状态异常人员记录：",
                                 "姓名【John Smith】证件类型【外国护照】证件号码【E1】：人员状态为：非正常。",
                                 "姓名【Anna Berg】证件类型【外国护照】证件号码【E2】：任职受雇从业类型为：其他。",
                             }));
    ASSERT_EQ(logic_.Rows().size(), 3u) << "the return, the kind and the relief schedule";
    EXPECT_EQ(logic_.CellText(1, 0), "利息股息红利所得");
    EXPECT_EQ(logic_.CellText(1, 5), "否");
    EXPECT_EQ(logic_.CellText(0, 5), "否");
    EXPECT_EQ(logic_.CellText(2, 0), "减免事项附表");
    EXPECT_EQ(logic_.CellText(2, 2), "--") << "a schedule shows no amounts";
    EXPECT_FALSE(logic_.DeclareEnabled());
}

TEST_F(FJMFilingLogic, AFailedScheduleCheckBlocksWithItsReason) {
    Filled();
    filing_->ReliefOk = false;
    Enter();
    EXPECT_EQ(logic_.Memo(), (std::vector<std::string>{"【非居民代扣代缴申报表】校验结果：", "减免事项附表填写校验结果如下：",
                                                       "减免税额与明细不符"}));
    EXPECT_EQ(logic_.CellText(0, 5), "否");
}

TEST_F(FJMFilingLogic, TheSendChecksInTheirOrderAndNothingIsSentOnARefusal) {
    Filled();
    Enter();
    ASSERT_TRUE(logic_.DeclareEnabled()) << logic_.MemoText();
    struct Case {
        const char* name;
        std::function<void()> set;
        const char* shown;
    };
    const Case cases[] = {
        {"out of period", [&] { filing_->InPeriod = false; },
         "当前所选税款所属月份未到法定申报期，您无法提交申报表，请于法定申报期内办理申报。"},
        {"staff not submitted", [&] { filing_->FailData = true; }, nullptr},
        {"nothing filled", [&] { filing_->Record->SetSBRS(0); }, "还未填写报表，请填写后再申报。"},
    };
    for (const Case& c : cases) {
        kvhost::ClearUIRecords();
        c.set();
        logic_.Operation(daDeclare);
        EXPECT_EQ(filing_->Count("Declare"), 0) << c.name;
        ASSERT_EQ(Shown("ShowInfo").size(), 1u) << c.name;
        if (c.shown) {
            EXPECT_EQ(Shown("ShowInfo")[0], c.shown) << c.name;
        }
        filing_->InPeriod = true, filing_->FailData = false, filing_->Record->SetSBRS(1);
    }
    logic_.Operation(9);
    EXPECT_EQ(Shown("ShowInfo").back(), "异常申报操作标识。");
}

TEST_F(FJMFilingLogic, AfterSendingTheFeedbackAndThePaymentOffer) {
    Filled();
    filing_->Pay = 1;
    Enter();
    filing_->Record->SetSBBZ(0);
    // The office accepts with tax to pay: the payment offer, yes runs the payment.
    host_.Answer = 1;
    kvhost::QueueUIAnswer("yes");
    logic_.Operation(daDeclare);
    EXPECT_EQ(filing_->Count("Declare"), 1);
    EXPECT_EQ(filing_->Count("FeedBack"), 1);
    EXPECT_EQ(Shown("AskYesNo"), std::vector<std::string>{"申报成功，是否立即办理缴税业务？"});
    EXPECT_EQ(filing_->Runs, std::vector<std::string>{"M9300-20-00-00-00|CloseOldForm=1;"});
    EXPECT_EQ(logic_.Memo().front(), "【非居民代扣代缴申报表】反馈结果：");

    // Cancelled waiting: told to fetch later, the step rebuilt.
    kvhost::ClearUIRecords();
    host_.Answer = 2;
    const int rebuilds = host_.Rebuilds;
    logic_.Operation(daDeclare);
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"已成功发送申报，请稍候获取反馈结果。"});
    EXPECT_EQ(host_.Rebuilds, rebuilds + 1);
}

// The office's answer comes as a result file in the 8-bit code page, or
// already in UTF-8: either way the clerk reads it in the memo.
TEST_F(FJMFilingLogic, TheFeedbackFileReadsInChineseWhateverItsCodePage) {
    Filled();
    Enter();
    const std::string answer = "申报成功，应补（退）税额2790.00元。";
    const struct {
        const char* Name;
        std::string Bytes;
    } cases[] = {{"gbk", Utf8ToGbk(answer)}, {"utf8", answer}};
    for (const auto& c : cases) {
        const std::string file = Scratch((std::string("fjm-feedback-") + c.Name + ".txt").c_str());
        SaveStringToFile(c.Bytes, file);
        filing_->Error->SetError(2, file);
        logic_.Operation(daFeedback);
        EXPECT_EQ(logic_.Memo(), (std::vector<std::string>{"【非居民代扣代缴申报表】反馈结果：", answer})) << c.Name;
        fs::remove(file);
    }
}

TEST_F(FJMFilingLogic, AmendmentAsksThenSaysWhatToDoNext) {
    Filled();
    Enter();
    kvhost::QueueUIAnswer("no");
    logic_.Operation(daStartAmend);
    EXPECT_EQ(filing_->Count("StartAmend"), 0);
    kvhost::QueueUIAnswer("yes");
    logic_.Operation(daStartAmend);
    EXPECT_EQ(filing_->Count("StartAmend"), 1);
    EXPECT_EQ(Shown("ShowInfo").back(), "已启动更正申报，您可在报表填写中修改申报数据后重新申报。");
}

TEST_F(FJMFilingLogic, TheStatePanelAndTheEventOfAChangedState) {
    Filled();
    Enter();
    EXPECT_EQ(logic_.TypeText(), "正常申报");
    EXPECT_EQ(filing_->Count("Signal"), 0) << "the state seen at showing";
    filing_->Record->SetSBBZ(2);
    filing_->Record->SetSBFKBZ(3);
    filing_->Record->SetSYBZ(1);
    filing_->Record->SetKKFKBZ(0);
    logic_.Init(false);
    EXPECT_EQ(filing_->Count("Signal"), 1);
    logic_.Init(false);
    EXPECT_EQ(filing_->Count("Signal"), 1) << "once per change";
    filing_->Record->SetSBLX(1);
    logic_.Init(false);
    EXPECT_EQ(logic_.TypeText(), "更正申报");
    EXPECT_EQ(logic_.TypeColor(), 0xF2BB00);
}

TEST_F(FJMFilingLogic, ATreeRowsNameOpensItsFunctionUnderTheSubApplication) {
    Filled();
    Enter();
    logic_.ClickEntry(0);
    EXPECT_TRUE(filing_->Runs.empty()) << "the return row has no function";
    logic_.ClickEntry(1);
    EXPECT_EQ(filing_->Runs, std::vector<std::string>{"M9300-09-02-05-00|"});
    EXPECT_EQ(filing_->Count("Opened:M9300-09-02-05-00"), 1);
}

TEST_F(FJMFilingLogic, ExportFileNamesAndRefusals) {
    EXPECT_EQ(TFJMFilingLogic::TargetFileName(" a ", ".xlsx"), "a.xlsx");
    EXPECT_EQ(TFJMFilingLogic::TargetFileName("b.XLSX", ".xlsx"), "b.XLSX");
    EXPECT_EQ(TFJMFilingLogic::TargetFileName("c.xls", ".xlsx"), "c.xls.xlsx");
    EXPECT_EQ(TFJMFilingLogic::TargetFileName("d", ".zip"), "d.zip");

    // An empty month is refused before any dialog.
    Enter();
    filing_->Record->SetSBRS(0);
    logic_.Export(TFJMFilingLogic::kExportStandard);
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"申报校验不通过，请核对。"});
    EXPECT_EQ(filing_->Count("Standard:"), 0);

    // A chosen name gets its extension; an existing file is replaced on yes.
    filing_->Record->SetSBRS(1);
    const std::string chosen = Scratch("fjm_export_a");
    fs::remove(chosen + ".xlsx");
    kvhost::ClearUIRecords();
    kvhost::QueueUIAnswer(chosen);
    logic_.Export(TFJMFilingLogic::kExportStandard);
    EXPECT_EQ(filing_->Count("Standard:" + chosen + ".xlsx"), 1);
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"导出申报表成功！"});
    kvhost::QueueUIAnswer(chosen + ".xlsx");
    kvhost::QueueUIAnswer("no");
    logic_.Export(TFJMFilingLogic::kExportStandard);
    EXPECT_EQ(filing_->Count("Standard:"), 1) << "kept on no";
    EXPECT_EQ(LoadStringFromFile(chosen + ".xlsx"), "xlsx");
    fs::remove(chosen + ".xlsx");
}

}  // namespace
}  // namespace kv::test
