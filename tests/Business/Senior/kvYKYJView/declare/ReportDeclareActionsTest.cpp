// The declaration view's actions over scripted managers and the scripted
// UI: the ordered checks of a filing, the whole-return check's answers,
// the persons' list, what follows a filing, the other actions and the
// exports.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <stdlib.h>

#include "ReportDeclareTestUtil.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

class ReportDeclareActions : public ReportDeclareFixture {
protected:
    void SetUp() override {
        ReportDeclareFixture::SetUp();
        GetGlobalUserConfig()->WriteValue("SysConfig", "UsageReportConsent", "0");
        fake_->Has(TSDXMKind::GZXJ, "0101", 2, 20000);
        char pattern[] = "/tmp/kvdeclare-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
        ReportDeclareFixture::TearDown();
    }
    // The result file the whole-return check leaves, code 2.
    void WholeReturnAnswers(int result) {
        const std::string file = GetBaseFuncs()->NewTempFileName(".~tmp");
        SaveStringToFile("第1行：张三未填写工资", file);
        fake_->Checks["WholeClerk"] = result;
        checkFile_ = file;
        fake_->LastError = Error(2, file);
    }
    // The filing with the answers the user gives.
    void Declare(std::initializer_list<std::string> answers = {}) {
        Opened();
        kvhost::ClearUIRecords();
        for (const std::string& a : answers) kvhost::QueueUIAnswer(a);
        fake_->Calls.clear();
        logic_.DoAction("Declare");
    }
    bool Filed() const { return fake_->Called("Declare"); }

    fs::path dir_;
    std::string checkFile_;
};

TEST_F(ReportDeclareActions, AMonthOutsideItsFilingPeriodIsRefusedBeforeAnyCheck) {
    fake_->InPeriod = false;
    Declare();
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{
                                     "当前所选税款所属月份未到法定申报期，您无法提交申报表，请于法定申报期内办理申报。"});
    EXPECT_TRUE(fake_->Calls.empty());
}

TEST_F(ReportDeclareActions, EachFailingCheckStopsTheFilingWithItsMessage) {
    struct Case {
        const char* name;
        std::function<void(TFakeDeclareServices&)> set;
        const char* message;  // empty: no box
    };
    const Case cases[] = {
        {"no rows", [](auto& f) { f.Kind(TSDXMKind::GZXJ) = {}; }, "还未填写报表，请填写后再申报。"},
        {"persons", [](auto& f) { f.LoadResult = -1, f.LastError = Error(1, "执行数据库操作失败，请联系主管税务机关。"); },
         "执行数据库操作失败，请联系主管税务机关。"},
        {"deductions", [](auto& f) { f.DeductionResult = -1; }, "专项附加扣除未报送。"},
        {"submitted", [](auto& f) { f.SubmitFailed = true; },
         "您准备提交的申报表中，存在人员信息报送状态不是【报送成功】的人员，请先通过【人员信息采集】功能报送成功后，再提交申报。"},
        {"flags", [](auto& f) { f.ScheduleOk[1] = false; }, "请先检查申报数据。"},
        {"calculated", [](auto& f) { f.Uncalculated = 1; },
         "存在人员的税款未进行计算，不能申报，请重新进入[税款计算]进行计算。"},
        {"calculation unknown", [](auto& f) { f.Uncalculated = -1; },
         "存在人员的税款未进行计算，不能申报，请重新进入[税款计算]进行计算。"},
        {"previous failed", [](auto& f) { f.PreviousResult = -1, f.PreviousError = "往期数据下载失败。"; },
         "往期数据下载失败。"},
    };
    for (const Case& c : cases) {
        fake_ = std::make_shared<TFakeDeclareServices>();
        fake_->Has(TSDXMKind::GZXJ, "0101", 2, 20000);
        SetReportDeclareServices(fake_);
        c.set(*fake_);
        Declare();
        EXPECT_FALSE(Filed()) << c.name;
        EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{c.message}) << c.name;
    }
}

