// The per-taxpayer editor and its kind editors over the host's services:
// the modes and notices, the save and the close question, rows that survive
// a tab switch, the children's and the infants' cell rules, the spouse form,
// the choice of one person to download, and a clerk's child added, saved,
// submitted and fetched back as "报送成功".
#include <algorithm>

#include "ZXFJKCViewTestUtil.h"
#include "f_CodeDictIntf.h"
#include "f_VstEditor.h"
#include "f_ZXFJKCChildKinds.h"
#include "f_ZXFJKCEditLogic.h"
#include "f_ZXFJKCJTCYEditLogic.h"
#include "f_ZXFJKCMgrLogic.h"

namespace kv::test {
namespace {

IPtr<ICodeDictService> Dicts() { return GetCodeDictService(); }
std::string ChildType(const std::string& code) { return Dicts()->GetZZLXCodeDict()->GetZrrNameByCode(code).Text(); }
std::string Nation(const std::string& code) { return Dicts()->GetGJDQCodeDict()->GetNameByCode(code).Text(); }
std::string Stage(const std::string& code) { return Dicts()->GetEduPhaseCodeDict()->GetPhaseNameByCode(code); }

class ZXFJKCEdit : public ZXFJKCViewFixture {
protected:
    std::unique_ptr<TZXFJKCEditLogic> Editor(IARU_ZXFJKC_ZRRXXItem* given, const std::string& year = "2024",
                                             const std::string& incomeYear = "2024") {
        auto logic = std::make_unique<TZXFJKCEditLogic>(persons_, given, year, incomeYear);
        logic->FormShow();
        return logic;
    }
    // The column of a property in a grid kind.
    static int Column(TZXFJKCGridKindLogic& kind, const std::string& prop) {
        const auto& cols = kind.Columns();
        for (size_t i = 0; i < cols.size(); ++i)
            if (prop == cols[i].Prop) return int(i);
        ADD_FAILURE() << prop;
        return -1;
    }
    static bool Edit(TZXFJKCGridKindLogic& kind, int row, const std::string& prop, const std::string& text) {
        return kind.EndEdit(row, Column(kind, prop), text);
    }
    static std::string Prop(TZXFJKCGridKindLogic& kind, int row, const std::string& prop) {
        return kind.Rows()[row]->GetPropAsTextByName(prop);
    }
    // A person with a stored children's education and its list record.
    IPtr<IARU_ZXFJKC_ZRRXXItem> Listed(const std::string& nsrid, const std::string& year = "2024") {
        Saved(Staff(nsrid).get(), "甲" + nsrid, year);
        IPtr<IARU_ZXFJKC_ZRRXXItems> items;
        IPtr<IARU_ZXFJKC_ZRRXXQueryCondition> all = persons_->NewQueryCondition();
        all->SetKCND(year);
        EXPECT_EQ(persons_->LoadData(items, all.get(), nullptr), 0);
        for (int i = 0; items && i < items->GetCount(); ++i)
            if (items->GetZRRXX(i)->GetNsrId() == nsrid) return items->GetZRRXX(i);
        ADD_FAILURE() << "not listed: " << nsrid;
        return nullptr;
    }
    TZXFJKCGridKindLogic& Children(TZXFJKCEditLogic& editor) {
        EXPECT_TRUE(editor.TabClicked("btnZNJY"));
        return *static_cast<TZXFJKCGridKindLogic*>(editor.Editor("btnZNJY"));
    }
};

TEST_F(ZXFJKCEdit, ModeTitleAndNoticesFollowTheState) {
    IPtr<IARU_ZXFJKC_ZRRXXItem> frozen = Listed("P1");
    install_->Exec("UPDATE ARU_ZXFJKC_ZRRXXB SET SBBZ = 5");
    IPtr<IARU_ZXFJKC_ZRRXXItem> listed = Listed("P2");
    kvhost::ClearUIRecords();
    auto browse = Editor(frozen.get());
    EXPECT_EQ(browse->Title(), "2024年 专项附加扣除信息 浏览");
    EXPECT_EQ(browse->Mode(), vmBrowse);
    EXPECT_FALSE(browse->SaveEnabled());
    ASSERT_EQ(Infos().size(), 1u) << "the frozen notice only";
    EXPECT_EQ(Infos()[0].rfind("该人员的专扣信息为冻结状态", 0), 0u);
    EXPECT_EQ(Children(*browse).EditorOf(0, 1), kNoEditor);

    kvhost::ClearUIRecords();
    auto modify = Editor(listed.get());
    EXPECT_EQ(modify->Title(), "2024年 专项附加扣除信息 修改");
    EXPECT_FALSE(modify->PersonFieldsEnabled());
    EXPECT_EQ(modify->BarXM(), "员工P2");
    EXPECT_FALSE(modify->DoSave());
    EXPECT_EQ(Infos(), std::vector<std::string>{"未修改，无需保存。"});

    auto add = Editor(nullptr);
    EXPECT_EQ(add->Title(), "2024年 专项附加扣除信息 新增");
    EXPECT_TRUE(add->PersonFieldsEnabled());
    kvhost::ClearUIRecords();
    EXPECT_FALSE(add->TabClicked("btnZNJY"));
    EXPECT_EQ(Infos(), std::vector<std::string>{"纳税人信息不完整，不能增加明细"});
}

TEST_F(ZXFJKCEdit, ChildRowsSurviveATabSwitchAndTheCloseQuestionKeepsOrDrops) {
    auto editor = Editor(Listed("P1").get());
    TZXFJKCGridKindLogic& children = Children(*editor);
    ASSERT_EQ(children.Rows().size(), 1u);
    children.Add();
    ASSERT_EQ(children.Rows().size(), 2u);
    EXPECT_TRUE(Edit(children, 1, "ZNXM", "小明"));
    editor->TabClicked("btnPOXX");
    editor->TabClicked("btnZNJY");
    EXPECT_EQ(&children, editor->Editor("btnZNJY"));
    ASSERT_EQ(children.Rows().size(), 2u);
    EXPECT_EQ(Prop(children, 1, "ZNXM"), "小明");
    EXPECT_TRUE(editor->GetDataChange());

    kvhost::QueueUIAnswer("3");
    EXPECT_FALSE(editor->CloseQuery()) << "取消 stays";
    ASSERT_EQ(Shown("AskThreeButtons").size(), 1u);
    EXPECT_EQ(Shown("AskThreeButtons")[0], "提示消息|您的数据尚未保存,是否保存?|保存;不保存;取消");
    kvhost::QueueUIAnswer("2");
    EXPECT_TRUE(editor->CloseQuery()) << "不保存 closes";
    EXPECT_EQ(install_->Count("ARU_ZXFJKC_ZNJYMXB"), 1) << "nothing saved";
}

TEST_F(ZXFJKCEdit, InfantTabIsOnlyOfferedFrom2022) {
    IPtr<IARU_ZXFJKC_ZRRXXItem> listed = Listed("P1", "2021");
    auto early = Editor(listed.get(), "2021", "2021");
    EXPECT_FALSE(early->TabVisible("btnYYZH"));
    EXPECT_TRUE(early->TabVisible("btnZNJY"));
    for (const char* tab : {"btnJXJY", "btnZFDK", "btnZFZJ", "btnSYLR"}) EXPECT_TRUE(early->TabVisible(tab)) << tab;
    early->ShowTab("btnYYZH");
    if (auto* infants = static_cast<TZXFJKCGridKindLogic*>(early->Editor("btnYYZH"))) {
        infants->Add();
        EXPECT_FALSE(early->GetDataChange()) << "a hidden infant tab never counts";
    }
    auto late = Editor(Listed("P2").get(), "2024", "2024");
    EXPECT_TRUE(late->TabVisible("btnYYZH"));
}

TEST_F(ZXFJKCEdit, ChildrensCellRules) {
    struct TCase {
        const char* Year;
        const char* From;
        const char* ValidFrom;
    };
    for (const TCase& c : {TCase{"2019", "2018-10", "2019-01-01"}, TCase{"2021", "2021-09", "2021-09-01"}}) {
        IPtr<IARU_ZXFJKC_ZRRXXItem> listed = Listed(std::string("P") + c.Year, c.Year);
        auto editor = Editor(listed.get(), c.Year, c.Year);
        TZXFJKCGridKindLogic& children = Children(*editor);
        ASSERT_TRUE(Edit(children, 0, "SJYRQQ", c.From)) << c.Year;
        EXPECT_EQ(Prop(children, 0, "KCYXQQ").substr(0, 10), c.ValidFrom) << c.Year;
    }

    IPtr<IARU_ZXFJKC_ZRRXXItem> p1 = Listed("P1");
    auto editor = Editor(p1.get());
    TZXFJKCGridKindLogic& children = Children(*editor);
    EXPECT_FALSE(Edit(children, 0, "ZNXM", "")) << "an emptied name is no change";
    EXPECT_EQ(Prop(children, 0, "ZNXM"), "甲P1");
    EXPECT_EQ(children.EditorOf(0, Column(children, "ZNCSNY")), ekDateEdit);
    EXPECT_EQ(children.EditorOf(0, Column(children, "ZNGJDQ")), ekSearch);
    EXPECT_EQ(children.EditorOf(0, Column(children, "BZ")), kNoEditor) << "a remark only for type 299";
    // A resident ID fixes China; birth and nationality become read-only.
    EXPECT_TRUE(Edit(children, 0, "ZNZZLX", ChildType("201")));
    EXPECT_EQ(Prop(children, 0, "ZNZZLX"), "201");
    EXPECT_EQ(Prop(children, 0, "ZNGJDQ"), "156");
    EXPECT_EQ(children.CellText(0, Column(children, "ZNGJDQ")), Nation("156"));
    EXPECT_EQ(children.EditorOf(0, Column(children, "ZNCSNY")), kNoEditor);
    EXPECT_EQ(children.EditorOf(0, Column(children, "ZNGJDQ")), kNoEditor);
    // The share's "－请选择－" is 0, which the row's check refuses: the
    // cell keeps its share and the reason shows.
    EXPECT_TRUE(Edit(children, 0, "FPBL", "100"));
    EXPECT_EQ(children.CellText(0, Column(children, "FPBL")), "100");
    EXPECT_EQ(children.ComboChoices(0, Column(children, "FPBL")).Selected, 2);
    kvhost::ClearUIRecords();
    EXPECT_FALSE(Edit(children, 0, "FPBL", kPleaseChoose));
    EXPECT_EQ(children.CellText(0, Column(children, "FPBL")), "100");
    EXPECT_EQ(Infos().size(), 1u);
    EXPECT_EQ(children.ComboChoices(0, Column(children, "GX")).Names,
              (std::vector<std::string>{kPleaseChoose, "子", "女"}));
    const std::vector<std::string> types = children.ComboChoices(0, Column(children, "ZNZZLX")).Names;
    EXPECT_EQ(std::count(types.begin(), types.end(), "医学出生证明"), 0);

    // Rows the taxpayer collected: no editor, no delete.
    install_->Exec("UPDATE ARU_ZXFJKC_ZNJYMXB SET SJLY = '0'");
    auto again = Editor(p1.get());
    TZXFJKCGridKindLogic& theirs = Children(*again);
    ASSERT_FALSE(theirs.Rows().empty());
    EXPECT_EQ(theirs.Rows()[0]->GetSource(), "0");
    EXPECT_EQ(theirs.EditorOf(0, Column(theirs, "ZNXM")), kNoEditor);
    kvhost::ClearUIRecords();
    theirs.Delete(0);
    EXPECT_EQ(Infos(), std::vector<std::string>{"该信息由纳税人自行采集，请通知纳税人先自行修改或删除，成功后再通过【下载更新】"
                                                "按钮更新。"});
    EXPECT_FALSE(theirs.Rows().empty());
    theirs.Delete(-1);
    EXPECT_EQ(Infos().back(), "请先选择要删除的记录！");
}

// A foreign passport's nationality cell offers no China; the country of
// study, opened next, offers every country, China too.
TEST_F(ZXFJKCEdit, TheCountryOfStudyOffersEveryCountryAfterANationalityCell) {
    IPtr<IARU_ZXFJKC_ZRRXXItem> listed = Listed("P8");
    auto editor = Editor(listed.get());
    TZXFJKCGridKindLogic& children = Children(*editor);
    Edit(children, 0, "ZNZZLX", ChildType("208"));  // false where the child has it already
    ASSERT_EQ(Prop(children, 0, "ZNZZLX"), "208");
    const int nationality = Column(children, "ZNGJDQ"), study = Column(children, "JDGJDQ");
    ASSERT_EQ(children.EditorOf(0, nationality), ekSearch);
    const std::string china = Dicts()->GetGJDQCodeDict()->GetChinaName();
    const std::vector<std::string> foreign = children.SearchState(0, nationality).Choices;
    EXPECT_EQ(std::count(foreign.begin(), foreign.end(), china), 0);

    ASSERT_EQ(children.EditorOf(0, nationality), ekSearch);  // asked, never opened
    ASSERT_EQ(children.EditorOf(0, study), ekSearch);
    const TGJDQMgr::TBoxState box = children.SearchState(0, study);
    EXPECT_TRUE(box.ChoicesChanged);
    EXPECT_GT(box.Choices.size(), foreign.size());
    EXPECT_EQ(std::count(box.Choices.begin(), box.Choices.end(), china), 1);
}

// A resident card's number gives the child's date of birth, which is then
// no longer typed: in both kinds, in whichever order type and number come.
TEST_F(ZXFJKCEdit, AResidentCardsNumberGivesTheDateOfBirth) {
    IPtr<INsrItem> nsr = Staff("P1", "100000000000000001", "张三");
    for (const char* tab : {"btnZNJY", "btnYYZH"})
        for (const bool typeFirst : {true, false}) {
            auto editor = Editor(nullptr);
            editor->ChoosePerson(nsr.get());
            editor->ShowTab(tab);
            auto* kind = static_cast<TZXFJKCGridKindLogic*>(editor->Editor(tab));
            ASSERT_TRUE(kind) << tab;
            kind->Add();
            const int row = int(kind->Rows().size()) - 1;
            const std::pair<const char*, std::string> type{"ZNZZLX", ChildType("201")},
                number{"ZNZZHM", "330203202303150025"};
            for (const auto& [prop, text] : typeFirst ? std::vector{type, number} : std::vector{number, type})
                EXPECT_TRUE(Edit(*kind, row, prop, text)) << tab << " " << prop;
            EXPECT_EQ(Prop(*kind, row, "ZNCSNY").substr(0, 10), "2023-03-15") << tab << " type first " << typeFirst;
            EXPECT_EQ(kind->CellText(row, Column(*kind, "ZNCSNY")), "2023-03-15") << tab;
        }
}

TEST_F(ZXFJKCEdit, InfantsThirdBirthdayNotice) {
    struct TCase {
        const char* Birth;
        bool Notice;
    };
    for (const TCase& c : {TCase{"2019-05-10", true}, TCase{"2020-01-10", false}}) {
        IPtr<INsrItem> nsr = Staff(std::string("Y") + c.Birth);
        auto editor = Editor(nullptr, "2022", "2022");
        editor->ChoosePerson(nsr.get());
        ASSERT_TRUE(editor->TabClicked("btnYYZH"));
        auto& infants = *static_cast<TZXFJKCGridKindLogic*>(editor->Editor("btnYYZH"));
        infants.Add();
        ASSERT_TRUE(Edit(infants, 0, "ZNXM", "小宝")) << (Infos().empty() ? "" : Infos().back());
        kvhost::ClearUIRecords();
        ASSERT_TRUE(Edit(infants, 0, "ZNCSNY", c.Birth)) << c.Birth;
        const std::vector<std::string> infos = Infos();
        EXPECT_EQ(!infos.empty() && infos[0].rfind("子女[小宝]满三周岁当月起将无法享受婴幼儿照护费用专项附加扣除，", 0) == 0,
                  c.Notice)
            << c.Birth << " until " << Prop(infants, 0, "KCYXQZ");
        const std::vector<std::string> types = infants.ComboChoices(0, Column(infants, "ZNZZLX")).Names;
        EXPECT_EQ(std::count(types.begin(), types.end(), "医学出生证明"), 1);
        const TZXFJKCChoices shares = infants.ComboChoices(0, Column(infants, "FPBL"));
        EXPECT_EQ(shares.Names, (std::vector<std::string>{kPleaseChoose, "50", "100"}));
        EXPECT_EQ(shares.Values[0], "0");
        EXPECT_EQ(infants.CellText(0, Column(infants, "FPBL")), kPleaseChoose) << "a new row's share is 0";
        EXPECT_TRUE(Edit(infants, 0, "FPBL", "50"));
        EXPECT_EQ(infants.CellText(0, Column(infants, "FPBL")), "50");
    }
}

TEST_F(ZXFJKCEdit, SpouseForm) {
    auto editor = Editor(nullptr);
    TZXFJKCJTCYEditLogic* spouse = static_cast<TZXFJKCJTCYEditLogic*>(editor->Editor("btnPOXX"));
    ASSERT_TRUE(spouse);
    EXPECT_FALSE(spouse->Form().RadiosEnabled) << "no person yet";
    editor->ChoosePerson(Staff("P1").get());
    spouse = static_cast<TZXFJKCJTCYEditLogic*>(editor->Editor("btnPOXX"));
    EXPECT_TRUE(spouse->Form().RadiosEnabled);
    EXPECT_FALSE(spouse->Form().HasSpouse);
    EXPECT_FALSE(spouse->Form().FieldsEnabled);
    spouse->HasSpouseClicked(true);
    spouse->NameLeft(" 李四 ");
    EXPECT_EQ(spouse->Spouse()->GetXM(), "李四");
    spouse->IDTypeChosen(Dicts()->GetZZLXCodeDict()->GetNameByCode("201").Text());
    EXPECT_FALSE(spouse->Form().GJDQ.empty());
    EXPECT_FALSE(spouse->Form().GJDQEnabled);
    EXPECT_EQ(spouse->Spouse()->GetGJDQ(), "156");
    EXPECT_FALSE(spouse->Form().RemarkRequired);
    spouse->IDNumberLeft("123");
    EXPECT_FALSE(spouse->Form().Hints.count("ZZHM") == 0) << "a wrong resident number gets its hint";
    spouse->IDTypeChosen(Dicts()->GetZZLXCodeDict()->GetNameByCode("299").Text());
    EXPECT_TRUE(spouse->Form().RemarkRequired);
    EXPECT_TRUE(spouse->Form().RemarkEnabled);
    spouse->GetDataFromView();
    EXPECT_TRUE(editor->Person()->GetJTCYItem()->GetHasSpouse());
    EXPECT_EQ(editor->Person()->GetJTCYItem()->GetMembers()->GetCount(), 1);
    spouse->HasSpouseClicked(false);
    EXPECT_TRUE(spouse->Form().XM.empty());
    spouse->GetDataFromView();
    EXPECT_FALSE(editor->Person()->GetJTCYItem()->GetHasSpouse());
    EXPECT_EQ(editor->Person()->GetJTCYItem()->GetMembers()->GetCount(), 0);
}

TEST_F(ZXFJKCEdit, OnePersonsDownloadNeedsTheFileNumber) {
    TXiazZdNsrLogic dialog(persons_);
    EXPECT_FALSE(dialog.Confirm());
    dialog.Choose(Staff("P1").get());
    EXPECT_FALSE(dialog.Confirm());
    EXPECT_EQ(Infos(), (std::vector<std::string>{"请确定要下载更新的人员。",
                                                 "该人员未成功报送，请先从【人员信息采集】中报送成功后再重试。"}));
    dialog.Choose(Staff("P2", "100000000000000002").get());
    EXPECT_TRUE(dialog.Confirm()) << (Infos().empty() ? "" : Infos().back());
}

// The list shows a saved person as the editor leaves it, without a reload:
// the counts are the saved rows', a new person's included.
TEST_F(ZXFJKCEdit, TheListShowsTheSavedCountsWithoutAReload) {
    IPtr<INsrItem> nsr = Staff("P1", "100000000000000001", "张三");
    TZXFJKCMgrHost host = TZXFJKCMgrHost::Default();
    host.IncomeMonth = [] { return std::string("202403"); };
    host.AnnualTips = [](const std::string&) { return false; };
    TZXFJKCMgrLogic list(persons_, host);
    list.InitForm();
    list.TimerFired();
    const size_t before = list.PageRows().size();
    auto editor = Editor(nullptr);
    editor->ChoosePerson(nsr.get());
    TZXFJKCGridKindLogic& children = Children(*editor);
    for (const char* name : {"张小明", "张小红"}) {
        children.Add();
        const int row = int(children.Rows().size()) - 1;
        const std::pair<const char*, std::string> cells[] = {
            {"ZNXM", name},           {"GX", "子"},           {"ZNZZLX", ChildType("208")}, {"ZNZZHM", std::string("C77") + name},
            {"ZNCSNY", "2014-06-01"}, {"ZNGJDQ", Nation("840")}, {"SJYJD", Stage("20")},  {"SJYRQQ", "2020-09"},
            {"JDGJDQ", Nation("840")}, {"JDXX", "实验小学"},   {"FPBL", "50"}};
        for (const auto& [prop, text] : cells) EXPECT_TRUE(Edit(children, row, prop, text)) << prop;
    }
    ASSERT_TRUE(editor->DoSave()) << (Infos().empty() ? "" : Infos().back());
    list.ShowGridData(true, false);
    ASSERT_EQ(list.PageRows().size(), before + 1);
    IARU_ZXFJKC_ZRRXXItem* shown = list.PageRows().back();
    EXPECT_EQ(list.CellText(shown, "XM"), "张三");
    EXPECT_EQ(list.CellText(shown, "ZNJY"), "2");
    EXPECT_EQ(list.CellText(shown, "SBBZ"), "待报送");
}

TEST_F(ZXFJKCEdit, AClerkAddsAChildSubmitsAndFetchesTheFeedback) {
    IPtr<INsrItem> nsr = Staff("P1", "100000000000000001", "张三");
    auto editor = Editor(nullptr);
    editor->ChoosePerson(nsr.get());
    TZXFJKCGridKindLogic& children = Children(*editor);
    children.Add();
    const std::pair<const char*, std::string> cells[] = {
        {"ZNXM", "张小明"},           {"GX", "子"},           {"ZNZZLX", ChildType("208")}, {"ZNZZHM", "C7788"},
        {"ZNCSNY", "2014-06-01"},     {"ZNGJDQ", Nation("840")}, {"SJYJD", Stage("20")},  {"SJYRQQ", "2020-09"},
        {"JDGJDQ", Nation("840")},    {"JDXX", "实验小学"},   {"FPBL", "100"}};
    for (const auto& [prop, text] : cells)
        EXPECT_TRUE(Edit(children, 0, prop, text)) << prop << " " << (Infos().empty() ? "" : Infos().back());
    kvhost::ClearUIRecords();
    ASSERT_TRUE(editor->DoSave()) << (Infos().empty() ? "" : Infos().back());
    EXPECT_EQ(Infos().back(), "保存成功！");
    EXPECT_TRUE(editor->Saved());
    EXPECT_TRUE(editor->CloseQuery()) << "no question after a save";

    TZXFJKCMgrHost host = TZXFJKCMgrHost::Default();
    host.IncomeMonth = [] { return std::string("202403"); };
    host.AnnualTips = [](const std::string&) { return false; };
    TZXFJKCMgrLogic list(persons_, host);
    list.InitForm();
    list.TimerFired();
    ASSERT_EQ(list.PageRows().size(), 1u);
    EXPECT_EQ(list.CellText(list.PageRows()[0], "ZNJY"), "1");
    kvhost::QueueUIAnswer("yes");
    list.Submit({});
    list.TimerFired();
    ASSERT_EQ(list.PageRows().size(), 1u);
    EXPECT_EQ(list.PageRows()[0]->GetSBBZ(), 1) << list.CellText(list.PageRows()[0], "SBBZ");
    EXPECT_TRUE(list.Button("btn_HQFK").Visible) << "pending feedback shows the button";
    list.Feedback({});
    list.TimerFired();
    EXPECT_EQ(list.CellText(list.PageRows()[0], "SBBZ"), "报送成功");
}

}  // namespace
}  // namespace kv::test
