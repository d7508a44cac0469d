// The calculation view's logic over scripted managers: the opening run and
// its download check, the late correction's basic-deduction choice, the
// re-calculation, the chooser, the filter and pages, and the export.
#include <gtest/gtest.h>

#include <filesystem>

#include "PythonPeer.h"
#include "YKYJCalcTaxTestUtil.h"
#include "f_ColumnSetIntf.h"
#include "f_SubAppInfoIntf.h"

namespace kv::test {
namespace {

class CalcTaxLogic : public YKYJViewFixture {
protected:
    void SetUp() override {
        YKYJViewFixture::SetUp();
        fake_->Of(TCalcTaxKind::GZXJ) = {true, 3, Currency(30000), Currency(900)};
        SetCalcTaxServices(fake_);
        GetGlobalSystemBusinessInfo()->SetSDYF("202103");
    }
    void TearDown() override {
        SetCalcTaxServices(nullptr);
        YKYJViewFixture::TearDown();
    }

    void ThreeRows() {
        fake_->Rows = {CalcRow("001", "张三", "110101199001011234"), CalcRow("002", "李四", "110101199002021234"),
                       CalcRow("003", "张小明", "110101199003031234")};
    }
    std::string Opened(bool automatic = true) {
        logic_.Create();
        logic_.Show(automatic);
        std::string calls;
        for (const std::string& c : fake_->Calls) calls += c + ";";
        return calls;
    }
    bool Has(const std::string& call) const {
        for (const std::string& c : fake_->Calls)
            if (c.rfind(call, 0) == 0) return true;
        return false;
    }

    std::shared_ptr<TFakeCalcTaxServices> fake_ = std::make_shared<TFakeCalcTaxServices>();
    TFakeCalcTaxHost host_;
    TCalcTaxViewLogic logic_{host_};
};

TEST_F(CalcTaxLogic, TheOpeningRunDownloadsCalculatesSummarisesAndListsTheWages) {
    ThreeRows();
    EXPECT_EQ(Opened(false), "Download;Init;CalcTax:||;Summarize;LoadData:0100|;");
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"自动在线算税成功，确认后即可进行申报表报送。"})
        << "the download's own text is not shown when it gave entries";
    EXPECT_EQ(host_.Refreshes, 1);
    ASSERT_EQ(logic_.Entries().size(), 1u);
    EXPECT_EQ(logic_.Entries()[0].Text, "正常工资薪金所得");
    EXPECT_EQ(logic_.Entries()[0].Code, "0101");
    EXPECT_EQ(logic_.FilteredItems()->GetCount(), 3);
    EXPECT_EQ(logic_.PageItems()->GetCount(), 2);
    EXPECT_EQ(logic_.PageInfoText(), "1/2");
    EXPECT_EQ(logic_.RecordCountText(), "共3条记录");
    EXPECT_TRUE(logic_.CanNext());
    EXPECT_FALSE(logic_.CanPrior());
    EXPECT_EQ(logic_.ItemTotals().Persons, 3);
    EXPECT_EQ(logic_.TotalIncome(), Currency(30000));
    EXPECT_EQ(logic_.MonthText(), "2021年03月");
    EXPECT_EQ(logic_.ModeText(), "在线算税");
    fake_->Online = false;
    EXPECT_EQ(logic_.ModeText(), "离线算税") << "the mode saved since, at once";
    fake_->Online = true;
    ASSERT_TRUE(logic_.Columns());
    EXPECT_GT(logic_.Columns()->Count(), 10);
    EXPECT_TRUE(logic_.FaceClickRecalculates());
}

TEST_F(CalcTaxLogic, OpenedAutomaticallyASuccessfulRunSaysNothing) {
    Opened(true);
    EXPECT_TRUE(Shown("ShowInfo").empty());
}

TEST_F(CalcTaxLogic, AFiledMonthOnlyShowsItsResults) {
    fake_->Declare.SBBZ = 2;
    EXPECT_EQ(Opened(), "LoadData:0100|;");
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"当前所得月份已申报，数据仅允许查看，请注意！"});
    EXPECT_FALSE(logic_.ReCalcEnabled());
    EXPECT_FALSE(logic_.FaceClickRecalculates());
    logic_.FaceClick();
    EXPECT_FALSE(Has("CalcTax"));
}

