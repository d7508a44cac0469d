// The classified-income list's logic over the real kind managers of a
// scratch month, the answers scripted: the four kinds as data, the filed
// month, deleting with its questions, the page size, the notice on
// closing, the import's save and its refusal of a workbook not made from
// the template, the refused rows' export name, the cells that take no
// typing, the template download and the export read back by openpyxl.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "FLSDListTestEnv.h"
#include "PythonPeer.h"
#include "f_FileNames.h"
#include "f_SubAppInfoIntf.h"
#include "f_frmImportExcelRole.h"
#include <map>

namespace kv::test {
namespace {

namespace fs = std::filesystem;

class THost : public TFLSDListHost {
public:
    std::vector<int> Modes;
    std::vector<std::pair<uint32_t, intptr_t>> Posted;
    int Shown = 0;
    std::function<void(int)> Refresh;
    bool EditRecord(IARU_FLSD_TaxItemManager*, IARU_FLSD_TaxItem*, int mode,
                    const std::function<void(int)>& refresh) override {
        Modes.push_back(mode);
        Refresh = refresh;
        return false;
    }
    void GridChanged(bool) override { ++Shown; }
    void PostToCaller(uint32_t message, intptr_t wParam) override { Posted.emplace_back(message, wParam); }
    IPtr<IBaseVSTMgr> Ok, Failed;
    TImportResultCallbacks Callbacks;
    void ShowImportResult(const std::string&, IBaseVSTMgr* ok, IBaseVSTMgr* failed, IExcelColumnInfoRecs*,
                          const std::string&, TImportResultCallbacks callbacks) override {
        Ok = ok, Failed = failed, Callbacks = std::move(callbacks);
    }
};

class FLSDListLogicTest : public FLSDViewRows {
protected:
    void SetUp() override {
        FLSDViewRows::SetUp();
        dir_ = fs::temp_directory_path() / ("kv_flsdlist_" + TGUID::NewGUID().ToString());
        fs::create_directories(dir_);
    }
    void TearDown() override {
        fs::remove_all(dir_);
        FLSDViewRows::TearDown();
    }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    std::string Item(const char* code) { return Items()->GetNameByCode(code).Text(); }
    std::vector<IPtr<IARU_FLSD_TaxItem>> Page(TFLSDListLogic& list) {
        std::vector<IPtr<IARU_FLSD_TaxItem>> rows;
        for (int i = 0; i < list.PageRowCount(); ++i) rows.push_back(list.PageRow(i));
        return rows;
    }
    THost host_;
    fs::path dir_;
};

TEST_F(FLSDListLogicTest, TheFourKindsOpenTheirCodesRoutinesAndManagers) {
    const struct {
        TFLSDKindId Id;
        const char *Code, *Routine, *Form, *SDXM;
        bool Blanks;
    } expected[] = {{TFLSDKindId::LGH, "05-02-01-00", "ShowLGHList", "frmLGHList", "0701", false},
                    {TFLSDKindId::CCZL, "05-02-02-00", "ShowCCZLList", "frmQTCCZL", "0899", false},
                    {TFLSDKindId::CCZRSD, "05-02-03-00", "ShowCCZRSDList", "frmCCZRSD", "", true},
                    {TFLSDKindId::ORSD, "05-02-06-00", "ShowORSDList", "偶然所得", "1001", false}};
    ASSERT_EQ(FLSDListKinds().size(), 4u);
    for (const auto& e : expected) {
        const TFLSDListKind* k = FLSDListKindOf(e.Id);
        ASSERT_TRUE(k);
        EXPECT_STREQ(k->FuncCode, e.Code);
        EXPECT_STREQ(k->Routine, e.Routine);
        EXPECT_STREQ(k->Form, e.Form);
        EXPECT_EQ(k->SDXMCode(), e.SDXM);
        EXPECT_EQ(k->TwoBlanks, e.Blanks);
    }
    TFLSDListLogic transfers(host_, *FLSDListKindOf(TFLSDKindId::CCZRSD));
    TestManager() = cczrsd_;
    TFLSDListKind k = *FLSDListKindOf(TFLSDKindId::CCZRSD);
    k.Manager = [] { return TestManager(); };
    TFLSDListLogic list(host_, k);
    ASSERT_TRUE(list.FirstLoad());
    EXPECT_EQ(list.Heading(), "财产转让所得  ");
}

TEST_F(FLSDListLogicTest, AFiledMonthIsReadOnlyToldOnceAndOpensRowsForViewing) {
    Saved(*lgh_, "P1", "0799", "1000");
    services_->Declared = true;
    TFLSDListLogic list(host_, kind_);
    ASSERT_TRUE(list.FirstLoad());
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"您本月[2021年03月]数据已经申报，不能修改明细数据！"});
    EXPECT_FALSE(list.AddEnabled());
    EXPECT_FALSE(list.ImportEnabled());
    EXPECT_FALSE(list.DeleteEnabled());
    EXPECT_FALSE(list.ModifyEnabled());
    EXPECT_TRUE(list.ExportEnabled());
    ASSERT_EQ(list.PageRowCount(), 1);
    EXPECT_FALSE(list.CellEditable(list.PageRow(0).get(), "SRE"));
    for (const TFLSDListColumn& c : list.Columns()) EXPECT_TRUE(c.ReadOnly) << c.Prop;
    list.Modify({list.PageRow(0)});
    EXPECT_EQ(host_.Modes, std::vector<int>{2});
    list.Add();
    EXPECT_EQ(host_.Modes.size(), 1u) << "no add in a filed month";
    EXPECT_FALSE(list.Delete({list.PageRow(0)}));
    EXPECT_EQ(StoredRows(), 1);
    list.Closing();
    EXPECT_TRUE(host_.Posted.empty());
}

