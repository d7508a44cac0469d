// The main window's logic with scripted services and UI, no window: the
// rows and texts of both grids, the fill and clear actions, the schedule
// states and the hint of step 2, the removal of relief lines no income
// backs, the messages of the opened views.
#include "FLSDViewTestUtil.h"
#include "f_FLSDMainLogic.h"

namespace kv::test {
namespace {

class FLSDMainLogic : public ReturnMainLogicFixture<FLSDViewFixture, TFLSDMainLogic, TRecordingMainHost<>> {};

TEST_F(FLSDMainLogic, AnEmptyKindOffersOnlyFillingAFilledOneItsFiguresAndClearing) {
    services_->Figures["偶然所得"] = Figures(2, 12000, 2400, 2400.5);
    logic_.Show();
    EXPECT_EQ(Row(RowOf("偶然所得")),
              (std::vector<std::string>{"偶然所得", "已填写", "2", "12000.00", "2400.00", "2400.50", "填写  清除数据"}));
    EXPECT_EQ(Row(RowOf("利息股息红利所得")),
              (std::vector<std::string>{"利息股息红利所得", "未填写", "0", "0.00", "0.00", "0.00", "填写               "}));
    EXPECT_EQ(logic_.IncomeColor(0, 0), 0xF48542);
    EXPECT_EQ(logic_.IncomeColor(0, 3), 0x333333);
    EXPECT_EQ(logic_.MonthText(), "2024年03月");
}

TEST_F(FLSDMainLogic, ACategoryOfOneReportIsThatReportOfSeveralAGroupOfItsEnabledOnes) {
    services_->Kinds = {
        {"财产转让所得", "CCZR", {Report("财产拍卖所得", "300-05-02-03-00"), Report("股权转让所得", "300-05-02-03-00"),
                                  Report("停用项目", "300-05-02-99-00", TFLSDReportKind::Income, false)}},
        {"偶然所得", "ORSD", {Report("偶然所得", "300-05-02-06-00")}},
        {"停用类别", "TY", {Report("停用类别", "300-05-02-98-00", TFLSDReportKind::Income, false)}},
    };
    logic_.Show();
    ASSERT_EQ(logic_.IncomeRows().size(), 4u);
    EXPECT_EQ(Row(0), (std::vector<std::string>{"财产转让所得", "--", "--", "--", "--", "--", "--"}));
    EXPECT_EQ(logic_.IncomeCell(2, 0), "股权转让所得");
    EXPECT_EQ(logic_.IncomeRows()[3].Level, 0);
    EXPECT_EQ(logic_.IncomeCell(3, 0), "偶然所得");
}

TEST_F(FLSDMainLogic, FillingOpensTheKindsViewAndTheDonationDeductionLearnsItsReturn) {
    logic_.Show();
    logic_.ClickIncome(RowOf("利息股息红利所得"), 6, "填写");
    logic_.ClickIncome(RowOf("利息股息红利所得"), 6, "");
    ASSERT_EQ(services_->Runs.size(), 1u);
    EXPECT_EQ(services_->Runs[0].substr(0, services_->Runs[0].find('|')), "M9300-05-02-01-00");
    EXPECT_EQ(Param(services_->Runs[0], "PrevFuncCode"), "M9300-05-01-00-00");
    EXPECT_EQ(Param(services_->Runs[0], "Handle"), "4242");
    EXPECT_EQ(Param(services_->Runs[0], "MKLX"), "");
    for (int sbbz : {0, 2}) {
        services_->Runs.clear();
        services_->Record->SetSBBZ(sbbz);
        logic_.ClickSchedule(ScheduleRowOf(TFLSDReportKind::Donation), 3);
        ASSERT_EQ(services_->Runs.size(), 1u);
        const std::string& run = services_->Runs[0];
        EXPECT_EQ(run.substr(0, run.find('|')), "M9300-19-01-00-00");
        EXPECT_EQ(Param(run, "SDYF"), "202403");
        EXPECT_EQ(Param(run, "MKLX"), "2");
        EXPECT_EQ(Param(run, "CanModify"), sbbz == 2 ? "0" : "1");
    }
    logic_.ClickSchedule(ScheduleRowOf(TFLSDReportKind::Donation), 1);
    EXPECT_EQ(services_->Runs.size(), 1u) << "the state column opens nothing";
}

TEST_F(FLSDMainLogic, ClearingAFiledMonthIsRefusedElseAskedThenTheKindsMonthDeleted) {
    services_->Figures["偶然所得"] = Figures(1, 100);
    services_->Declared = true;
    logic_.Show();
    kvhost::QueueUIAnswer("yes");
    logic_.ClickIncome(RowOf("偶然所得"), 6, "清除数据");
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"您本月[202403]数据已经申报，不能删除数据！"});
    EXPECT_TRUE(Shown("AskYesNo").empty());
    EXPECT_EQ(services_->Count("Save:"), 0);
    EXPECT_TRUE(host_.Posted.empty());

