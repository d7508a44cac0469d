// The reduction schedule view's logic over a scripted schedule: the tab
// after loading, the totals that count a person once and skip unfilled
// lines, the filter that lets lines without a staff record pass, the sort
// of the amounts as money, the edit of a filed month, the import's report
// and the export of an empty month.
#include "ScheduleTestUtil.h"
#include "f_ReductionScheduleLogic.h"

namespace kv::test {
namespace {

class TFakeReductionHost : public TReductionScheduleHost {
public:
    std::vector<std::pair<int, int>> Edited;
    int Notified = 0;
    bool Chosen = false;
    std::string Proposed;
    void OpenEditor(TReductionTab tab, int line) override { Edited.push_back({int(tab), line}); }
    bool ChooseExport(IPtr<IExportInfo>& info) override {
        Proposed = info->GetFileName();
        return Chosen;
    }
    void NotifyMainView() override { ++Notified; }
    void RowsChanged() override {}
};

TReductionLine Line(const char* nsrid, const char* gh, const char* xm, double jmje, int state, bool person = true) {
    return ReductionLine(nsrid, gh, xm, jmje, state, person);
}

class ReductionScheduleLogic : public YKYJViewFixture {
protected:
    void SetUp() override {
        YKYJViewFixture::SetUp();
        services_->Month = "202403";
        SetReductionScheduleFactory([this] { return schedule_; });
        logic_ = std::make_unique<TReductionScheduleLogic>(host_);
    }
    void TearDown() override {
        SetReductionScheduleFactory({});
        YKYJViewFixture::TearDown();
    }
    std::vector<std::string> Column(TReductionTab tab, int column) {
        std::vector<std::string> texts;
        for (int r = 0; r < logic_->RowCount(tab); ++r) texts.push_back(logic_->CellText(tab, r, column));
        return texts;
    }

    std::shared_ptr<TScriptedReductions> schedule_ = std::make_shared<TScriptedReductions>();
    TFakeReductionHost host_;
    std::unique_ptr<TReductionScheduleLogic> logic_;
};

TEST_F(ReductionScheduleLogic, TotalsCountAPersonOnceAndSkipUnfilledLines) {
    schedule_->Reductions = {Line("P1", "001", "张三", 100, 2), Line("P1", "001", "张三", 50.5, 3),
                             Line("P2", "002", "李四", 70, 1)};
    schedule_->Exemptions = {Line("P3", "003", "王五", 30, 2)};
    logic_->LoadData();
    EXPECT_EQ(logic_->Persons(TReductionTab::Reductions), 1);
    EXPECT_EQ(logic_->Amount(TReductionTab::Reductions), Currency::FromDouble(150.5)) << "state 3 adds its whole JMJE";
    EXPECT_EQ(logic_->Persons(TReductionTab::Exemptions), 1);
    EXPECT_EQ(Column(TReductionTab::Reductions, 6), (std::vector<std::string>{"已填写", "待完善", "未填写"}));
    EXPECT_EQ(logic_->RowColor(TReductionTab::Reductions, 0), clWhite);
    EXPECT_EQ(logic_->RowColor(TReductionTab::Reductions, 1), TColor(0xCBECFC));
    EXPECT_EQ(logic_->RowColor(TReductionTab::Reductions, 2), TColor(0xCBECFC));
    EXPECT_EQ(logic_->Tab(), TReductionTab::Reductions);
    EXPECT_EQ(logic_->CellText(TReductionTab::Reductions, 0, 5), "100.00");
    EXPECT_EQ(logic_->CellText(TReductionTab::Reductions, 0, 7), "");
}

TEST_F(ReductionScheduleLogic, ExemptRowsOnlyShowTheExemptTabAndTheTabsFollowTheSetting) {
    schedule_->Exemptions = {Line("P3", "003", "王五", 30, 2)};
    logic_->LoadData();
    EXPECT_EQ(logic_->Tab(), TReductionTab::Exemptions);
    EXPECT_TRUE(logic_->TabsShown());
    schedule_->Exempt = false;  // a month of 2019
    EXPECT_FALSE(logic_->TabsShown());
}

TEST_F(ReductionScheduleLogic, TheFilterLetsLinesWithoutAStaffRecordPass) {
    schedule_->Reductions = {Line("P1", "001", "张三", 100, 2), Line("P2", "002", "李四", 70, 1),
                             Line("P9", "", "", 20, 1, false)};
    logic_->LoadData();
    logic_->Search({"", "张", "", "全部"});
    EXPECT_EQ(Column(TReductionTab::Reductions, 5), (std::vector<std::string>{"100.00", "20.00"}));
    logic_->Search({"", "", "", "未填写"});
    EXPECT_EQ(Column(TReductionTab::Reductions, 5), (std::vector<std::string>{"70.00", "20.00"}));
    logic_->Search({"999", "", "", "已填写"});
    EXPECT_TRUE(Column(TReductionTab::Reductions, 5).empty());
    EXPECT_EQ(logic_->Persons(TReductionTab::Reductions), 1) << "a search does not recount";
    logic_->Reset();
    EXPECT_EQ(logic_->RowCount(TReductionTab::Reductions), 3);
}

TEST_F(ReductionScheduleLogic, AmountsSortAsMoney) {
    schedule_->Reductions = {Line("P1", "001", "张三", 1000.5, 2), Line("P2", "002", "李四", 999.99, 2),
                             Line("P3", "003", "王五", 5, 2)};
    logic_->LoadData();
    logic_->SortBy(TReductionTab::Reductions, TReductionScheduleLogic::kAmountColumn);
    EXPECT_EQ(Column(TReductionTab::Reductions, 5), (std::vector<std::string>{"5.00", "999.99", "1000.50"}));
    logic_->SortBy(TReductionTab::Reductions, TReductionScheduleLogic::kAmountColumn);
    EXPECT_EQ(Column(TReductionTab::Reductions, 5), (std::vector<std::string>{"1000.50", "999.99", "5.00"}));
}

TEST_F(ReductionScheduleLogic, AFiledMonthIsOnlyShownButItsLinesStillOpen) {
    services_->Declare = {true, 2, 0, 0};
    logic_ = std::make_unique<TReductionScheduleLogic>(host_);
    schedule_->Reductions = {Line("P1", "001", "张三", 100, 2)};
    schedule_->Invalid = 1;
    logic_->LoadData();
    EXPECT_FALSE(logic_->Editable());
    EXPECT_EQ(schedule_->Log, std::vector<std::string>{"Init:202403"}) << "no invalid rows cleared";
    logic_->Edit(0, true);
    EXPECT_EQ(host_.Edited, (std::vector<std::pair<int, int>>{{0, 0}}));
    logic_->Edit(0, false);
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"请选择需要修改的减免税额。"});
}