TEST_F(CalcTaxLogic, TheDownloadDecidesWhetherTheMonthIsCalculated) {
    struct Case {
        const char* what;
        int result, entries;
        bool downloaded;
        const char* month;
        int wagePersons, continuousPersons;
        const char* calls;
        bool message;
    };
    const Case cases[] = {
        {"a failed download skips the calculation", -1, 0, false, "202103", 3, 0, "Download;Init;Summarize;LoadData:0100|;", true},
        {"an empty download says so and calculates", 0, 0, false, "202103", 3, 0, "Download;Init;CalcTax:||;Summarize;LoadData:0100|;", true},
        {"a warning says so and calculates", 1, 4, false, "202103", 3, 0, "Download;Init;CalcTax:||;Summarize;LoadData:0100|;", true},
        {"continuous labour alone needs the earlier months", 0, 2, false, "202103", 0, 2, "Download;Init;CalcTax:||;Summarize;", false},
        {"January has no earlier months", 0, 1, false, "202101", 3, 0, "Init;CalcTax:||;Summarize;LoadData:0100|;", false},
        {"downloaded already", 0, 1, true, "202103", 3, 0, "Init;CalcTax:||;Summarize;LoadData:0100|;", false},
        {"nobody on wages or continuous labour", 0, 1, false, "202103", 0, 0, "Init;CalcTax:||;Summarize;LoadData:0100|;", false},
    };
    for (const Case& c : cases) {
        kvhost::ClearUIRecords();
        fake_ = std::make_shared<TFakeCalcTaxServices>();
        SetCalcTaxServices(fake_);
        fake_->DownloadResult = c.result;
        fake_->DownloadEntries = c.entries;
        fake_->Downloaded = c.downloaded;
        fake_->Of(TCalcTaxKind::GZXJ).Persons = c.wagePersons;
        fake_->Of(TCalcTaxKind::AccumulateLWBC).Persons = c.continuousPersons;
        GetGlobalSystemBusinessInfo()->SetSDYF(c.month);
        TCalcTaxViewLogic logic(host_);
        logic.Create();
        logic.Show(true);
        std::string calls;
        for (const std::string& call : fake_->Calls) calls += call + ";";
        EXPECT_EQ(calls.substr(0, std::string(c.calls).size()), c.calls) << c.what;
        EXPECT_EQ(Shown("ShowInfo").size(), c.message ? 1u : 0u) << c.what;
    }
}

TEST_F(CalcTaxLogic, AFailedInitOrCalculationIsShownAndStopsTheRun) {
    fake_->InitOk = false;
    fake_->Error->SetError(1, "初始化失败。");
    EXPECT_EQ(Opened(), "Download;Init;LoadData:0100|;") << "the first item is listed all the same";
    fake_->Calls.clear();
    fake_->InitOk = true;
    fake_->CalcResult = -1;
    TCalcTaxViewLogic again(host_);
    again.Create();
    again.Show(false);
    EXPECT_FALSE(Has("Summarize"));
    const std::vector<std::string> shown = Shown("ShowInfo");
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "初始化失败。"), 2);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "自动在线算税成功，确认后即可进行申报表报送。"), 0);
}

TEST_F(CalcTaxLogic, ALateCorrectionAsksForTheBasicDeductionAndKeepsTheChoiceAfterCancel) {
    fake_->Declare.SBLX = 1;
    fake_->Declare.NextMonthDeclared = true;
    fake_->UnCalc = 2;
    host_.Confirm = false;
    host_.Update = false;
    Opened();
    EXPECT_EQ(host_.Asked, 1);
    EXPECT_TRUE(Has("CalcTax:||0")) << "cancelled, the choice still goes";
    EXPECT_TRUE(logic_.LateCorrection());

    fake_->Calls.clear();
    EXPECT_FALSE(logic_.FaceClickRecalculates()) << "wages in a late correction";
    logic_.FaceClick();
    EXPECT_TRUE(fake_->Calls.empty());

    host_.Confirm = true;
    host_.Update = true;
    logic_.ReCalcPersons(false);
    EXPECT_TRUE(Has("CalcTax:|0100|1")) << "全部人员 still works with the choice";
    fake_->Calls.clear();
    host_.Update = false;
    logic_.ReCalcPersons(false);
    EXPECT_TRUE(Has("CalcTax:|0100|0"));
}

