// The income list's logic over the real kind managers of a scratch month,
// the answers scripted: the thirteen kinds as data, paging, deleting with
// its questions, the export's name, the import of a workbook's valid rows
// with its log line, and the notice to the main window on closing.
#include <gtest/gtest.h>

#include <algorithm>

#include "ColumnAssignment.h"
#include "PythonPeer.h"
#include "UI/HeadlessUI.h"
#include "f_FJMEditKinds.h"
#include "f_FJMListLogic.h"
#include "kinds/FJMWageTestEnv.h"

namespace kv::test {
namespace {

class THost : public TFJMListHost {
public:
    int Changes = 0;
    std::vector<std::pair<uint32_t, intptr_t>> Posted;
    std::function<bool(IARU_FJM_TaxItemManager*, IARU_FJM_TaxItem*, int, const std::function<void(bool)>&)> Edit;
    bool EditRecord(IARU_FJM_TaxItemManager* m, IARU_FJM_TaxItem* row, int mode,
                    const std::function<void(bool)>& onSaved) override {
        return Edit && Edit(m, row, mode, onSaved);
    }
    void GridChanged() override { ++Changes; }
    void PostToCaller(uint32_t message, intptr_t wParam) override { Posted.emplace_back(message, wParam); }
    int Mode = 2;
    int ImportMode(IARU_FJM_TaxItemManager*, const std::string&) override { return Mode; }
    std::vector<std::string> Checked;
    int ShowCheckResult(const std::string& title, IARU_FJM_TaxItemManager*, IARU_FJM_TaxItems* rows) override {
        for (int i = 0; i < rows->GetCount(); ++i) Checked.push_back(title + ":" + rows->GetTaxItem(i)->GetNSRID());
        return 2;
    }
};

std::vector<std::string> Asked() {
    std::vector<std::string> out;
    for (const auto& r : kvhost::UIRecords())
        if (r.Kind == "AskYesNo") out.push_back(r.Text);
    return out;
}

class FJMListLogicTest : public FJMWage {
protected:
    void SetUp() override {
        FJMWage::SetUp();
        kvhost::ClearUIRecords();
    }
    const TFJMListKind& Wages() { return *FJMListKindOf("09-02-01-00"); }
    THost host_;
};

TEST_F(FJMListLogicTest, TheThirteenKindsEachOpenTheirOwnManagerAndDialog) {
    ASSERT_EQ(FJMListKinds().size(), 13u);
    for (const TFJMListKind& k : FJMListKinds()) {
        SCOPED_TRACE(k.FuncCode);
        EXPECT_EQ(FJMListKindOf("M9300-" + k.FuncCode), &k);
        ASSERT_TRUE(k.Manager());
        EXPECT_TRUE(FJMEditKindOf(k.Kind)) << k.Kind;
    }
    EXPECT_EQ(FJMListKindOf("09-02-11-00"), nullptr);
    EXPECT_TRUE(FJMListKindOf("09-02-05-00")->TwoBlanks);
    EXPECT_STREQ(FJMListKindOf("09-02-04-00")->IncomeLabel, "本月收入总额：");
}

TEST_F(FJMListLogicTest, TheMonthLoadsPagedWithItsTotals) {
    ASSERT_EQ(Save(*wages_, {Wage("P1", "18000"), Wage("P2", "9000"), Wage("P3", "7000")}), 0) << Error();
    TFJMListLogic list(host_, Wages());
    ASSERT_TRUE(list.Open());
    EXPECT_EQ(list.MonthText(), "2021年03月");
    EXPECT_EQ(list.RowCount(), 3);
    EXPECT_EQ(list.RecordsText(), "共3条记录");
    EXPECT_EQ(list.Totals()[0], "3");
    EXPECT_EQ(list.Totals()[1], "34000.00");
    EXPECT_FALSE(list.Changed());
    list.SetPageSize("2");
    EXPECT_EQ(list.PageText(), "1/2");
    EXPECT_EQ(list.PageRowCount(), 2);
    EXPECT_FALSE(list.PrevEnabled());
    EXPECT_TRUE(list.NextEnabled());
    list.NextPage();
    EXPECT_EQ(list.PageText(), "2/2");
    EXPECT_EQ(list.PageRowCount(), 1);
    list.SetSearch("", "Anna Berg", "");
    ASSERT_TRUE(list.LoadData());
    EXPECT_EQ(list.RowCount(), 1);
    EXPECT_EQ(list.PageText(), "1/1");
    list.SetSearch("", "", "");
    ASSERT_TRUE(list.LoadData());
    EXPECT_EQ(list.RowCount(), 3);
    list.SetPageSize("10");
    list.Sort("SRE", true);
    EXPECT_EQ(list.PageRow(0)->GetNSRID(), "P3");
    list.Sort("SRE", false);
    EXPECT_EQ(list.PageRow(0)->GetNSRID(), "P1");
}

TEST_F(FJMListLogicTest, DeletingAsksByNameOrCountAndTellsTheMainWindowOnClosing) {
    ASSERT_EQ(Save(*wages_, {Wage("P1", "18000"), Wage("P2", "9000"), Wage("P3", "7000")}), 0) << Error();
    TFJMListLogic list(host_, Wages());
    ASSERT_TRUE(list.Open());
    list.Closing();
    EXPECT_TRUE(host_.Posted.empty());
    IPtr<IARU_FJM_TaxItems> rows = wages_->GetTaxItems();
    const auto row = [&](const char* nsrid) { return rows->GetTaxItem(rows->IndexOfNSRID(nsrid)); };
    EXPECT_FALSE(list.Delete({}));
    kvhost::QueueUIAnswer("no");
    EXPECT_FALSE(list.Delete({row("P1")}));
    kvhost::QueueUIAnswer("yes");
    EXPECT_TRUE(list.Delete({row("P2"), row("P3")}));
    EXPECT_EQ(Asked(), (std::vector<std::string>{"确认要删除[John Smith]这条信息？", "确认要删除这[2]条信息？"}));
    EXPECT_EQ(install_->Value("SELECT group_concat(NSRID) FROM ARU_FJM_LDSDB"), "P1");
    EXPECT_EQ(list.RowCount(), 1);
    list.Closing();
    EXPECT_EQ(host_.Posted, (std::vector<std::pair<uint32_t, intptr_t>>{{0x2B10, 1}}));
}

TEST_F(FJMListLogicTest, TheLapsedPensionRowsOfTheInterestListTakeNoTyping) {
    TFJMListLogic list(host_, *FJMListKindOf("09-02-08-00"));
    ASSERT_TRUE(list.Open());
    IPtr<IARU_FJM_TaxItem> row;
    ASSERT_EQ(list.Manager()->NewTaxItem(row, "0701"), 0);
    EXPECT_TRUE(list.RowEditable(row.get()));
    row->SetSDXM("0708");
    EXPECT_FALSE(list.RowEditable(row.get()));
    EXPECT_FALSE(list.RowEditable(nullptr));
}

TEST_F(FJMListLogicTest, AWorkbooksBadRowIsRefusedWithItsReasonAndTheGoodRowsStored) {
    TFJMListLogic list(host_, *FJMListKindOf("09-02-08-00"));
    ASSERT_TRUE(list.Open());
    const std::vector<std::string> heads{"*姓名", "*证件类型", "*证件号码", "所得项目", "*收入"};
    const std::string file = install_->File("interest.xlsx");
    nlohmann::json rows = nlohmann::json::array({heads});
    rows.push_back({"John Smith", "外国护照", "E12345678", "税收递延型商业养老金（已失效）", 8000});
    rows.push_back({"Anna Berg", "外国护照", "E87654321", "三板市场股息红利所得", 8000});
    kvtest::WriteRowsWorkbook(file, rows.dump());
    kvhost::ClearUIRecords();
    ASSERT_TRUE(list.ImportRows(file, AssignByCaption(*list.Manager()->GetColunms(), heads, {}).get()));
    std::string told;
    for (const auto& r : kvhost::UIRecords())
        if (r.Kind == "ShowInfo" && r.Text.rfind("以下[1]条数据未能导入：", 0) == 0) told = r.Text;
    EXPECT_NE(told.find("税收递延型商业养老金（已失效）"), std::string::npos) << told;
    EXPECT_EQ(install_->Value("SELECT group_concat(NSRID) FROM ARU_FJM_FLDSDB"), "P2");
    EXPECT_EQ(list.RowCount(), 1);
    EXPECT_EQ(install_->Value("SELECT CZNR FROM RZB ORDER BY ROWID DESC LIMIT 1"),
              "用户在所得月份[202103]导入收入[所得(" + list.Manager()->GetSDXM() + ")]信息[1]条。");
}

TEST_F(FJMListLogicTest, TheWagePromptCopiesLastMonthOrMakesZeroWages) {
    install_->Exec("INSERT INTO ARU_FJM_LDSDB (KJYWRID, SDYF, KJYF, NSRID, SDXM, WYID, SRE) "
                   "VALUES (7, '202102', '202102', 'P1', '0102', 'w1', 18000)");
    TFJMListLogic list(host_, Wages());
    ASSERT_TRUE(list.Open());
    host_.Mode = 0;
    EXPECT_FALSE(list.Import());
    host_.Mode = 1;
    ASSERT_TRUE(list.Import()) << wages_->GetLastError()->GetErrorMsg();
    EXPECT_EQ(install_->Value("SELECT group_concat(NSRID) FROM ARU_FJM_LDSDB WHERE SDYF = '202103'"), "P1");
    EXPECT_EQ(host_.Posted, (std::vector<std::pair<uint32_t, intptr_t>>{{0x2B10, 1}}));
    kvhost::ClearUIRecords();
    host_.Mode = 3;
    ASSERT_TRUE(list.Import()) << wages_->GetLastError()->GetErrorMsg();
    EXPECT_GT(list.RowCount(), 1);
    EXPECT_EQ(kvhost::UIRecords().back().Text, "系统已根据人员登记信息生成了[202103]月份的工资薪金数据，请检查！");
}

TEST_F(FJMListLogicTest, TheExportNameEndsInXlsx) {
    const std::pair<const char*, const char*> cases[] = {
        {"a", "a.xlsx"}, {" b.XLSX ", "b.XLSX"}, {"c.xls", "c.xls.xlsx"}, {"d.xlsx", "d.xlsx"}};
    for (const auto& [chosen, name] : cases) EXPECT_EQ(TFJMListLogic::ExportFileName(chosen), name) << chosen;
}

TEST_F(FJMListLogicTest, RowsWhosePersonMayNotHaveTheKindAreShownAfterTheFirstLoad) {
    ASSERT_EQ(Save(*wages_, {Wage("P1", "18000"), Wage("P2", "9000")}), 0) << Error();
    // P2 is registered by a resident identity card since.
    install_->Exec("UPDATE ARU_NSRJCXXZB SET ZZLX = '201', ZZHM = '110105198001010011' WHERE NSRID = 'P2'");
    GetTaxNsrManager()->ReSet();
    ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
    TFJMListLogic list(host_, Wages());
    ASSERT_TRUE(list.Open());
    EXPECT_EQ(host_.Checked, std::vector<std::string>{wages_->GetCaption() + ":P2"});
    EXPECT_EQ(list.RowCount(), 1);
}

TEST_F(FJMListLogicTest, TheExportedWorkbookIsReadByASecondReader) {
    ASSERT_EQ(Save(*wages_, {Wage("P1", "18000"), Wage("P2", "9000")}), 0) << Error();
    TFJMListLogic list(host_, Wages());
    ASSERT_TRUE(list.Open());
    const std::string chosen = install_->File("a");
    kvhost::QueueUIAnswer(chosen);
    ASSERT_TRUE(list.Export(true)) << wages_->GetLastError()->GetErrorMsg();
    ASSERT_TRUE(std::filesystem::exists(chosen + ".xlsx"));
    const std::string cells = kvtest::RunPython(
        "import openpyxl, sys\n"
        "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
        "print(sum(1 for r in ws.iter_rows(values_only=True) for v in r if v in ('John Smith', 'Anna Berg')))\n",
        {chosen + ".xlsx"});
    EXPECT_EQ(cells, "2\n");
}

TEST_F(FJMListLogicTest, AnImportedPersonTwiceSavesTheLaterRowAndLogsTheCount) {
    TFJMListLogic list(host_, Wages());
    ASSERT_TRUE(list.Open());
    IPtr<IARU_FJM_TaxItems> imported = wages_->NewTaxItems();
    imported->SetIndexed(false);
    for (auto [nsrid, sre] : {std::pair{"P1", "1000"}, {"P2", "2000"}, {"P1", "3000"}}) {
        IPtr<IARU_FJM_TaxItemWJRZCGZXJ> w = Wage(nsrid, sre);
        ASSERT_EQ(w->CalcTax(""), 0);
        imported->AddTaxItem(w.get());
    }
    ASSERT_TRUE(list.SaveImported(imported.get()));
    EXPECT_EQ(install_->Value("SELECT group_concat(NSRID || ':' || SRE) FROM (SELECT * FROM ARU_FJM_LDSDB ORDER BY ROWID)"),
              "P2:2000,P1:3000");  // the rows kept, in the order they were imported
    EXPECT_EQ(install_->Value("SELECT CZNR FROM RZB ORDER BY ROWID DESC LIMIT 1"),
              "用户在所得月份[202103]导入收入[所得(" + wages_->GetSDXM() + ")]信息[2]条。");
    EXPECT_EQ(list.RowCount(), 2);
    EXPECT_TRUE(list.Changed());
}

TEST_F(FJMListLogicTest, AddAndEditRunTheDialogInTheirModes) {
    ASSERT_EQ(Save(*wages_, {Wage("P1", "18000")}), 0) << Error();
    TFJMListLogic list(host_, Wages());
    ASSERT_TRUE(list.Open());
    std::vector<int> modes;
    host_.Edit = [&](IARU_FJM_TaxItemManager*, IARU_FJM_TaxItem* row, int mode, const std::function<void(bool)>& saved) {
        modes.push_back(mode);
        EXPECT_EQ(row == nullptr, mode == 0);
        saved(mode != 0);
        return true;
    };
    list.Add();
    list.Modify(list.PageRow(0).get());
    EXPECT_EQ(modes, (std::vector<int>{0, 1}));
    EXPECT_TRUE(list.Changed());
    kvhost::ClearUIRecords();
    list.Modify(nullptr);
    EXPECT_EQ(kvhost::UIRecords().back().Text, "请选择修改数据！");
}

}  // namespace
}  // namespace kv::test
