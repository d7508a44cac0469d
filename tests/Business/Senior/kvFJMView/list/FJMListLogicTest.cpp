// The income list's logic over the real kind managers of a scratch month,
// the answers scripted: the thirteen kinds as data, paging, deleting with
// its questions, the export's name, the import through its result viewer
// (the valid rows saved with the log line, the refused ones exported),
// the search, the columns and their footer, the batch change, the empty
// wage month's question, the declared month, and the notice to the main
// window on closing.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "ColumnAssignment.h"
#include "f_ARU_FJM_CategoryMgrIntf.h"
#include "f_ColumnSetIntf.h"
#include "PythonPeer.h"
#include "UI/HeadlessUI.h"
#include "ViewTestSupport.h"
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
    // The import's result viewer as the list hands it over.
    IPtr<IBaseVSTMgr> Ok, Failed;
    TImportResultCallbacks Callbacks;
    std::string Note;
    void ShowImportResult(const std::string&, IBaseVSTMgr* ok, IBaseVSTMgr* failed, IExcelColumnInfoRecs*,
                          const std::string& note, TImportResultCallbacks callbacks) override {
        Ok = ok, Failed = failed, Note = note, Callbacks = std::move(callbacks);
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
        EnsureViewApplication();  // the import's result grids draw their marks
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

TEST_F(FJMListLogicTest, EveryKindsImportTemplateIsInstalled) {
    for (const TFJMListKind& k : FJMListKinds()) {
        IPtr<IARU_FJM_TaxItemManager> m = k.Manager();
        ASSERT_EQ(m->Init(), 0) << k.Kind;
        EXPECT_TRUE(std::filesystem::exists(m->GetTempletFileName())) << k.Kind << ": " << m->GetTempletFileName();
    }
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

// A page turn lists the page's part of the month's rows as the list holds
// them; no row gains a reference.
TEST_F(FJMListLogicTest, APageTurnListsThePagesRowsAsTheListHoldsThem) {
    ASSERT_EQ(Save(*wages_, {Wage("P1", "18000"), Wage("P2", "9000"), Wage("P3", "7000")}), 0) << Error();
    TFJMListLogic list(host_, Wages());
    ASSERT_TRUE(list.Open());
    list.SetPageSize("2");
    IPtr<IARU_FJM_TaxItems> all = list.Manager()->GetTaxItems();
    const auto held = [](std::span<IARU_FJM_TaxItem* const> rows) {
        return std::vector<IARU_FJM_TaxItem*>(rows.begin(), rows.end());
    };
    const std::vector<int> before = [&] {
        std::vector<int> counts;
        for (IARU_FJM_TaxItem* row : all->TaxItemRange(0, 3)) counts.push_back(row->GetRefCount());
        return counts;
    }();
    ASSERT_EQ(before.size(), 3u);
    EXPECT_EQ(held(list.PageRows()), held(all->TaxItemRange(0, 2)));
    list.NextPage();
    const std::vector<IARU_FJM_TaxItem*> second = held(list.PageRows());
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second.front(), all->GetTaxItem(2).get());
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(all->TaxItemRange(0, 3)[i]->GetRefCount(), before[i]);
    EXPECT_TRUE(held(all->TaxItemRange(3, 1)).empty());
}

TEST_F(FJMListLogicTest, AHeaderSortIsKeptForTheListAndOpensItAgain) {
    ASSERT_EQ(Save(*wages_, {Wage("P1", "18000"), Wage("P2", "9000"), Wage("P3", "7000")}), 0) << Error();
    IPtr<IColumnSetManager> sets = GetColumnSetManager();
    ASSERT_TRUE(sets);
    {
        TFJMListLogic list(host_, Wages());
        ASSERT_TRUE(list.Open());
        EXPECT_TRUE(list.SortProp().empty());
        list.Sort("SRE", true);
        std::string field;
        int direction = 0;
        ASSERT_TRUE(sets->GetCurrentSort(list.LayoutName(), field, direction));
        EXPECT_EQ(field, "SRE");
        EXPECT_EQ(direction, 1);
    }
    struct Case {
        const char *stored, *first;
        bool sorted;
    } const cases[] = {
        {nullptr, "P3", true},             // as the header sort left it
        {"SRE=0;GH=0;", "P1", false},     // no direction kept: the load's order
        {"SRE=2;", "P1", true},
        {"NOSUCHCOLUMN=1;", "P1", false},  // a column the list does not show
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "stored by the sort");
        TFJMListLogic list(host_, Wages());
        if (c.stored) { ASSERT_EQ(sets->SaveSortSettings("FJM" + wages_->GetCaption(), c.stored), 0); }
        ASSERT_TRUE(list.Open());
        EXPECT_EQ(list.PageRow(0)->GetNSRID(), c.first);
        EXPECT_EQ(list.SortProp().empty(), !c.sorted);
    }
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
    // Nothing is stored before the clerk submits in the result viewer.
    EXPECT_EQ(install_->Value("SELECT count(*) FROM ARU_FJM_FLDSDB"), "0");
    ASSERT_TRUE(host_.Ok && host_.Failed);
    IPtr<IARU_FJM_TaxItems> refused = Supports<IARU_FJM_TaxItems>(host_.Failed->GetItems().get());
    ASSERT_TRUE(refused);
    ASSERT_EQ(refused->GetCount(), 1);
    EXPECT_NE(refused->GetTaxItem(0)->GetFirstErrorMsg().find("税收递延型商业养老金（已失效）"), std::string::npos)
        << refused->GetTaxItem(0)->GetFirstErrorMsg();
    ASSERT_EQ(host_.Callbacks.OnSave(host_.Ok->GetItems().get()), 0) << list.Manager()->GetLastError()->GetErrorMsg();
    EXPECT_EQ(install_->Value("SELECT group_concat(NSRID) FROM ARU_FJM_FLDSDB"), "P2");
    EXPECT_EQ(host_.Ok->GetItems()->GetCount(), 0);
    EXPECT_EQ(list.RowCount(), 1);
    EXPECT_EQ(install_->Value("SELECT CZNR FROM RZB ORDER BY ROWID DESC LIMIT 1"),
              "用户在所得月份[202103]导入收入[所得(" + list.Manager()->GetSDXM() + ")]信息[1]条。");

    // The refused row goes out with its reason, under the proposed name.
    EXPECT_EQ(list.FailedFileName().rfind(list.Manager()->GetCaption() + "错误数据_202103_", 0), 0u)
        << list.FailedFileName();
    const std::string chosen = install_->File("refused");
    kvhost::QueueUIAnswer(chosen);
    ASSERT_EQ(host_.Callbacks.OnExport(host_.Failed->GetItems().get(), nullptr), 0)
        << list.Manager()->GetLastError()->GetErrorMsg();
    const std::string cells = kvtest::RunPython(
        "import openpyxl, sys\n"
        "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
        "print(any('税收递延型商业养老金（已失效）' in str(v) for r in ws.iter_rows(values_only=True) for v in r))\n",
        {chosen + ".xlsx"});
    EXPECT_EQ(cells, "True\n");

    // Read again, the workbook mended: the row passes.
    rows[1][3] = "三板市场股息红利所得";
    kvtest::WriteRowsWorkbook(file, rows.dump());
    ASSERT_EQ(host_.Callbacks.OnReload(file, host_.Ok->GetItems().get(), host_.Note,
                                       AssignByCaption(*list.Manager()->GetColunms(), heads, {}).get(),
                                       host_.Failed->GetItems().get()),
              0);
    EXPECT_EQ(refused->GetCount(), 0) << (refused->GetCount() ? refused->GetTaxItem(0)->GetErrorMsg() : "");
    EXPECT_EQ(host_.Ok->GetItems()->GetCount(), 1);
}

