// The staff list's commands over a scratch installation, the dialogs
// replaced by doubles: pop-up entries, modify and batch change, delete,
// submit, abnormal staff, status update and the export names.
#include "NsrMgrViewTestUtil.h"
#include "PythonPeer.h"
#include "f_UserConfigIntf.h"

namespace kv::test {
namespace {

class NsrMgrViewCommands : public NsrViewFixture {
protected:
    std::unique_ptr<TNsrMgrViewLogic> Loaded() {
        auto logic = NewLogic();
        TNsrViewDialogs& d = logic->Dialogs();
        d.EditNsr = [this](INsrItem*, int mode) { return ++edits_, mode == 1 ? 0 : 0; };
        d.BatchChange = [this](INsrItems* items, std::string& prop, std::string& value, std::string&,
                               std::optional<TDateTime>&) {
            batchOffered_ = items->GetCount();
            prop = "BZ", value = "批量备注";
            return true;
        };
        d.ClerkStatus = [this](uint8_t available, uint8_t& chosen) {
            available_ = available;
            chosen = available;
            return false;
        };
        logic->LoadData(false);
        return logic;
    }
    std::vector<INsrItem*> Rows(TNsrMgrViewLogic& logic, std::initializer_list<int> at) {
        std::vector<INsrItem*> out;
        for (int i : at) out.push_back(Supports<INsrItem>(logic.PageRows()[i]).get());
        return out;
    }
    int edits_ = 0, batchOffered_ = -1, available_ = -1;
};

TEST_F(NsrMgrViewCommands, PopEntriesFollowTheAgentAndTheSettings) {
    StorePersons(1);
    GetGlobalKjywrInfo()->SetSFMYBMDBZ("1");
    auto logic = Loaded();
    GetGlobalKjywrInfo()->SetSFMYBMDBZ("");
    auto entry = [&](const std::string& name) {
        for (const TNsrPopEntry& e : logic->PopEntries("btnTopAdvance"))
            if (e.Name == name) return e;
        return TNsrPopEntry{};
    };
    EXPECT_FALSE(entry("miKJSBQR").Enabled);
    EXPECT_TRUE(entry("miKJSBQR").Visible);
    EXPECT_FALSE(entry("miModify").Visible);
    EXPECT_TRUE(entry("miDel").Enabled) << "the query found a person";
    EXPECT_TRUE(entry("miHideUnNomalNSR").Visible);
    EXPECT_FALSE(entry("miShowUnNomalNSR").Visible);
    EXPECT_EQ(logic->PopEntries("btnImport").size(), 2u);
    EXPECT_EQ(logic->PopEntries("btnExport")[1].Caption, "全部人员");
}

TEST_F(NsrMgrViewCommands, ModifyOpensTheEditorForOneAndTheBatchChangeForSeveral) {
    StorePersons(2, {{"SBZT", "2"}});
    StorePersons(1, {{"SBZT", "1"}}, false, 3);
    auto logic = Loaded();
    logic->ModifyNSR({});
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"没有选择修改的数据！"});
    logic->ModifyNSR(Rows(*logic, {0}));
    EXPECT_EQ(edits_, 1);
    kvhost::ClearUIRecords();
    logic->ModifyNSR(Rows(*logic, {0, 1, 2}));
    EXPECT_EQ(edits_, 1) << "not the editor";
    EXPECT_EQ(batchOffered_, 3);
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"成功修改2条人员信息！"});
    EXPECT_EQ(install_->Count("ARU_NSRJCXXZB", "BZ = '批量备注'"), 2) << "the person awaiting feedback keeps hers";
    EXPECT_EQ(install_->Value("SELECT BZ FROM ARU_NSRJCXXZB WHERE NSRID = 'N3'"), "");
}

TEST_F(NsrMgrViewCommands, DeleteAsksByNameOrCountAndTakesTheRowsOut) {
    StorePersons(3);
    auto logic = Loaded();
    logic->DeleteNSR({});
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"请选择您要删除的纳税人信息。"});
    kvhost::QueueUIAnswer("no");
    logic->DeleteNSR(Rows(*logic, {0}));
    EXPECT_EQ(Shown("AskYesNo"), std::vector<std::string>{"您确认要删除[人员1]这个纳税人的信息吗？"});
    EXPECT_EQ(logic->PageRows().size(), 3u);
    kvhost::ClearUIRecords();
    kvhost::QueueUIAnswer("yes");
    logic->DeleteNSR(Rows(*logic, {0, 1}));
    EXPECT_EQ(Shown("AskYesNo"), std::vector<std::string>{"您确认要删除这[2]个纳税人的信息吗？"});
    ASSERT_EQ(logic->PageRows().size(), 1u);
    EXPECT_EQ(Supports<INsrItem>(logic->PageRows()[0])->GetXM(), "人员3");
    EXPECT_EQ(logic->RecCount(), "共1条记录");
}

TEST_F(NsrMgrViewCommands, SubmitCountsTheWaitingAndTheNewPersons) {
    GetGlobalKjywrInfo()->SetDJXH("10111100000000000001");
    StorePersons(2, {{"SBZT", "0"}, {"ZRRDZDAH", "'D' || i"}});
    StorePersons(1, {{"SBZT", "0"}}, false, 3);
    StorePersons(1, {{"SBZT", "0"}, {"NSRZT", "1"}}, false, 4);  // abnormal and never registered: left out
    StorePersons(1, {{"SBZT", "2"}}, false, 5);
    auto logic = Loaded();
    kvhost::QueueUIAnswer("no");
    logic->SubmitNsr();
    EXPECT_EQ(Shown("AskYesNo"),
              std::vector<std::string>{"当前有[3]位人员信息需要报送，其中有[1]位新增人员，请确认是否现在报送？"});
}