TEST_F(ReportDeclareActions, AnAmendmentsNewRecordsGoIntoThePanelWithoutABox) {
    fake_->Checks["AfterAmend"] = 1;
    fake_->LastError = Error(1, "更正后新增了人员【张三】。");
    Declare();
    EXPECT_FALSE(Filed());
    EXPECT_TRUE(Shown("ShowInfo").empty());
    EXPECT_EQ(Memo(), "【综合所得预扣预缴表】校验结果：\r\n更正后新增了人员【张三】。\r\n");
}

TEST_F(ReportDeclareActions, AChangedPreviousPeriodSendsTheClerkToTheCalculation) {
    fake_->PreviousChanged = true;
    Declare();
    EXPECT_FALSE(Filed());
    EXPECT_EQ(host_.CalcSteps, 1);
    EXPECT_EQ(Shown("ShowInfo").size(), 1u);
}

TEST_F(ReportDeclareActions, ErrorsOfTheWholeReturnNeverFileWhicheverButton) {
    for (const char* answer : {"1", "2", "3", ""}) {
        WholeReturnAnswers(-1);
        Declare({answer, ""});  // "导出" finds the save dialog cancelled
        EXPECT_FALSE(Filed()) << answer;
        EXPECT_FALSE(fs::exists(checkFile_)) << answer;
    }
    const std::vector<std::string> dialogs = Shown("ShowResultDialog");
    ASSERT_FALSE(dialogs.empty());
    EXPECT_EQ(dialogs.back(), "结果|第1行：张三未填写工资|确定;导出");
}

TEST_F(ReportDeclareActions, WarningsOfTheWholeReturnFileOnlyOnContinue) {
    const std::pair<const char*, bool> cases[] = {{"2", true}, {"1", false}, {"", false}};
    for (const auto& [answer, filed] : cases) {
        WholeReturnAnswers(1);
        Declare({answer});
        EXPECT_EQ(Filed(), filed) << answer;
        EXPECT_FALSE(fs::exists(checkFile_)) << answer;
    }
}

TEST_F(ReportDeclareActions, TheResultFileIsExportedToANewFileOnly) {
    const std::string target = (dir_ / "结果.txt").string();
    WholeReturnAnswers(-1);
    Declare({"2", target});
    EXPECT_EQ(LoadStringFromFile(target), "第1行：张三未填写工资");
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"文件保存成功。"});
    EXPECT_EQ(Shown("OpenFolder"), std::vector<std::string>{dir_.string()});
    WholeReturnAnswers(1);
    Declare({"3", target});
    ASSERT_EQ(Shown("ShowInfo").size(), 1u);
    EXPECT_EQ(Shown("ShowInfo")[0].rfind("保存文件出错：", 0), 0u) << Shown("ShowInfo")[0];
    EXPECT_EQ(LoadStringFromFile(target), "第1行：张三未填写工资");
    EXPECT_FALSE(Filed());
}

TEST_F(ReportDeclareActions, AtMostFiveHundredPersonsOfAFailedIdentityCheckAreNamed) {
    for (int i = 0; i < 501; ++i) {
        const std::string id = "P" + std::to_string(i);
        fake_->VerifyFailed.push_back(id);
        fake_->Staff[id] = {"人员" + std::to_string(i), "1101" + std::to_string(i)};
    }
    fake_->Mobiles = 2;
    fake_->MobileText = "\r\n张三 13800000000\r\n李四 13800000000";
    IPtr<IStringList> persons = GetListService()->NewStringList();
    for (const auto& [answer, goOn] : {std::pair{"2", true}, {"3", false}, {"", false}}) {
        kvhost::ClearUIRecords();
        kvhost::QueueUIAnswer(answer);
        EXPECT_EQ(logic_.CheckPersonsBeforeDeclare(persons.get()), goOn) << answer;
    }
    const std::string text = Shown("ShowResultDialog").at(0);
    EXPECT_EQ(text.rfind("提示|      501位纳税人身份信息【验证不通过】", 0), 0u) << text.substr(0, 80);
    EXPECT_NE(text.find("      2位纳税人【手机号码】相同"), std::string::npos);
    EXPECT_NE(text.find("人员499 [1101499]\r\n......\r\n"), std::string::npos);
    EXPECT_EQ(text.find("人员500 ["), std::string::npos);
    EXPECT_NE(text.find("=============手机号码相同人员名单==============\r\n张三 13800000000"), std::string::npos);
    const std::string tail = "|保存;继续申报;取消";
    EXPECT_TRUE(text.size() > tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0);
    // Nothing to say: the filing goes on without a dialog.
    fake_->VerifyFailed.clear();
    fake_->Mobiles = 0;
    kvhost::ClearUIRecords();
    EXPECT_TRUE(logic_.CheckPersonsBeforeDeclare(persons.get()));
    EXPECT_TRUE(Shown("ShowResultDialog").empty());
}

