// The main window's logic with scripted services and UI, no window: the
// rows and texts of both grids, the hit test of the operation column, the
// fill and clear actions, the schedule states and the hint of step 2, the
// relief proposal, the messages of the opened views.
#include "FJMViewTestUtil.h"
#include "f_FJMMainLogic.h"

namespace kv::test {
namespace {

class TRecordingHost : public TRecordingMainHost<TFJMMainHost> {
public:
    int Rebuilt = 0;
    void RebuildFilingStep() override { ++Rebuilt; }
};

class FJMMainLogic : public ReturnMainLogicFixture<FJMViewFixture, TFJMMainLogic, TRecordingHost> {};

TEST_F(FJMMainLogic, AnEmptyKindOffersOnlyFillingAFilledOneItsFiguresAndClearing) {
    services_->Figures["劳务报酬所得"] = Figures(2, 12000, 2240, 2240.5);
    logic_.Show();
    EXPECT_EQ(Row(RowOf("劳务报酬所得")),
              (std::vector<std::string>{"劳务报酬所得", "已填写", "2", "12000.00", "2240.00", "2240.50", "填写  清除数据"}));
    EXPECT_EQ(Row(RowOf("利息股息红利所得")),
              (std::vector<std::string>{"利息股息红利所得", "未填写", "0", "0.00", "0.00", "0.00", "填写               "}));
    EXPECT_EQ(logic_.IncomeColor(0, 0), 0xF48542);
    EXPECT_EQ(logic_.IncomeColor(0, 6), 0xF48542);
    EXPECT_EQ(logic_.IncomeColor(0, 3), 0x333333);
}

TEST_F(FJMMainLogic, CategoriesOfSeveralReportsShowTheirEnabledOnesBelowAndDisabledOnesNotAtAll) {
    services_->Kinds = {
        {"工资薪金", "GZ", {Report("正常工资薪金", "300-09-02-01-00"), Report("数月奖金", "300-09-02-02-00"),
                           Report("停用项目", "300-09-02-99-00", TFJMReportKind::Income, false)}},
        {"偶然所得", "ORSD", {Report("偶然所得", "300-09-02-13-00")}},
        {"停用类别", "TY", {Report("停用类别", "300-09-02-98-00", TFJMReportKind::Income, false)}},
    };
    logic_.Show();
    ASSERT_EQ(logic_.IncomeRows().size(), 4u);
    EXPECT_TRUE(logic_.IncomeRows()[0].IsCategory);
    EXPECT_EQ(Row(0), (std::vector<std::string>{"工资薪金", "--", "--", "--", "--", "--", "--"}));
    EXPECT_EQ(logic_.IncomeRows()[1].Level, 1);
    EXPECT_EQ(logic_.IncomeCell(2, 0), "数月奖金");
    EXPECT_EQ(logic_.IncomeRows()[3].Level, 0) << "a category of one report is that report";
    EXPECT_EQ(logic_.IncomeCell(3, 0), "偶然所得");
}

TEST_F(FJMMainLogic, TheOperationColumnsWordsByThePointer) {
    // Column from 100, 120 wide; the text 80, its first word 24, the gap 8: the boundary at 100 + 20 + 24 + 4.
    const std::string both = "填写  清除数据", alone = "填写               ";
    struct Case {
        std::string text;
        int x;
        const char* word;
    };
    const Case cases[] = {
        {both, 100, ""}, {both, 101, "填写"}, {both, 147, "填写"}, {both, 148, "清除数据"}, {both, 219, "清除数据"},
        {both, 220, ""}, {alone, 110, "填写"}, {alone, 200, ""},   {"--", 110, ""},        {"填写", 150, "填写"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TFJMMainLogic::OperationWordAt(c.text, c.x, 100, 120, 80, 24, 8), c.word) << c.text << " at " << c.x;
}

TEST_F(FJMMainLogic, FillingOpensTheKindsViewWithTheMainWindowAsCaller) {
    logic_.Show();
    logic_.ClickIncome(RowOf("利息股息红利所得"), 6, "填写");
    logic_.ClickIncome(RowOf("利息股息红利所得"), 6, "");
    logic_.ClickIncome(RowOf("利息股息红利所得"), 3, "");
    ASSERT_EQ(services_->Runs.size(), 1u);
    EXPECT_EQ(services_->Runs[0].substr(0, services_->Runs[0].find('|')), "M9300-09-02-08-00");
    EXPECT_EQ(Param(services_->Runs[0], "PrevFuncCode"), "M9300-09-01-00-00");
    EXPECT_EQ(Param(services_->Runs[0], "Handle"), "4242");
    EXPECT_EQ(Param(services_->Runs[0], "MKLX"), "");
}

TEST_F(FJMMainLogic, TheDonationScheduleLearnsTheMonthAndWhetherItMayChange) {
    for (int sbbz : {0, 2}) {
        services_->Runs.clear();
        services_->Record->SetSBBZ(sbbz);
        logic_.Show();
        logic_.ClickSchedule(ScheduleRowOf(TFJMReportKind::Donation), 0);
        ASSERT_EQ(services_->Runs.size(), 1u);
        const std::string& run = services_->Runs[0];
        EXPECT_EQ(run.substr(0, run.find('|')), "M9300-19-01-00-00");
        EXPECT_EQ(Param(run, "SDYF"), "202403");
        EXPECT_EQ(Param(run, "MKLX"), "3");
        EXPECT_EQ(Param(run, "CanModify"), sbbz == 2 ? "0" : "1");
    }
    logic_.ClickSchedule(ScheduleRowOf(TFJMReportKind::Donation), 1);
    EXPECT_EQ(services_->Runs.size(), 1u) << "the state column opens nothing";
}

TEST_F(FJMMainLogic, AFiledMonthKeepsItsRowsWhenClearingIsAsked) {
    services_->Figures["劳务报酬所得"] = Figures(1, 100);
    services_->Declared = true;
    logic_.Show();
    kvhost::QueueUIAnswer("yes");
    logic_.ClickIncome(RowOf("劳务报酬所得"), 6, "清除数据");
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"您本月[202403]数据已经申报，不能删除数据！"});
    EXPECT_TRUE(Shown("AskYesNo").empty());
    EXPECT_EQ(services_->Count("Save:"), 0);
    EXPECT_TRUE(host_.Posted.empty());
}

TEST_F(FJMMainLogic, ClearingAsksThenDeletesTheKindsMonthAndTellsTheWindow) {
    services_->Figures["劳务报酬所得"] = Figures(1, 100);
    logic_.Show();
    kvhost::QueueUIAnswer("no");
    logic_.ClickIncome(RowOf("劳务报酬所得"), 6, "清除数据");
    EXPECT_EQ(services_->Count("Save:"), 0);
    kvhost::QueueUIAnswer("yes");
    logic_.ClickIncome(RowOf("劳务报酬所得"), 6, "清除数据");
    EXPECT_EQ(Shown("AskYesNo"), std::vector<std::string>(2, "确定删除该所得项目数据吗？"));
    ASSERT_EQ(services_->Count("Save:"), 1);
    EXPECT_EQ(services_->Calls.back(), "Save:劳务报酬所得|SAVETYPE=DELFFYF;");
    ASSERT_EQ(host_.Posted.size(), 1u);
    EXPECT_EQ(host_.Posted[0], (std::pair<uint32_t, intptr_t>{0x2B10, 1}));

    // A refused deletion says why and tells nobody.
    services_->SaveResult = -1;
    services_->SaveError = "数据库已锁定";
    kvhost::QueueUIAnswer("yes");
    logic_.ClickIncome(RowOf("劳务报酬所得"), 6, "清除数据");
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"数据库已锁定"});
    EXPECT_EQ(host_.Posted.size(), 1u);
}