TEST_F(NsrMgrViewCommands, SubmitRefusesWhatCannotBeSubmitted) {
    StorePersons(1, {{"SBZT", "2"}});
    auto logic = Loaded();
    GetGlobalKjywrInfo()->SetDJXH("");
    logic->SubmitNsr();
    GetGlobalKjywrInfo()->SetDJXH("10111100000000000001");
    logic->SubmitNsr();
    EXPECT_EQ(Shown("ShowInfo"),
              (std::vector<std::string>{"当前单位为介质注册单位，需要重新安装并通过网络进行注册或导出数据到办税服务厅申报，"
                                        "重装前请导出或备份需要的数据。",
                                        "系统未检测到有待报送的人员需要提交。"}));
}

TEST_F(NsrMgrViewCommands, HidingAbnormalStaffCountsThemAndSwapsTheEntries) {
    StorePersons(2);
    StorePersons(1, {{"NSRZT", "1"}}, false, 3);
    auto logic = Loaded();
    logic->HideUnNomalNSR(true);
    EXPECT_TRUE(GetGlobalUserConfig()->GetHideNsr());
    EXPECT_EQ(logic->Search().NSRZT, "正常");
    EXPECT_EQ(logic->PageRows().size(), 2u);
    logic->HideUnNomalNSR(false);
    EXPECT_EQ(logic->PageRows().size(), 3u);
    EXPECT_EQ(Shown("ShowInfo"),
              (std::vector<std::string>{"共隐藏[1]条非正常纳税人信息。", "共恢复[1]条非正常纳税人信息。"}));
    bool hideShown = false;
    for (const TNsrPopEntry& e : logic->PopEntries("btnTopAdvance"))
        if (e.Name == "miHideUnNomalNSR") hideShown = e.Visible;
    EXPECT_TRUE(hideShown);
}

TEST_F(NsrMgrViewCommands, StatusUpdateTakesVerifyingStatesOrAlsoFailedOnesWhenChosen) {
    StorePersons(1, {{"ZRRDZDAH", "'D1'"}, {"RZZT", "3"}, {"YHZH_YZZT", "0"}});
    StorePersons(1, {{"ZRRDZDAH", "'D2'"}, {"RZZT", "2"}, {"YHZH_YZZT", "1"}}, false, 2);
    StorePersons(1, {{"RZZT", "1"}}, false, 3);  // not registered yet: never asked
    auto logic = Loaded();
    logic->UpdateSFYZZT({});
    EXPECT_EQ(available_, kClerkBank) << "without selection only the states being verified";
    logic->UpdateSFYZZT(Rows(*logic, {0, 1}));
    EXPECT_EQ(available_, kClerkIdentity | kClerkBank);
    available_ = -1;
    logic->UpdateSFYZZT(Rows(*logic, {2}));
    EXPECT_EQ(available_, -1);
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"当前选择的人员无需更新身份验证状态和银行卡状态。"});
}

TEST_F(NsrMgrViewCommands, ExportNamesKeepTheirExtensionWhateverItsCase) {
    struct Case {
        const char *chosen, *ext, *kept;
    } cases[] = {{"a.XLSX", ".xlsx", "a.XLSX"}, {"a.doc", ".xlsx", "a.doc.xlsx"}, {" b ", ".xlsx", "b.xlsx"},
                 {"c.TXT", ".txt", "c.TXT"}};
    for (const Case& c : cases) EXPECT_EQ(TNsrMgrViewLogic::WithExtension(c.chosen, c.ext), c.kept) << c.chosen;
}

}  // namespace
}  // namespace kv::test

namespace kv::test {
namespace {

// The texts the scripted UI showed that contain a part.
std::vector<std::string> Containing(const std::string& part) {
    std::vector<std::string> out;
    for (const kvhost::TUIRecord& r : kvhost::UIRecords())
        if (r.Text.find(part) != std::string::npos) out.push_back(r.Kind + ":" + r.Text);
    return out;
}

TEST_F(NsrMgrViewCommands, AllStaffGoOutAsTheTabsListOrBothTabsForTheHall) {
    StorePersons(2);
    StorePersons(1, {}, true, 3);
    auto logic = Loaded();
    int kind = 1;
    logic->Dialogs().ExportKind = [&] { return kind; };
    const std::string list = install_->Root() + "list.XLSX";
    kvhost::QueueUIAnswer(list);
    logic->DoExportAll();
    const std::string rows = kvtest::RunPython(
        "import sys, openpyxl\nws = openpyxl.load_workbook(sys.argv[1]).active\n"
        "print(sum(1 for r in ws.iter_rows(values_only=True) if any(v is not None for v in r)))\n",
        {list});
    EXPECT_EQ(Trim(rows), "3") << "the header and the two persons of the domestic tab";

    kind = 2;
    kvhost::ClearUIRecords();
    kvhost::QueueUIAnswer(install_->Root() + "hall");
    logic->DoExportAll();
    EXPECT_FALSE(Containing("成功导出3条信息").empty()) << ::testing::PrintToString(Containing("导出"));
}

}  // namespace
}  // namespace kv::test