// ---- after a filing -------------------------------------------------------------------------

class AfterAFiling : public ReportDeclareActions {
protected:
    void SetUp() override {
        ReportDeclareActions::SetUp();
        fake_->OnDeclare = [](IARU_DeclareInfo& r) { r.SetSBBZ(2); };
    }
    // The feedback the office gives: its marks.
    void Feedback(int sbfkbz, int kkfkbz) {
        fake_->OnFeedBack = [sbfkbz, kkfkbz](IARU_DeclareInfo& r) {
            r.SetSBFKBZ(sbfkbz);
            r.SetKKFKBZ(kkfkbz);
        };
    }
    int Feedbacks() const { return int(std::count(fake_->Calls.begin(), fake_->Calls.end(), "FeedBack")); }
};

TEST_F(AfterAFiling, WithoutTheWaitingDialogTheFeedbackIsFetchedOnceAndThePaymentOffered) {
    host_.Waiting = 1;
    fake_->Pay = 1;
    Feedback(3, 0);
    Declare({"yes"});
    EXPECT_TRUE(Filed());
    EXPECT_EQ(Feedbacks(), 1);
    EXPECT_EQ(Shown("AskYesNo"), std::vector<std::string>{"申报成功，是否立即办理缴税业务？"});
    EXPECT_TRUE(fake_->Called("Run:M9300-20-00-00-00|CloseOldForm=1;"));
    EXPECT_TRUE(Shown("ShowInfo").empty());
    EXPECT_EQ(fake_->Signals, 1);
}

TEST_F(AfterAFiling, FetchedAtOnceTheOutcomeIsTold) {
    struct Case {
        int answer, sbfkbz, pay;
        std::vector<std::string> infos;
        int feedbacks;
    };
    const Case cases[] = {
        {6, 3, 0, {"申报成功。"}, 1},
        {6, 3, 1, {}, 1},  // the payment offer stands for it
        {6, 5, 0, {"当前暂未获取到申报结果，您后续可以通过【获取反馈】按钮手动获取申报结果。"}, 1},
        {6, 4, 0, {"申报失败。"}, 1},
        {2, 3, 0, {}, 0},
    };
    for (const Case& c : cases) {
        fake_->Record = DeclareRecord();
        host_.Waiting = c.answer;
        fake_->Pay = c.pay;
        Feedback(c.sbfkbz, 0);
        Declare();
        EXPECT_EQ(Shown("ShowInfo"), c.infos) << c.answer << "/" << c.sbfkbz;
        EXPECT_EQ(Feedbacks(), c.feedbacks) << c.answer << "/" << c.sbfkbz;
    }
}

TEST_F(AfterAFiling, AnAmendmentFiledBeforeALaterMonthsOwnTellsOnlyToAmendThem) {
    fake_->Record = DeclareRecord();
    fake_->Record->SetSBLX(1);
    fake_->NextDeclared = 1;
    fake_->Pay = 1;
    host_.Waiting = 6;
    Feedback(3, 0);
    Declare();
    EXPECT_TRUE(Filed());
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"更正申报成功，请逐月更正后面属期的申报表。"});
    EXPECT_TRUE(Shown("AskYesNo").empty()) << "no payment offer either";
}

