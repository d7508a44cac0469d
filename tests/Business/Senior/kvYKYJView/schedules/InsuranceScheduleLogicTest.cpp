// The insurance schedule views' logic over a scripted schedule: opening by
// the declaration record, loading with the invalid rows cleared only while
// the month is open, the lines, colours and totals, the sort of the amounts
// as money, the cap warning of the health view alone, the import's report
// and save, and the export of an empty schedule.
#include <filesystem>
#include <fstream>

#include "ScheduleTestUtil.h"
#include "f_InsuranceScheduleLogic.h"

namespace kv::test {
namespace {

class TFakeInsuranceHost : public TInsuranceScheduleHost {
public:
    std::vector<int> Edited;
    int Notified = 0, Changed = 0;
    bool ExportChosen = true;
    std::vector<std::string> ExportTitles;
    void OpenEditor(int line) override { Edited.push_back(line); }
    bool ChooseExport(const std::string& title, IPtr<IExportInfo>& info) override {
        ExportTitles.push_back(title);
        if (!ExportChosen) return false;
        info = CreateExportInfo();
        info->SetFileName("/tmp/x.xlsx");
        return true;
    }
    void NotifyMainView() override { ++Notified; }
    void RowsChanged() override { ++Changed; }
};

TInsurancePerson Person(const char* gh, const char* xm, double bxhj, int state) {
    return {gh, xm, "居民身份证", std::string("1101011990") + gh, Currency::FromDouble(bxhj), state};
}

class InsuranceScheduleLogic : public YKYJViewFixture {
protected:
    void SetUp() override {
        YKYJViewFixture::SetUp();
        services_->Month = "202403";
        services_->Declare = {true, 0, 0, 0};
        SetInsuranceScheduleFactory([this](TInsuranceKind) { return schedule_; });
    }
    void TearDown() override {
        SetInsuranceScheduleFactory({});
        YKYJViewFixture::TearDown();
    }
    std::unique_ptr<TInsuranceScheduleLogic> Open(TInsuranceKind kind = TInsuranceKind::Health) {
        auto logic = std::make_unique<TInsuranceScheduleLogic>(kind, host_);
        logic->LoadData();
        return logic;
    }
    std::vector<std::string> Column(const TInsuranceScheduleLogic& logic, int column) {
        std::vector<std::string> texts;
        for (int r = 0; r < logic.RowCount(); ++r) texts.push_back(logic.CellText(r, column));
        return texts;
    }

    std::shared_ptr<TScriptedInsurance> schedule_ = std::make_shared<TScriptedInsurance>();
    TFakeInsuranceHost host_;
};

TEST_F(InsuranceScheduleLogic, TheDeclarationRecordGivesThePeriodAndWhetherItMayChange) {
    struct Case {
        TYKYJDeclareState State;
        const char* Period;
        bool Editable;
    } cases[] = {{{true, 0, 0, 0}, "202403", true}, {{true, 2, 0, 0}, "202403", false}, {{false, 0, 0, 0}, "", false}};
    for (const Case& c : cases) {
        services_->Declare = c.State;
        TInsuranceScheduleLogic logic(TInsuranceKind::Health, host_);
        EXPECT_EQ(logic.Period(), c.Period);
        EXPECT_EQ(logic.Editable(), c.Editable);
    }
}

TEST_F(InsuranceScheduleLogic, LinesTotalsAndColoursOfTheLoadedPersons) {
    schedule_->Lines = {Person("001", "张三", 150, 2), Person("002", "李四", 200.01, 3), Person("003", "王五", 80, 1)};
    schedule_->Filled = 2;
    schedule_->Total = Currency::FromDouble(350.01);
    auto logic = Open();
    EXPECT_EQ(schedule_->Log, std::vector<std::string>{"Init:202403:carry"});
    ASSERT_EQ(logic->RowCount(), 3);
    EXPECT_EQ(Column(*logic, 1), (std::vector<std::string>{"张三", "李四", "王五"}));
    EXPECT_EQ(Column(*logic, 4), (std::vector<std::string>{"150.00", "200.01", "80.00"}));
    EXPECT_EQ(Column(*logic, 5), (std::vector<std::string>{"已填写", "待完善", "未填写"}));
    EXPECT_EQ(logic->CellText(0, 2), "居民身份证");
    EXPECT_EQ(logic->CellText(0, 6), "");
    EXPECT_EQ(logic->RowColor(0), clWhite);
    EXPECT_EQ(logic->RowColor(1), TColor(0xCBECFC));
    EXPECT_EQ(logic->RowColor(2), TColor(0xCBECFC));
    EXPECT_EQ(logic->PersonsText(), "2");
    EXPECT_EQ(logic->TotalText(), "350.01");
}

TEST_F(InsuranceScheduleLogic, InvalidRowsAreClearedOnlyWhileTheMonthIsOpen) {
    schedule_->Invalid = 2;
    schedule_->Lines = {Person("001", "张三", 150, 2)};
    auto logic = Open();
    EXPECT_EQ(schedule_->Log, (std::vector<std::string>{"Init:202403:carry", "ClearZeroList"}));
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"您本月存在无效数据，已经自动清除。"});
    EXPECT_EQ(logic->RowCount(), 1);

