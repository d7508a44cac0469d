// The filling view's bulk fills over a scripted wage manager: the saved
// rows of an import (the last of each key), a workbook written by openpyxl
// read, shown and saved, the columns the workbook is matched against, the
// error export's name, the zero-income rows, the option dialogs' ways and
// the empty-month offer.
#include <QPushButton>
#include <QScopeGuard>
#include <filesystem>

#include "PythonPeer.h"
#include "YKYJImportTestUtil.h"
#include "f_KitDialog.h"
#include "f_SysConfigIntf.h"
#include "f_TaxNsrIntf.h"
#include "f_frmImportExcelRole.h"
#include "f_YKYJImportLogic.h"
#include "ScratchPath.h"

namespace kv::test {
namespace {

class YKYJImportLogic : public YKYJImportFixture {
protected:
    TYKYJImportLogic import_{logic_};
};

TEST_F(YKYJImportLogic, OfRowsSharingAKeyOnlyTheLaterIsSavedAndLogged) {
    IPtr<IARU_YKYJ_TaxItems> read = manager_->NewTaxItems();
    std::vector<IPtr<IARU_YKYJ_TaxItem>> rows;
    for (const auto& [nsrid, income] : {std::pair{"P1", 100}, {"P2", 200}, {"P1", 300}}) {
        IPtr<IARU_YKYJ_TaxItem> row;
        ASSERT_EQ(manager_->NewTaxItem(row, "0101"), 0);
        row->SetNSRID(nsrid);
        row->SetSRE(Currency(income));
        read->AddTaxItem(row.get());
        rows.push_back(row);
    }
    const std::vector<IARU_YKYJ_TaxItem*> kept = TYKYJImportLogic::LastOfEachKey(read.get());
    EXPECT_EQ(kept, (std::vector<IARU_YKYJ_TaxItem*>{rows[1].get(), rows[2].get()})) << "file order, the later P1";

    install_->Exec("DELETE FROM RZB");
    EXPECT_EQ(import_.DoSaveSuccData(read.get()), 0);
    EXPECT_EQ(manager_->Saves, (std::vector<TSavedCall>{{"SAVETYPE=INSERT;", 2}}));
    EXPECT_EQ(read->GetCount(), 0) << "the saved rows leave the result view";
    EXPECT_EQ(install_->Value("SELECT CZNR FROM RZB ORDER BY rowid DESC LIMIT 1"),
              "用户在所得月份[202403]导入收入[所得(0101)]信息[2]条。");

    manager_->Saves.clear();
    manager_->Fail("保存失败：数据库忙");
    read->AddTaxItem(rows[0].get());
    EXPECT_EQ(import_.DoSaveSuccData(read.get()), -1);
    EXPECT_EQ(read->GetCount(), 1) << "a failed save keeps the rows";
    EXPECT_EQ(Shown("ShowInfo").back(), "保存失败：数据库忙");
    EXPECT_EQ(import_.DoSaveSuccData(nullptr), -1) << "no record list: nothing happens";
    EXPECT_EQ(manager_->Saves.size(), 1u);
}

// A workbook as a clerk fills it: P2 once, P1 twice, and a pension column
// the setting does not allow; read through the column matching into the
// result view, whose save stores the good rows.
TEST_F(YKYJImportLogic, AnOpenpyxlWorkbookIsReadShownAndItsGoodRowsSaved) {
    install_->Exec(
        "INSERT OR REPLACE INTO ARU_NSRJCXXZB (KJYWRID, NSRID, ZZLX, ZZHM, XM, GJ, RZSGLX, NSRZT, RZSGRQ) VALUES "
        "(7, 'XL1', '201', '110105194912310025', '张三', '156', 10, 0, '2020-01-01'),"
        "(7, 'XL2', '201', '110105194912310041', '李四', '156', 10, 0, '2020-01-01')");
    ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
    IPtr<IColumnInfos> all = manager_->GetColunms();
    const std::string pension = all->GetItem(all->IndexOfFieldName("SYYLBX"))->GetCaption();
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    const std::string office = agent->GetZGSWJG();
    const std::string file = (std::filesystem::temp_directory_path() / ("kv_import_" + std::to_string(::getpid()) + ".xlsx")).string();
    auto cleanup = qScopeGuard([&] {
        std::filesystem::remove(file);
        agent->SetZGSWJG(office);
    });
    kvtest::WriteRowsWorkbook(file, R"([["工号","*姓名","*证件类型","*证件号码","*收入",")" + pension + R"("],
        ["001","张三","居民身份证","110105194912310025",100,10],
        ["002","李四","居民身份证","110105194912310041",300,30],
        ["001","张三","居民身份证","110105194912310025",200,20]])");
    SetKitModalRunner([](QDialog& dialog) {
        if (auto* roles = dynamic_cast<TfrmImportExcelRole*>(&dialog)) roles->btnNext->click();
        return dialog.result();
    });
    for (const char* allowedOffice : {"13200000000", ""}) {
        agent->SetZGSWJG(allowedOffice);
        const bool allowed = GetGlobalSysConfig()->GetCanSyylbxUse();
        SCOPED_TRACE(allowed ? "pension allowed" : "pension not allowed");
        IPtr<IBaseVSTMgr> ok, failed;
        IPtr<IExcelColumnInfoRecs> matched;
        TImportResultCallbacks callbacks;
        import_.ResultView = [&](const std::string&, IBaseVSTMgr* good, IBaseVSTMgr* bad, IExcelColumnInfoRecs* roles,
                                 const std::string&, TImportResultCallbacks c) {
            ok = good, failed = bad, matched = roles, callbacks = std::move(c);
        };
        ASSERT_TRUE(import_.ImportExcel(file)) << (Shown("ShowInfo").empty() ? "" : Shown("ShowInfo").back());
        ASSERT_TRUE(ok && failed && matched && callbacks.OnSave);
        bool pensionMatched = false;
        for (int i = 0; i < matched->Count(); ++i)
            pensionMatched |= matched->GetItem(i)->GetPropName() == "BQQTKC.SYYLBX" && matched->GetItem(i)->GetColIndex() >= 0;
        EXPECT_EQ(pensionMatched, allowed);
        // The wage manager itself refuses a person twice, so both of 张三's rows fail.
        ASSERT_EQ(ok->GetItems()->GetCount(), 1);
        EXPECT_EQ(failed->GetItems()->GetCount(), 2);
        IPtr<IARU_YKYJ_TaxItems> good = Supports<IARU_YKYJ_TaxItems>(ok->GetItems().get());
        ASSERT_TRUE(good);
        EXPECT_EQ(good->GetTaxItem(0)->GetNSRID(), "XL2");
        Currency read;
        Currency::TryParse(manager_->GetTextByPropName(good->GetTaxItem(0).get(), "BQQTKC.SYYLBX"), read);
        EXPECT_EQ(read, allowed ? Currency(30) : Currency()) << "the pension column is read only when allowed";
        if (allowed) continue;

        install_->Exec("DELETE FROM RZB");
        EXPECT_EQ(callbacks.OnSave(ok->GetItems().get()), 0);
        EXPECT_EQ(manager_->Saves, (std::vector<TSavedCall>{{"SAVETYPE=INSERT;", 1}}));
        EXPECT_EQ(install_->Value("SELECT CZNR FROM RZB ORDER BY rowid DESC LIMIT 1"),
                  "用户在所得月份[202403]导入收入[所得(0101)]信息[1]条。");
    }
}

TEST_F(YKYJImportLogic, TheWorkbookIsMatchedWithoutPensionColumnUnlessTheSettingAllowsIt) {
    ASSERT_GE(manager_->GetColunms()->IndexOfFieldName("SYYLBX"), 0) << "the wage columns have it";
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    const std::string office = agent->GetZGSWJG();
    for (const char* allowedOffice : {"", "13200000000"}) {
        agent->SetZGSWJG(allowedOffice);
        const bool allowed = GetGlobalSysConfig()->GetCanSyylbxUse();
        ASSERT_EQ(allowed, *allowedOffice != 0) << "the setting follows the tax office here";
        IPtr<IColumnInfos> columns = import_.ImportColumns();
        EXPECT_EQ(columns->IndexOfFieldName("SYYLBX") >= 0, allowed);
        EXPECT_EQ(columns->Count() + (allowed ? 0 : 1), manager_->GetColunms()->Count());
    }
    agent->SetZGSWJG(office);
    EXPECT_GE(manager_->GetColunms()->IndexOfFieldName("SYYLBX"), 0) << "the manager's own columns stay";
}

TEST_F(YKYJImportLogic, FailedRowsExportUnderTheKindMonthAndAgent) {
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    EXPECT_EQ(import_.ErrorFileName(), manager_->GetCaption() + "错误数据_202403_" + agent->GetKJYWRMC() + "(" +
                                           agent->GetKJYWRBM() + ")");
    kvhost::QueueUIAnswer("");
    EXPECT_EQ(import_.ExportErrors(manager_->NewTaxItems().get()), -1) << "cancelled";
    EXPECT_EQ(Shown("SaveFileDialog").back().rfind("导出Excel文件|.xlsx|导出EXCEL文件（*.xlsx）|*.xlsx|", 0), 0u);

    IPtr<IARU_YKYJ_TaxItems> failed = manager_->NewTaxItems();
    IPtr<IARU_YKYJ_TaxItem> row = AddRow("P1", Currency(4321));
    row->SetXM("张三");
    failed->AddTaxItem(row.get());
    const std::string file = kvtest::ScratchPath("import_errors");
    auto cleanup = qScopeGuard([&] { std::filesystem::remove(file + ".xlsx"); });
    kvhost::QueueUIAnswer(file);
    EXPECT_EQ(import_.ExportErrors(failed.get()), 0);
    ASSERT_TRUE(std::filesystem::exists(file + ".xlsx")) << "written as .xlsx";
    const std::string cells = kvtest::RunPython(R"(
import sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
print(ws.max_row, "|".join(str(c.value) for c in ws[2] if c.value is not None))
)", {file + ".xlsx"});
    EXPECT_EQ(cells.rfind("2 ", 0), 0u) << cells;
    EXPECT_NE(cells.find("张三"), std::string::npos) << cells;
    EXPECT_NE(cells.find("4321"), std::string::npos) << cells;
}

TEST_F(YKYJImportLogic, ZeroWagesNeedEligiblePersons) {
    const int grid = host_.Grid;
    EXPECT_FALSE(import_.DoImportZeroIncome());
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"当前不存在可生成零工资的人员，请确认。"});
    EXPECT_EQ(host_.Grid, grid) << "the grid as it was";
    EXPECT_EQ(manager_->Calls, std::vector<std::string>{"LoadNsrByOption:202403:0"});

    kvhost::ClearUIRecords();
    manager_->Eligible = {NewPerson("P1", "张三", "110101199001011234"), NewPerson("P2", "李四", "110101199001015678")};
    EXPECT_TRUE(import_.DoImportZeroIncome());
    EXPECT_EQ(manager_->Calls.back(), "Generate:SDXM=0101;:2");
    EXPECT_EQ(manager_->GetTaxItems()->GetCount(), 2);
    EXPECT_EQ(logic_.Source().size(), 2u) << "the page shows the new rows";
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"系统已根据人员登记信息生成了[202403]月份的工资薪金数据，请检查！"});
}