TEST_F(FJMMainLogic, TheSchedulesStatesTheirTextsAndTheHintOfStepTwo) {
    struct Case {
        const char* name;
        TFJMReliefLists relief;
        TFJMEquityState equity;
        int donations;
        const char *reliefText, *equityText, *donationText, *hint;
    };
    const Case cases[] = {
        {"nothing anywhere", {}, {}, 4, "无需填写", "无需填写", "无需填写", ""},
        {"a reduction summary partly explained", {1, 3, 0, 4, 0, 4, 1}, {2, 1, 3}, 2, "待完善", "部分未填写", "已填写",
         "(有附表待完善)"},
        {"summaries done, a treaty record open", {1, 2, 1, 2, 1, 1, 1}, {1, 1, 1}, 4, "待完善", "未填写", "无需填写", ""},
        {"all filled", {1, 2, 0, 4, 2, 2, 2}, {1, 1, 2}, 2, "已填写", "已填写", "已填写", ""},
        {"donations to finish", {}, {}, 3, "无需填写", "无需填写", "待完善", "(有附表待完善)"},
    };
    for (const Case& c : cases) {
        services_->Relief = c.relief;
        services_->Equity = c.equity;
        services_->Donations.State = c.donations;
        logic_.Show();
        EXPECT_EQ(logic_.ScheduleCell(ScheduleRowOf(TFJMReportKind::Relief), 1), c.reliefText) << c.name;
        EXPECT_EQ(logic_.ScheduleCell(ScheduleRowOf(TFJMReportKind::Equity), 1), c.equityText) << c.name;
        EXPECT_EQ(logic_.ScheduleCell(ScheduleRowOf(TFJMReportKind::Donation), 1), c.donationText) << c.name;
        EXPECT_EQ(logic_.Buttons()[1].Hint, c.hint) << c.name;
        EXPECT_EQ(logic_.Buttons()[1].StyleIndex, *c.hint ? 0 : 1) << c.name;
    }
    EXPECT_TRUE(logic_.ScheduleWarning(ScheduleRowOf(TFJMReportKind::Donation)));
    EXPECT_EQ(logic_.ScheduleCell(ScheduleRowOf(TFJMReportKind::Relief), 3), "填写");
}

