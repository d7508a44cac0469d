// The equity-transfer list's and editor's logic over the non-residents'
// schedule manager of a scratch installation: the row a header opens with,
// the declarer's effects, the cells written back, the last row deleted,
// the question before leaving changes, a refused check that saves nothing,
// a declared month; the list's fill states, search, sort, editor call and
// the clean-up of headers no longer needed.
#include "../schedules/FJMReliefTestEnv.h"
#include "ViewTestSupport.h"
#include "f_FJMPublic.h"
#include "f_FJMViewManager.h"
#include "f_GQZRFBEditorLogic.h"
#include "f_GQZRFBMainLogic.h"

namespace kv::test {
namespace {

constexpr const char* kAgentCode = "91330200MA2AGENT1X";

class FJMEquityView : public FJMReliefTest {
protected:
    void SetUp() override {
        FJMReliefTest::SetUp();
        install_->Hub()->GetKjywrInfo()->SetKJYWRBM(kAgentCode);
    }
    void EquityRow(const char* wyid, const char* nsrid) {
        install_->Exec(FormatSQL("INSERT INTO ARU_FJM_FLDSDB (KJYWRID, WYID, NSRID, SDYF, SDXM, SRE) VALUES "
                                 "(7, %q, %q, %q, '0905', 1000)",
                                 {wyid, nsrid, Month()}));
    }
    void Init() { ASSERT_TRUE(GetGQZRFBManager()->Init("", nullptr)) << GetGQZRFBManager()->GetLastError()->GetErrorMsg(); }
    std::unique_ptr<TGQZRFBEditorLogic> Editor(int index) {
        auto e = std::make_unique<TGQZRFBEditorLogic>(FJMEquityModule(), index);
        e->Load();
        return e;
    }
    // Fills the row so that every check passes.
    void GoodRow(TGQZRFBEditorLogic& e, int row) {
        WaitForAddresses();
        const std::pair<int, const char*> cells[] = {{3, "HT-1"}, {4, "1000"}, {5, "12.5"}, {6, "50000"},
                                                     {7, "20000"}, {8, "100"}, {13, "浙江省"}};
        for (const auto& [column, text] : cells) EXPECT_TRUE(e.SetCell(row, column, text)) << column;
    }
    TGQZRHeaderForm GoodHeader(TGQZRFBEditorLogic& e) {
        TGQZRHeaderForm f = e.ReadHeader();
        f.Texts["BTZQYKJYWRBM"] = "91330200MA2CD5678Y";
        f.Texts["BTZQYMC"] = "被投资企业";
        f.GQZRSJ = EncodeDate(2021, 3, 5);
        return f;
    }
    int StoredRows() { return Count("ARU_FJM_GQZR_MXB"); }
};

TEST_F(FJMEquityView, AHeaderWithoutRowsOpensWithOneTheAgentAsOrganisationTransferee) {
    EquityRow("W1", "P1");
    Init();
    auto editor = Editor(0);
    ASSERT_EQ(editor->RowCount(), 1);
    EXPECT_EQ(editor->Cell(0, 12), "组织");
    EXPECT_EQ(editor->Cell(0, 14), kAgentCode);
    EXPECT_EQ(editor->Cell(0, 15), "演示/公司");
    EXPECT_EQ(editor->Cell(0, 1), "John Smith");
    EXPECT_EQ(editor->Cell(0, 0), "1");
    EXPECT_EQ(editor->Cell(0, 13), "－请选择－");
    EXPECT_EQ(GQZRColumns().size(), 18u);

    // Deleting the last row leaves a new one.
    editor->SetCell(0, 3, "HT-9");
    kvhost::QueueUIAnswer("yes");
    editor->DeleteRow(0);
    ASSERT_EQ(editor->RowCount(), 1);
    EXPECT_EQ(editor->Cell(0, 3), "");
    EXPECT_EQ(editor->Cell(0, 14), kAgentCode);
    editor->DeleteRow(-1);
    EXPECT_EQ(Shown("ShowInfo"), (std::vector<std::string>{"请先选择要删除的记录。"}));
}

TEST_F(FJMEquityView, TheDeclarerDecidesTheEnterpriseAndTheTransferees) {
    EquityRow("W1", "P1");
    Init();
    auto editor = Editor(0);
    TGQZRHeaderForm form = GoodHeader(*editor);
    editor->ChooseDeclarer(1, form);
    EXPECT_EQ(form.Texts["BTZQYKJYWRBM"], kAgentCode);
    EXPECT_EQ(form.Texts["BTZQYMC"], "演示/公司");
    EXPECT_EQ(form.Texts["SSZB"], "0.00");
    EXPECT_EQ(form.GQZRSJ.Value, 0);
    EXPECT_TRUE(editor->HeaderReadOnly("BTZQYMC", form));
    EXPECT_FALSE(editor->HeaderReadOnly("SSZB", form));

    ASSERT_TRUE(editor->SetCell(0, 12, "自然人"));
    EXPECT_EQ(editor->Cell(0, 14), "") << "a natural person's code is typed";
    EXPECT_FALSE(editor->CanEdit(0, 13)) << "no province for a natural person";
    editor->ChooseDeclarer(0, form);
    EXPECT_EQ(form.Texts["BTZQYKJYWRBM"], "");
    EXPECT_EQ(editor->Cell(0, 12), "组织") << "the agent declaring takes every transferee";
    EXPECT_EQ(editor->Cell(0, 14), kAgentCode);
}

TEST_F(FJMEquityView, CellsAreWrittenRoundedAndByTheirChoices) {
    EquityRow("W1", "P1");
    Init();
    WaitForAddresses();
    static const std::string tooLong(25, 'A');
    auto editor = Editor(0);
    struct TCase {
        int Column;
        const char* Typed;
        const char* Shown;
    };
    for (const TCase c : {TCase{5, "12.34567", "12.3457"}, TCase{4, "abc", "0.00"}, TCase{6, "1234.565", "1234.57"},
                          TCase{9, "是", "是"}, TCase{16, "直系亲属", "直系亲属"}, TCase{13, "浙江省", "浙江省"},
                          TCase{13, "－请选择－", "－请选择－"}, TCase{3, tooLong.c_str(), ""}}) {
        SCOPED_TRACE(c.Column);
        ASSERT_TRUE(editor->SetCell(0, c.Column, c.Typed));
        if (c.Column == 3) EXPECT_EQ(editor->Cell(0, 3), std::string(20, 'A')) << "at most 20";
        else EXPECT_EQ(editor->Cell(0, c.Column), c.Shown);
    }
    EXPECT_TRUE(editor->Row(0)->GetCRF_SFFQDYNS());
    EXPECT_FALSE(editor->CanEdit(0, 2)) << "the transferor's columns are shown only";
    EXPECT_EQ(editor->Choices(9), (std::vector<std::string>{"否", "是"}));
}

TEST_F(FJMEquityView, ARefusedCheckSavesNothingAndKeepsWhatWasTyped) {
    EquityRow("W1", "P1");
    Init();
    auto editor = Editor(0);
    GoodRow(*editor, 0);
    editor->SetCell(0, 5, "0");
    TGQZRHeaderForm form = GoodHeader(*editor);
    EXPECT_FALSE(editor->Save(true, form));
    const std::vector<std::string> shown = Shown("ShowInfo");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("转让股权占企业总股份比重需介于0和100%。"), std::string::npos) << shown[0];
    EXPECT_EQ(StoredRows(), 0);
    EXPECT_EQ(editor->Cell(0, 3), "HT-1");
    EXPECT_EQ(editor->Cell(0, 5), "0.0000");