TEST_F(CalcTaxLogic, ACorrectionWithoutChangedPersonsIsNotAsked) {
    fake_->Declare.SBLX = 1;
    fake_->Declare.NextMonthDeclared = true;
    Opened();
    EXPECT_EQ(host_.Asked, 0);
    EXPECT_TRUE(Has("CalcTax:||0"));
}

TEST_F(CalcTaxLogic, RecalculatingSelectedPersonsNeedsASelectionAndAConfirmation) {
    ThreeRows();
    Opened();
    fake_->Calls.clear();
    logic_.ReCalcPersons(true);
    EXPECT_EQ(Shown("ShowInfo").back(), "请选中待计税人员。");
    EXPECT_EQ(host_.Asked, 0);
    EXPECT_TRUE(fake_->Calls.empty());

    host_.Selected = {"N1", "N2"};
    host_.Confirm = false;
    logic_.ReCalcPersons(true);
    EXPECT_TRUE(fake_->Calls.empty()) << "cancelled";

    host_.Confirm = true;
    logic_.ReCalcPersons(true);
    EXPECT_TRUE(Has("Download")) << "March: the earlier months again";
    EXPECT_TRUE(Has("CalcTax:N1,N2,|0100|1"));
    EXPECT_TRUE(Has("Summarize"));
    EXPECT_TRUE(Has("LoadData:0100|"));
    EXPECT_EQ(host_.Refreshes, 2);

    fake_->Calls.clear();
    logic_.FaceClick();
    EXPECT_TRUE(Has("CalcTax:|0100|1")) << "the face recalculates everybody";
}

TEST_F(CalcTaxLogic, TheChooserOffersTheItemsWithPersonsInItsOrder) {
    fake_->Of(TCalcTaxKind::GZXJ).Persons = 0;
    Opened();
    ASSERT_EQ(logic_.Entries().size(), 1u) << "nobody anywhere: the wages still";
    EXPECT_EQ(logic_.Entries()[0].Kind, TCalcTaxKind::GZXJ);

    fake_->Of(TCalcTaxKind::GCSD).Persons = 1;
    fake_->Of(TCalcTaxKind::LWBC).Persons = 1;
    fake_->Of(TCalcTaxKind::AccumulateLWBC).Persons = 1;
    fake_->Of(TCalcTaxKind::QNJ).Persons = 1;
    logic_.DoInitPageBtn();
    ASSERT_EQ(logic_.Entries().size(), 4u) << "no wages without wage persons";
    EXPECT_EQ(logic_.Entries()[0].Kind, TCalcTaxKind::QNJ);
    EXPECT_EQ(logic_.Entries()[1].Text, "劳务报酬(保险营销员、证券经纪人、其他连续劳务)");
    EXPECT_EQ(logic_.Entries()[1].Code, "0401");
    EXPECT_EQ(logic_.Entries()[2].Text, "劳务报酬(一般劳务、其他非连续劳务)");
    EXPECT_EQ(logic_.Entries()[3].Kind, TCalcTaxKind::GCSD);

    fake_->Calls.clear();
    logic_.ChooseEntry(1);
    EXPECT_EQ(fake_->Calls, std::vector<std::string>{"LoadData:0400|ACCUMULATE"});
    logic_.ChooseEntry(2);
    EXPECT_TRUE(Has("LoadData:0400|INDIVIDUAL"));
    logic_.ChooseEntry(9);
    EXPECT_EQ(logic_.CurrentEntry(), 2) << "out of range does nothing";
}

TEST_F(CalcTaxLogic, AMissingLayoutIsNamedAndNothingIsLoaded) {
    std::filesystem::remove(GetGlobalSubAppInfo()->GetColumnInfoPath() + "ARU_YKYJ_CalcTax_QNJ.dat");
    fake_->Of(TCalcTaxKind::QNJ).Persons = 1;
    Opened();
    fake_->Calls.clear();
    logic_.ChooseEntry(1);
    EXPECT_EQ(Shown("ShowInfo").back(), "列信息配置不存在，请检查系统环境是否完整。");
    EXPECT_TRUE(fake_->Calls.empty());
}

