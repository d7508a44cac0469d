// The relief schedule view and its summary editor without windows, over the
// relief manager of a scratch installation (a manager whose import, check
// and saves can be told to fail where a case needs it), with the scripted
// UI: the tabs, the totals, the declared month, the sort, the import's
// answers, the template, the export read back by openpyxl, the step on, and
// the editor's lines, operations, check and save and leave question.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "FLSDScheduleTestEnv.h"
#include "PythonPeer.h"
#include "f_ARU_FLSD_JMXXMgrImpl.h"
#include "f_FLSDMainLogic.h"
#include "f_JMSXEditLogic.h"
#include "f_SubAppInfoIntf.h"

namespace kv::test {
namespace {

using json = nlohmann::json;

// The module's relief manager, but its import answers what the test sets
// and its check and saves can fail.
class TScriptedJMXXManager : public TARU_FLSD_JMXXManager {
public:
    bool ScriptImport = false;
    int ImportResult = 0;
    std::vector<IPtr<IARU_FLSD_JMSummary>> Imported;
    int ReportCode = 1;
    std::string Report, Notice;
    bool FailSaveObjects = false, FailVerify = false, FailSave = false;
    int SaveObjectsCalls = 0;

    int ImportJMFromFile(const std::string& file, IPtr<IARU_FLSD_JMSummarys>& list, IProgressView* p) override {
        if (!ScriptImport) return TARU_FLSD_JMXXManager::ImportJMFromFile(file, list, p);
        list->Clear();
        for (auto& s : Imported) list->Add(s.get());
        GetLastError()->SetError(ReportCode, Report);
        return ImportResult;
    }
    int SaveObjects(IARU_FLSD_JMSummarys* list, const std::string& params, IProgressView* p) override {
        ++SaveObjectsCalls;
        if (FailSaveObjects) return GetLastError()->SetError(1, "库已锁定"), -1;
        const int r = TARU_FLSD_JMXXManager::SaveObjects(list, params, p);
        if (r == 0 && !Notice.empty()) GetLastError()->SetError(1, Notice);
        return r;
    }
    int VerifyJMSummary(IARU_FLSD_JMSummary* s) override {
        if (FailVerify) return GetLastError()->SetError(1, "减免事项未填写"), -1;
        return TARU_FLSD_JMXXManager::VerifyJMSummary(s);
    }
    int SaveObject(IARU_FLSD_JMSummary* s, const std::string& params) override {
        if (FailSave) return GetLastError()->SetError(1, "磁盘已满"), -1;
        return TARU_FLSD_JMXXManager::SaveObject(s, params);
    }
};

class FLSDReliefView : public FLSDScheduleTest {
protected:
    void SetUp() override {
        FLSDScheduleTest::SetUp();
        manager_ = New<TScriptedJMXXManager>();
    }
    void TearDown() override {
        manager_ = nullptr;
        FLSDScheduleTest::TearDown();
    }
    std::unique_ptr<TJMSXMgrLogic> Started() {
        auto logic = std::make_unique<TJMSXMgrLogic>(host_, manager_);
        logic->Start();
        return logic;
    }
    std::vector<std::string> Column(TJMSXMgrLogic& logic, int column) {
        std::vector<std::string> out;
        for (int r = 0; r < logic.RowCount(); ++r) out.push_back(logic.Cell(r, column));
        return out;
    }
    // A summary of the month as an import hands it over, its one line
    // covering the amount.
    IPtr<IARU_FLSD_JMSummary> ImportedSummary(const char* nsrid, const char* jmje) {
        IPtr<IARU_FLSD_JMSummary> s = manager_->NewJMSummary();
        IPtr<INsrItems> staff = GetTaxNsrManager()->GetNsrItems();
        s->SetKJYWRID(7);
        s->SetNsr(staff->GetNsrItem(staff->IndexOfNSRID(nsrid)).get());
        s->SetNSRID(nsrid);
        s->SetSDYF(kMonth);
        s->SetSDXM("0799");
        s->SetJMFS(0);
        s->SetJMJE(Money(jmje));
        IPtr<IARU_FLSD_JMItem> l = manager_->NewJMItem();
        l->SetKJYWRID(7);
        l->SetNSRID(nsrid);
        l->SetSDYF(kMonth);
        l->SetSDXM("0799");
        l->SetJMFS(0);
        l->SetJMSX(kMatter);
        l->SetJMXZ(kNature);
        l->SetJMJE(Money(jmje));
        s->GetJMItems()->Add(l.get());
        return s;
    }