TEST_F(FLSDListLogicTest, DeletingAsksByCountOrNameAndKeepsWhatWasNotDeleted) {
    Saved(*lgh_, "P1", "0799", "1000");
    Saved(*lgh_, "P2", "0799", "2000");
    Saved(*lgh_, "P1", "0701", "3000");
    TFLSDListLogic list(host_, kind_);
    ASSERT_TRUE(list.FirstLoad());
    ASSERT_EQ(list.RowCount(), 3);
    EXPECT_FALSE(list.Delete({}));
    EXPECT_EQ(Shown("ShowInfo").back(), "请选择要删除的信息！");

    kvhost::QueueUIAnswer("no");
    std::vector<IPtr<IARU_FLSD_TaxItem>> rows = Page(list);
    EXPECT_FALSE(list.Delete({rows[0], rows[1]}));
    EXPECT_EQ(Shown("AskYesNo").back(), "确认要删除这[2]条信息？");
    EXPECT_EQ(StoredRows(), 3);

    kvhost::QueueUIAnswer("yes");
    IPtr<IARU_FLSD_TaxItem> unsaved;
    ASSERT_EQ(lgh_->NewTaxItem(unsaved), 0);
    ASSERT_EQ(lgh_->UpdateNsrInfo("P2", unsaved.get(), true, 0, -1), 0);
    lgh_->GetTaxItems()->AddTaxItem(unsaved.get());
    ASSERT_TRUE(list.Delete({rows[0], unsaved}));
    EXPECT_EQ(Shown("AskYesNo").back(), "确认要删除这[2]条信息？");
    EXPECT_EQ(StoredRows(), 2);
    // The manager marks every row its statement ran for, the unsaved one too.
    EXPECT_EQ(list.RowCount(), 2);

    kvhost::QueueUIAnswer("yes");
    const std::string name = Page(list)[0]->GetXM();
    ASSERT_TRUE(list.Delete({Page(list)[0]}));
    EXPECT_EQ(Shown("AskYesNo").back(), "确认要删除[" + name + "]这条信息？");
    EXPECT_EQ(StoredRows(), 1);
}

TEST_F(FLSDListLogicTest, APageSizeOfTheCurrentSizeOrZeroIsNotTaken) {
    for (int i = 0; i < 3; ++i) Saved(*lgh_, i % 2 ? "P2" : "P1", i < 2 ? "0799" : "0701", "100");
    TFLSDListLogic list(host_, kind_);
    ASSERT_TRUE(list.FirstLoad());
    const int size = list.PageSize();
    for (const std::string& typed : {std::to_string(size), std::string("0"), std::string(""), std::string(" ")}) {
        list.SetPageSize(typed);
        EXPECT_EQ(list.PageSize(), size) << typed;
        EXPECT_EQ(GetGlobalSubAppInfo()->ReadUserIniValue("SysConfig", "PageSize", "none"), "none") << typed;
    }
    list.SetPageSize("2");
    EXPECT_EQ(list.PageSize(), 2);
    EXPECT_EQ(GetGlobalSubAppInfo()->ReadUserIniValue("SysConfig", "PageSize", "none"), "2");
    EXPECT_EQ(list.PageText(), "1/2");
    EXPECT_EQ(list.RecordsText(), "共3条记录");
    EXPECT_EQ(list.PageRowCount(), 2);
    list.NextPage();
    EXPECT_EQ(list.PageText(), "2/2");
    EXPECT_EQ(list.PageRowCount(), 1);
    EXPECT_FALSE(list.NextEnabled());
    EXPECT_TRUE(list.PrevEnabled());
}