TEST_F(FJMListLogicTest, TheSearchFiltersByTheDisabledMartyrsChoice) {
    ASSERT_EQ(Save(*wages_, {Wage("P1", "18000"), Wage("P2", "9000"), Wage("P3", "7000")}), 0) << Error();
    install_->Exec("UPDATE ARU_NSRJCXXZB SET SFCJ = 0, SFGL = 0, SFLS = 0");
    install_->Exec("UPDATE ARU_NSRJCXXZB SET SFCJ = 1 WHERE NSRID = 'P1'");
    install_->Exec("UPDATE ARU_NSRJCXXZB SET SFLS = 1 WHERE NSRID = 'P3'");
    TFJMListLogic list(host_, Wages());
    ASSERT_TRUE(list.Open());
    const std::vector<std::string> choices = TFJMListLogic::YesNoChoices();
    ASSERT_FALSE(choices.empty());
    EXPECT_EQ(choices.front(), TFJMListLogic::kChoose);
    const std::pair<const char*, const char*> cases[] = {{"是", "P1,P3"}, {"否", "P2"}, {"－请选择－", "P1,P2,P3"}};
    for (const auto& [choice, nsrids] : cases) {
        SCOPED_TRACE(choice);
        list.SetSearch("", "", "", choice);
        ASSERT_TRUE(list.LoadData());
        std::vector<std::string> found;
        for (int i = 0; i < list.PageRowCount(); ++i) found.push_back(list.PageRow(i)->GetNSRID());
        std::sort(found.begin(), found.end());
        EXPECT_EQ(JoinStrings(found, ","), nsrids);
    }
    EXPECT_FALSE(list.SearchOpen());
    EXPECT_EQ(list.FindCaption(), "展开查询条件");
    list.ToggleSearch();
    EXPECT_EQ(list.FindCaption(), "收折查询条件");
}

