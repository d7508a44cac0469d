// The deferred-tax filing detail view without a window, over the real
// managers: browse mode, the head checks before rows are added, the
// incentive-method boxes, the head save, export, abnormal staff and the
// import that stores the good rows.
#include <filesystem>
#include <nlohmann/json.hpp>

#include "DYBAViewTestEnv.h"
#include "PythonPeer.h"
#include "f_DYBADetailViewLogic.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

struct TEditCall {
    int Mode;
    std::string BBLB;
};

class DYBADetailView : public DYBAViewTest {
protected:
    void SetUp() override {
        DYBAViewTest::SetUp();
        GetGlobalSystemBusinessInfo()->SetSDYF("202402");
    }
    std::unique_ptr<TDYBADetailViewLogic> Open(const std::string& wyid, int dataScan) {
        auto logic = std::make_unique<TDYBADetailViewLogic>(
            [this](int mode, IPtr<IARU_YHBA_DYBADeclareItem>, IPtr<IARU_YHBA_DYBAItem> row) {
                calls_.push_back({mode, row ? row->GetBBLB() : ""});
                return -1;
            });
        logic->SetParams("UNIQUEDECLAREID=" + wyid + ";DATASCAN=" + std::to_string(dataScan) + ";");
        logic->Show();
        return logic;
    }
    // A stored non-listed head with an option and an award row for P1.
    IPtr<IARU_YHBA_DYBADeclareItem> Filing() {
        IPtr<IARU_YHBA_DYBADeclareItem> head =
            StoredHead("DYBA01", {{"GQJLFSGPQQ", "1"}, {"GQJLFSGQJL", "1"}, {"LYPJRS", "100"}});
        StoredRow(*head, "DYBA0101", "P1", 1,
                  {{"SYR", "2019-06-10"}, {"XQR", "2021-06-10"}, {"KCSR", "2023-06-11"}, {"GS", "100"}, {"CGBL", "1"}});
        StoredRow(*head, "DYBA0102", "P1", 1, {{"SYR", "2021-06-10"}, {"KCSR", "2024-06-11"}, {"GS", "100"}, {"CGBL", "1"}});
        return head;
    }
    std::vector<TEditCall> calls_;
};

TEST_F(DYBADetailView, BrowsingDisablesEveryChangeAndLeavesWithoutAsking) {
    IPtr<IARU_YHBA_DYBADeclareItem> head = Filing();
    auto logic = Open(head->GetWYID(), 2);
    ASSERT_TRUE(logic->Head());
    EXPECT_TRUE(logic->ReadOnly());
    EXPECT_FALSE(logic->AddEnabled());
    EXPECT_FALSE(logic->ModifyEnabled());
    EXPECT_FALSE(logic->DeleteEnabled());
    EXPECT_FALSE(logic->ImportEnabled());
    EXPECT_FALSE(logic->SaveEnabled());
    EXPECT_FALSE(logic->CategoryEnabled());
    EXPECT_TRUE(logic->ExportEnabled());
    EXPECT_FALSE(logic->Frame()->Enabled("edtLXR"));
    logic->Frame()->SetText("edtLXR", "孙出纳");
    bool left = false;
    logic->OnChangeForm = [&] { left = true; };
    logic->Exit();
    EXPECT_TRUE(left);
    EXPECT_TRUE(Shown("AskThreeButtons").empty());
    logic->DoubleClick({0});
    ASSERT_EQ(calls_.size(), 1u);
    EXPECT_EQ(calls_[0].Mode, 2);
}

TEST_F(DYBADetailView, TheTabsShowTheRowsOfTheirKindAndTheCategoryItsTitle) {
    IPtr<IARU_YHBA_DYBADeclareItem> head = Filing();
    auto logic = Open(head->GetWYID(), 1);
    EXPECT_EQ(logic->Title(), "非上市公司股权激励个人所得税递延纳税备案表");
    EXPECT_TRUE(logic->TabsVisible());
    EXPECT_FALSE(logic->ReportPeriodVisible());
    EXPECT_EQ(logic->SJLB(), "DYBA0101");
    EXPECT_EQ(logic->RowCount(), 1);
    EXPECT_FALSE(logic->Columns().empty());
    logic->SelectTab(1);
    EXPECT_EQ(logic->SJLB(), "DYBA0103");
    EXPECT_EQ(logic->RowCount(), 0);
    EXPECT_FALSE(logic->ModifyEnabled());
    logic->SelectTab(2);
    EXPECT_EQ(logic->RowCount(), 1);
    EXPECT_EQ(logic->IncomeMonth(), "2024年02月");
}