TEST_F(FLSDListLogicTest, APageIsItsPartOfTheRowsAndASortOnALaterPageOrdersThatPageAlone) {
    const char* amounts[] = {"500", "400", "300", "200", "100"};
    for (int i = 0; i < 5; ++i) Saved(*lgh_, i % 2 ? "P2" : "P1", i < 3 ? "0799" : "0701", amounts[i]);
    TFLSDListLogic list(host_, kind_);
    ASSERT_TRUE(list.FirstLoad());
    list.SetPageSize("2");
    IPtr<IARU_FLSD_TaxItems> all = list.Manager()->GetTaxItems();
    ASSERT_EQ(all->GetCount(), 5);
    auto rowsAt = [&](std::initializer_list<int> at) {
        std::vector<IARU_FLSD_TaxItem*> rows;
        for (int i : at) rows.push_back(all->GetTaxItem(i).get());
        return rows;
    };
    auto page = [&] {
        std::vector<IARU_FLSD_TaxItem*> rows;
        for (const IPtr<IARU_FLSD_TaxItem>& row : Page(list)) rows.push_back(row.get());
        return rows;
    };
    list.NextPage();
    const std::vector<IARU_FLSD_TaxItem*> second = rowsAt({2, 3});
    ASSERT_EQ(page(), second);
    ASSERT_TRUE(second[1]->GetSRE() < second[0]->GetSRE());
    list.Sort("SRE", true);
    EXPECT_EQ(page(), (std::vector<IARU_FLSD_TaxItem*>{second[1], second[0]}));
    EXPECT_EQ(rowsAt({2, 3}), second);
    list.NextPage();
    EXPECT_EQ(page(), rowsAt({4}));
    list.PrevPage();
    EXPECT_EQ(page(), second);
    list.PrevPage();
    EXPECT_EQ(page(), rowsAt({0, 1}));
}

// A page turn lists the page's rows as the lists hold them: the month's
// rows in their places, the page's own list after a sort on a later page,
// and no row gains a reference.
TEST_F(FLSDListLogicTest, APageTurnListsThePagesRowsAsTheListsHoldThem) {
    for (int i = 0; i < 5; ++i) Saved(*lgh_, i % 2 ? "P2" : "P1", "0799", std::to_string(500 - 100 * i).c_str());
    TFLSDListLogic list(host_, kind_);
    ASSERT_TRUE(list.FirstLoad());
    list.SetPageSize("2");
    IPtr<IARU_FLSD_TaxItems> all = list.Manager()->GetTaxItems();
    const auto held = [](std::span<IARU_FLSD_TaxItem* const> rows) {
        return std::vector<IARU_FLSD_TaxItem*>(rows.begin(), rows.end());
    };
    const auto references = [&] {
        std::vector<int> counts;
        for (IARU_FLSD_TaxItem* row : all->TaxItemRange(0, all->GetCount())) counts.push_back(row->GetRefCount());
        return counts;
    };
    const struct {
        std::function<void()> Step;
        int From, Count;
        bool Sorted;
    } steps[] = {{[] {}, 0, 2, false},
                 {[&] { list.NextPage(); }, 2, 2, false},
                 {[&] { list.Sort("SRE", true); }, 0, 2, true},
                 {[&] { list.NextPage(); }, 4, 1, false},
                 {[&] { list.SetPageSize("3"); }, 0, 3, false}};
    for (size_t s = 0; s < std::size(steps); ++s) {
        SCOPED_TRACE(s);
        steps[s].Step();
        const std::vector<int> before = references();
        const std::vector<IARU_FLSD_TaxItem*> listed = held(list.PageRows());
        EXPECT_EQ(references(), before);
        IPtr<IARU_FLSD_TaxItems> shown = steps[s].Sorted ? list.Manager()->GetPageTaxItems() : all;
        EXPECT_EQ(listed, held(shown->TaxItemRange(steps[s].From, steps[s].Count)));
        EXPECT_EQ(int(listed.size()), list.PageRowCount());
    }
    EXPECT_TRUE(held(all->TaxItemRange(5, 1)).empty());
    EXPECT_TRUE(held(all->TaxItemRange(-1, 2)).empty());
}