    kvhost::ClearUIRecords();
    schedule_->Log.clear();
    services_->Declare.SBBZ = 2;
    auto filed = Open();
    EXPECT_EQ(schedule_->Log, std::vector<std::string>{"Init:202403"}) << "a filed month is only shown";
    EXPECT_TRUE(Shown("ShowInfo").empty());
    EXPECT_EQ(filed->RowCount(), 1);
}

TEST_F(InsuranceScheduleLogic, AFailedClearingOrInitLeavesTheGridAsItWas) {
    schedule_->Invalid = 1;
    schedule_->ClearResult = -1;
    schedule_->Error->SetError(1, "删除商业健康保险明细数据失败。");
    schedule_->Lines = {Person("001", "张三", 150, 2)};
    auto logic = Open();
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"历史数据清除异常。"});
    EXPECT_EQ(logic->RowCount(), 0);

    kvhost::ClearUIRecords();
    schedule_->InitResult = -1;
    schedule_->Error->SetError(1, "初始化商业健康保险失败。");
    auto failed = Open();
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"初始化商业健康保险失败。"});
    EXPECT_EQ(failed->RowCount(), 0);
}

TEST_F(InsuranceScheduleLogic, AmountsSortAsMoneyAndTextsWithoutCase) {
    schedule_->Lines = {Person("b", "甲", 1000.50, 2), Person("A", "乙", 999.99, 2), Person("c", "丙", 5, 2)};
    auto logic = Open();
    logic->SortBy(TInsuranceScheduleLogic::kAmountColumn);
    EXPECT_EQ(Column(*logic, 4), (std::vector<std::string>{"5.00", "999.99", "1000.50"}));
    logic->SortBy(TInsuranceScheduleLogic::kAmountColumn);
    EXPECT_FALSE(logic->SortAscending());
    EXPECT_EQ(Column(*logic, 4), (std::vector<std::string>{"1000.50", "999.99", "5.00"}));
    logic->SortBy(0);
    EXPECT_TRUE(logic->SortAscending()) << "a new column starts ascending";
    EXPECT_EQ(Column(*logic, 0), (std::vector<std::string>{"A", "b", "c"}));
    EXPECT_EQ(logic->EntryIndex(0), 1);
    logic->LoadData();
    EXPECT_EQ(Column(*logic, 0), (std::vector<std::string>{"A", "b", "c"})) << "a reload keeps the order";
}

