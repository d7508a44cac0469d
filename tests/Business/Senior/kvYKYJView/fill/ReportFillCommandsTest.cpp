// The filling view's commands over a wage manager whose saves are scripted:
// delete with its question and one combined result, the whole month's
// delete, the export's file name and workbook, the automatic deduction.
#include <filesystem>

#include "PythonPeer.h"
#include "YKYJFillTestUtil.h"
#include "f_ReportFillCommands.h"
#include "ScratchPath.h"

namespace kv::test {
namespace {

class TCountingFillHost : public TReportFillHost {
public:
    int Grid = 0, Notified = 0;
    void GridChanged() override { ++Grid; }
    void TotalsChanged() override {}
    void NotifyMainView() override { ++Notified; }
};

// Every record of the scripted UI, kind and text.
std::string AllShown() {
    std::string all;
    for (const kvhost::TUIRecord& r : kvhost::UIRecords()) all += r.Kind + ": " + r.Text + "\n";
    return all;
}

class ReportFillCommands : public YKYJFillFixture {
protected:
    void SetUp() override {
        YKYJFillFixture::SetUp();
        services_->Month = "202403";
    }
    void AddRows(int n) {
        for (int i = 1; i <= n; ++i) {
            IPtr<IARU_YKYJ_TaxItem> row = NewWageRow(std::to_string(1000 + i), i == 1 ? "张三" : "员工" + std::to_string(i),
                                                     {}, Currency(5000 + i));
            wages_->GetTaxItems()->AddTaxItem(row.get());
        }
        logic_.Attach(wages_.get(), TSDXMKind::GZXJ, nullptr);
        logic_.BuildMenus();
        logic_.ShowGridData(true, false);
    }
    std::vector<IARU_YKYJ_TaxItem*> Rows(int n) {
        std::vector<IARU_YKYJ_TaxItem*> rows;
        for (int i = 0; i < n; ++i) rows.push_back(logic_.PageRow(i));
        return rows;
    }

    TCountingFillHost host_;
    TReportFillLogic logic_{host_};
    TReportFillCommands commands_{logic_};
};

TEST_F(ReportFillCommands, DeleteAsksByNameOrCountAndReportsOneResult) {
    AddRows(5);
    commands_.DoDelete({});
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"请选择要删除的信息！"});

    kvhost::QueueUIAnswer("no");
    commands_.DoDelete(Rows(1));
    EXPECT_EQ(Shown("AskYesNo").back(), "确认要删除[张三]这条信息？");
    EXPECT_TRUE(wages_->Saves.empty()) << "no: nothing deleted";

    kvhost::QueueUIAnswer("yes");
    commands_.DoDelete(Rows(3));
    EXPECT_EQ(Shown("AskYesNo").back(), "确认要删除这[3]条信息？");
    EXPECT_EQ(wages_->Saves, (std::vector<TSavedCall>{{"SAVETYPE=DELETE;", 3}}));
    EXPECT_EQ(wages_->GetTaxItems()->GetCount(), 2) << "the deleted rows leave the loaded list";
    EXPECT_EQ(logic_.Source().size(), 2u);
    EXPECT_EQ(host_.Notified, 1);
    EXPECT_EQ(commands_.CombinedText(), "删除成功。");
    EXPECT_EQ(Shown("ShowResultDialog").size(), 1u);
    EXPECT_EQ(Shown("ShowResultDialog").back().rfind("删除结果|", 0), 0u) << AllShown();
}

TEST_F(ReportFillCommands, AFailingDeleteKeepsTheRowsAndDoesNotRefresh) {
    AddRows(2);
    wages_->Fail("删除失败：数据库忙");
    const int grid = host_.Grid;
    kvhost::QueueUIAnswer("yes");
    commands_.DoDelete(Rows(2));
    EXPECT_EQ(wages_->GetTaxItems()->GetCount(), 2);
    EXPECT_EQ(host_.Grid, grid);
    EXPECT_EQ(host_.Notified, 0);
    EXPECT_EQ(commands_.CombinedText(), "删除失败：数据库忙");
    EXPECT_EQ(Shown("ShowResultDialog").size(), 1u) << "the result file shows all the same: " << AllShown();
}

TEST_F(ReportFillCommands, SummaryRowsGoToTheSummaryManagerOnlyWhileItIsOpen) {
    AddRows(2);
    IPtr<TFakeSummaryManager> summary = New<TFakeSummaryManager>();
    summary->AddRow("0101", "汇总", Currency(100));
    IPtr<IARU_YKYJ_TaxItems> loaded;
    ASSERT_EQ(summary->LoadObjects(loaded, true, nullptr, nullptr, 0), 0);
    std::vector<IARU_YKYJ_TaxItem*> mixed = {logic_.PageRow(0), summary->Stored[0].get()};

    kvhost::QueueUIAnswer("yes");
    commands_.DoDelete(mixed);
    EXPECT_EQ(wages_->Saves.back(), (TSavedCall{"SAVETYPE=DELETE;", 2})) << "summary closed: all to the detail manager";
    EXPECT_TRUE(summary->Saves.empty());

    AddRows(1);
    logic_.Attach(wages_.get(), TSDXMKind::GZXJ, summary.get());
    wages_->Fail("明细删除失败");
    mixed = {logic_.PageRow(0), summary->Stored[0].get()};
    kvhost::QueueUIAnswer("yes");
    commands_.DoDelete(mixed);
    EXPECT_EQ(wages_->Saves.back(), (TSavedCall{"SAVETYPE=DELETE;", 1}));
    EXPECT_TRUE(summary->Saves.empty()) << "a failing detail delete deletes no summary row";
    EXPECT_EQ(commands_.CombinedText(), "明细删除失败");

    wages_->Succeed();
    kvhost::QueueUIAnswer("yes");
    commands_.DoDelete(mixed);
    EXPECT_EQ(summary->Saves, (std::vector<TSavedCall>{{"SAVETYPE=DELETE;", 1}}));
}