TEST_F(AfterAFiling, AFailedFilingIsShownAndNothingFollows) {
    fake_->DeclareResult = -1;
    fake_->LastError = Error(1, "网络连接失败。");
    Declare();
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"网络连接失败。"});
    EXPECT_EQ(host_.Waited, 0);
}

TEST_F(AfterAFiling, AnAmendmentAcceptedWhileALaterMonthIsFiledAsksToAmendTheLaterMonths) {
    fake_->Record = DeclareRecord(2, 0);
    fake_->Record->SetSBLX(1);
    fake_->NextDeclared = 1;
    Feedback(3, 1);
    Opened();
    std::string result;
    logic_.DoAction("FeedBack", result);
    EXPECT_EQ(result, "tips=1");
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"更正申报成功，请逐月更正后面属期的申报表。"});
    // An ordinary return asks nothing.
    fake_->Record = DeclareRecord(2, 0);
    kvhost::ClearUIRecords();
    Opened();
    logic_.DoAction("FeedBack", result);
    EXPECT_EQ(result, "");
    EXPECT_TRUE(Shown("ShowInfo").empty());
}

TEST_F(AfterAFiling, AFailedFeedbackIsShownUnderItsTitleAndTheViewRefreshes) {
    fake_->Record = DeclareRecord(2, 0);
    fake_->FeedBackResult = -1;
    fake_->LastError = Error(1, "获取反馈超时。");
    Opened();
    const int before = host_.Refreshes;
    logic_.DoAction("FeedBack");
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"获取反馈超时。"});
    EXPECT_EQ(host_.Refreshes, before + 1);
}

// ---- the other actions ----------------------------------------------------------------------

TEST_F(ReportDeclareActions, ActionsAskFirstAndANoChangesNothing) {
    struct Case {
        const char* tag;
        int next;
        const char* question;
        const char* call;
        const char* memo;
    };
    const Case cases[] = {
        {"StartAmend", 0, "是否确认要进行更正申报？", "StartAmend", "更正操作执行成功。\r\n"},
        {"StartAmend", 1,
         "您已对后面的税款所属期进行了综合所得申报，本期更正申报成功后，需要对后面属期进行逐月更正，否则将影响后面属期申报表"
         "的算税和报送功能。",
         "StartAmend", "更正操作执行成功。\r\n"},
        {"RevokeAmend", 0, "撤销更正后，申报表当前修改的内容将无法还原，请确认是否要撤销更正？", "RevokeAmend",
         "撤销更正操作执行成功。\r\n"},
        {"InvalidDeclare", 0, "您确定要进行作废申报吗？作废后，如未在法定申报期限内重新申报，将产生逾期申报的风险。",
         "InvalidDeclare", "作废申请已受理。\r\n"},
    };
    for (const Case& c : cases) {
        fake_->Record = DeclareRecord();
        fake_->NextDeclared = c.next;
        fake_->LastError = Error(1, "作废申请已受理。");
        for (const bool yes : {false, true}) {
            Opened();
            kvhost::ClearUIRecords();
            fake_->Calls.clear();
            const int refreshes = host_.Refreshes;
            kvhost::QueueUIAnswer(yes ? "yes" : "no");
            logic_.DoAction(c.tag);
            EXPECT_EQ(Shown("AskYesNo"), std::vector<std::string>{c.question}) << c.tag;
            EXPECT_EQ(fake_->Called(c.call), yes) << c.tag;
            EXPECT_EQ(host_.Refreshes, refreshes + (yes ? 1 : 0)) << c.tag;
            if (yes) {
                EXPECT_EQ(Memo(), c.memo) << c.tag;
            }
        }
    }
}