TEST_F(ReductionScheduleLogic, InvalidRowsOfAnOpenMonthAreCleared) {
    schedule_->Invalid = 1;
    logic_->LoadData();
    EXPECT_EQ(schedule_->Log, (std::vector<std::string>{"Init:202403", "ClearZeroList"}));
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"减免附表附表本月存在无效数据，已经自动清除"});
}

TEST_F(ReductionScheduleLogic, AnEmptyMonthRefusesTheExportAndAFilledOneProposesItsName) {
    logic_->LoadData();
    logic_->Export();
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"您2024年03月无减免事项和税收协定记录。"});
    schedule_->Reductions = {Line("P1", "001", "张三", 100, 2)};
    logic_->LoadData();
    logic_->Export();
    EXPECT_EQ(host_.Proposed, "宁波_演示_2024年03月_综合所得减免事项附表");
    EXPECT_EQ(schedule_->Log.back(), "Init:202403") << "cancelled: nothing exported";
    host_.Chosen = true;
    logic_->Export();
    EXPECT_EQ(Shown("ShowInfo").back(), "导出成功。");
}

TEST_F(ReductionScheduleLogic, AnImportSavesOnlyWhenTheClerkGoesOnAndTellsTheNotices) {
    logic_->LoadData();
    schedule_->Log.clear();
    schedule_->ImportEntries = 1;
    schedule_->Error->SetError(1, "共读取[1]条信息，其中[1]条信息正确，可以导入。");
    kvhost::QueueUIAnswer("/tmp/jm.xlsx");
    kvhost::QueueUIAnswer("2");
    logic_->Import();
    EXPECT_EQ(schedule_->Log, std::vector<std::string>{"Import:/tmp/jm.xlsx"});
    kvhost::QueueUIAnswer("/tmp/jm.xlsx");
    kvhost::QueueUIAnswer("1");
    logic_->Import();
    EXPECT_EQ(schedule_->Log, (std::vector<std::string>{"Import:/tmp/jm.xlsx", "Import:/tmp/jm.xlsx", "SaveImported",
                                                        "Init:202403"}));
    EXPECT_EQ(host_.Notified, 1);
    ASSERT_FALSE(Shown("ShowResultText").empty()) << "the notices of the save";
}

}  // namespace
}  // namespace kv::test