// The filing's rows as kind and person, in the view's order.
std::vector<std::string> FilingRows(TDYBADetailViewLogic& logic) {
    std::vector<std::string> out;
    for (int i = 0; i < logic.Items()->GetCount(); ++i) {
        IPtr<IARU_YHBA_DYBAItem> row = logic.Items()->GetDYBAItem(i);
        out.push_back(row->GetBBLB() + ":" + row->GetStoredNSRID());
    }
    return out;
}

TEST_F(DYBADetailView, ATabReadsItsRowsAgainAndTheFilingKeepsTheOrderOfAWholeLoad) {
    IPtr<IARU_YHBA_DYBADeclareItem> head = StoredHead(
        "DYBA01", {{"GQJLFSGPQQ", "1"}, {"GQJLFSXZXGP", "1"}, {"GQJLFSGQJL", "1"}, {"LYPJRS", "100"}});
    const std::initializer_list<std::pair<const char*, const char*>> option = {
        {"SYR", "2019-06-10"}, {"XQR", "2021-06-10"}, {"KCSR", "2023-06-11"}, {"GS", "100"}, {"CGBL", "1"}};
    const std::initializer_list<std::pair<const char*, const char*>> award = {
        {"SYR", "2021-06-10"}, {"KCSR", "2024-06-11"}, {"GS", "100"}, {"CGBL", "1"}};
    StoredRow(*head, "DYBA0101", "P2", 1, option);
    StoredRow(*head, "DYBA0102", "P1", 1, award);
    StoredRow(*head, "DYBA0103", "P1", 1, {});
    StoredRow(*head, "DYBA0101", "P1", 1, option);
    // One entry of P1 in every kind: the sort leaves them in the kinds' order.
    for (const char* table : {"ARU_DYBA_FSSGS_GPQQMXB", "ARU_DYBA_FSSGS_XZXGPMXB", "ARU_DYBA_FSSGS_GQJLMXB"})
        install_->Exec(Format("UPDATE %s SET XH = 1 WHERE NSRID = 'P1'", {std::string(table)}));
    auto logic = Open(head->GetWYID(), 1);
    EXPECT_EQ(FilingRows(*logic),
              (std::vector<std::string>{"DYBA0101:P1", "DYBA0103:P1", "DYBA0102:P1", "DYBA0101:P2"}));

    // A row stored since shows as its tab is chosen.
    StoredRow(*head, "DYBA0102", "P2", 1, award);
    logic->SelectTab(2);
    ASSERT_EQ(logic->RowCount(), 2);
    EXPECT_EQ(logic->RowAt(0)->GetStoredNSRID(), "P1");
    EXPECT_EQ(logic->RowAt(1)->GetStoredNSRID(), "P2");
    for (int tab : {1, 0, 2, 2}) {
        logic->SelectTab(tab);
        EXPECT_EQ(FilingRows(*logic), FilingRows(*Open(head->GetWYID(), 1))) << tab;
    }
    EXPECT_EQ(FilingRows(*logic), (std::vector<std::string>{"DYBA0101:P1", "DYBA0103:P1", "DYBA0102:P1",
                                                            "DYBA0101:P2", "DYBA0102:P2"}));
}

TEST_F(DYBADetailView, AddingBeyondThirtyPercentIsRefusedWithoutADialog) {
    IPtr<IARU_YHBA_DYBADeclareItem> head = StoredHead("DYBA01", {{"GQJLFSGQJL", "1"}, {"LYPJRS", "10"}});
    install_->Exec("UPDATE ARU_DYBA_FSSGSSBB SET NSRS = 3");
    auto logic = Open(head->GetWYID(), 1);
    logic->Add();
    EXPECT_EQ(LastInfo(), "[股权奖励人数]不能大于[近6个月平均人数]的30%。");
    EXPECT_TRUE(calls_.empty());
    // Within the limit the dialog opens on a new row of the tab's kind.
    install_->Exec("UPDATE ARU_DYBA_FSSGSSBB SET NSRS = 1");
    logic = Open(head->GetWYID(), 1);
    logic->Add();
    ASSERT_EQ(calls_.size(), 1u);
    EXPECT_EQ(calls_[0].Mode, 0);
    EXPECT_EQ(calls_[0].BBLB, "DYBA0101");
}

