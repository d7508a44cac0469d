// The relief schedule view's logic over the relief manager of a scratch
// installation: the first tab and the tabs of a month up to 2019, the
// totals over everything held, the operation texts and the rows of a
// declared month, the amount sort, the step to the filing, and the treaty
// report read back by openpyxl.
#include <filesystem>
#include <nlohmann/json.hpp>

#include "FJMReliefTestEnv.h"
#include "PythonPeer.h"
#include "f_CodeDictIntf.h"
#include "f_FJMPublic.h"
#include "f_FileNames.h"
#include "f_FJMReliefViewLogic.h"
#include "f_FJMTreatyReport.h"
#include "f_SubAppInfoIntf.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

class TRecordingReliefHost : public TFJMReliefViewHost {
public:
    int Changes = 0, Closed = 0, Exports = 0;
    std::vector<std::pair<uint32_t, intptr_t>> Sent, Posted;
    void RowsChanged() override { ++Changes; }
    bool ChooseExport(IPtr<IExportInfo>&) override { return ++Exports, false; }
    void SendToCaller(uint32_t m, intptr_t w) override { Sent.push_back({m, w}); }
    void PostToCaller(uint32_t m, intptr_t w) override { Posted.push_back({m, w}); }
    void CloseView() override { ++Closed; }
};

class FJMReliefView : public FJMReliefTest {
protected:
    std::vector<std::string> Column(TFJMReliefViewLogic& logic, int column) {
        std::vector<std::string> cells;
        for (int r = 0; r < logic.RowCount(); ++r) cells.push_back(logic.Cell(r, column));
        return cells;
    }
    // Two filled relief summaries of P1, one of P2 not filled, P2's exempt income filled.
    void TwoPersons() {
        Income("ARU_FJM_LDSDB", "P1", "0401", "100");
        Income("ARU_FJM_FLDSDB", "P1", "0701", "50");
        Income("ARU_FJM_LDSDB", "P2", "0401", "30");
        Income("ARU_FJM_LDSDB", "P2", "0402", "0", "800");
        StoredLine("P1", "0401", "100", 0);
        StoredLine("P1", "0701", "50", 0);
        StoredLine("P2", "0402", "800", 1);
    }

    TRecordingReliefHost host_;
};

TEST_F(FJMReliefView, TotalsCountEachPersonOnceAndSkipWhatIsNotFilledIn) {
    TwoPersons();
    TFJMReliefViewLogic logic(host_);
    logic.Start();
    EXPECT_EQ(logic.Mode(), TReliefMode::Exemptions) << "exempt income present opens its tab";
    EXPECT_EQ(logic.Totals(TReliefMode::Reductions).Persons, 1);
    EXPECT_EQ(logic.Totals(TReliefMode::Reductions).Amount, Currency::FromDouble(150));
    EXPECT_EQ(logic.Totals(TReliefMode::Exemptions).Persons, 1);
    EXPECT_EQ(logic.PersonsText(), "填写人数：1 人");
    EXPECT_EQ(logic.AmountLabel(), "免税收入：");
    EXPECT_EQ(logic.AmountText(), "800.00 元");
    ASSERT_TRUE(logic.SelectMode(TReliefMode::Reductions));
    ASSERT_EQ(logic.RowCount(), 3);
    EXPECT_EQ(logic.AmountCaption(), "减免税额");
    EXPECT_EQ(Column(logic, 6), (std::vector<std::string>{"已填写", "未填写", "已填写"}));
    EXPECT_EQ(Column(logic, 7), (std::vector<std::string>{"查看", "填写", "查看"}));
    EXPECT_EQ(logic.CellColor(0, 7), TFJMReliefViewLogic::kOperationColor);
    EXPECT_EQ(Column(logic, 0), (std::vector<std::string>{"001", "002", "001"}));
    EXPECT_TRUE(logic.ImportEnabled());

    // The search narrows the rows shown, not the totals.
    logic.Search({.XM = "anna", .State = 1});
    EXPECT_EQ(Column(logic, 1), (std::vector<std::string>{"anna Berg"}));
    EXPECT_EQ(logic.Totals(TReliefMode::Reductions).Persons, 1);
}

TEST_F(FJMReliefView, WithNoDataTheViewOpensOnExemptIncomeAndHidesImportOnTreaties) {
    TFJMReliefViewLogic logic(host_);
    logic.Start();
    EXPECT_TRUE(logic.ExemptionsOffered());
    EXPECT_EQ(logic.Mode(), TReliefMode::Exemptions);
    EXPECT_EQ(logic.RowCount(), 0);
    ASSERT_TRUE(logic.SelectMode(TReliefMode::Treaties));
    EXPECT_FALSE(logic.ImportEnabled());
    EXPECT_EQ(logic.AmountLabel(), "协定减免：");
}