    services_->Declared = false;
    kvhost::ClearUIRecords();
    kvhost::QueueUIAnswer("no");
    logic_.ClickIncome(RowOf("偶然所得"), 6, "清除数据");
    EXPECT_EQ(services_->Count("Save:"), 0);
    kvhost::QueueUIAnswer("yes");
    logic_.ClickIncome(RowOf("偶然所得"), 6, "清除数据");
    EXPECT_EQ(Shown("AskYesNo"), std::vector<std::string>(2, "确定删除该所得项目数据吗？"));
    EXPECT_EQ(services_->Calls.back(), "Save:偶然所得|SAVETYPE=DELFFYF;");
    ASSERT_EQ(host_.Posted.size(), 1u);
    EXPECT_EQ(host_.Posted[0], (std::pair<uint32_t, intptr_t>{0x2B10, 1}));

    // A refused deletion says why and tells nobody.
    services_->SaveResult = -1;
    services_->SaveError = "数据库已锁定";
    kvhost::QueueUIAnswer("yes");
    logic_.ClickIncome(RowOf("偶然所得"), 6, "清除数据");
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"数据库已锁定"});
    EXPECT_EQ(host_.Posted.size(), 1u);
}

TEST_F(FLSDMainLogic, TheSchedulesStatesTheirTextsAndTheHintOfStepTwo) {
    struct Case {
        const char* name;
        TFLSDReliefLists relief;
        TFLSDEquityState equity;
        TFLSDGiftState gifts;
        int donations;
        const char *reliefText, *equityText, *giftText, *donationText, *hint;
    };
    const Case cases[] = {
        {"nothing anywhere", {}, {}, {}, 4, "无需填写", "无需填写", "无需填写", "无需填写", ""},
        {"a relief summary partly explained", {1, 3, 0, 4, 1}, {2, 1, 3}, {1, 1}, 2, "待完善", "部分未填写", "待完善",
         "已填写", "(有附表待完善)"},
        {"exemptions open", {1, 2, 1, 1, 1}, {1, 1, 1}, {1, 2}, 4, "待完善", "未填写", "已填写", "无需填写",
         "(有附表待完善)"},
        {"all filled", {1, 2, 2, 2, 2}, {1, 1, 2}, {1, 2}, 2, "已填写", "已填写", "已填写", "已填写", ""},
        {"donations to finish", {}, {}, {}, 3, "无需填写", "无需填写", "无需填写", "待完善", "(有附表待完善)"},
    };
    for (const Case& c : cases) {
        services_->Relief = c.relief;
        services_->Equity = c.equity;
        services_->Gifts = c.gifts;
        services_->Donations.State = c.donations;
        logic_.Show();
        EXPECT_EQ(logic_.ScheduleCell(ScheduleRowOf(TFLSDReportKind::Relief), 1), c.reliefText) << c.name;
        EXPECT_EQ(logic_.ScheduleCell(ScheduleRowOf(TFLSDReportKind::Equity), 1), c.equityText) << c.name;
        EXPECT_EQ(logic_.ScheduleCell(ScheduleRowOf(TFLSDReportKind::Gifts), 1), c.giftText) << c.name;
        EXPECT_EQ(logic_.ScheduleCell(ScheduleRowOf(TFLSDReportKind::Donation), 1), c.donationText) << c.name;
        EXPECT_EQ(logic_.Buttons()[1].Hint, c.hint) << c.name;
        EXPECT_EQ(logic_.Buttons()[1].StyleIndex, *c.hint ? 0 : 1) << c.name;
    }
    EXPECT_TRUE(logic_.ScheduleWarning(ScheduleRowOf(TFLSDReportKind::Donation)));
    EXPECT_FALSE(logic_.ScheduleWarning(ScheduleRowOf(TFLSDReportKind::Equity)));
    EXPECT_EQ(logic_.ScheduleCell(ScheduleRowOf(TFLSDReportKind::Relief), 3), "填写");
}