TEST_F(InsuranceScheduleLogic, OnlyTheHealthViewWarnsOfTotalsAboveTheCap) {
    schedule_->Lines = {Person("001", "张三", 200, 2), Person("002", "李四", 200.01, 2)};
    auto health = Open();
    health->Edit(-1, true);
    EXPECT_TRUE(host_.Edited.empty()) << "no focused row: nothing";
    health->Edit(0, false);
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"请选择需要修改的商业健康保险。"});
    kvhost::ClearUIRecords();
    health->Edit(0, true);
    EXPECT_TRUE(Shown("ShowInfo").empty()) << "200.00 is within the cap";
    health->Edit(1, true);
    EXPECT_EQ(Shown("ShowInfo"),
              std::vector<std::string>{"您当前所得月份填写的商业健康保险费为【200.01】,已超上限【200.00】，请注意。"});
    EXPECT_EQ(host_.Edited, (std::vector<int>{0, 1})) << "the editor opens all the same";

    kvhost::ClearUIRecords();
    auto pension = Open(TInsuranceKind::Pension);
    pension->Edit(1, true);
    EXPECT_TRUE(Shown("ShowInfo").empty());
    pension->Edit(1, false);
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"请选择需要修改的税延养老保险。"});
}

TEST_F(InsuranceScheduleLogic, AnEmptyExportSaysSoAndWritesNothing) {
    auto health = Open();
    health->Export();
    auto pension = Open(TInsuranceKind::Pension);
    pension->Export();
    EXPECT_EQ(Shown("ShowInfo"),
              (std::vector<std::string>{"您2024年03月无商业健康保险记录。", "您2024年03月无税延养老保险记录。"}));
    EXPECT_TRUE(host_.ExportTitles.empty());
}

TEST_F(InsuranceScheduleLogic, AnExportTellsItsOutcome) {
    schedule_->Lines = {Person("001", "张三", 150, 2)};
    auto logic = Open();
    host_.ExportChosen = false;
    logic->Export();
    EXPECT_EQ(host_.ExportTitles, std::vector<std::string>{"商业健康保险税前扣除情况明细表"});
    EXPECT_EQ(schedule_->Log.size(), 1u) << "cancelled: no export";
    host_.ExportChosen = true;
    logic->Export();
    schedule_->ExportResult = -1;
    logic->Export();
    EXPECT_EQ(Shown("ShowInfo"), (std::vector<std::string>{"导出成功。", "导出失败。"}));
}

TEST_F(InsuranceScheduleLogic, AnImportShowsItsReportAndSavesWhenTheClerkGoesOn) {
    schedule_->Lines = {Person("001", "张三", 150, 2)};
    auto logic = Open();
    schedule_->Log.clear();

    logic->Import();  // the open dialog cancelled
    EXPECT_TRUE(schedule_->Log.empty());

    schedule_->ImportEntries = 1;
    schedule_->Error->SetError(1, "共读取[1]条信息，其中[1]条信息正确，可以导入。");
    kvhost::QueueUIAnswer("/tmp/health.xlsx");
    kvhost::QueueUIAnswer("2");  // 取消
    logic->Import();
    EXPECT_EQ(schedule_->Log, std::vector<std::string>{"Import:/tmp/health.xlsx"});

    kvhost::QueueUIAnswer("/tmp/health.xlsx");
    kvhost::QueueUIAnswer("1");  // 继续导入
    logic->Import();
    EXPECT_EQ(schedule_->Log.back(), "Init:202403:carry") << "saved, then reloaded";
    EXPECT_EQ(host_.Notified, 1);
    EXPECT_EQ(Shown("ShowInfo").back(), "导入成功");
    EXPECT_NE(Shown("ShowResultDialog").at(0).find("结果"), std::string::npos);

    schedule_->SaveResult = -1;
    kvhost::QueueUIAnswer("/tmp/health.xlsx");
    kvhost::QueueUIAnswer("1");
    logic->Import();
    EXPECT_EQ(Shown("ShowInfo").back(), "导入失败");
    EXPECT_EQ(host_.Notified, 1);
}

TEST_F(InsuranceScheduleLogic, AnImportWithoutEntriesOnlyReports) {
    auto logic = Open();
    schedule_->Log.clear();
    schedule_->Error->SetError(1, "共读取[1]条信息，其中[0]条信息正确，可以导入。");
    kvhost::QueueUIAnswer("/tmp/health.xlsx");
    logic->Import();
    EXPECT_EQ(schedule_->Log, std::vector<std::string>{"Import:/tmp/health.xlsx"}) << "nothing saved";
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"共读取[1]条信息，其中[0]条信息正确，可以导入。"});
}

}  // namespace
}  // namespace kv::test