    TRecordingReliefHost host_;
    IPtr<TScriptedJMXXManager> manager_;
};

TEST_F(FLSDReliefView, TheTabsAndTheFirstTabFollowTheSettingAndTheLists) {
    Income("P1", "100", "0");
    struct Case {
        bool msEnabled;
        const char* exempt;
        bool tabs;
        TJMSXMode first;
    } cases[] = {
        {false, "50", false, TJMSXMode::Reductions},  // no tabs: the reductions only
        {true, "0", true, TJMSXMode::Reductions},     // no exemption, a reduction
        {true, "50", true, TJMSXMode::Exemptions},    // exemptions lead when there are any
    };
    for (const Case& c : cases) {
        install_->Exec("DELETE FROM ARU_FLSD_MXB WHERE NSRID = 'P2'");
        Income("P2", "0", c.exempt);
        OfferExemptions(c.msEnabled);
        auto logic = Started();
        EXPECT_EQ(logic->TabsShown(), c.tabs) << c.exempt;
        EXPECT_EQ(logic->Mode(), c.first) << c.msEnabled << c.exempt;
        EXPECT_EQ(logic->AmountCaption(), c.first == TJMSXMode::Exemptions ? "免税收入" : "减免税额");
    }
}

TEST_F(FLSDReliefView, TotalsSkipUnfilledSummariesAndCountAPersonOnce) {
    Income("P1", "100", "0");
    Income("P1", "40", "0", "0", 1, "0701");
    Income("P2", "30", "0");  // no line: state 1
    ReliefLine("P1", 0, "100");
    ReliefLine("P1", 0, "40", "0701");
    auto logic = Started();
    ASSERT_EQ(logic->Mode(), TJMSXMode::Reductions);
    EXPECT_EQ(logic->RowCount(), 3);
    EXPECT_EQ(logic->Totals(TJMSXMode::Reductions).Persons, 1);
    EXPECT_EQ(logic->Totals(TJMSXMode::Reductions).Amount, Money("140"));
    // The search narrows the rows, not the totals.
    logic->Search({"", "李四", "", 0});
    EXPECT_EQ(logic->RowCount(), 1);
    EXPECT_EQ(logic->Totals(TJMSXMode::Reductions).Persons, 1);
    EXPECT_EQ(Column(*logic, 6), std::vector<std::string>{"未填写"});
    EXPECT_EQ(Column(*logic, 7), std::vector<std::string>{"填写"});
}

// The search keeps the summaries whose person holds every text given (a
// part of the name, of the document number, of the work number) and, when
// one is chosen, the fill state; the totals stay the month's.
TEST_F(FLSDReliefView, TheSearchKeepsThePersonsHoldingEachTextAndTheStateChosen) {
    Income("P1", "100", "0");
    Income("P1", "40", "0", "0", 1, "0701");  // no line: state 1
    Income("P2", "30", "0");                   // no line: state 1
    ReliefLine("P1", 0, "100");
    auto logic = Started();
    ASSERT_EQ(logic->RowCount(), 3);
    const std::vector<std::string> p1{"张三", "张三"};
    logic->Search({"", "张", "", 0});
    EXPECT_EQ(Column(*logic, 1), p1);
    logic->Search({"", "三", "310025", 0});
    EXPECT_EQ(Column(*logic, 1), p1);
    logic->Search({"", "张", "310041", 0});
    EXPECT_EQ(logic->RowCount(), 0);
    logic->Search({"A0", "", "", 0});
    EXPECT_EQ(logic->RowCount(), 3);
    logic->Search({"a0", "", "", 0});  // letter case counts
    EXPECT_EQ(logic->RowCount(), 0);
    logic->Search({"02", "", "", 0});
    EXPECT_EQ(Column(*logic, 1), std::vector<std::string>{"李四"});
    logic->Search({"", "", "", 1});
    EXPECT_EQ(Column(*logic, 6), (std::vector<std::string>{"未填写", "未填写"}));
    logic->Search({"", "张", "", 2});
    EXPECT_EQ(Column(*logic, 1), std::vector<std::string>{"张三"});
    EXPECT_EQ(logic->Totals(TJMSXMode::Reductions).Persons, 1);
    logic->Search({"", "", "", 0});
    EXPECT_EQ(logic->RowCount(), 3);
}

// A person counts once however the list orders the summaries: in order of
// the ids, in two runs each in order (a union of two tables' rows), or in
// none; a summary without lines adds neither a person nor its amount.
TEST_F(FLSDReliefView, TheTotalsCountEachPersonOnceInAnyOrderOfTheList) {
    const auto summary = [&](const std::string& nsrid, const char* sdxm, bool withLine) {
        IPtr<IARU_FLSD_JMSummary> s = manager_->NewJMSummary();
        s->SetNSRID(nsrid);
        s->SetSDXM(sdxm);
        s->SetJMJE(Money("2.5"));
        if (withLine) {
            IPtr<IARU_FLSD_JMItem> l = manager_->NewJMItem();
            l->SetJMJE(Money("2.5"));
            s->GetJMItems()->Add(l.get());
        }
        return s;
    };
    const auto id = [](int i) { return Format("P%031d", {i}); };
    struct Case {
        const char* name;
        std::vector<std::pair<int, bool>> rows;  // the person's number, whether filled
        int persons, filled;
    } cases[] = {
        {"in order", {{1, true}, {1, true}, {2, true}, {3, false}, {4, true}}, 3, 4},
        {"two runs", {{1, true}, {3, true}, {5, true}, {2, true}, {3, true}, {6, false}, {7, true}}, 5, 6},
        {"no order", {{9, true}, {2, true}, {7, false}, {2, true}, {10, true}, {1, true}, {9, true}}, 4, 6},
        {"one", {{4, true}}, 1, 1},
        {"none filled", {{4, false}, {1, false}}, 0, 0},
        {"empty", {}, 0, 0},
    };
    for (const Case& c : cases) {
        IPtr<IARU_FLSD_JMSummarys> list = manager_->NewJMSummarys();
        for (const auto& [person, filled] : c.rows) list->Add(summary(id(person), "0799", filled).get());
        const TReliefTotals t = CountReliefSummaries(list.get());
        EXPECT_EQ(t.Persons, c.persons) << c.name;
        EXPECT_EQ(t.Amount, Money("2.5") * c.filled) << c.name;
    }
}

TEST_F(FLSDReliefView, AFiledMonthOnlyShowsAndKeepsItsStaleLines) {
    Income("P1", "100", "0");
    Income("P2", "30", "0");
    ReliefLine("P1", 0, "100");
    ReliefLine("P3", 0, "10");  // no income row backs it
    Declare();
    auto logic = Started();
    EXPECT_EQ(Column(*logic, 7), (std::vector<std::string>{"查看", "查看"}));
    EXPECT_EQ(StoredRelief().size(), 2u);
    TJMSXEditLogic editor(0, logic->Summarys(), 1, nullptr, manager_);
    editor.Load();
    EXPECT_FALSE(editor.Editable());
    EXPECT_EQ(editor.RowCount(), 0);  // no empty line to type into
    EXPECT_FALSE(editor.CanEdit("JMJE"));
    EXPECT_EQ(editor.NewEditLink(0, "JMSX"), nullptr);
    logic->Import();
    EXPECT_TRUE(Shown("OpenFileDialog").empty());
}

TEST_F(FLSDReliefView, StaleLinesAreClearedOnceWhileTheMonthIsOpen) {
    Income("P1", "100", "0");
    ReliefLine("P3", 0, "10");
    auto logic = Started();
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"减免附表本月存在无效数据，已经自动清除。"});
    EXPECT_TRUE(StoredRelief().empty());
    logic->SelectMode(TJMSXMode::Exemptions);
    EXPECT_EQ(Shown("ShowInfo").size(), 1u);
}