// Continuous labour whose staff has no agent or broker: nobody to load.
class TNoBrokersManager : public TARU_YKYJ_TaxItemManagerAccumulateLWBC {
public:
    int LoadNsrByOption(IPtr<INsrItems>& nsrs, bool, const std::string&, int, IProgressView*,
                        IARU_YKYJ_TaxItems*) override {
        nsrs = GetTaxNsrManager()->NewNsrItems();
        return 0;
    }
};

TEST_F(YKYJImportLogic, ContinuousLabourWithoutAgentsOrBrokersSaysWhoIsMissing) {
    IPtr<TNoBrokersManager> labour = New<TNoBrokersManager>();
    ASSERT_EQ(labour->Init(), 0);
    logic_.Attach(labour.get(), TSDXMKind::AccumulateLWBC, nullptr);
    EXPECT_FALSE(import_.DoImportZeroAccuLaborIncome());
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"当前没有【任职受雇从业类型】为保险营销员或证券经纪人的人员，"
                                                          "请先通过【人员信息采集】菜单进行确认。"});
    EXPECT_FALSE(import_.DoImportZeroIncome()) << "the wage way refuses another manager";
    EXPECT_EQ(Shown("ShowInfo").size(), 1u);
}

TEST_F(YKYJImportLogic, TheOptionDialogDecidesTheWay) {
    struct Case {
        int answer, option;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {0, 3, {}},                                      // cancelled: nothing
        {1, 3, {"LoadNsrByOption:202403:0"}},           // zero rows
        {1, 0, {}},                                      // no option
    };
    for (const Case& c : cases) {
        manager_->Calls.clear();
        std::string seenMonth;
        import_.WageOptions = [&](std::string& month, int& option, IARU_YKYJ_TaxItemManager* m) {
            EXPECT_EQ(m, manager_.get());
            seenMonth = month;
            option = c.option;
            return c.answer;
        };
        EXPECT_FALSE(import_.DoImport());
        EXPECT_EQ(seenMonth, "202403");
        EXPECT_EQ(manager_->Calls, c.calls) << c.answer << "/" << c.option;
    }
    EXPECT_TRUE(Shown("OpenFileDialog").empty());

    import_.WageOptions = [](std::string&, int& option, IARU_YKYJ_TaxItemManager*) { return option = 2, 1; };
    kvhost::QueueUIAnswer("");
    EXPECT_FALSE(import_.DoImport());
    EXPECT_EQ(Shown("OpenFileDialog"), std::vector<std::string>{"导入Excel文件|导入文件（*.xls;*.xlsx）|*.xls;*.xlsx|"});
}