TEST_F(FJMListLogicTest, TheFooterSumsThePageAndTheUsersLayoutHidesColumns) {
    ASSERT_EQ(Save(*wages_, {Wage("P1", "18000"), Wage("P2", "9000"), Wage("P3", "7000")}), 0) << Error();
    TFJMListLogic list(host_, Wages());
    ASSERT_TRUE(list.Open());
    const auto column = [&](const std::string& prop) -> const TFJMListColumn* {
        for (const TFJMListColumn& c : list.Columns())
            if (c.Prop == prop) return &c;
        return nullptr;
    };
    const std::pair<const char*, const char*> cases[] = {
        {"GH", "合计"}, {"XM", "记录数：3"}, {"SRE", "34,000.00"}, {"SL", "--"}, {"ZZHM", ""}};
    for (const auto& [prop, text] : cases) {
        SCOPED_TRACE(prop);
        ASSERT_TRUE(column(prop));
        EXPECT_EQ(list.FooterText(*column(prop)), text);
    }
    list.SetPageSize("2");
    EXPECT_EQ(list.FooterText(*column("XM")), "记录数：2");

    // The layout stored under "FJM" + caption leaves a column out.
    EXPECT_EQ(list.LayoutName(), "FJM" + wages_->GetCaption());
    IPtr<IColumnSetManager> sets = GetColumnSetManager();
    ASSERT_TRUE(sets);
    IPtr<IColumnSetItems> layout = sets->GetColumnSet(list.LayoutName(), wages_->GetColunms().get());
    std::string hidden;
    for (int i = 0; i < layout->Count() && hidden.empty(); ++i)
        if (IPtr<IColumnSetItem> item = layout->GetItem(i);
            item->GetShown() && !item->GetLocked() && !item->GetAlwaysShown() && column(item->GetPropName())) {
            hidden = item->GetPropName();
            item->SetShown(false);
        }
    ASSERT_FALSE(hidden.empty());
    ASSERT_EQ(sets->SaveColumnSet(list.LayoutName(), layout.get()), 0);
    list.InitColumns();
    EXPECT_FALSE(column(hidden)) << hidden;
    EXPECT_TRUE(column("XM"));
}

TEST_F(FJMListLogicTest, ThePropertyTransfersDeductionsAreLeftOutOfTheBatchChange) {
    TFJMListLogic transfer(host_, *FJMListKindOf("09-02-10-00"));
    ASSERT_TRUE(transfer.Open());
    std::map<std::string, bool> flags;
    for (const TFJMListColumn& c : transfer.Columns()) flags[c.Prop] = c.OptionFlag;
    for (const char* prop : {"CCYZ", "YXKCSF", "TZDK", "QT"})
        if (flags.count(prop)) { EXPECT_TRUE(flags[prop]) << prop; }
    EXPECT_EQ(flags.count("SRE"), 1u);
    EXPECT_FALSE(flags["SRE"]);
    TFJMListLogic wages(host_, Wages());
    ASSERT_TRUE(wages.Open());
    for (const TFJMListColumn& c : wages.Columns())
        if (c.Prop == "QT") { EXPECT_FALSE(c.OptionFlag); }
}