TEST_F(FLSDReliefView, AFailedClearingKeepsTheRowsShown) {
    Income("P1", "100", "0");
    auto logic = Started();
    ASSERT_EQ(logic->RowCount(), 1);
    ReliefLine("P3", 0, "10");
    ASSERT_EQ(manager_->Init(kMonth, "FORCEUPDATE"), 0);
    manager_->FailSaveObjects = true;
    EXPECT_FALSE(logic->SelectMode(TJMSXMode::Reductions));
    EXPECT_EQ(logic->RowCount(), 1);
    EXPECT_TRUE(WasShown("ShowInfo", "库已锁定"));
}

TEST_F(FLSDReliefView, TheAmountSortsAsMoneyAndASecondClickReverses) {
    Income("P1", "1000.50", "0");
    Income("P2", "999.99", "0");
    Income("P3", "20", "0");
    auto logic = Started();
    logic->SortBy(5);
    EXPECT_EQ(Column(*logic, 5), (std::vector<std::string>{"20.00", "999.99", "1000.50"}));
    logic->SortBy(5);
    EXPECT_EQ(Column(*logic, 5), (std::vector<std::string>{"1000.50", "999.99", "20.00"}));
    logic->SortBy(1);
    EXPECT_EQ(Column(*logic, 1), (std::vector<std::string>{"张三", "李四", "王五"}));
    EXPECT_TRUE(logic->SortAscending());
    // The editor steps through the summaries in the order shown.
    logic->SortBy(5);
    TJMSXEditLogic editor(0, logic->Summarys(), 0, nullptr, manager_);
    editor.Load();
    EXPECT_EQ(editor.TotalText(), "20.00");
}