TEST_F(FLSDListLogicTest, OnlyAChangeOfTheRowsIsToldToTheOpenerOnClosing) {
    for (int i = 0; i < 3; ++i) Saved(*lgh_, i % 2 ? "P2" : "P1", i < 2 ? "0799" : "0701", "100");
    {
        TFLSDListLogic list(host_, kind_);
        ASSERT_TRUE(list.FirstLoad());
        list.SetPageSize("1");
        list.NextPage();
        list.PrevPage();
        list.Closing();
        EXPECT_TRUE(host_.Posted.empty());
    }
    TFLSDListLogic list(host_, kind_);
    ASSERT_TRUE(list.FirstLoad());
    list.SetSearch("", "张三", "");
    ASSERT_TRUE(list.Search());
    EXPECT_EQ(list.RowCount(), 2);
    list.Closing();
    ASSERT_EQ(host_.Posted.size(), 1u);
    EXPECT_EQ(host_.Posted[0], std::make_pair(uint32_t(0x2B10), intptr_t(1)));
}

// A name search finds exactly the persons whose name holds the text, the
// engine's wildcards and a quote taken as themselves, in stored order.
TEST_F(FLSDListLogicTest, ANameSearchFindsTheNamesHoldingTheTextLiterallyInStoredOrder) {
    install_->Exec(
        "INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, ZZLX, ZZHM, XM, GJ, RZSGLX, NSRZT) VALUES "
        "(7, 'P3', '201', '110101199001013333', '王%五', '156', 10, 0),"
        "(7, 'P4', '201', '110101199001014444', '赵_六', '156', 10, 0),"
        "(7, 'P5', '201', '110101199001015555', 'O''Brien', '156', 10, 0),"
        "(7, 'P6', '201', '110101199001016666', '王X五', '156', 10, 0),"
        "(7, 'P7', '201', '110101199001017777', '赵六', '156', 10, 0)");
    GetTaxNsrManager()->ReSet();
    ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
    for (const char* nsrid : {"P6", "P4", "P3", "P7", "P5", "P1", "P3"}) Saved(*lgh_, nsrid, "0799", "100");
    TFLSDListLogic list(host_, kind_);
    ASSERT_TRUE(list.FirstLoad());
    ASSERT_EQ(list.RowCount(), 7);
    const struct {
        const char* Name;
        std::vector<std::string> Persons;
    } cases[] = {{"%", {"P3", "P3"}},          {"_", {"P4"}},
                 {"'", {"P5"}},                {"王%五", {"P3", "P3"}},
                 {"赵_六", {"P4"}},            {"五", {"P6", "P3", "P3"}},
                 {"六", {"P4", "P7"}},         {"O'B", {"P5"}},
                 {"\\", {}},                   {"无此人", {}}};
    for (const auto& c : cases) {
        list.SetSearch("", c.Name, "");
        ASSERT_TRUE(list.Search()) << c.Name;
        std::vector<std::string> found;
        for (const IPtr<IARU_FLSD_TaxItem>& row : Page(list)) found.push_back(row->GetNSRID());
        EXPECT_EQ(found, c.Persons) << c.Name;
        EXPECT_EQ(list.RowCount(), int(c.Persons.size())) << c.Name;
        EXPECT_EQ(list.RecordsText(), "共" + std::to_string(c.Persons.size()) + "条记录") << c.Name;
    }
    list.SetSearch("", "", "");
    ASSERT_TRUE(list.Search());
    EXPECT_EQ(list.RowCount(), 7);
}

TEST_F(FLSDListLogicTest, TheTotalsAreTheMonthsAndAnEditorsChangeRefreshesThem) {
    Saved(*lgh_, "P1", "0799", "1234.56");
    TFLSDListLogic list(host_, kind_);
    ASSERT_TRUE(list.FirstLoad());
    EXPECT_EQ(list.Totals(), (std::vector<std::string>{"1", "1234.56", "246.91", "246.91"}));
    Saved(*lgh_, "P2", "0799", "100");
    list.Add();
    ASSERT_TRUE(host_.Refresh);
    host_.Refresh(1);
    EXPECT_EQ(list.Totals(), (std::vector<std::string>{"2", "1334.56", "266.91", "266.91"}));
}