class FJMReliefView2019 : public FJMReliefView {
protected:
    std::string Month() override { return "201912"; }
};

TEST_F(FJMReliefView2019, AMonthUpTo2019HasNoExemptIncomeTab) {
    Income("ARU_FJM_FLDSDB", "P1", "0701", "0", "0", "40");
    TFJMReliefViewLogic logic(host_);
    EXPECT_FALSE(logic.ExemptionsOffered());
    logic.Start();
    EXPECT_EQ(logic.Mode(), TReliefMode::Treaties) << "only treaty records";
    EXPECT_FALSE(logic.SelectMode(TReliefMode::Exemptions));
    EXPECT_EQ(logic.Mode(), TReliefMode::Treaties);
}

TEST_F(FJMReliefView, ADeclaredMonthOnlyShowsAndKeepsItsInvalidRows) {
    TwoPersons();
    StoredLine("P2", "0601", "10", 0);  // no income row of the item
    const int stored = Count("ARU_FJM_JMMXB");
    services_->Declared = true;
    {
        TFJMReliefViewLogic logic(host_);
        logic.Start();
        ASSERT_TRUE(logic.SelectMode(TReliefMode::Reductions));
        EXPECT_EQ(Column(logic, 7), (std::vector<std::string>{"查看", "查看", "查看"}));
        EXPECT_FALSE(logic.ImportEnabled());
        kvhost::QueueUIAnswer("/tmp/never.xlsx");
        logic.Import();
        EXPECT_TRUE(Shown("OpenFileDialog").empty()) << "导入 does nothing";
    }
    EXPECT_EQ(Count("ARU_FJM_JMMXB"), stored);
    EXPECT_TRUE(Shown("ShowInfo").empty());

    services_->Declared = false;
    TFJMReliefViewLogic logic(host_);
    logic.Start();
    EXPECT_EQ(Count("ARU_FJM_JMMXB"), stored - 1);
    EXPECT_EQ(Shown("ShowInfo"), (std::vector<std::string>{"减免附表本月存在无效数据，已经自动清除。"}));
}

TEST_F(FJMReliefView, AmountsSortAsAmountsAndTextsWithoutCase) {
    Income("ARU_FJM_LDSDB", "P1", "0401", "1234.56");
    Income("ARU_FJM_LDSDB", "P2", "0401", "1234.50");
    Income("ARU_FJM_FLDSDB", "P1", "0701", "99");
    TFJMReliefViewLogic logic(host_);
    logic.Start();
    ASSERT_TRUE(logic.SelectMode(TReliefMode::Reductions));
    logic.SortBy(TFJMReliefViewLogic::kReliefAmountColumn);
    EXPECT_EQ(Column(logic, 5), (std::vector<std::string>{"99.00", "1234.50", "1234.56"}));
    logic.SortBy(TFJMReliefViewLogic::kReliefAmountColumn);
    EXPECT_FALSE(logic.SortAscending());
    EXPECT_EQ(Column(logic, 5), (std::vector<std::string>{"1234.56", "1234.50", "99.00"}));
    logic.SortBy(1);
    EXPECT_EQ(Column(logic, 1), (std::vector<std::string>{"anna Berg", "John Smith", "John Smith"}));
    // The editor steps through the rows as shown.
    EXPECT_EQ(logic.Summarys()->GetSummary(0)->GetNSRID(), "P2");
}

TEST_F(FJMReliefView, TheNextStepSwitchesTheMainWindowAndTheViewsEndRefreshesIt) {
    TFJMReliefViewLogic logic(host_);
    logic.NextStep();
    EXPECT_EQ(host_.Sent, (std::vector<std::pair<uint32_t, intptr_t>>{{0x2B11, 3}}));
    EXPECT_EQ(host_.Closed, 1);
    logic.Destroyed();
    EXPECT_EQ(host_.Posted, (std::vector<std::pair<uint32_t, intptr_t>>{{0x2B10, 0}}));
}

TEST_F(FJMReliefView, AnEmptyMonthHasNothingToExport) {
    TFJMReliefViewLogic logic(host_);
    logic.Start();
    logic.ExportSchedule();
    EXPECT_EQ(Shown("ShowInfo"), (std::vector<std::string>{"您在[2021年03月]没有可导出的事项。"}));
    EXPECT_EQ(host_.Exports, 0);
}