// The dialog of the options' tab stored an equity award: the view shows
// the award's tab, which gained the row, not the one it started on.
TEST_F(DYBADetailView, AnAddedRowOfAnotherKindShowsItsTab) {
    IPtr<IARU_YHBA_DYBADeclareItem> head =
        StoredHead("DYBA01", {{"GQJLFSGPQQ", "1"}, {"GQJLFSGQJL", "1"}, {"LYPJRS", "100"}});
    StoredRow(*head, "DYBA0101", "P2", 1,
              {{"SYR", "2019-06-10"}, {"XQR", "2021-06-10"}, {"KCSR", "2023-06-11"}, {"GS", "100"}, {"CGBL", "1"}});
    TDYBADetailViewLogic logic([&](int, IPtr<IARU_YHBA_DYBADeclareItem> h, IPtr<IARU_YHBA_DYBAItem>) {
        StoredRow(*h, "DYBA0102", "P1", 1, {{"SYR", "2021-06-10"}, {"KCSR", "2024-06-11"}, {"GS", "100"}, {"CGBL", "1"}});
        return 0;
    });
    logic.SetParams("UNIQUEDECLAREID=" + head->GetWYID() + ";DATASCAN=1;");
    logic.Show();
    ASSERT_EQ(logic.Tab(), 0);
    EXPECT_EQ(logic.RowCount(), 1);
    logic.Add();
    EXPECT_EQ(logic.Tab(), 2);
    EXPECT_EQ(logic.SJLB(), "DYBA0102");
    EXPECT_EQ(logic.RowCount(), 1);
}

TEST_F(DYBADetailView, UncheckingTheAwardAsksThenDeletesOnlyItsRows) {
    IPtr<IARU_YHBA_DYBADeclareItem> head = Filing();
    auto logic = Open(head->GetWYID(), 1);
    Answer({"no"});
    logic->Frame()->Click("chkGQJLFSGQJL", false);
    EXPECT_EQ(Shown("AskYesNo").back(), "[股权奖励]激励方式已存在明细数据，取消该激励方式将会删除明细数据，确定要删除吗？");
    EXPECT_TRUE(logic->Frame()->Checked("chkGQJLFSGQJL"));
    EXPECT_EQ(Rows("ARU_DYBA_FSSGS_GQJLMXB"), 1);

    Answer({"yes"});
    logic->Frame()->Click("chkGQJLFSGQJL", false);
    EXPECT_FALSE(logic->Frame()->Checked("chkGQJLFSGQJL"));
    EXPECT_EQ(Rows("ARU_DYBA_FSSGS_GQJLMXB"), 0);
    EXPECT_EQ(Rows("ARU_DYBA_FSSGS_GPQQMXB"), 1);
    EXPECT_EQ(Value("SELECT GQJLFSGQJL FROM ARU_DYBA_FSSGSSBB"), "0");
}

TEST_F(DYBADetailView, AnUnchangedValidHeadSaysSavedWithoutWriting) {
    IPtr<IARU_YHBA_DYBADeclareItem> head = Filing();
    auto logic = Open(head->GetWYID(), 1);
    install_->Exec("UPDATE ARU_DYBA_FSSGSSBB SET LXR = '别处改的'");
    logic->SaveHeadClick();
    EXPECT_EQ(LastInfo(), "保存成功。");
    EXPECT_EQ(Value("SELECT LXR FROM ARU_DYBA_FSSGSSBB"), "别处改的");
    // A change is saved, and leaving after it no longer asks.
    logic->Frame()->SetText("edtLXR", "孙出纳");
    logic->SaveHeadClick();
    EXPECT_EQ(Value("SELECT LXR FROM ARU_DYBA_FSSGSSBB"), "孙出纳");
    EXPECT_TRUE(logic->CanLeave());
    // An unsaved change asks; Cancel stays.
    logic->Frame()->SetText("edtLXR", "钱会计");
    Answer({"3"});
    EXPECT_FALSE(logic->CanLeave());
    EXPECT_EQ(Shown("AskThreeButtons").back(), "提示消息|您的数据尚未保存，是否保存？|是;否;取消");
}