TEST_F(FLSDListLogicTest, TheImportSavesTheLaterOfTwoRowsOfOneIdAndWritesTheLog) {
    TFLSDListLogic list(host_, kind_);
    ASSERT_TRUE(list.FirstLoad());
    IPtr<IARU_FLSD_TaxItems> rows = lgh_->NewTaxItems();
    for (const char* sre : {"100", "300"}) {
        IPtr<IARU_FLSD_TaxItem> item;
        ASSERT_EQ(lgh_->NewTaxItem(item), 0);
        ASSERT_EQ(lgh_->UpdateNsrInfo("P1", item.get(), true, 0, -1), 0);
        item->SetWYID("SAME-ROW");
        item->SetSDXM("0799");
        item->SetSRE(Money(sre));
        ASSERT_EQ(item->CalcTax(""), 0);
        rows->AddTaxItem(item.get());
    }
    ASSERT_TRUE(list.SaveImported(rows.get()));
    EXPECT_EQ(install_->Value("SELECT group_concat(SRE) FROM ARU_FLSD_MXB"), "300");
    EXPECT_EQ(install_->Value("SELECT CZNR FROM RZB ORDER BY ROWID DESC LIMIT 1"),
              "用户在所得月份[202103]导入收入[所得(" + lgh_->GetSDXM() + ")]信息[1]条。");
    EXPECT_EQ(rows->GetCount(), 0) << "the viewer's passing rows are emptied";
    EXPECT_EQ(list.RowCount(), 1);
}

TEST_F(FLSDListLogicTest, AWorkbookNotFromTheTemplateIsRefusedAndNothingIsStored) {
    TFLSDListLogic list(host_, kind_);
    ASSERT_TRUE(list.FirstLoad());
    const std::string file = Path("other.xlsx");
    kvtest::WriteRowsWorkbook(file, R"([["名字","号码","钱"],["张三","110101199001011234","100"]])");
    IPtr<IExcelColumnInfoRecs> roles = NewExcelColumnInfoRecs();
    EXPECT_FALSE(list.ImportRows(file, roles.get()));
    EXPECT_EQ(Shown("ShowInfo").back(), "您选择的文件非系统模板，请下载系统导入模板进行信息填写。");
    EXPECT_FALSE(host_.Callbacks.OnSave);
    EXPECT_EQ(StoredRows(), 0);
}

TEST_F(FLSDListLogicTest, AWorkbookFilledFromTheDownloadedTemplateImports) {
    TFLSDListLogic list(host_, kind_);
    ASSERT_TRUE(list.FirstLoad());
    const std::string templ = Path("template.xlsx");
    kvhost::QueueUIAnswer(templ);
    ASSERT_TRUE(list.DownloadTemplate());
    EXPECT_EQ(Shown("ShowInfo").back(), "模板下载成功！");
    // openpyxl fills the template's first data row under its headings.
    const std::string filled = Path("filled.xlsx");
    kvtest::RunPython(
        "import openpyxl, sys\n"
        "wb = openpyxl.load_workbook(sys.argv[1]); ws = wb.active\n"
        "heads = [str(c.value or '').lstrip('*') for c in ws[1]]\n"
        "row = {'姓名': '张三', '证件类型': sys.argv[3], '证件号码': '110101199001011234', '所得项目': sys.argv[4],\n"
        "       '收入额': 1234.56, '所得期间起': '2021-03-01', '所得期间止': '2021-03-31'}\n"
        "for i, h in enumerate(heads):\n"
        "    if h in row: ws.cell(row=2, column=i + 1, value=row[h])\n"
        "wb.save(sys.argv[2])\n",
        {templ, filled, GetCodeDictService()->GetZZLXCodeDict()->GetNameByCode("201").Text(), Item("0799")});
    IPtr<IExcelColumnInfoRecs> roles;
    std::string message;
    ASSERT_TRUE(GetExcelRoleText(filled, lgh_->GetSDXM(), lgh_->GetColunms().get(), roles, message, nullptr,
                                 list.TemplatePath()))
        << message;
    ASSERT_TRUE(list.ImportRows(filled, roles.get()));
    ASSERT_TRUE(host_.Callbacks.OnSave);
    IPtr<IARU_FLSD_TaxItems> refused = Supports<IARU_FLSD_TaxItems>(host_.Failed->GetItems().get());
    ASSERT_EQ(refused->GetCount(), 0) << refused->GetTaxItem(0)->GetErrorMsg();
    ASSERT_EQ(host_.Callbacks.OnSave(host_.Ok->GetItems().get()), 0) << ::testing::PrintToString(Shown("ShowInfo"));
    EXPECT_EQ(install_->Value("SELECT SDXM || ' ' || SRE || ' ' || YNSE FROM ARU_FLSD_MXB"), "0799 1234.56 246.91");
}