TEST_F(YKYJImportLogic, AnEmptyMonthWithStaffOffersTheImport) {
    int options = 0;
    import_.WageOptions = [&](std::string&, int&, IARU_YKYJ_TaxItemManager*) { return ++options, 0; };
    import_.StaffCount = [] { return 3; };
    kvhost::QueueUIAnswer("yes");
    import_.LoadDataAfterProcess();
    EXPECT_EQ(Shown("AskYesNo"), std::vector<std::string>{"您本月[2024年03月]还没有生成过正常工资薪金明细数据。\r\n"
                                                          "需要使用自动导入正常工资薪金数据向导吗？"});
    EXPECT_EQ(options, 1) << "yes: the import";

    kvhost::ClearUIRecords();
    manager_->Calls.clear();
    import_.StaffCount = [] { return 0; };
    import_.LoadDataAfterProcess();
    EXPECT_TRUE(Shown("AskYesNo").empty());
    EXPECT_EQ(manager_->Calls, std::vector<std::string>{"LoadNsrByOption:202403:0"}) << "the zero-income persons";

    kvhost::ClearUIRecords();
    manager_->Calls.clear();
    import_.StaffCount = [] { return 3; };
    AddRow("P1");
    import_.LoadDataAfterProcess();
    EXPECT_TRUE(Shown("AskYesNo").empty()) << "rows: no offer";

    manager_->GetTaxItems()->Clear();
    services_->Declare.SBBZ = 2;
    logic_.Attach(manager_.get(), TSDXMKind::GZXJ, nullptr);
    manager_->Calls.clear();
    import_.LoadDataAfterProcess();
    EXPECT_TRUE(Shown("AskYesNo").empty()) << "a filed month asks nothing";
    EXPECT_TRUE(manager_->Calls.empty());
}

TEST_F(YKYJImportLogic, MonthTexts) {
    EXPECT_EQ(TYKYJImportLogic::MonthText("202403"), "2024年03月");
    EXPECT_EQ(TYKYJImportLogic::MonthText("2024"), "2024");
}

}  // namespace
}  // namespace kv::test