TEST_F(DYBADetailView, AnEmptyFilingExportsNothingAndAFullOneItsForm) {
    IPtr<IARU_YHBA_DYBADeclareItem> empty = StoredHead("DYBA01", {{"GQJLFSGPQQ", "1"}, {"LYPJRS", "100"}});
    auto logic = Open(empty->GetWYID(), 1);
    logic->Export();
    EXPECT_EQ(LastInfo(), "没有可导出的备案明细。");

    IPtr<IARU_YHBA_DYBADeclareItem> head = Filing();
    logic = Open(head->GetWYID(), 1);
    const std::string target = install_->Root() + "out/a";
    fs::create_directories(install_->Root() + "out");
    kvhost::QueueUIAnswer(target);
    logic->Export();
    EXPECT_EQ(Shown("SaveFileDialog").back(),
              "递延备案附表|xlsx|导出EXCEL文件（*.xlsx）|*.xlsx|202402_非上市公司股权激励个人所得税递延纳税备案表.xlsx");
    EXPECT_EQ(LastInfo(), "导出成功。");
    ASSERT_TRUE(fs::exists(target + ".xlsx"));
    const std::string cells = kvtest::RunPython(R"(
import sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
print(any(c.value == '张三' for row in ws.iter_rows() for c in row))
)", {target + ".xlsx"});
    EXPECT_EQ(Trim(cells), "True");
}

TEST_F(DYBADetailView, AbnormalStaffAreOfferedForRemoval) {
    IPtr<IARU_YHBA_DYBADeclareItem> head = Filing();
    StoredRow(*head, "DYBA0101", "P3", 1,
              {{"SYR", "2019-06-10"}, {"XQR", "2021-06-10"}, {"KCSR", "2023-06-11"}, {"GS", "100"}, {"CGBL", "1"}});
    Answer({"1"});
    auto logic = Open(head->GetWYID(), 1);
    ASSERT_FALSE(Shown("ShowResultDialog").empty());
    EXPECT_EQ(Shown("ShowResultDialog").back(),
              "结果|[递延备案附表详细信息]中存在[1]个[非正常]人员数据,是否清除该数据？\r\n选【是】清除，选【否】不清除|是;否");
    EXPECT_EQ(Rows("ARU_DYBA_FSSGS_GPQQMXB"), 1);
    EXPECT_EQ(logic->RowCount(), 1);
}

TEST_F(DYBADetailView, AnImportWithABadRowStoresTheGoodOnesWhenContinued) {
    IPtr<IARU_YHBA_DYBADeclareItem> head =
        StoredHead("DYBA01", {{"GQJLFSGPQQ", "1"}, {"LYPJRS", "100"}});
    std::string layout;
    Kind("DYBA01")->GetImportTemplatesFile(layout);
    ASSERT_TRUE(fs::exists(layout)) << layout;
    const std::string file = install_->Root() + "in.xlsx";
    using nlohmann::json;
    const json rows = json::array(
        {json::array({"001", "张三", "居民身份证", "110105194912310025", "2021-01-01", "2022-01-01", "2024-06-01",
                      "1200", "1000", "10"}),
         json::array({"002", "李四", "居民身份证", "110105194912310041", "2021-01-01", nullptr, nullptr, nullptr,
                      nullptr, "10"})});
    kvtest::RunPython(R"(
import sys, json, openpyxl
wb = openpyxl.load_workbook(sys.argv[1]); ws = wb.worksheets[0]
for r, row in enumerate(json.loads(sys.argv[3])):
    for c, v in enumerate(row):
        if v is not None: ws.cell(row=3 + r, column=c + 1, value=v)
wb.save(sys.argv[2])
)", {layout, file, rows.dump()});
    auto logic = Open(head->GetWYID(), 1);
    Answer({file.c_str(), "1"});
    logic->Import();
    const std::vector<std::string> results = Shown("ShowResultText");
    ASSERT_FALSE(results.empty());
    EXPECT_EQ(results.front().substr(0, results.front().find('|')), "结果");
    EXPECT_NE(results.front().find("继续导入;取消"), std::string::npos);
    EXPECT_EQ(Value("SELECT GROUP_CONCAT(NSRID) FROM ARU_DYBA_FSSGS_GPQQMXB"), "P1");
    EXPECT_EQ(logic->RowCount(), 1);
}

}  // namespace
}  // namespace kv::test