// ---- the treaty report ----------------------------------------------------------------------

class FJMTreatyReport : public FJMReliefView {
protected:
    void MorePersons() override {
        Person("P3", "003", "E3", "Li Lei", "李雷", "", "");
        Person("P5", "005", "E5", "a/b", "阿", "021-5", "南京路5号");
    }
    void Filled(IARU_FJM_JMXXManager& m, const std::string& nsrid) {
        IPtr<IARU_FJM_SSXDItems> all = m.GetSSXDItems();
        for (int i = 0; i < all->GetCount(); ++i)
            if (all->GetItem(i)->GetNSRID() == nsrid) {
                all->GetItem(i)->SetXDNR("10");
                all->GetItem(i)->SetSSXDDM("840001");
                all->GetItem(i)->SetYZBM("200001");
            }
    }
    std::string Zip() { return (fs::path(install_->Root()) / "协定.zip").string(); }
};

TEST_F(FJMTreatyReport, FilledRecordsBecomeOneWorkbookEachInsideTheZip) {
    for (const char* p : {"P1", "P3", "P5"}) Income("ARU_FJM_FLDSDB", p, "0701", "0", "0", "40", "1234.56");
    Income("ARU_FJM_FLDSDB", "P3", "0601", "0", "0", "40", "1234.56");  // a second record of one person
    TFJMReliefViewLogic logic(host_);
    logic.Start();
    for (const char* p : {"P3", "P5"}) Filled(*GetJMXXManager(), p);
    kvhost::QueueUIAnswer(Zip().substr(0, Zip().size() - 4));  // the extension is added
    logic.ExportTreatyReport();
    ASSERT_EQ(Shown("ShowInfo"), (std::vector<std::string>{"导出成功。"}));

    const std::string type = PlainFileNamePart(GetZZLXCodeDict()->GetNameByCode("208").Text());
    const std::string out = kvtest::RunPython(R"(
import sys, json, zipfile, io, openpyxl
z = zipfile.ZipFile(sys.argv[1])
books = {}
for n in sorted(z.namelist()):
    ws = openpyxl.load_workbook(io.BytesIO(z.read(n))).active
    books[n] = {"title": ws.cell(1, 1).value, "sre": ws.cell(11, 2).value, "jmse": ws.cell(11, 5).value,
                "xm": ws.cell(4, 2).value, "addr": ws.cell(6, 2).value, "phone": ws.cell(6, 5).value}
print(json.dumps(books, ensure_ascii=False))
)",
                                              {Zip()});
    const nlohmann::json books = nlohmann::json::parse(out);
    ASSERT_EQ(books.size(), 3u) << out;
    const std::string li = "Li Lei_" + type + "_E3", ab = "a_b_" + type + "_E5.xlsx";
    ASSERT_TRUE(books.contains(li + ".xlsx")) << out;
    ASSERT_TRUE(books.contains(li + "(1).xlsx")) << "the second of one name and document";
    ASSERT_TRUE(books.contains(ab)) << "a name's slash stays out of the path";
    const nlohmann::json& b = books[ab];
    EXPECT_EQ(b["title"], "非居民纳税人享受协定待遇信息报告表");
    EXPECT_TRUE(b["sre"].is_number()) << out;
    EXPECT_DOUBLE_EQ(b["sre"].get<double>(), 1234.56);
    EXPECT_DOUBLE_EQ(b["jmse"].get<double>(), 40);
    EXPECT_EQ(b["xm"], "阿");
    EXPECT_EQ(b["addr"], "南京路5号;\r\n200001");
    EXPECT_EQ(b["phone"], "021-5");
    EXPECT_FALSE(fs::exists(GetGlobalSubAppInfo()->GetTempPath() + "FJMSSXDExport")) << "the work folder goes";
}

TEST_F(FJMTreatyReport, NoFilledRecordExportsNothing) {
    Income("ARU_FJM_FLDSDB", "P1", "0701", "0", "0", "40");
    TFJMReliefViewLogic logic(host_);
    logic.Start();
    kvhost::QueueUIAnswer(Zip());
    logic.ExportTreatyReport();
    EXPECT_EQ(Shown("ShowInfo"), (std::vector<std::string>{"没有可以导出的数据，请先填写完整税收协定附表。"}));
    EXPECT_FALSE(fs::exists(Zip()));
}

}  // namespace
}  // namespace kv::test
