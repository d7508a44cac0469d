// The main view's logic with scripted services and UI, no window: the step
// hints, the guide state, the steps and their questions, the messages of
// the opened views, the clean-up of rows the rules do not allow.
#include "YKYJViewTestUtil.h"
#include "f_BaseFuncsIntf.h"
#include "f_YKYJMainViewLogic.h"

namespace kv::test {
namespace {

class TRecordingHost : public TYKYJMainViewHost {
public:
    std::vector<std::string> Executed;
    int Activated = 0, Refreshed = 0;
    TWindowHandle Execute(std::string& params) override {
        Executed.push_back(params);
        return -1;
    }
    TWindowHandle MainFormHandle() override { return 4242; }
    void ActivateStepView() override { ++Activated; }
    void RefreshChoosers() override { ++Refreshed; }
    std::string Param(size_t i, const char* key) const { return GetBaseFuncs()->GetParamValue(Executed.at(i), key); }
};

class YKYJMainViewLogic : public YKYJViewFixture {
protected:
    void SetUp() override {
        YKYJViewFixture::SetUp();
        install_->Exec("DELETE FROM ARU_YKYJ_QNJMXB");
        install_->Exec("DELETE FROM ARU_YKYJ_FGZXJB");
        install_->Exec("DROP TRIGGER IF EXISTS FailSecondUpdate");
    }
    void Create() {
        logic_.Create();
        host_.Executed.clear();
    }
    const TYKYJStepButton& Button(int step) const { return logic_.Buttons()[step - 1]; }