TEST_F(FLSDMainLogic, TheScheduleCountsArePersonsAndNoneIsBlank) {
    logic_.Show();
    EXPECT_EQ(logic_.ScheduleCell(ScheduleRowOf(TFLSDReportKind::Relief), 2), "");
    services_->Relief = {2, 2, 1, 2, 3};
    services_->Equity = {4, 2, 2};
    services_->Gifts = {4, 2};
    services_->Donations.Persons = 5;
    services_->Donations.State = 2;
    logic_.Show();
    EXPECT_EQ(logic_.ScheduleCell(ScheduleRowOf(TFLSDReportKind::Relief), 2), "3");
    EXPECT_EQ(logic_.ScheduleCell(ScheduleRowOf(TFLSDReportKind::Equity), 2), "2");
    EXPECT_EQ(logic_.ScheduleCell(ScheduleRowOf(TFLSDReportKind::Gifts), 2), "4");
    EXPECT_EQ(logic_.ScheduleCell(ScheduleRowOf(TFLSDReportKind::Donation), 2), "5");
}

TEST_F(FLSDMainLogic, ShowingStartsAtStepOneAndTheHostsFlagLeavesTheSendingStepOut) {
    for (bool flag : {false, true}) {
        services_->Check22 = flag;
        logic_.ClickStep(2);
        logic_.Show();
        EXPECT_EQ(logic_.DownStep(), 1);
        EXPECT_EQ(logic_.Buttons()[2].Visible, !flag);
        logic_.ClickStep(3);
        EXPECT_EQ(host_.Entered, 1) << "a hidden sending step is not entered";
    }
    EXPECT_EQ(logic_.Buttons()[0].Text, "1 收入及减除填写");
    EXPECT_EQ(logic_.Buttons()[1].Text, "2 附表填写");
    EXPECT_EQ(logic_.Buttons()[2].Text, "3 申报表报送");
    EXPECT_EQ(services_->Count("LoadRelief:202403"), 2) << "showing reads without forcing";
}

TEST_F(FLSDMainLogic, StepTwoClearsReliefLinesNoIncomeBacksOnlyInAnUnfiledMonth) {
    services_->InvalidRelief = 2;
    services_->Declared = true;
    logic_.Show();
    logic_.ClickStep(2);
    EXPECT_EQ(services_->Count("ClearRelief"), 0) << "a filed month keeps its schedules";

    services_->Declared = false;
    services_->ClearResult = -1;
    logic_.ClickStep(2);
    EXPECT_EQ(services_->Count("ClearRelief"), 1);
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"库已锁定"});
    EXPECT_EQ(services_->InvalidRelief, 2) << "nothing lost on failure";

    services_->ClearResult = 0;
    logic_.ClickStep(2);
    EXPECT_EQ(Shown("ShowInfo").back(), "减免附表本月存在无效数据，已经自动清除。");
    logic_.ClickStep(2);
    EXPECT_EQ(services_->Count("ClearRelief"), 2) << "nothing left to clear";
    EXPECT_EQ(logic_.DownStep(), 2);
}

TEST_F(FLSDMainLogic, ThePensionItemIsNoticedForARecordStillOpen) {
    services_->Pension = 5;
    for (int sbbz : {0, 1, 2, 3}) {
        kvhost::ClearUIRecords();
        services_->Record->SetSBBZ(sbbz);
        logic_.Show();
        const std::vector<std::string> shown = Shown("ShowInfo");
        ASSERT_EQ(shown.size(), sbbz == 1 || sbbz == 3 ? 1u : 0u) << sbbz;
        if (!shown.empty()) { EXPECT_NE(shown[0].find("分类所得申报不再支持该所得项目"), std::string::npos); }
    }
}

TEST_F(FLSDMainLogic, TheOpenedViewsMessages) {
    logic_.Show();
    services_->Calls.clear();
    services_->Donations.State = 3;
    EXPECT_TRUE(logic_.ViewMessage(0x2B10, 0));
    EXPECT_TRUE(services_->Calls.empty()) << "only the hint";
    EXPECT_EQ(logic_.Buttons()[1].Hint, "");
    EXPECT_TRUE(logic_.ViewMessage(0x2B10, 1));
    EXPECT_EQ(services_->Count("ReInitDeclare"), 1);
    EXPECT_EQ(services_->Count("LoadRelief:202403|FORCEUPDATE"), 1);
    EXPECT_EQ(services_->Count("LoadEquity"), 1);
    EXPECT_EQ(services_->Count("LoadDonations:"), 1);
    EXPECT_EQ(logic_.Buttons()[1].Hint, "(有附表待完善)");

    EXPECT_TRUE(logic_.ViewMessage(0x2B11, 2));
    EXPECT_EQ(host_.Entered, 0);
    EXPECT_TRUE(logic_.ViewMessage(0x2B11, 3));
    EXPECT_EQ(host_.Entered, 1);
    EXPECT_EQ(logic_.DownStep(), 3);
    EXPECT_FALSE(logic_.ViewMessage(0x8999, 0));
}

}  // namespace
}  // namespace kv::test