TEST_F(FJMMainLogic, TheScheduleCountsArePersons) {
    services_->Relief = {2, 2, 1, 2, 1, 2, 3};
    services_->Equity = {4, 2, 2};
    services_->Donations.Persons = 5;
    services_->Donations.State = 2;
    logic_.Show();
    EXPECT_EQ(logic_.ScheduleCell(ScheduleRowOf(TFJMReportKind::Relief), 2), "3");
    EXPECT_EQ(logic_.ScheduleCell(ScheduleRowOf(TFJMReportKind::Equity), 2), "2");
    EXPECT_EQ(logic_.ScheduleCell(ScheduleRowOf(TFJMReportKind::Donation), 2), "5");
}

TEST_F(FJMMainLogic, ShowingStartsAtStepOneAndTheHostsFlagLeavesTheFilingStepOut) {
    for (bool flag : {false, true}) {
        services_->Check22 = flag;
        logic_.ClickStep(2);
        logic_.Show();
        EXPECT_EQ(logic_.DownStep(), 1);
        EXPECT_EQ(logic_.Buttons()[2].Visible, !flag);
        logic_.ClickStep(3);
        EXPECT_EQ(host_.Entered, 1) << "a hidden filing step is not entered";
    }
    EXPECT_EQ(logic_.Buttons()[0].Text, "1 收入及减除填写");
    EXPECT_EQ(logic_.MonthText(), "2024年03月");
    EXPECT_EQ(services_->Count("LoadRelief:202403"), 2);
}