TEST_F(ReportDeclareActions, ThePaymentResultRefreshesOrTellsWhyNot) {
    fake_->Record = DeclareRecord(2, 3, 0);
    Opened();
    const int refreshes = host_.Refreshes;
    logic_.lblUpdateClick();
    EXPECT_EQ(host_.Refreshes, refreshes + 1);
    fake_->PaymentResultValue = -1;
    fake_->LastError = Error(1, "查询缴款结果失败。");
    logic_.lblUpdateClick();
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"查询缴款结果失败。"});
    EXPECT_EQ(host_.Refreshes, refreshes + 1);
}

TEST_F(ReportDeclareActions, TheResultPanelIsSavedOnlyWhenItHoldsLines) {
    Opened();
    logic_.AddTextToMemo("", true);
    logic_.pnlStreamInfoClick();
    EXPECT_TRUE(Shown("SaveFileDialog").empty());
    logic_.AddTextToMemo("第一行\r\n第二行", true);
    const std::string target = (dir_ / "panel.txt").string();
    kvhost::QueueUIAnswer(target);
    logic_.pnlStreamInfoClick();
    EXPECT_EQ(LoadStringFromFile(target), "第一行\r\n第二行\r\n");
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"文件保存成功。"});
}

// ---- the exports ----------------------------------------------------------------------------

TEST_F(ReportDeclareActions, TheStandardFormsNameGetsItsExtensionOnlyWhenMissing) {
    const std::pair<const char*, const char*> cases[] = {
        {"abc", "abc.xlsx"}, {"abc.xlsx", "abc.xlsx"}, {" abc.XLSX ", "abc.XLSX"}, {"abc.xls", "abc.xls.xlsx"}};
    for (const auto& [chosen, file] : cases) EXPECT_EQ(TReportDeclareLogic::StandardFormFileName(chosen), file);
}

TEST_F(ReportDeclareActions, AnAcceptedReturnIsExportedWithoutChecksAndAnEmptyOneNotAtAll) {
    const std::string file = (dir_ / "表").string();
    fake_->Record = DeclareRecord(2, 3, 1);
    fake_->StaffErrorsValue = 1;  // would fail the check
    Opened();
    kvhost::QueueUIAnswer(file);
    EXPECT_TRUE(logic_.DoGenerateReport());
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"导出申报表成功！"});
    EXPECT_TRUE(fs::exists(file + ".xlsx"));
    EXPECT_NE(Shown("SaveFileDialog")[0].find("宁波测试有限公司_综合所得申报_202103"), std::string::npos);
    // An empty month of an unsent return.
    fake_ = std::make_shared<TFakeDeclareServices>();
    SetReportDeclareServices(fake_);
    Opened();
    kvhost::ClearUIRecords();
    EXPECT_FALSE(logic_.DoGenerateReport());
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"申报校验不通过，请核对。"});
    EXPECT_TRUE(Shown("SaveFileDialog").empty());
    EXPECT_EQ(Shown("Busy.Close").size(), 1u);
}

TEST_F(ReportDeclareActions, EachCheckOfAnExportMustHold) {
    fake_->Record->SetSBRS(2);
    struct Case {
        const char* name;
        std::function<void(TFakeDeclareServices&)> set;
    };
    const Case cases[] = {
        {"staff", [](auto& f) { f.StaffErrorsValue = 1; }},
        {"kinds", [](auto& f) { f.KindsOk = false; }},
        {"donations", [](auto& f) { f.ScheduleOk[3] = false; }},
        {"calculated", [](auto& f) { f.Uncalculated = 3; }},
        {"previous", [](auto& f) { f.PreviousChanged = true; }},
        {"previous unknown", [](auto& f) { f.PreviousResult = -1; }},
    };
    for (const Case& c : cases) {
        auto fresh = std::make_shared<TFakeDeclareServices>();
        fresh->Record->SetSBRS(2);
        c.set(*fresh);
        SetReportDeclareServices(fresh);
        Opened();
        kvhost::ClearUIRecords();
        EXPECT_FALSE(logic_.VerifyBeforeGenerateReport()) << c.name;
        EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"申报校验不通过，请核对。"}) << c.name;
    }
    // All hold.
    auto fresh = std::make_shared<TFakeDeclareServices>();
    fresh->Record->SetSBRS(2);
    SetReportDeclareServices(fresh);
    Opened();
    EXPECT_TRUE(logic_.VerifyBeforeGenerateReport());
}