TEST_F(FLSDReliefView, AnImportIsSavedOnlyWhenTheClerkGoesOn) {
    Income("P1", "100", "0");
    auto logic = Started();
    manager_->ScriptImport = true;
    manager_->Imported = {ImportedSummary("P1", "100")};
    manager_->Report = "共读取1行，正确1行";
    struct Case {
        const char* answer;
        const char* notice;
        std::vector<std::string> stored;
        const char* kind;
        const char* told;
    } cases[] = {
        {"2", "", {}, "", ""},                                                  // 取消
        {"1", "", {"P1/0/" + std::string(kMatter) + "/100.00"}, "ShowInfo", "导入成功"},
        {"1", "李四的减免事项已替换", {"P1/0/" + std::string(kMatter) + "/100.00"}, "ShowResultText",
         "结果|李四的减免事项已替换|保存;关闭"},
    };
    for (const Case& c : cases) {
        install_->Exec("DELETE FROM ARU_FLSD_JMMXB");
        kvhost::ClearUIRecords();
        manager_->Notice = c.notice;
        kvhost::QueueUIAnswer("/tmp/jm.xlsx");
        kvhost::QueueUIAnswer(c.answer);
        logic->Import();
        EXPECT_EQ(StoredRelief(), c.stored) << c.answer << c.notice;
        EXPECT_TRUE(WasShown("ShowResultDialog", "结果|共读取1行，正确1行|继续导入;取消"));
        if (*c.kind) EXPECT_TRUE(WasShown(c.kind, c.told)) << c.told;
        else EXPECT_TRUE(Shown("ShowInfo").empty());
    }
    EXPECT_EQ(Column(*logic, 6), std::vector<std::string>{"已填写"});
    EXPECT_EQ(logic->Totals(TJMSXMode::Reductions).Persons, 1);
}