    editor->SetCell(0, 5, "12.5");
    ASSERT_TRUE(editor->Save(true, form));
    EXPECT_EQ(Shown("ShowInfo").back(), "保存成功。");
    EXPECT_EQ(StoredRows(), 1);
    EXPECT_EQ(GetGQZRFBManager()->GetGQZRItems()->GetGQZRItem(0)->GetBTZQYMC(), "被投资企业") << "the list's header took it";
}

TEST_F(FJMEquityView, LeavingChangesAsksAndADeclaredMonthSavesNothing) {
    EquityRow("W1", "P1");
    EquityRow("W2", "P2");
    Init();
    auto editor = Editor(0);
    EXPECT_FALSE(editor->PrevEnabled());
    EXPECT_TRUE(editor->NextEnabled());
    editor->SetCell(0, 3, "HT-2");
    kvhost::QueueUIAnswer("no");
    ASSERT_TRUE(editor->Step(1, editor->ReadHeader()));
    EXPECT_EQ(Shown("AskYesNo"), (std::vector<std::string>{"当前页面数据已更改，是否保存？"}));
    EXPECT_EQ(editor->Index(), 1);
    EXPECT_EQ(StoredRows(), 0);
    kvhost::ClearUIRecords();
    ASSERT_TRUE(editor->Step(-1, editor->ReadHeader())) << "nothing changed: no question";
    EXPECT_TRUE(Shown("AskYesNo").empty());

    services_->Declared = true;
    auto shown = Editor(0);
    EXPECT_FALSE(shown->CanEdit(0, 3));
    EXPECT_FALSE(shown->SetCell(0, 3, "HT-3"));
    shown->Row(0)->SetCRF_ZRHTBH("HT-3");  // a change, however it came
    EXPECT_TRUE(shown->Save(true, GoodHeader(*shown)));
    EXPECT_EQ(StoredRows(), 0);
    EXPECT_TRUE(Shown("ShowInfo").empty());
}

// ---- the list ------------------------------------------------------------------------------

TEST_F(FJMEquityView, TheListShowsFillStatesSearchesOneTextAndOpensTheEditor) {
    EquityRow("W1", "P1");
    EquityRow("W2", "P2");
    Init();
    {
        auto editor = Editor(1);
        GoodRow(*editor, 0);
        ASSERT_TRUE(editor->Save(true, GoodHeader(*editor)));
    }
    TGQZRFBMainLogic list(FJMEquityModule());
    list.Refresh(false);
    ASSERT_EQ(list.RowCount(), 2);
    EXPECT_EQ(list.Cell(0, 5), "未填写");
    EXPECT_EQ(list.Cell(0, 6), "填写");
    EXPECT_EQ(list.Cell(1, 5), "已填写");
    EXPECT_EQ(list.Cell(1, 6), "查看");
    EXPECT_TRUE(list.ExportEnabled());

    list.Search({.XM = "john", .ZZHM = "e8765"});
    ASSERT_EQ(list.RowCount(), 1) << "only the document number is searched";
    EXPECT_EQ(list.Cell(0, 1), "anna Berg");
    list.Search({.State = 1});
    ASSERT_EQ(list.RowCount(), 1);
    EXPECT_EQ(list.Cell(0, 0), "001");
    list.Search({.XM = "ANNA"});
    list.SortBy(0, true);
    ASSERT_EQ(list.RowCount(), 2) << "a sort shows the fill filter's records again";
    EXPECT_EQ(list.Cell(0, 0), "002");

    list.OpenEditor(1, 4242);
    ASSERT_EQ(services_->Runs.size(), 1u);
    EXPECT_EQ(services_->Runs[0], "M9300-09-02-16-00|PreHandle=4242;GQZRWYID=W1;");
}

TEST_F(FJMEquityView, HeadersNoLongerNeededAreDeletedOnceButNotFromADeclaredMonth) {
    EquityRow("W1", "P1");
    EquityRow("W2", "P2");
    Init();
    {
        auto editor = Editor(1);
        GoodRow(*editor, 0);
        ASSERT_TRUE(editor->Save(true, GoodHeader(*editor)));
    }
    kvhost::ClearUIRecords();
    install_->Exec("DELETE FROM ARU_FJM_FLDSDB WHERE WYID = 'W2'");
    GetGQZRFBManager()->ReSet();
    Init();
    ASSERT_EQ(GetGQZRFBManager()->GetNoNeedItems()->GetCount(), 1);

    services_->Declared = true;
    TGQZRFBMainLogic filed(FJMEquityModule());
    filed.CleanUp();
    EXPECT_EQ(StoredRows(), 1);
    EXPECT_TRUE(Shown("ShowInfo").empty());

    services_->Declared = false;
    TGQZRFBMainLogic list(FJMEquityModule());
    list.CleanUp();
    list.CleanUp();
    EXPECT_EQ(StoredRows(), 0);
    EXPECT_EQ(Shown("ShowInfo"), (std::vector<std::string>{"个人股东股权转让附表本月存在无效数据，已经自动清除。"}));
}

}  // namespace
}  // namespace kv::test

namespace kv::test {
namespace {

TEST_F(FJMEquityView, TheEditorsEntryRefusesACallWithoutItsListWindow) {
    EquityRow("W1", "P1");
    Init();
    const char* params = "PreHandle=0;GQZRWYID=W1;";
    EXPECT_EQ(InternalViewCenter(nullptr, "09-02-16-00", params), -1);
    EXPECT_FALSE(TraceLines("ShowGQZRFBEditor 参数【PreHandle=0;GQZRWYID=W1;】异常").empty());
}

}  // namespace
}  // namespace kv::test