TEST_F(CalcTaxLogic, TheFilterMatchesEveryFilledBoxAndThePagesFollow) {
    ThreeRows();
    Opened();
    logic_.FilterXM = "张";
    logic_.DoFilter();
    EXPECT_EQ(logic_.FilteredItems()->GetCount(), 2);
    logic_.FilterGH = "003";
    logic_.DoFilter();
    ASSERT_EQ(logic_.FilteredItems()->GetCount(), 1);
    EXPECT_EQ(logic_.PageInfoText(), "1/1");
    logic_.FilterGH = logic_.FilterXM = "";
    logic_.FilterZZHM = "0202";
    logic_.DoFilter();
    EXPECT_EQ(logic_.FilteredItems()->GetCount(), 1);
    logic_.FilterZZHM = "";
    logic_.DoFilter();
    logic_.NextPage();
    EXPECT_EQ(logic_.PageInfoText(), "2/2");
    EXPECT_EQ(logic_.PageItems()->GetCount(), 1);
    EXPECT_FALSE(logic_.CanNext());
    EXPECT_TRUE(logic_.CanPrior());
    logic_.PriorPage();
    EXPECT_EQ(logic_.PageInfoText(), "1/2");
}

TEST_F(CalcTaxLogic, SortingTheFirstPageSortsTheWholeList) {
    ThreeRows();
    Opened();
    logic_.Sort("GH", false);
    IPtr<IYKYJCalcItem> first = logic_.PageItems()->GetCalcItem(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetNsrItem()->GetGH(), "003");
    EXPECT_LT(TCalcTaxViewLogic::CompareCells("GH", "2", "10"), 0) << "staff numbers compare as numbers";
    EXPECT_GT(TCalcTaxViewLogic::CompareCells("SRE", "100.5", "20"), 0);
}

// Rows come from the managers in no fixed order: every opening lists them
// by staff number, unless the clerk sorted by a column.
TEST_F(CalcTaxLogic, EveryOpeningListsByStaffNumberUnlessTheClerkSorted) {
    GetColumnSetManager()->SaveSortSettings("税款计算", "");
    fake_->Rows = {CalcRow("10", "王五", "110101199003031234"), CalcRow("2", "张三", "110101199001011234"),
                   CalcRow("003", "李四", "110101199002021234")};
    const auto listed = [&] {
        std::vector<std::string> numbers;
        for (int i = 0; i < logic_.PageItems()->GetCount(); ++i)
            numbers.push_back(logic_.PageItems()->GetCalcItem(i)->GetNsrItem()->GetGH());
        return numbers;
    };
    Opened();
    EXPECT_EQ(listed(), (std::vector<std::string>{"2", "003"})) << "the first page of two";
    logic_.Sort("XM", true);
    logic_.DoFilter();
    EXPECT_EQ(listed(), (std::vector<std::string>{"003", "10"})) << "the clerk's sort holds (李, 王, 张)";
    GetColumnSetManager()->SaveSortSettings("税款计算", "");
}

TEST_F(CalcTaxLogic, TheSortAndTheColumnSettingsAreKeptUnderTheViewsCaption) {
    ThreeRows();
    Opened();
    IPtr<IColumnSetManager> sets = GetColumnSetManager();
    ASSERT_TRUE(sets);
    logic_.Sort("GH", false);
    std::string field;
    int direction = 0;
    ASSERT_TRUE(sets->GetCurrentSort("税款计算", field, direction));
    EXPECT_EQ(field, "GH");
    EXPECT_EQ(direction, 2) << "descending";

    IPtr<IColumnSetItems> items = sets->GetColumnSet("税款计算", logic_.Columns());
    std::string hidden;
    for (int i = 0; i < items->Count() && hidden.empty(); ++i)
        if (IPtr<IColumnSetItem> item = items->GetItem(i); item->GetShown() && !item->GetAlwaysShown() && !item->GetLocked()) {
            hidden = item->GetPropName();
            item->SetShown(false);
        }
    ASSERT_FALSE(hidden.empty());
    ASSERT_EQ(sets->SaveColumnSet("税款计算", items.get()), 0);
    logic_.ChooseEntry(logic_.CurrentEntry());
    int seen = 0;
    for (int i = 0; i < logic_.Columns()->Count(); ++i)
        if (IPtr<IColumnInfo> c = logic_.Columns()->GetItem(i); c->GetPropName() == hidden) {
            ++seen;
            EXPECT_FALSE(c->GetVisible()) << hidden << " is hidden as the settings say";
        }
    EXPECT_EQ(seen, 1);
    sets->SaveSortSettings("税款计算", "");
    sets->SaveColumnSet("税款计算", sets->GetDefaultColumnSet(logic_.Columns()).get());
}