TEST_F(FJMListLogicTest, TheBatchChangeSetsAColumnOnTheChosenThePageOrAllRows) {
    ASSERT_EQ(Save(*wages_, {Wage("P1", "18000"), Wage("P2", "9000"), Wage("P3", "7000")}), 0) << Error();
    TFJMListLogic list(host_, Wages());
    ASSERT_TRUE(list.Open());
    std::string caption;
    for (const TFJMListColumn& c : list.Columns())
        if (c.Prop == "SRE") caption = c.Caption;
    ASSERT_FALSE(caption.empty());
    IPtr<IARU_FJM_TaxItems> rows = wages_->GetTaxItems();
    IPtr<IARU_FJM_TaxItem> p2 = rows->GetTaxItem(rows->IndexOfNSRID("P2"));
    list.BatchModify(caption, 1, "5000", 0, {p2});
    EXPECT_EQ(Stored("NSRID || ':' || SRE", "SDYF = '202103'"), "P1:18000 P2:5000 P3:7000");
    list.BatchModify(caption, 2, "1000", 2, {});
    EXPECT_EQ(Stored("NSRID || ':' || SRE", "SDYF = '202103'"), "P1:19000 P2:6000 P3:8000");
    EXPECT_EQ(list.Totals()[1], "33000.00");
    EXPECT_TRUE(list.Changed());

    // The treaty rate's choices store "不享受" as -1.
    TFJMListLogic interest(host_, *FJMListKindOf("09-02-08-00"));
    ASSERT_TRUE(interest.Open());
    std::string captions, values;
    int index = 0;
    interest.BatchValueList("XDSL", captions, values, index);
    ASSERT_NE(captions.find("不享受"), std::string::npos) << captions;
    EXPECT_EQ(SplitString(captions, ',').size(), SplitString(values, ',').size());
    EXPECT_EQ(values.find("不享受"), std::string::npos) << values;
    EXPECT_NE(values.find("-1"), std::string::npos) << values;
    interest.BatchValueList("SRE", captions, values, index);
    EXPECT_TRUE(captions.empty() && values.empty());
}

TEST_F(FJMListLogicTest, AnEmptyWageMonthWithStaffAsksOnceWhetherToImport) {
    const std::string question = "您本月[2021年03月]还没有生成过" +
                                 GetSDXMCodeDict()->GetNameByCode("0102").Text() + "明细数据。\r\n需要使用自动导入";
    const auto asked = [&] {
        int n = 0;
        for (const std::string& text : Asked()) n += text.rfind(question, 0) == 0;
        return n;
    };
    host_.Mode = 0;  // the import's prompt cancelled
    {
        TFJMListLogic list(host_, Wages());
        ASSERT_TRUE(list.Open());
        EXPECT_EQ(asked(), 0);  // not before the list shows
        kvhost::QueueUIAnswer("yes");
        list.AfterShow();
        list.AfterShow();
        EXPECT_EQ(asked(), 1);
    }
    // Another kind, or a month with rows: no question.
    kvhost::ClearUIRecords();
    TFJMListLogic labour(host_, *FJMListKindOf("09-02-05-00"));
    ASSERT_TRUE(labour.Open());
    labour.AfterShow();
    ASSERT_EQ(Save(*wages_, {Wage("P1", "18000")}), 0) << Error();
    TFJMListLogic list(host_, Wages());
    ASSERT_TRUE(list.Open());
    list.AfterShow();
    EXPECT_EQ(asked(), 0);
}

TEST_F(FJMListLogicTest, ADeclaredMonthOpensReadOnlyAndEditsInBrowseMode) {
    ASSERT_EQ(Save(*wages_, {Wage("P1", "18000"), Wage("P2", "9000")}), 0) << Error();
    IPtr<IARU_DeclareManager> declare = GetFJMCategoryManager()->GetDeclareManager();
    ASSERT_TRUE(declare);
    IPtr<IARU_DeclareInfo> record = declare->GetDeclareInfo();
    ASSERT_TRUE(record);
    record->SetSBBZ(2);
    kvhost::ClearUIRecords();
    TFJMListLogic list(host_, Wages());
    ASSERT_TRUE(list.Open());
    EXPECT_TRUE(list.Declared());
    ASSERT_FALSE(kvhost::UIRecords().empty());
    EXPECT_EQ(kvhost::UIRecords().front().Text, "您本月[2021年03月]数据已经申报，不能修改明细数据！");
    EXPECT_EQ(list.RowCount(), 2);
    EXPECT_FALSE(list.AddEnabled());
    EXPECT_FALSE(list.ImportEnabled());
    EXPECT_FALSE(list.DeleteEnabled());
    EXPECT_FALSE(list.BatchEnabled());
    EXPECT_TRUE(list.ExportEnabled());
    EXPECT_FALSE(list.RowEditable(list.PageRow(0).get()));
    EXPECT_FALSE(list.Delete({list.PageRow(0)}));
    EXPECT_FALSE(list.Import());
    std::vector<int> modes;
    host_.Edit = [&](IARU_FJM_TaxItemManager*, IARU_FJM_TaxItem*, int mode, const std::function<void(bool)>&) {
        modes.push_back(mode);
        return false;
    };
    list.Add();
    list.Modify(list.PageRow(0).get());
    EXPECT_EQ(modes, std::vector<int>{2});
    EXPECT_EQ(install_->Value("SELECT count(*) FROM ARU_FJM_LDSDB WHERE SDYF = '202103'"), "2");
    record->SetSBBZ(0);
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
    EXPECT_TRUE(host_.Checked.empty());  // shown once the list shows
    list.AfterShow();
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