TEST_F(FLSDListLogicTest, TheRefusedRowsExportProposesTheKindMonthAndAgent) {
    TFLSDListLogic list(host_, kind_);
    ASSERT_TRUE(list.FirstLoad());
    EXPECT_EQ(list.FailedFileName(),
              "利息股息红利所得错误数据_202103_" + PlainFileNamePart("示范/科技有限公司") + "(" + kAgentCode + ")");
    EXPECT_EQ(PlainFileNamePart("示范/科技有限公司").find('/'), std::string::npos);
}

TEST_F(FLSDListLogicTest, ExportAllIsReadBackByOpenpyxl) {
    Saved(*lgh_, "P1", "0799", "1234.56");
    Saved(*lgh_, "P2", "0701", "10");
    TFLSDListLogic list(host_, kind_);
    ASSERT_TRUE(list.FirstLoad());
    list.SetPageSize("1");
    const std::string file = Path("all");
    kvhost::QueueUIAnswer(file);
    ASSERT_TRUE(list.Export(true));
    ASSERT_TRUE(fs::exists(file + ".xlsx")) << "the extension is added";
    const nlohmann::json rows = nlohmann::json::parse(kvtest::RunPython(
        "import sys, json, openpyxl\n"
        "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
        "print(json.dumps([[c.value for c in r] for r in ws.iter_rows()], ensure_ascii=False))\n",
        {file + ".xlsx"}));
    ASSERT_EQ(rows.size(), 3u) << rows.dump();
    EXPECT_NE(rows.dump().find("1234.56"), std::string::npos) << rows.dump();
}

TEST_F(FLSDListLogicTest, SummaryReliefAndTheLapsedPensionItemTakeNoTyping) {
    Saved(*lgh_, "P1", "0799", "100");
    TFLSDListLogic list(host_, kind_);
    ASSERT_TRUE(list.FirstLoad());
    IPtr<IARU_FLSD_TaxItem> row = list.PageRow(0);
    EXPECT_TRUE(list.CellEditable(row.get(), "SRE"));
    EXPECT_TRUE(list.CellEditable(row.get(), "JMSE"));
    row->SetNSRID(GetCodeDictService()->GetZZLXCodeDict()->GetHZSBKey());
    EXPECT_FALSE(list.CellEditable(row.get(), "JMSE"));
    EXPECT_TRUE(list.CellEditable(row.get(), "SRE"));
    row->SetSDXM("0708");
    EXPECT_FALSE(list.CellEditable(row.get(), "SRE"));
}

TEST_F(FLSDListLogicTest, TheColumnsFooterAndLookFollowTheirDataType) {
    TFLSDListLogic list(host_, kind_);
    ASSERT_TRUE(list.FirstLoad());
    std::map<std::string, TFLSDListColumn> byProp;
    for (const TFLSDListColumn& c : list.Columns()) byProp[c.Prop] = c;
    ASSERT_TRUE(byProp.count("GH") && byProp.count("XM") && byProp.count("SRE"));
    EXPECT_EQ(byProp["GH"].Footer, "合计");
    EXPECT_EQ(byProp["GH"].SortType, 2);
    EXPECT_EQ(byProp["XM"].Footer, "记录数：0");
    EXPECT_EQ(byProp["SRE"].FooterKind, TFLSDListColumn::Sum);
    EXPECT_EQ(byProp["SRE"].Alignment, 1);
    if (byProp.count("SL")) { EXPECT_EQ(byProp["SL"].Footer, "--"); }
}

}  // namespace
}  // namespace kv::test