TEST_F(FLSDReliefView, AnImportThatCannotBeUsedOrSavedSaysSo) {
    Income("P1", "100", "0");
    auto logic = Started();
    manager_->ScriptImport = true;
    // The file is no template: its reason.
    manager_->ImportResult = -1;
    manager_->Report = "导入文件不是系统模板";
    kvhost::QueueUIAnswer("/tmp/jm.xlsx");
    logic->Import();
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"导入文件不是系统模板"});
    // No valid row.
    kvhost::ClearUIRecords();
    manager_->ImportResult = 0;
    manager_->Report = "共读取1行，正确0行";
    kvhost::QueueUIAnswer("/tmp/jm.xlsx");
    logic->Import();
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"共读取1行，正确0行"});
    // The save fails.
    kvhost::ClearUIRecords();
    manager_->Imported = {ImportedSummary("P1", "100")};
    manager_->FailSaveObjects = true;
    kvhost::QueueUIAnswer("/tmp/jm.xlsx");
    kvhost::QueueUIAnswer("1");
    logic->Import();
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"导入失败"});
    EXPECT_TRUE(StoredRelief().empty());
}

TEST_F(FLSDReliefView, TheTemplateIsRefusedWhenTheInstallationLacksIt) {
    const std::string source = GetGlobalSubAppInfo()->GetHelpPath() + TJMSXMgrLogic::kTemplate;
    ASSERT_TRUE(std::filesystem::exists(std::filesystem::u8path(source))) << source;
    const std::string moved = source + ".away";
    std::filesystem::rename(std::filesystem::u8path(source), std::filesystem::u8path(moved));
    auto logic = Started();
    logic->DownloadTemplate();
    std::filesystem::rename(std::filesystem::u8path(moved), std::filesystem::u8path(source));
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"分类所得减免事项附表模板文件不存在！"});
    EXPECT_TRUE(Shown("SaveFileDialog").empty());
}

TEST_F(FLSDReliefView, AWorkbookFilledFromTheTemplateImportsAndTheExportReadsBack) {
    Income("P1", "100", "0");
    Income("P2", "0", "300");
    auto logic = Started();
    const std::string stem = install_->File("下载的模板");
    kvhost::QueueUIAnswer(stem);
    logic->DownloadTemplate();
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"分类所得减免事项附表导入模板下载成功！"});
    const std::string book = stem + ".xlsx";
    ASSERT_TRUE(std::filesystem::exists(std::filesystem::u8path(book)));
    const std::string item = GetSDXMCodeDict()->GetNameByCode("0799").Text();
    kvtest::RunPython(R"(
import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1]); ws = wb.worksheets[0]
ws.append(["张三", "居民身份证", "110105194912310025", sys.argv[2], "减免税额", sys.argv[3], sys.argv[4], 100])
wb.save(sys.argv[1])
)",
                      {book, item, kMatter, kNature});
    kvhost::ClearUIRecords();
    kvhost::QueueUIAnswer(book);
    kvhost::QueueUIAnswer("1");
    logic->Import();
    EXPECT_EQ(StoredRelief(), std::vector<std::string>{"P1/0/" + std::string(kMatter) + "/100.00"})
        << ::testing::PrintToString(kvhost::UIRecords().size());

    host_.ExportFile = install_->File("导出");
    logic->Export();
    EXPECT_TRUE(WasShown("ShowInfo", "导出成功。"));
    const json out = json::parse(kvtest::RunPython(R"(
import sys, json, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
print(json.dumps([[str(c) for c in row if c is not None] for ws in wb.worksheets for row in ws.iter_rows(values_only=True)], ensure_ascii=False))
)",
                                                   {host_.ExportFile + ".xlsx"}));
    const std::string text = out.dump();
    EXPECT_NE(text.find("张三"), std::string::npos) << text;
    EXPECT_NE(text.find("李四"), std::string::npos) << text;
}