TEST_F(FJMMainLogic, ScheduleManagerFailuresAreShownAndTheWindowStillOpens) {
    services_->ReliefOk = false;
    services_->ReliefError = "减免信息读取失败";
    services_->EquityOk = false;
    services_->EquityError = "股权转让附表读取失败";
    logic_.Show();
    EXPECT_EQ(Shown("ShowInfo"), (std::vector<std::string>{"减免信息读取失败", "股权转让附表读取失败"}));
    EXPECT_EQ(logic_.IncomeRows().size(), 2u);
}

TEST_F(FJMMainLogic, TheWithdrawnPensionItemIsNoticedWhileTheMonthIsNotFiled) {
    services_->Pension = 5;
    for (int sbbz : {0, 1, 2, 3}) {
        kvhost::ClearUIRecords();
        services_->Record->SetSBBZ(sbbz);
        logic_.Show();
        const std::vector<std::string> shown = Shown("ShowInfo");
        ASSERT_EQ(shown.size(), sbbz == 2 ? 0u : 1u) << sbbz;
        if (sbbz != 2) {
            EXPECT_EQ(shown[0].rfind("根据相关政策规定，领取的税收递延型商业养老金收入", 0), 0u);
        }
    }
}

TEST_F(FJMMainLogic, StepTwoProposesTheAuthorsExemptionLinesOnlyForAnUnfiledMonth) {
    services_->AuthorExemptions = 2;
    logic_.Show();
    kvhost::QueueUIAnswer("1");
    logic_.ClickStep(2);
    EXPECT_EQ(logic_.DownStep(), 2);
    EXPECT_EQ(services_->Count("SaveGCSD"), 1);
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"自动生成成功。"});
    EXPECT_EQ(services_->Count("LoadRelief:"), 2) << "the schedules read again";

    services_->AuthorSave = -1;
    kvhost::QueueUIAnswer("1");
    logic_.ClickStep(2);
    EXPECT_EQ(Shown("ShowInfo").back(), "自动生成失败，库已锁定。");

    kvhost::QueueUIAnswer("2");
    logic_.ClickStep(2);
    EXPECT_EQ(services_->Count("SaveGCSD"), 2) << "declined";

    // A filed month keeps its schedules as filed: no proposal at all.
    services_->Declared = true;
    kvhost::ClearUIRecords();
    logic_.ClickStep(2);
    EXPECT_TRUE(Shown("AskQuestion").empty());
}

TEST_F(FJMMainLogic, TheOpenedViewsMessages) {
    logic_.Show();
    services_->Calls.clear();
    services_->Donations.State = 3;
    EXPECT_TRUE(logic_.ViewMessage(0x2B10, 0));
    EXPECT_TRUE(services_->Calls.empty()) << "only the hint";
    EXPECT_EQ(logic_.Buttons()[1].Hint, "");
    EXPECT_TRUE(logic_.ViewMessage(0x2B10, 1));
    EXPECT_EQ(services_->Count("ReInitDeclare"), 1);
    EXPECT_EQ(services_->Count("LoadRelief:"), 1);
    EXPECT_EQ(services_->Count("LoadEquity"), 1);
    EXPECT_EQ(services_->Count("LoadDonations:"), 1);
    EXPECT_EQ(logic_.Buttons()[1].Hint, "(有附表待完善)");

    EXPECT_TRUE(logic_.ViewMessage(0x2B11, 2));
    EXPECT_EQ(host_.Entered, 0);
    EXPECT_TRUE(logic_.ViewMessage(0x2B11, 3));
    EXPECT_EQ(host_.Entered, 1);
    EXPECT_EQ(logic_.DownStep(), 3);
    EXPECT_TRUE(logic_.ViewMessage(0x8071, 0));
    EXPECT_EQ(host_.Rebuilt, 1);
    EXPECT_FALSE(logic_.ViewMessage(0x8999, 0));
}

}  // namespace
}  // namespace kv::test