TEST_F(CalcTaxLogic, ThePageSizeIsBoundedAndBadInputTakesTheDefault) {
    ThreeRows();
    Opened();
    std::string typed = "10001";
    logic_.PageSizeTyped(typed);
    EXPECT_EQ(typed, "10000");
    EXPECT_EQ(Shown("ShowInfo").back(), "每页最多显示10000条！");
    for (const char* bad : {"0", "-3", "abc"}) {
        logic_.SetNewPageSize("2");
        logic_.SetNewPageSize(bad);
        EXPECT_EQ(logic_.PageSize(), 1000) << bad;
    }
    logic_.SetNewPageSize("1");
    EXPECT_EQ(logic_.PageInfoText(), "1/3");
    EXPECT_EQ(GetGlobalSubAppInfo()->ReadUserIniValue("SysConfig", "PageSize", ""), "1");
}

TEST_F(CalcTaxLogic, TheExportProposesTheItemsNameAndAddsTheExtensionOnlyWhenMissing) {
    ThreeRows();
    Opened();
    EXPECT_EQ(logic_.ExportFileName(), "202103_税款计算_正常工资薪金");
    const std::string folder = install_->Root();
    kvhost::QueueUIAnswer(folder + "out");
    logic_.Export();
    EXPECT_TRUE(Has("Export:" + folder + "out.xlsx|SDXM=0101|3"));
    EXPECT_EQ(Shown("ShowInfo").back(), "导出成功!");
    kvhost::QueueUIAnswer(folder + "A.XLSX");
    logic_.Export();
    EXPECT_TRUE(Has("Export:" + folder + "A.XLSX|SDXM=0101|3"));
    fake_->ExportOk = false;
    fake_->Error->SetError(1, "写入文件失败。");
    kvhost::QueueUIAnswer(folder + "B");
    logic_.Export();
    EXPECT_EQ(Shown("ShowInfo").back(), "写入文件失败。");
}

TEST_F(CalcTaxLogic, TheExportedWorkbookHoldsTheMonthsWageResults) {
    Opened();
    install_->Exec("INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, ZZLX, ZZHM, XM, GH, GJ, RZSGLX, NSRZT, RZSGRQ, SBZT, "
                   "SFKCJCFY) VALUES (7, 'P1', '201', '110105194912310025', '张三', '001', '156', 10, 0, '2015-01-01', "
                   "2, 1)");
    install_->Exec("INSERT INTO ARU_YKYJ_GZXJFCB (KJYWRID, SDYF, NSRID, SDXM, SRE, MSSR, ZXKC, ZXFJKC, QTKC, JCFY, "
                   "YNSSDE, SL, SSKCS, YNSE, JMSE, YINGKJSE, YKJSE, YBTSE, ZYKCDJZE) VALUES (7, '202103', 'P1', '0101', "
                   "50000, 100, 2000, 3000, 400, 15000, 29500, 3, 0, 885, 10, 875, 200, 675, 0)");
    ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
    SetCalcTaxServices(nullptr);  // the calculation manager writes the workbook
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kv_calctaxview_" + TGUID::NewGUID().ToString());
    std::filesystem::create_directories(dir);
    kvhost::QueueUIAnswer((dir / "结果").string());
    logic_.Export();
    EXPECT_EQ(Shown("ShowInfo").back(), "导出成功!");
    const std::string cells = kvtest::RunPython(R"(
import sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
print("|".join(str(c) for r in ws.iter_rows(values_only=True) for c in r if c is not None))
)",
                                                {(dir / "结果.xlsx").string()});
    EXPECT_NE(cells.find("50000"), std::string::npos) << cells;
    EXPECT_NE(cells.find("675"), std::string::npos) << cells;
    std::filesystem::remove_all(dir);
    install_->Exec("DELETE FROM ARU_YKYJ_GZXJFCB WHERE NSRID = 'P1'");
    install_->Exec("DELETE FROM ARU_NSRJCXXZB WHERE NSRID = 'P1'");
    GetTaxNsrManager()->Init(nullptr, nullptr);
}

}  // namespace
}  // namespace kv::test