TEST_F(ReportFillCommands, TheWholeMonthGoesWithOneMarker) {
    AddRows(3);
    kvhost::QueueUIAnswer("no");
    commands_.MonthDelete();
    EXPECT_EQ(Shown("AskYesNo").back(), "确定删除整月[2024年03月]的正常工资薪金所得明细数据吗？");
    EXPECT_TRUE(wages_->Saves.empty());

    kvhost::QueueUIAnswer("yes");
    commands_.MonthDelete();
    EXPECT_EQ(wages_->Saves, (std::vector<TSavedCall>{{"SAVETYPE=DELFFYF;", -1}}));
    EXPECT_EQ(Shown("ShowInfo").back(), "2024年03月的正常工资薪金所得明细数据删除成功！");
    EXPECT_TRUE(logic_.Source().empty());
    EXPECT_EQ(logic_.Totals().Persons, 0);
    EXPECT_EQ(host_.Notified, 1);
}

TEST_F(ReportFillCommands, ExportNamesTheFileAndAddsTheExtension) {
    AddRows(1);
    EXPECT_EQ(commands_.ExportFileName(), "202403_正常工资薪金所得");
    const std::pair<const char*, const char*> names[] = {
        {"a", "a.xlsx"}, {" a.XLSX ", "a.XLSX"}, {"a.xls", "a.xls.xlsx"}, {"d.x/a", "d.x/a.xlsx"}};
    for (const auto& [in, out] : names) EXPECT_EQ(TReportFillCommands::WithExportExtension(in), out) << in;
}

TEST_F(ReportFillCommands, ExportAllWritesEveryRowToTheWorkbook) {
    AddRows(50);
    const std::string file = kvtest::ScratchPath("ykyj_export_test_202403");
    kvhost::QueueUIAnswer(file);
    commands_.DoExport(true);
    const std::string written = file + ".xlsx";
    ASSERT_TRUE(std::filesystem::exists(written)) << AllShown();
    const std::string rows = kvtest::RunPython(R"(
import sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
names = [c for row in ws.iter_rows(values_only=True) for c in row if isinstance(c, str) and (c == "张三" or c.startswith("员工"))]
print(len(names))
)", {written});
    EXPECT_EQ(rows, "50\n") << "every person of the 50 rows once";
    std::filesystem::remove(written);
}

TEST_F(ReportFillCommands, BatchEditHandsItsScopeToTheManagerAndRefreshes) {
    AddRows(4);
    TEditColRequest request;
    request.ColumnCaption = "收入";
    request.Value = "100";
    request.Operator = eoAssign;
    request.Scope = esSelected;
    commands_.BatchEdit(request, Rows(2));
    ASSERT_EQ(wages_->Saves.size(), 1u) << AllShown();
    request.Scope = esAll;
    request.Value = "200";
    commands_.BatchEdit(request, {});
    ASSERT_EQ(wages_->Saves.size(), 2u);
    EXPECT_EQ(host_.Notified, 2);
}

TEST_F(ReportFillCommands, EditorsOpenViewOnlyOnceTheMonthIsFiled) {
    std::vector<int> modes;
    TReportFillHooks& hooks = ReportFillHooks();
    const TReportFillHooks before = hooks;
    hooks.EditDetail = [&](TReportFillLogic&, IARU_YKYJ_TaxItem* item, int mode) {
        modes.push_back(item ? mode : 100 + mode);
        return false;
    };
    AddRows(1);
    commands_.DoModify({});
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"请选择修改数据！"});
    commands_.DoModify(Rows(1));
    commands_.DoAddData(false);
    services_->Declare.SBBZ = 2;
    logic_.Attach(wages_.get(), TSDXMKind::GZXJ, nullptr);
    commands_.DoModify(Rows(1));
    EXPECT_EQ(modes, (std::vector<int>{1, 100, -1})) << "modify, add, then view only";
    hooks = before;
}

TEST_F(ReportFillCommands, AutomaticDeductionIsClosedForTheKindsThatHadIt) {
    AddRows(1);
    commands_.AutoDeduction();
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"由于系统升级改造，该功能暂时关闭，感谢您的理解和支持。"});
    logic_.Attach(wages_.get(), TSDXMKind::GCSD, nullptr);
    commands_.AutoDeduction();
    EXPECT_EQ(Shown("ShowInfo").size(), 1u) << "other kinds: only the log";
}

}  // namespace
}  // namespace kv::test
