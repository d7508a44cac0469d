// The instalment filing detail view's logic with the real services: a new
// filing stored with its first row, kind changes, read-only filings, the
// export's file name, leaving an incomplete filing and abnormal persons.
#include "YHBAViewTestEnv.h"
#include "f_FQBAMgrLogic.h"

namespace kv::test {
namespace {

class FQBAMgrLogic : public YHBAViewTest {
protected:
    std::unique_ptr<TFQBAMgrLogic> Open(const std::string& wysbh = {}, const char* scan = "0") {
        std::string params;
        GetBaseFuncs()->SetParamValue(params, "Handle", "0");
        GetBaseFuncs()->SetParamValue(params, "UNIQUEDECLAREID", wysbh);
        GetBaseFuncs()->SetParamValue(params, "DATASCAN", scan);
        auto logic = std::make_unique<TFQBAMgrLogic>(heads_, rows_, params);
        logic->Show();
        return logic;
    }
    // The editor as a clerk fills it: the person and a complete award row.
    static void FillAndSave(TFQBAMgrLogic& logic, const char* person) {
        logic.OpenEditor = [person](IPtr<IARU_YHBA_FQBAItem> row, int mode, bool, const std::string&,
                                    TFQBASaveDetail save, TFQBANavigate) {
            row->SetNSR(Staff(person).get());
            row->SetPropAsTextByName("GQJLSJ", "2024-02-10");
            row->SetPropAsTextByName("CGFS", "1000");
            row->SetPropAsTextByName("CGBL", "0.5");
            row->SetPropAsTextByName("JSJG", "2500");
            row->SetYNSSDE(Amount("100"));
            row->SetPropAsTextByName("JXJNSE_1", "100");
            row->SetPropAsTextByName("JXJNSJ_1", "2025-03-31");
            EXPECT_TRUE(save(row, mode));
        };
    }
};

TEST_F(FQBAMgrLogic, ANewFilingIsStoredWithItsFirstRow) {
    auto logic = Open();
    ASSERT_EQ(logic->Kinds().size(), 2u);
    EXPECT_EQ(logic->Kinds()[0].Name, "股权奖励个人所得税分期缴纳备案表");
    EXPECT_EQ(logic->Kind(), kFQBA_GQJL);
    EXPECT_EQ(logic->Title(), "个人所得税分期缴纳备案表（股权奖励）");
    EXPECT_EQ(logic->MonthTitle(), "2024年02月");
    EXPECT_FALSE(logic->Head());
    EXPECT_FALSE(logic->SaveHeadEnabled());
    EXPECT_FALSE(logic->Columns().empty());
    TFQBAHeadBinding& frame = logic->HeadFrame();
    const std::pair<const char*, const char*> typed[] = {
        {"GXJSQYZSBH", "GR201911000123"}, {"DZ", "北京市海淀区"}, {"LXR", "赵会计"},
        {"DH", "010-66668888"},           {"GBZE", "2000000"},  {"MGJG", "3.5"}};
    for (const auto& [prop, text] : typed) frame.SetText(prop, text);
    // The first row's editor computes with the price typed, before the head is stored.
    EXPECT_EQ(logic->EditorParams(), "MGJG=3.50;");
    FillAndSave(*logic, "P1");
    logic->Add();
    ASSERT_TRUE(logic->Head()) << (Shown("ShowInfo").empty() ? "" : Shown("ShowInfo").back());
    EXPECT_EQ(Shown("ShowInfo").back(), "保存成功。");
    EXPECT_EQ(HeadCount(kFQBA_GQJL), 1);
    EXPECT_EQ(install_->Value("SELECT DZ || ',' || MGJG || ',' || NSRS FROM ARU_FQBA_GQJLSBB"), "北京市海淀区,3.5,1");
    EXPECT_EQ(logic->RowCount(), 1);
    EXPECT_EQ(logic->EditorParams(), "MGJG=3.50;");
    EXPECT_TRUE(logic->SaveHeadEnabled());
    // The grid shows the person from the register.
    bool named = false;
    for (size_t c = 0; c < logic->Columns().size(); ++c)
        if (logic->Columns()[c].FieldName == "XM") named = logic->CellText(0, int(c) + 1) == "张三";
    EXPECT_TRUE(named);
}

TEST_F(FQBAMgrLogic, AKindChangeWithRowsAsksFirst) {
    IPtr<IARU_YHBA_FQBADeclareInfo> head = StoredHead(kFQBA_GQJL, {"P1", "P2"});
    auto logic = Open(head->GetWYSBH());
    ASSERT_EQ(logic->RowCount(), 2);
    Answer({"3"});
    EXPECT_FALSE(logic->ChangeKind(kFQBA_ZZGB));
    EXPECT_EQ(logic->Kind(), kFQBA_GQJL);
    EXPECT_EQ(logic->RowCount(), 2);
    Answer({"2"});
    EXPECT_TRUE(logic->ChangeKind(kFQBA_ZZGB));
    EXPECT_EQ(Shown("AskThreeButtons").back(),
              "提示消息|当前分期备案表已有数据，是否保存当前备案表，重新添加新的备案表？|是;否;取消");
    EXPECT_EQ(logic->Kind(), kFQBA_ZZGB);
    EXPECT_EQ(logic->RowCount(), 0);
    EXPECT_FALSE(logic->Head());
    EXPECT_EQ(RowCount(kFQBA_GQJL), 0);
    EXPECT_EQ(logic->Title(), "个人所得税分期缴纳备案表（转增股本）");
}

TEST_F(FQBAMgrLogic, AFiledFilingIsOnlyViewedAndExported) {
    IPtr<IARU_YHBA_FQBADeclareInfo> head = StoredHead(kFQBA_GQJL, {"P1"}, 2, 3);
    auto logic = Open(head->GetWYSBH(), "1");
    EXPECT_TRUE(logic->ReadOnly());
    EXPECT_FALSE(logic->AddEnabled());
    EXPECT_FALSE(logic->ModifyEnabled());
    EXPECT_FALSE(logic->SaveHeadEnabled());
    EXPECT_TRUE(logic->ExportEnabled());
    EXPECT_TRUE(logic->HeadFrame().ReadOnly());
    EXPECT_TRUE(logic->CanLeave());

    const std::string folder = install_->Root() + "out/";
    Answer({""});
    logic->Export();
    EXPECT_EQ(Shown("SaveFileDialog").back(),
              "分期备案附表|xlsx|导出EXCEL文件（*.xlsx）|*.xlsx|股权奖励分期缴纳个人所得税备案表.xlsx");
    const std::string chosen = folder + "a";
    kvhost::QueueUIAnswer(chosen);
    logic->Export();
    EXPECT_EQ(Shown("ShowInfo").back(), "导出成功。");
    EXPECT_TRUE(std::filesystem::exists(chosen + ".xlsx"));
    kvhost::QueueUIAnswer(folder + "b.XLSX");
    logic->Export();
    EXPECT_TRUE(std::filesystem::exists(folder + "b.XLSX"));
    EXPECT_FALSE(std::filesystem::exists(folder + "b.XLSX.xlsx"));
}

TEST_F(FQBAMgrLogic, AnUnknownNumberOpensAsANewFiling) {
    auto logic = Open("SB06GS86_none");
    EXPECT_FALSE(logic->Head());
    EXPECT_EQ(logic->Kind(), kFQBA_GQJL);
    EXPECT_EQ(logic->RowCount(), 0);
}

TEST_F(FQBAMgrLogic, LeavingAnIncompleteFilingWithoutSavingDeletesIt) {
    IPtr<IARU_YHBA_FQBADeclareInfo> head = StoredHead(kFQBA_GQJL, {"P1"});
    install_->Exec("UPDATE ARU_FQBA_GQJLSBB SET LXR = ''");
    auto logic = Open(head->GetWYSBH());
    ASSERT_TRUE(logic->Head());
    EXPECT_FALSE(logic->HeadFrame().HeadValid());
    // Yes goes back to the field.
    std::string focused;
    logic->OnFocusHead = [&](const std::string& prop) { focused = prop; };
    Answer({"yes"});
    EXPECT_FALSE(logic->CanLeave());
    EXPECT_EQ(focused, "LXR");
    Answer({"no"});
    EXPECT_TRUE(logic->CanLeave());
    EXPECT_EQ(HeadCount(kFQBA_GQJL), 0);
    EXPECT_EQ(RowCount(kFQBA_GQJL), 0);
}

TEST_F(FQBAMgrLogic, AFailedHeadSaveWhenLeavingStays) {
    IPtr<IARU_YHBA_FQBADeclareInfo> head = StoredHead(kFQBA_GQJL, {"P1"});
    auto logic = Open(head->GetWYSBH());
    logic->HeadFrame().SetText("LXR", "");
    Answer({"1"});
    EXPECT_FALSE(logic->CanLeave());
    EXPECT_EQ(install_->Value("SELECT LXR FROM ARU_FQBA_GQJLSBB"), "王会计");
    logic->HeadFrame().SetText("LXR", "钱会计");
    Answer({"1"});
    EXPECT_TRUE(logic->CanLeave());
    EXPECT_EQ(install_->Value("SELECT LXR FROM ARU_FQBA_GQJLSBB"), "钱会计");
}

TEST_F(FQBAMgrLogic, AbnormalPersonsAreReportedOnOpening) {
    IPtr<IARU_YHBA_FQBADeclareInfo> head = StoredHead(kFQBA_GQJL, {"P1", "P3"});
    auto logic = Open(head->GetWYSBH());
    const std::string rule(51, '=');
    EXPECT_EQ(logic->AbnormalReport(), rule + "\r\n 分期备案附表详细信息\r\n" + rule + "\r\n 以下纳税人数据有误：\r\n" + rule +
                                           "\r\n纳税人[王五] 证件号码[110105194912310068]状态不能为非正常 \r\n");
}

TEST_F(FQBAMgrLogic, DeletingTheLastRowForgetsTheHead) {
    IPtr<IARU_YHBA_FQBADeclareInfo> head = StoredHead(kFQBA_GQJL, {"P1"});
    auto logic = Open(head->GetWYSBH());
    logic->Delete({});
    EXPECT_EQ(Shown("ShowInfo").back(), "请选择需要删除的数据。");
    Answer({"yes"});
    logic->Delete({0});
    EXPECT_EQ(Shown("AskYesNo").back(), "确认要删除这1条信息？");
    EXPECT_EQ(Shown("ShowInfo").back(), "删除数据成功。");
    EXPECT_EQ(logic->RowCount(), 0);
    EXPECT_FALSE(logic->Head());
    EXPECT_FALSE(logic->SaveHeadEnabled());
}

}  // namespace
}  // namespace kv::test