    TRecordingHost host_;
    TYKYJMainViewLogic logic_{host_};
};

TEST_F(YKYJMainViewLogic, HintsFollowTheMonthsState) {
    struct Case {
        const char* name;
        int sbbz, sbfkbz, uncalculated, scheduleState;
        const char *calcHint, *scheduleHint, *feedbackHint;
    };
    const Case cases[] = {
        {"nothing to do", 0, 0, 0, 2, "", "", ""},
        {"persons to calculate", 0, 0, 1, 4, "(请重新计税)", "", ""},
        {"filed: never recalculate", 2, 0, 3, 2, "", "", "(请及时获取反馈)"},
        {"feedback mark 5", 1, 5, 0, 2, "", "", "(请及时获取反馈)"},
        {"feedback mark 0 unfiled", 1, 0, 0, 2, "", "", ""},
        {"a schedule to finish", 0, 1, 0, 3, "", "(有附表待完善)", ""},
        {"a schedule not filled", 0, 1, 0, 1, "", "(有附表待完善)", ""},
    };
    for (const Case& c : cases) {
        services_->Declare = {true, c.sbbz, c.sbfkbz, 0};
        services_->Uncalculated = c.uncalculated;
        services_->Schedules = std::vector<TYKYJScheduleState>(5);
        services_->Schedules[4].FillState = c.scheduleState;  // the donations
        TYKYJMainViewLogic logic(host_);
        logic.Create();
        EXPECT_EQ(logic.Buttons()[1].Hint, c.calcHint) << c.name;
        EXPECT_EQ(logic.Buttons()[2].Hint, c.scheduleHint) << c.name;
        EXPECT_EQ(logic.Buttons()[3].Hint, c.feedbackHint) << c.name;
        for (const TYKYJStepButton& b : logic.Buttons())
            EXPECT_EQ(b.StyleIndex, b.Hint.empty() ? 1 : 0) << c.name << " " << b.Key;
        EXPECT_EQ(logic.Buttons()[0].Hint, "");
    }
}

TEST_F(YKYJMainViewLogic, AScheduleThatFailsToLoadSaysWhyAndCountsAsUnfinished) {
    services_->Schedules[2] = {false, 4, "税延养老保险附表加载失败"};
    Create();
    EXPECT_EQ(Shown("ShowInfo"), (std::vector<std::string>{"税延养老保险附表加载失败"}));
    EXPECT_EQ(Button(3).Hint, "(有附表待完善)");
}

TEST_F(YKYJMainViewLogic, ShowPressesStepOneAndAPressedStepEmbedsNothingMore) {
    Create();
    EXPECT_TRUE(logic_.Show());
    ASSERT_EQ(host_.Executed.size(), 1u);
    EXPECT_EQ(host_.Param(0, "Code"), "06-02-00-00");
    EXPECT_EQ(logic_.DownStep(), 1);
    EXPECT_EQ(host_.Activated, 1);
    logic_.ClickStep(1);
    EXPECT_EQ(host_.Executed.size(), 1u) << "a step that is down embeds nothing";
    logic_.ClickStep(4);
    EXPECT_EQ(host_.Param(1, "Code"), "06-05-00-00");
    EXPECT_EQ(logic_.DownStep(), 4);
    EXPECT_FALSE(Button(1).Down);
    EXPECT_TRUE(Button(4).Visible);
}

TEST_F(YKYJMainViewLogic, ThePlatformsCheck22HidesTheFilingStep) {
    services_->Check22 = true;
    Create();
    logic_.Show();
    EXPECT_FALSE(Button(4).Visible);
    EXPECT_TRUE(Button(3).Visible);
}

TEST_F(YKYJMainViewLogic, TheStartMessageOpensTheCalculationAsManualAndAClickDoesNot) {
    Create();
    logic_.Show();
    EXPECT_TRUE(logic_.ViewMessage(kMsgYKYJStartCalc, 1));
    EXPECT_EQ(host_.Executed.size(), 1u) << "WParam 1 does nothing";
    EXPECT_TRUE(logic_.ViewMessage(kMsgYKYJStartCalc, 2));
    ASSERT_EQ(host_.Executed.size(), 2u);
    EXPECT_EQ(host_.Param(1, "Code"), "06-04-00-00");
    EXPECT_EQ(host_.Param(1, "Manual"), "1");
    logic_.ClickStep(1);
    logic_.ClickStep(2);
    ASSERT_EQ(host_.Executed.size(), 4u);
    EXPECT_EQ(host_.Param(3, "Code"), "06-04-00-00");
    EXPECT_EQ(host_.Executed[3].find("Manual"), std::string::npos) << "a click adds none";
}

TEST_F(YKYJMainViewLogic, TheRefreshMessageRecomputesTheHintsAndTheChoosers) {
    Create();
    EXPECT_EQ(Button(2).Hint, "");
    services_->Uncalculated = 2;
    EXPECT_TRUE(logic_.ViewMessage(kMsgYKYJRefresh, 0));
    EXPECT_EQ(Button(2).Hint, "(请重新计税)");
    EXPECT_EQ(host_.Refreshed, 1);
    EXPECT_FALSE(logic_.ViewMessage(0x1234, 0));
}

TEST_F(YKYJMainViewLogic, MissingSpecialDeductionsSendTheUserToTheWagesFirst) {
    services_->WageRows = 3;
    services_->DeductionData = true;
    Create();
    logic_.Show();
    kvhost::QueueUIAnswer("yes");
    logic_.ClickStep(2);
    EXPECT_EQ(Shown("AskYesNo"), (std::vector<std::string>{
                                     "本次申报表未填写专项附加扣除，点击【确定】按钮进行手工填写或自动预填，点击【取消】则继续算税。"}));
    ASSERT_EQ(host_.Executed.size(), 2u);
    EXPECT_EQ(host_.Param(1, "Code"), "06-02-01-00");
    EXPECT_EQ(host_.Param(1, "NbFuncCode"), "06-02-01-00");
    EXPECT_EQ(host_.Param(1, "SDXM"), "0101");
    EXPECT_EQ(host_.Param(1, "FYKYJMainForm"), "4242");
    EXPECT_EQ(host_.Param(1, "PrevFuncCode"), "M9300-06-01-00-00");
    EXPECT_EQ(logic_.DownStep(), 1) << "the calculation step is not entered";
    EXPECT_EQ(services_->Calls, (std::vector<std::string>{"HasZXFJKC:2021"}));
    kvhost::QueueUIAnswer("no");
    logic_.ClickStep(2);
    EXPECT_EQ(host_.Param(2, "Code"), "06-04-00-00") << "no: the calculation goes on";
}

TEST_F(YKYJMainViewLogic, WithDeductionsFilledTheCheckReportDecides) {
    services_->WageRows = 3;
    services_->WageDeductions = Currency(1000);
    services_->DeductionData = true;
    services_->Report = 2;
    Create();
    logic_.Show();
    logic_.ClickStep(2);
    EXPECT_TRUE(Shown("AskYesNo").empty());
    EXPECT_EQ(services_->Calls, (std::vector<std::string>{"ZxfjkcTS"}));
    EXPECT_EQ(host_.Param(1, "Code"), "06-02-01-00") << "the report chose the wages";
}

TEST_F(YKYJMainViewLogic, AFiledMonthNeverAsksAboutSpecialDeductions) {
    services_->Declare = {true, 2, 1, 0};
    services_->WageRows = 3;
    services_->DeductionData = true;
    services_->Report = 2;
    Create();
    logic_.Show();
    logic_.ClickStep(2);
    EXPECT_TRUE(Shown("AskYesNo").empty());
    EXPECT_TRUE(services_->Calls.empty());
    EXPECT_EQ(host_.Param(1, "Code"), "06-04-00-00");
}

TEST_F(YKYJMainViewLogic, TheSchedulesStepTellsTheCalculationHintAndOffersTheAuthorExemptions) {
    services_->Uncalculated = 1;
    services_->AuthorExemptions = 2;
    Create();
    logic_.Show();
    kvhost::QueueUIAnswer("yes");
    logic_.ClickStep(3);
    EXPECT_EQ(Shown("AskYesNo"),
              (std::vector<std::string>{
                  "当前存在未填写的稿酬所得免税附表信息，是否需要对法定减免的免税收入自动生成附表信息？"}));
    EXPECT_EQ(Shown("ShowInfo"), (std::vector<std::string>{"自动生成成功。"}));
    EXPECT_EQ(host_.Param(1, "Code"), "06-03-00-00");
    EXPECT_EQ(host_.Param(1, "MainTableStatus"), GetBaseFuncs()->BoolToText(true));
    services_->CreateOk = false;
    services_->CreateError = "附表已锁定";
    services_->Uncalculated = 0;
    logic_.ClickStep(1);
    kvhost::ClearUIRecords();
    kvhost::QueueUIAnswer("yes");
    logic_.ClickStep(3);
    EXPECT_EQ(Shown("ShowInfo"), (std::vector<std::string>{"自动生成失败，附表已锁定。"}));
    EXPECT_EQ(host_.Param(3, "MainTableStatus"), GetBaseFuncs()->BoolToText(true))
        << "the hint as it stood, not recomputed after a failure";
}

TEST_F(YKYJMainViewLogic, TheFilingStepCleansInvalidScheduleRowsOfAnOpenMonthOnly) {
    services_->Reductions = {true, true, {}};
    services_->Health = {true, true, {}};
    services_->Pension = {true, false, "无法清除"};
    services_->Donations = {true, true, {}};
    Create();
    logic_.Show();
    logic_.ClickStep(4);
    EXPECT_EQ(Shown("ShowInfo"), (std::vector<std::string>{"减免附表附表本月存在无效数据，已经自动清除",
                                                          "商业健康保险附表本月存在无效数据，已经自动清除。",
                                                          "捐赠扣除附表本月存在无效数据，已经自动清除。"}));
    EXPECT_EQ(host_.Param(1, "Code"), "06-05-00-00");
    services_->Reductions = {true, false, "减免附表清除失败"};
    logic_.ClickStep(1);
    kvhost::ClearUIRecords();
    logic_.ClickStep(4);
    EXPECT_EQ(Shown("ShowInfo").front(), "减免附表清除失败");
    services_->Declared = true;
    services_->Calls.clear();
    logic_.ClickStep(1);
    logic_.ClickStep(4);
    EXPECT_TRUE(services_->Calls.empty()) << "a filed month's schedules stay as filed";
}

TEST_F(YKYJMainViewLogic, TheLateAmendmentNoticeOnlyForAnOpenAmendmentAfterALaterFiling) {
    const std::string notice =
        "由于后期已申报，本期申报表更正时，不允许新增人员和修改累计专项附加扣除额，如确有需要的，请前往办税服务厅进行更正。";
    struct Case {
        TYKYJDeclareState state;
        int later;
        bool shown;
    };
    const Case cases[] = {{{true, 0, 0, 1}, 1, true},  {{true, 2, 0, 1}, 1, false}, {{true, 0, 0, 0}, 1, false},
                          {{true, 0, 0, 1}, 0, false}, {{false, 0, 0, 1}, 1, false}};
    for (const Case& c : cases) {
        kvhost::ClearUIRecords();
        services_->Declare = c.state;
        services_->LaterDeclared = c.later;
        logic_.TimerFired();
        EXPECT_EQ(Shown("ShowInfo"), c.shown ? std::vector<std::string>{notice} : std::vector<std::string>{});
    }
}

TEST_F(YKYJMainViewLogic, ButtonsShareTheMenusWidthLessPaddingsAndSplitters) {
    EXPECT_EQ(TYKYJMainViewLogic::ButtonWidth(1280, 20, 20, 72), 292);
    EXPECT_EQ(TYKYJMainViewLogic::ButtonWidth(1003, 20, 20, 72), 222) << "truncated";
    EXPECT_EQ(TYKYJMainViewLogic::ButtonWidth(100, 20, 20, 72), -3) << "truncated toward zero";
}

// ---- the clean-up of the rows the rules do not allow -------------------------------------

class YKYJClearDirtyData : public YKYJMainViewLogic {
protected:
    void Bonus(int agent, const char* month, const char* nsrid) {
        install_->Exec(Format(
            "INSERT INTO ARU_YKYJ_QNJMXB (KJYWRID, NSRID, SDYF, SDXM, SRE, NJ, SYJKBX, SYYLBX, BQQTKCHJ, KCJJCHJ, "
            "GXBZ) VALUES (%d, '%s', '%s', '0103', 60000, 50, 20, 0, 90, 5090, 0)",
            {agent, nsrid, month}));
    }
    void Labour(const char* nsrid, const char* sdxm, const char* wyid, int amount) {
        install_->Exec(Format("INSERT INTO ARU_YKYJ_FGZXJB (KJYWRID, NSRID, SDYF, SDXM, WYID, SRE, ZYKCDJZE, GXBZ) "
                              "VALUES (%d, '%s', '202103', '%s', '%s', 8000, %d, 0)",
                              {kAgent, nsrid, sdxm, wyid, amount}));
    }
    std::string Row(const char* table, const char* columns, const std::string& where) {
        return install_->Value(std::string("SELECT ") + columns + " FROM " + table + " WHERE " + where);
    }
};

TEST_F(YKYJClearDirtyData, TheOpenMonthsBonusRowGivesUpWhatItMayNotDeduct) {
    Bonus(kAgent, "202103", "P1");
    Bonus(kAgent, "202102", "P1");
    Bonus(8, "202103", "P1");
    Create();
    const std::string bonus = "KJYWRID = 7 AND SDYF = '202103'";
    EXPECT_EQ(Row("ARU_YKYJ_QNJMXB", "printf('%.2f|%.2f|%.2f|%.2f|%d', BQQTKCHJ, KCJJCHJ, NJ, SYJKBX, GXBZ)", bonus),
              "20.00|5020.00|0.00|0.00|1");
    ASSERT_EQ(Shown("ShowInfo").size(), 1u);
    EXPECT_EQ(Shown("ShowInfo")[0].rfind("根据相关政策规定，全年一次性奖金收入选择单独计算的应纳税额", 0), 0u);
    EXPECT_EQ(Row("ARU_YKYJ_QNJMXB", "printf('%.2f|%.2f', NJ, KCJJCHJ)", "KJYWRID = 7 AND SDYF = '202102'"),
              "50.00|5090.00")
        << "another month stays";
    EXPECT_EQ(Row("ARU_YKYJ_QNJMXB", "printf('%.2f|%.2f', NJ, KCJJCHJ)", "KJYWRID = 8"), "50.00|5090.00")
        << "another agent's row stays";
    kvhost::ClearUIRecords();
    logic_.ClearDirtyData();
    EXPECT_TRUE(Shown("ShowInfo").empty()) << "nothing left to clean, nothing said";
}

TEST_F(YKYJClearDirtyData, AFiledMonthStaysAsFiled) {
    Bonus(kAgent, "202103", "P1");
    Labour("P1", "0401", "W1", 100);
    services_->Declared = true;
    Create();
    EXPECT_EQ(Row("ARU_YKYJ_QNJMXB", "printf('%.2f', NJ)", "KJYWRID = 7"), "50.00");
    EXPECT_EQ(Row("ARU_YKYJ_FGZXJB", "printf('%.2f', ZYKCDJZE)", "NSRID = 'P1'"), "100.00");
    EXPECT_TRUE(kvhost::UIRecords().empty());
}

TEST_F(YKYJClearDirtyData, LabourRowsLoseTheirDonationsAfterTheNotice) {
    Labour("P1", "0401", "W1", 100);
    Labour("P2", "0500", "W2", 300);
    Labour("P3", "0101", "W3", 50);
    Labour("P4", "0401", "W4", 0);
    Create();
    EXPECT_EQ(Row("ARU_YKYJ_FGZXJB", "group_concat(NSRID || ':' || printf('%.2f', ZYKCDJZE) || ':' || GXBZ, ',')",
                  "1=1 ORDER BY NSRID"),
              "P1:0.00:1,P2:0.00:1,P3:50.00:0,P4:0.00:0");
    const auto notices = Shown("ShowNotice");
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0],
              "提示|根据相关政策规定，劳务报酬、稿酬、特许权使用费均不允许在预缴时扣除捐赠金额，对您已填写的上述扣除项目，"
              "系统做了自动清理，并重新计税，您可以重新进入税款计算界面进行确认。|知道了");
}

TEST_F(YKYJClearDirtyData, AFailingUpdateUndoesTheOthers) {
    Labour("P1", "0401", "W1", 100);
    Labour("P2", "0401", "W2", 200);
    install_->Exec(
        "CREATE TRIGGER FailSecondUpdate BEFORE UPDATE ON ARU_YKYJ_FGZXJB WHEN OLD.NSRID = 'P2' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    Create();
    EXPECT_EQ(Row("ARU_YKYJ_FGZXJB", "group_concat(NSRID || ':' || printf('%.2f', ZYKCDJZE) || ':' || GXBZ, ',')",
                  "1=1 ORDER BY NSRID"),
              "P1:100.00:0,P2:200.00:0");
    EXPECT_EQ(Shown("ShowError"), (std::vector<std::string>{"执行数据库操作失败，请联系主管税务机关。"}));
}

}  // namespace
}  // namespace kv::test