TEST_F(ReportDeclareActions, AWorkbookInUseIsNotReplacedAndAFailedExportKeepsTheOldOne) {
    fake_->Record = DeclareRecord(2, 3, 1);
    const std::string file = (dir_ / "申报表.xlsx").string();
    SaveStringToFile("old", file);
    SaveStringToFile("", (dir_ / ".~lock.申报表.xlsx#").string());
    Opened();
    kvhost::QueueUIAnswer(file);
    kvhost::QueueUIAnswer("yes");
    EXPECT_FALSE(logic_.DoGenerateReport());
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"\"" + file + "\"文件正在被使用，请先关闭该文件，再进行本操作。"});
    EXPECT_EQ(LoadStringFromFile(file), "old");
    EXPECT_FALSE(fake_->Called("GenerateReport:" + file));
    fs::remove(dir_ / ".~lock.申报表.xlsx#");
    // Not replaced when the answer is no; replaced when yes, kept when the export fails.
    kvhost::ClearUIRecords();
    kvhost::QueueUIAnswer(file);
    kvhost::QueueUIAnswer("no");
    EXPECT_FALSE(logic_.DoGenerateReport());
    EXPECT_EQ(Shown("AskYesNo"), std::vector<std::string>{"申报表.xlsx文件已存在。\r\n要替换它吗？"});
    fake_->ReportResult = -1;
    fake_->LastError = Error(1, "模板文件不存在。");
    kvhost::QueueUIAnswer(file);
    kvhost::QueueUIAnswer("yes");
    EXPECT_FALSE(logic_.DoGenerateReport());
    EXPECT_EQ(LoadStringFromFile(file), "old");
    EXPECT_EQ(Shown("ShowInfo").back(), "模板文件不存在。");
    fake_->ReportResult = 0;
    kvhost::QueueUIAnswer(file);
    kvhost::QueueUIAnswer("yes");
    EXPECT_TRUE(logic_.DoGenerateReport());
    EXPECT_EQ(LoadStringFromFile(file), "workbook");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(ReportDeclareActions, TheHallExportAsksTakesAFolderAndTellsTheOutcome) {
    fake_->Record = DeclareRecord(2, 3, 1);
    Opened();
    kvhost::QueueUIAnswer("no");
    EXPECT_FALSE(logic_.DoGenerateHallReport());
    EXPECT_EQ(Shown("AskYesNo"), std::vector<std::string>{
                                     "导出的文件请勿修改，否则可能无法在办税服务厅导入。如需修改，请在扣缴端修改完成后再导出。"});
    kvhost::QueueUIAnswer("yes");
    kvhost::QueueUIAnswer("");  // no folder
    EXPECT_FALSE(logic_.DoGenerateHallReport());
    EXPECT_TRUE(Shown("ShowInfo").empty());
    kvhost::QueueUIAnswer("yes");
    kvhost::QueueUIAnswer(dir_.string());
    EXPECT_TRUE(logic_.DoGenerateHallReport());
    EXPECT_TRUE(fake_->Called("ExportHall:" + dir_.string() + "/|form=hall;"));
    EXPECT_EQ(Shown("ShowInfo").back(),
              "导出申报表成功！\r\n注意：请确认已将扣缴端本地最新的人员信息和专项附加扣除信息报送到税务局端，如未报送，请导出一"
              "并报送。");
    fake_->HallResult = -1;
    fake_->HallError = "已有导出正在进行。";
    kvhost::QueueUIAnswer("yes");
    kvhost::QueueUIAnswer(dir_.string());
    EXPECT_FALSE(logic_.DoGenerateHallReport());
    EXPECT_EQ(Shown("ShowInfo").back(), "已有导出正在进行。");
}

}  // namespace
}  // namespace kv::test
