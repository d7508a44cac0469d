// The deferred-tax kind dialogs without widgets, over the real item
// managers: the person, untouched new rows, bad dates, the person search,
// the annual report's totals, one person's rows of one number, and the
// row checks that keep the stored row.
#include "DYBAViewTestEnv.h"
#include "f_DYBADetailEditLogic.h"

namespace kv::test {
namespace {

class DYBADetailEdit : public DYBAViewTest {
protected:
    // The non-listed head with stock options and the equity award chosen.
    IPtr<IARU_YHBA_DYBADeclareItem> FSSGSHead() {
        return StoredHead("DYBA01", {{"GQJLFSGPQQ", "1"}, {"GQJLFSGQJL", "1"}, {"LYPJRS", "100"}});
    }
    std::unique_ptr<TDYBADetailEditLogic> Add(IPtr<IARU_YHBA_DYBADeclareItem> head, const char* bblb) {
        IPtr<IARU_YHBA_DYBAItem> row;
        Kind(head->GetBALB())->NewItem(head.get(), bblb, row);
        auto logic = TDYBADetailEditLogic::Open(dmAdd, head, row);
        EXPECT_TRUE(logic);
        return logic;
    }
    static void Choose(TDYBADetailEditLogic& logic, const char* name) {
        logic.FieldChanged(sfXM, name);
        ASSERT_TRUE(logic.ListVisible()) << name;
        logic.TakeSelected();
    }
    static void FillAward(TDYBADetailEditLogic& logic) {
        logic.SetText("edtSYR3", "2021-06-10");
        logic.SetText("edtKCSR3", "2024-06-11");
        logic.SetText("edtGS3", "100");
        logic.SetText("edtCGBL3", "1");
    }
};

TEST_F(DYBADetailEdit, ASaveNeedsAPersonAndATouchedRowAndStoresOnlyTouchedRows) {
    auto logic = Add(FSSGSHead(), "DYBA0101");
    ASSERT_TRUE(logic);
    EXPECT_EQ(logic->Title(), "非上市公司递延纳税备案表新增");
    // The income period in the one date format of the system.
    EXPECT_EQ(logic->PeriodStart(), "2024-02-01");
    EXPECT_EQ(logic->PeriodEnd(), "2024-02-29");
    ASSERT_EQ(logic->EditItems()->GetCount(), 2);
    EXPECT_FALSE(logic->Save());
    EXPECT_EQ(LastInfo(), "纳税人信息不全，系统不能进行保存，请检查!");

    Choose(*logic, "张");
    EXPECT_EQ(logic->FieldText(sfZZHM), "110105194912310025");
    EXPECT_FALSE(logic->Save());
    EXPECT_EQ(LastInfo(), "未填写任何激励方式数据，不允许保存，请检查。");
    EXPECT_EQ(logic->EditItems()->GetCount(), 2);

    // A row refused by its check: both rows are back.
    logic->SetText("edtGS3", "100");
    EXPECT_FALSE(logic->Save());
    EXPECT_EQ(LastInfo(), "股权奖励[授予日]未填写。");
    EXPECT_EQ(logic->EditItems()->GetCount(), 2);

    FillAward(*logic);
    EXPECT_TRUE(logic->Save()) << LastInfo();
    EXPECT_EQ(Rows("ARU_DYBA_FSSGS_GQJLMXB"), 1);
    EXPECT_EQ(Rows("ARU_DYBA_FSSGS_GPQQMXB"), 0);
}

TEST_F(DYBADetailEdit, EmptyingTheOnlyChangeOfANewRowMakesItUntouched) {
    auto logic = Add(FSSGSHead(), "DYBA0101");
    Choose(*logic, "张");
    logic->SetText("edtSYR3", "2021-06-10");
    EXPECT_TRUE(logic->Modified());
    logic->SetText("edtSYR3", "");
    EXPECT_FALSE(logic->Modified());
    EXPECT_FALSE(logic->Save());
    EXPECT_EQ(LastInfo(), "未填写任何激励方式数据，不允许保存，请检查。");
}

TEST_F(DYBADetailEdit, AnImpossibleDateBlocksTheSaveAndKeepsTheOtherFields) {
    auto logic = Add(FSSGSHead(), "DYBA0101");
    Choose(*logic, "张");
    std::string focused;
    logic->OnFocus = [&](const std::string& c) { focused = c; };
    logic->SetText("edtGS3", "100");
    logic->SetText("edtSYR3", "2024-13-01");
    EXPECT_FALSE(logic->Save());
    EXPECT_EQ(LastInfo(), "您输入的日期不合法，请重新输入");
    EXPECT_EQ(focused, "edtSYR3");
    EXPECT_EQ(logic->Text("edtGS3"), "100");
    EXPECT_EQ(logic->Text("edtSYR3"), "2024-13-01");
    EXPECT_EQ(Rows("ARU_DYBA_FSSGS_GQJLMXB"), 0);
}

// Sixty more persons whose names hold "li" in mixed case.
class DYBANameSearch : public DYBADetailEdit {
protected:
    void MoreStaff() override {
        std::string values;
        for (int i = 0; i < 60; ++i)
            values += Format("%s(7, 'L%d', '201', '1101051980010%05d', '%s%d', 'G%d', '156', 10, 0, '2019-01-01', 2, 1, 'B%d')",
                             {i ? ", " : "", i, i, i % 2 ? "Li" : "aLIce", i, i, i});
        install_->Exec("INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, ZZLX, ZZHM, XM, GH, GJ, RZSGLX, NSRZT, RZSGRQ, SBZT, "
                       "SFKCJCFY, ZRRDZDAH) VALUES " + values);
    }
};

TEST_F(DYBANameSearch, TheNameSearchListsAtMostFiftyNamesHoldingTheTextInAnyCase) {
    auto logic = Add(FSSGSHead(), "DYBA0101");
    ASSERT_EQ(logic->Staff().size(), 62u);
    logic->FieldChanged(sfXM, "li");
    ASSERT_EQ(logic->Entries().size(), TDYBADetailEditLogic::kMaxEntries);
    for (const TDYBAPersonEntry& e : logic->Entries()) EXPECT_NE(UpperCase(e.Text).find("LI"), std::string::npos) << e.Text;
    EXPECT_EQ(logic->Entries()[0].Text, "aLIce0[G0]");
    logic->FieldChanged(sfXM, "无此人");
    EXPECT_FALSE(logic->ListVisible());
    logic->FieldChanged(sfGH, "002");
    ASSERT_EQ(logic->Entries().size(), 1u);
    EXPECT_EQ(logic->Entries()[0].Text, "002[李四]");
}

TEST_F(DYBADetailEdit, TheAnnualReportSumsTheCountsAtOnce) {
    IPtr<IARU_YHBA_DYBADeclareItem> head = StoredHead("DYBA04", {{"GQJLFSGPQQ", "1"}, {"GQJLFSJSRG", "1"}});
    auto logic = Add(head, "DYBA0401");
    ASSERT_TRUE(logic);
    EXPECT_TRUE(logic->Enabled("edtGPQQ_ZRGS"));
    EXPECT_FALSE(logic->Enabled("edtGQJL_ZRGS"));
    EXPECT_TRUE(logic->Enabled("edtZTQK_ZRCGBL"));
    Choose(*logic, "李");
    logic->SetText("edtGPQQ_ZRGS", "100");
    logic->SetText("edtJSRG_ZRGS", "50");
    EXPECT_EQ(logic->Text("edtZTQK_ZRGS"), "150");
}

TEST_F(DYBADetailEdit, AHeadWithoutMethodsOpensNoDialogButTheTechnologyKindAlways) {
    IPtr<IARU_YHBA_DYBADeclareItem> none = StoredHead("DYBA02", {{"GPDM", "600001"}});
    for (int mode : {dmAdd, dmModify, dmView}) EXPECT_FALSE(TDYBADetailEditLogic::Open(mode, none, nullptr));
    IPtr<IARU_YHBA_DYBADeclareItem> jsrg = StoredHead("DYBA03");
    auto logic = Add(jsrg, "DYBA0301");
    ASSERT_TRUE(logic);
    Choose(*logic, "张");
    // The person's address and phone come with the person.
    EXPECT_EQ(logic->Text("edtLXDH"), Staff("P1")->GetLXDH());
}

TEST_F(DYBADetailEdit, ModifyingOneNumberEditsItsRowsOnlyAndANewMethodJoinsIt) {
    IPtr<IARU_YHBA_DYBADeclareItem> head = FSSGSHead();
    const std::initializer_list<std::pair<const char*, const char*>> option = {
        {"SYR", "2019-06-10"}, {"XQR", "2021-06-10"}, {"KCSR", "2023-06-11"},
        {"QDCB", "10"},        {"GS", "100"},         {"CGBL", "1"}};
    IPtr<IARU_YHBA_DYBAItem> third = StoredRow(*head, "DYBA0101", "P1", 3, option);
    StoredRow(*head, "DYBA0101", "P1", 4, option);
    ASSERT_EQ(Rows("ARU_DYBA_FSSGS_GPQQMXB"), 2);

    auto logic = TDYBADetailEditLogic::Open(dmModify, head, third);
    ASSERT_TRUE(logic);
    EXPECT_FALSE(logic->SearchEnabled());
    ASSERT_EQ(logic->EditItems()->GetCount(), 2);
    EXPECT_EQ(logic->DataMode(), dmAdd);  // the award row is new
    EXPECT_EQ(logic->Text("edtGS"), "100");
    logic->SetText("edtGS", "200");
    FillAward(*logic);
    EXPECT_TRUE(logic->Save()) << LastInfo();
    EXPECT_EQ(Value("SELECT GROUP_CONCAT(XH || ':' || GS) FROM (SELECT XH, GS FROM ARU_DYBA_FSSGS_GPQQMXB ORDER BY XH)"),
              "3:200,4:100");
    EXPECT_EQ(Value("SELECT GROUP_CONCAT(XH) FROM ARU_DYBA_FSSGS_GQJLMXB"), "3");
}

TEST_F(DYBADetailEdit, AnEmptiedDateOfAStoredRowIsRefusedAndTheRowKept) {
    IPtr<IARU_YHBA_DYBADeclareItem> head = StoredHead("DYBA01", {{"GQJLFSGQJL", "1"}, {"LYPJRS", "100"}});
    IPtr<IARU_YHBA_DYBAItem> award = StoredRow(*head, "DYBA0102", "P1", 1,
                                               {{"SYR", "2021-06-10"}, {"KCSR", "2024-06-11"}, {"GS", "100"}, {"CGBL", "1"}});
    auto logic = TDYBADetailEditLogic::Open(dmModify, head, award);
    ASSERT_TRUE(logic);
    EXPECT_EQ(logic->DataMode(), dmModify);
    EXPECT_EQ(logic->Text("edtSYR3"), "2021-06-10");
    logic->SetText("edtSYR3", "");
    EXPECT_FALSE(logic->Save());
    EXPECT_EQ(LastInfo(), "股权奖励[授予日]未填写。");
    EXPECT_EQ(Value("SELECT SUBSTR(SYR, 1, 10) FROM ARU_DYBA_FSSGS_GQJLMXB"), "2021-06-10");
    // Closing asks, and No leaves it so.
    Answer({"No"});
    EXPECT_TRUE(logic->Close());
    EXPECT_EQ(Shown("AskYesNo"), std::vector<std::string>{"您是否保存当前修改？"});
}

TEST_F(DYBADetailEdit, TheListedDialogBindsOnlyTheChosenMethodAndKeepsMonthsOfUnchangedRows) {
    IPtr<IARU_YHBA_DYBADeclareItem> head = StoredHead("DYBA02", {{"GPDM", "600001"}, {"GQJLFSGQJL", "1"}});
    IPtr<IARU_YHBA_DYBAItem> award =
        StoredRow(*head, "DYBA0202", "P1", 1, {{"RZSGYS", "24"}, {"SYR", "2021-06-10"}, {"SYRSJ", "10"}, {"JLGPS", "100"}});
    auto logic = TDYBADetailEditLogic::Open(dmModify, head, award);
    ASSERT_TRUE(logic);
    std::vector<std::string> keys;
    for (const TDYBAEditKey* k : logic->Registered()) keys.push_back(k->Key);
    EXPECT_EQ(keys, (std::vector<std::string>{"SSGSYQNS_GQJL.SYR", "SSGSYQNS_GQJL.SYRSJ", "SSGSYQNS_GQJL.JLGPS"}));
    EXPECT_FALSE(logic->PanelEnabled(0));
    EXPECT_EQ(logic->EditItems()->GetCount(), 1) << "no rows of the other methods";
    EXPECT_EQ(logic->RZSGYS(), "24");
    // The months alone change no row: nothing is marked, nothing is written.
    logic->SetRZSGYS("36");
    EXPECT_FALSE(logic->Modified());
    EXPECT_TRUE(logic->Close());
    EXPECT_EQ(Value("SELECT RZSGYS FROM ARU_DYBA_SSGS_GQJLMXB"), "24");
}

TEST_F(DYBADetailEdit, BrowsingNeverSavesNorAsks) {
    IPtr<IARU_YHBA_DYBADeclareItem> head = StoredHead("DYBA01", {{"GQJLFSGQJL", "1"}, {"LYPJRS", "100"}});
    IPtr<IARU_YHBA_DYBAItem> award = StoredRow(*head, "DYBA0102", "P1", 1,
                                               {{"SYR", "2021-06-10"}, {"KCSR", "2024-06-11"}, {"GS", "100"}, {"CGBL", "1"}});
    auto logic = TDYBADetailEditLogic::Open(dmView, head, award);
    ASSERT_TRUE(logic);
    EXPECT_EQ(logic->Title(), "非上市公司递延纳税备案表查看");
    EXPECT_FALSE(logic->SaveEnabled());
    EXPECT_FALSE(logic->Enabled("edtSYR3"));
    logic->SetText("edtGS3", "5");
    EXPECT_TRUE(logic->Close());
    EXPECT_TRUE(Shown("AskYesNo").empty());
    EXPECT_THROW(logic->GetControlKey("edtNope"), std::exception);
}

}  // namespace
}  // namespace kv::test