TEST_F(FLSDReliefView, AnExportOfAMonthWithoutSummariesIsRefused) {
    auto logic = Started();
    host_.ExportFile = install_->File("导出");
    logic->Export();
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"您在[2024年03月]没有可导出的事项。"});
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::u8path(host_.ExportFile + ".xlsx")));
}

TEST_F(FLSDReliefView, TheNextStepGoesToTheSendingAndASaveIsToldOnClose) {
    auto logic = Started();
    logic->NextStep();
    EXPECT_EQ(host_.Sent, (std::vector<std::pair<uint32_t, intptr_t>>{{kMsgFLSDSwitchStep, 3}}));
    EXPECT_EQ(host_.Closed, 1);
    logic->Destroyed();
    EXPECT_TRUE(host_.Posted.empty());
    logic->EditorSaved();
    logic->Destroyed();
    EXPECT_EQ(host_.Posted, (std::vector<std::pair<uint32_t, intptr_t>>{{kMsgFLSDDataChanged, 0}}));
}

// ---- the summary editor ------------------------------------------------------------------

class FLSDReliefEditor : public FLSDReliefView {
protected:
    std::unique_ptr<TJMSXEditLogic> Editor(int index = 0) {
        view_ = Started();
        auto e = std::make_unique<TJMSXEditLogic>(0, view_->Summarys(), index, [this] { view_->EditorSaved(); },
                                                  manager_);
        e->Load();
        return e;
    }
    void Type(TJMSXEditLogic& e, int row, const char* matter, const char* nature, const char* amount) {
        IPtr<IARU_FLSD_JMItem> l = e.Line(row);
        l->SetJMSX(matter);
        l->SetJMXZ(nature);
        l->SetJMJE(Money(amount));
        e.MarkChanged();
    }
    std::unique_ptr<TJMSXMgrLogic> view_;
};

TEST_F(FLSDReliefEditor, ASummaryWithoutLinesOpensWithOneToTypeIntoAndLeavesWithoutAQuestion) {
    Income("P1", "100", "0");
    auto e = Editor();
    ASSERT_TRUE(e->Editable());
    EXPECT_EQ(e->RowCount(), 1);
    EXPECT_EQ(e->Cell(0, "XH"), "1");
    EXPECT_EQ(e->Cell(0, "CZ"), "增加  删除");
    EXPECT_EQ(e->TotalCaption(), "总减免税额：  ");
    EXPECT_EQ(e->PersonName(), "张三");
    EXPECT_TRUE(e->CanLeave());
    EXPECT_TRUE(Shown("AskThreeButtons").empty());
}

TEST_F(FLSDReliefEditor, OperationsAddDeleteAndKeepALine) {
    Income("P1", "100", "0");
    auto e = Editor();
    e->RunOperation(0, "增加", "减免事项");
    ASSERT_EQ(e->RowCount(), 2);
    EXPECT_EQ(e->Cell(0, "CZ"), "删除");
    EXPECT_EQ(e->Cell(1, "CZ"), "增加  删除");
    EXPECT_EQ(e->Cell(1, "XH"), "2");
    // The word under the pointer: the left half adds, the right half deletes.
    EXPECT_EQ(TJMSXEditLogic::OperationWordAt("增加  删除", 110, 100, 60), "增加");
    EXPECT_EQ(TJMSXEditLogic::OperationWordAt("增加  删除", 140, 100, 60), "删除");
    EXPECT_EQ(TJMSXEditLogic::OperationWordAt("删除", 101, 100, 60), "删除");
    kvhost::QueueUIAnswer("no");
    e->RunOperation(1, "删除", "减免事项");
    EXPECT_EQ(e->RowCount(), 2);
    EXPECT_TRUE(WasShown("AskYesNo", "确认要删除第2条减免事项吗？"));
    kvhost::QueueUIAnswer("yes");
    kvhost::QueueUIAnswer("yes");
    e->RunOperation(1, "删除", "减免事项");
    e->RunOperation(0, "删除", "减免事项");
    // The only line deleted: a new empty one in its place.
    ASSERT_EQ(e->RowCount(), 1);
    EXPECT_EQ(e->Cell(0, "JMJE"), "0.00");
    EXPECT_TRUE(e->Changed());
}

TEST_F(FLSDReliefEditor, TheMatterEditorOffersTheMonthsMattersAndClearsTheNature) {
    Income("P1", "100", "0");
    auto e = Editor();
    auto link = e->NewEditLink(0, "JMSX");
    auto* combo = dynamic_cast<TComboBoxEditLink*>(link.get());
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->ClearPropName(), "JMXZ");
    EXPECT_NE(dynamic_cast<TCurrencyEditLink*>(e->NewEditLink(0, "JMJE").get()), nullptr);
    EXPECT_EQ(e->NewEditLink(0, "XH"), nullptr);
    EXPECT_EQ(e->NewEditLink(0, "CZ"), nullptr);
    link->OnPropChanged();
    EXPECT_TRUE(e->Changed());
}

TEST_F(FLSDReliefEditor, AFailedCheckOrSaveKeepsTheTypedLines) {
    Income("P1", "100", "0");
    auto e = Editor();
    Type(*e, 0, kMatter, kNature, "100");
    manager_->FailVerify = true;
    e->SaveClicked();
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"减免事项未填写"});
    manager_->FailVerify = false;
    manager_->FailSave = true;
    e->SaveClicked();
    EXPECT_EQ(Shown("ShowInfo").back(), "磁盘已满");
    EXPECT_TRUE(StoredRelief().empty());
    EXPECT_EQ(e->Cell(0, "JMJE"), "100.00");
    EXPECT_TRUE(e->Changed());
    EXPECT_EQ(view_->Totals(TJMSXMode::Reductions).Persons, 0);
    manager_->FailSave = false;
    e->SaveClicked();
    EXPECT_EQ(Shown("ShowInfo").back(), "保存成功。");
    EXPECT_EQ(StoredRelief(), std::vector<std::string>{"P1/0/" + std::string(kMatter) + "/100.00"});
    EXPECT_TRUE(e->Saved());
    EXPECT_FALSE(e->Changed());
    // The view's totals and row follow.
    EXPECT_EQ(view_->Totals(TJMSXMode::Reductions).Persons, 1);
    EXPECT_EQ(view_->Cell(0, 6), "已填写");
    EXPECT_EQ(view_->Cell(0, 7), "查看");
}

TEST_F(FLSDReliefEditor, StepsAskBeforeUnsavedChangesAreLeft) {
    Income("P1", "100", "0");
    Income("P2", "50", "0");
    auto e = Editor();
    EXPECT_FALSE(e->PrevEnabled());
    EXPECT_TRUE(e->NextEnabled());
    Type(*e, 0, kMatter, kNature, "100");
    kvhost::QueueUIAnswer("3");  // 取消
    EXPECT_FALSE(e->Next());
    EXPECT_EQ(e->Index(), 0);
    EXPECT_TRUE(WasShown("AskThreeButtons", "提示消息|您的数据尚未保存,是否保存？|保存;不保存;取消"));
    kvhost::QueueUIAnswer("2");  // 不保存
    EXPECT_TRUE(e->Next());
    EXPECT_EQ(e->Index(), 1);
    EXPECT_FALSE(e->NextEnabled());
    EXPECT_TRUE(StoredRelief().empty());
    Type(*e, 0, kMatter, kNature, "50");
    kvhost::QueueUIAnswer("1");  // 保存
    EXPECT_TRUE(e->Prev());
    EXPECT_EQ(e->Index(), 0);
    EXPECT_EQ(StoredRelief(), std::vector<std::string>{"P2/0/" + std::string(kMatter) + "/50.00"});
}

}  // namespace
}  // namespace kv::test
