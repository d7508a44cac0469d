// Saving staff records through the staff service.
#include "UI/HeadlessUI.h"
#include "NsrTestUtil.h"

namespace kv::test {
namespace {

class NsrSave : public NsrInstallation {
protected:
    void SetUp() override {
        NsrInstallation::SetUp();
        kvhost::ClearUIRecords();
        manager_ = InitManager();
    }
    int Save(std::initializer_list<INsrItem*> items, const char* params, bool ask = false) {
        list_ = ListOf(items);
        return manager_->SaveObjects(list_.get(), params, ask, nullptr);
    }
    std::string Message() { return manager_->GetLastError()->GetErrorMsg(); }
    // The report file of a save of several records, as UTF-8.
    std::string Report() {
        EXPECT_EQ(manager_->GetLastError()->GetErrorCode(), 2);
        return GbkToUtf8(LoadStringFromFile(Message()));
    }
    void AddIncomeRow(INsrItem& n) {
        install_->Exec("CREATE TABLE IF NOT EXISTS ARU_YKYJ_GZXJB (KJYWRID INTEGER, NSRID TEXT, SDYF TEXT, SDXM TEXT, "
                       "GXBZ INTEGER)");
        install_->Exec(Format("INSERT INTO ARU_YKYJ_GZXJB (KJYWRID, NSRID, SDYF, SDXM, GXBZ) VALUES (%d, '%s', '%s', '0101', 0)",
                              {kAgent, n.GetNSRID(), install_->Hub()->GetSystemBusinessInfo()->GetSDYF()}));
        GetNsrDAO().RefreshDBObjects();
    }

    IPtr<TTaxNsrManager> manager_;
    IPtr<INsrItems> list_;
};

TEST_F(NsrSave, NothingToSave) {
    EXPECT_EQ(Save({}, "SAVETYPE=INSERT;"), 0);
    EXPECT_EQ(Message(), "没有人员记录保存！");
    EXPECT_EQ(Save({ValidPerson().get()}, "SAVETYPE=NONE;"), -1);
    EXPECT_EQ(install_->Count("ARU_NSRJCXXZB"), 0);
}

TEST_F(NsrSave, InsertingOnePersonReportsIt) {
    IPtr<TNsrItem> n = ValidPerson("O'Brien张");
    ASSERT_EQ(Save({n.get()}, "SAVETYPE=INSERT;"), 0);
    EXPECT_EQ(manager_->GetLastError()->GetErrorCode(), 1);
    EXPECT_EQ(Message(), "新增人员[O'Brien张]成功。");
    EXPECT_FALSE(n->GetGXSJ().empty());
    EXPECT_EQ(manager_->GetNsrItems()->GetCount(), 1);
    EXPECT_EQ(manager_->GetUnsubmittedCount(), 1);
    int notices = 0;
    for (const auto& r : kvhost::UIRecords())
        if (r.Kind == "Platform.TableChanged") ++notices;
    EXPECT_EQ(notices, 2);

    IPtr<TTaxNsrManager> reloaded = InitManager();
    ASSERT_EQ(reloaded->GetNsrItems()->GetCount(), 1);
    EXPECT_EQ(reloaded->GetNsrItems()->GetNsrItem(0)->GetXM(), "O'Brien张") << "the apostrophe round-trips";
}

TEST_F(NsrSave, AFailedInsertIsReportedWithoutSuccess) {
    IPtr<TNsrItem> n = ValidPerson();
    n->SetZZLX("X");
    ASSERT_EQ(Save({n.get()}, "SAVETYPE=INSERT;"), 0);
    EXPECT_EQ(Message(), "增加人员[张三]失败！");
    EXPECT_EQ(manager_->GetNsrItems()->GetCount(), 0);
}

TEST_F(NsrSave, AnExistingPersonIsUpdatedOnlyWhenTheUserAgrees) {
    ASSERT_EQ(Save({ValidPerson().get()}, "SAVETYPE=INSERT;"), 0);
    IPtr<TNsrItem> again = ValidPerson();
    again->SetGH("A1");
    kvhost::QueueUIAnswer("no");
    ASSERT_EQ(Save({again.get()}, "SAVETYPE=INSERT;", true), 0);
    EXPECT_EQ(Message(), "人员[张三]在系统中已经存在！");
    EXPECT_EQ(install_->Value("SELECT GH FROM ARU_NSRJCXXZB"), "");

    ASSERT_EQ(Save({again.get()}, "SAVETYPE=INSERT;", false), 0);
    EXPECT_EQ(Message(), "修改人员[张三]成功。");
    EXPECT_EQ(install_->Value("SELECT GH FROM ARU_NSRJCXXZB"), "A1");
    EXPECT_EQ(manager_->GetNsrItems()->GetNsrItem(0)->GetGH(), "A1");
    EXPECT_EQ(install_->Count("ARU_NSRJCXXZB"), 1);
}

TEST_F(NsrSave, TheCheckBoxAnswersForTheFollowingPersons) {
    std::vector<IPtr<TNsrItem>> people;
    IPtr<INsrItems> list = New<TNsrItems>();
    for (const char* fifteen : {"110105491231002", "110105491231011", "110105491231020"}) {
        people.push_back(ValidPerson("张三", fifteen));
        list->AddNsr(people.back().get());
    }
    ASSERT_EQ(manager_->SaveObjects(list.get(), "SAVETYPE=INSERT;", false, nullptr), 0);
    kvhost::ClearUIRecords();
    kvhost::QueueUIAnswer("yes;checked");
    IPtr<INsrItems> again = New<TNsrItems>();
    for (const char* fifteen : {"110105491231002", "110105491231011", "110105491231020"}) {
        IPtr<TNsrItem> n = ValidPerson("张三", fifteen);
        n->SetBZ("changed");
        again->AddNsr(n.get());
    }
    ASSERT_EQ(manager_->SaveObjects(again.get(), "SAVETYPE=INSERT;", true, nullptr), 0);
    int questions = 0;
    for (const auto& r : kvhost::UIRecords())
        if (r.Kind == "AskWithCheckBox") ++questions;
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(install_->Count("ARU_NSRJCXXZB", "BZ = 'changed'"), 3);
    const std::string report = Report();
    EXPECT_NE(report.find("共[3]个人员，其中成功新增[0]个人员、成功更新[3]个人员。"), std::string::npos) << report;
}

TEST_F(NsrSave, DeletingAPersonWithIncomeRowsIsRefused) {
    IPtr<TNsrItem> n = ValidPerson();
    ASSERT_EQ(Save({n.get()}, "SAVETYPE=INSERT;"), 0);
    AddIncomeRow(*n);
    ASSERT_EQ(Save({n.get()}, "SAVETYPE=DELETE;"), 0);
    EXPECT_EQ(Message(),
              "人员[张三]不能删除，因为存在收入明细数据。若该人员已离职或退休，请将人员状态修改为非正常。");
    EXPECT_EQ(install_->Count("ARU_NSRJCXXZB"), 1);
    EXPECT_EQ(manager_->GetNsrItems()->GetCount(), 1);
}

TEST_F(NsrSave, ADeleteOfTwoWithOneRefusalReportsOneDeleted) {
    IPtr<TNsrItem> a = ValidPerson("张三", "110105491231002"), b = ValidPerson("李四", "110105491231011");
    b->SetZRRDZDAH("DA1");
    IPtr<INsrItems> both = ListOf({a.get(), b.get()});
    ASSERT_EQ(manager_->SaveObjects(both.get(), "SAVETYPE=INSERT;", false, nullptr), 0);
    IPtr<INsrItems> chosen = ListOf({a.get(), b.get()});
    ASSERT_EQ(manager_->SaveObjects(chosen.get(), "SAVETYPE=DELETE;", false, nullptr), 0);
    const std::string report = Report();
    EXPECT_NE(report.find("共选择了[2]个人员，其中[1]个人员被删除了。"), std::string::npos) << report;
    EXPECT_NE(report.find("删除人员[张三]成功！"), std::string::npos);
    EXPECT_NE(report.find("姓名[李四]证件号码[" + b->GetZZHM() + "]]信息已报送过局端"), std::string::npos);
    ASSERT_EQ(chosen->GetCount(), 1);
    EXPECT_EQ(chosen->GetNsrItem(0)->GetXM(), "张三");
    EXPECT_EQ(manager_->GetNsrItems()->GetCount(), 1);
    EXPECT_EQ(manager_->GetNsrItems()->GetNsrItem(0)->GetXM(), "李四");
    EXPECT_EQ(install_->Count("ARU_NSRJCXXZB"), 1);
}

TEST_F(NsrSave, UpdateOfTwoPersonsWritesAReportAndMarksIncomeRows) {
    IPtr<TNsrItem> a = ValidPerson("张三", "110105491231002"), b = ValidPerson("李四", "110105491231011");
    IPtr<INsrItems> both = ListOf({a.get(), b.get()});
    ASSERT_EQ(manager_->SaveObjects(both.get(), "SAVETYPE=INSERT;", false, nullptr), 0);
    AddIncomeRow(*a);
    IPtr<TNsrItem> changed = New<TNsrItem>();
    changed->AssignFrom(a.get());
    changed->SetLZRQ(TDate(EncodeDate(2024, 6, 30)));
    IPtr<INsrItems> update = ListOf({changed.get(), b.get()});
    ASSERT_EQ(manager_->SaveObjects(update.get(), "SAVETYPE=UPDATE;", false, nullptr), 0);
    const std::string report = Report();
    EXPECT_NE(report.find("共[2]个人员，其中[2]个人员修改成功。"), std::string::npos) << report;
    EXPECT_EQ(install_->Value("SELECT GXBZ FROM ARU_YKYJ_GZXJB"), "1");
    EXPECT_EQ(manager_->GetNsrItemByNsrid(a->GetNSRID())->GetPropAsTextByName("LZRQ"), "2024-06-30");
}

TEST_F(NsrSave, TheInsertMarkerComesFirst) {
    EXPECT_EQ(manager_->getSaveType("SAVETYPE=DELETE;SAVETYPE=INSERT;"), 0);
    EXPECT_EQ(manager_->getSaveType("SAVETYPE=UPDATE;"), 1);
    EXPECT_EQ(manager_->getSaveType("SAVETYPE=DELETE;"), 2);
    EXPECT_EQ(manager_->getSaveType("SAVETYPE=INSERT"), -1);
}

}  // namespace
}  // namespace kv::test

namespace kv::test {
namespace {

// A text the tax office's documents cannot carry is refused where it
// enters the register, with the field and the person named.
struct TUnreadableCase {
    const char* Name;
    void (*Spoil)(TNsrItem&);
    const char* Shown;  // the person as the message shows them
    const char* Field;
};
void PrintTo(const TUnreadableCase& c, std::ostream* os) { *os << c.Name; }

class NsrSaveUnreadable : public NsrSave, public ::testing::WithParamInterface<TUnreadableCase> {};

TEST_P(NsrSaveUnreadable, TextIsRefusedNamingTheFieldAndThePerson) {
    const TUnreadableCase& c = GetParam();
    IPtr<TNsrItem> n = ValidPerson();
    c.Spoil(*n);
    const std::string expected = Format("人员[%s]（证件号码[%s]）的[%s]含有无法识别的字符（非法编码或XML不允许的字符），未保存。",
                                        {c.Shown, ResidentNumber(), c.Field});
    ASSERT_EQ(Save({n.get()}, "SAVETYPE=INSERT;"), 0);
    EXPECT_EQ(Message(), expected);
    EXPECT_EQ(install_->Count("ARU_NSRJCXXZB"), 0);
    EXPECT_EQ(manager_->GetNsrItems()->GetCount(), 0);

    // A stored person changed to such a text keeps what was stored.
    IPtr<TNsrItem> stored = ValidPerson();
    ASSERT_EQ(Save({stored.get()}, "SAVETYPE=INSERT;"), 0);
    IPtr<TNsrItem> changed = New<TNsrItem>();
    changed->AssignFrom(stored.get());
    c.Spoil(*changed);
    ASSERT_EQ(Save({changed.get()}, "SAVETYPE=UPDATE;"), 0);
    EXPECT_EQ(Message(), expected);
    EXPECT_EQ(install_->Value("SELECT XM || '/' || LXDH || '/' || BZ FROM ARU_NSRJCXXZB"), "张三/13800000000/");
    EXPECT_EQ(manager_->GetNsrItems()->GetNsrItem(0)->GetXM(), "张三");
}

INSTANTIATE_TEST_SUITE_P(
    Texts, NsrSaveUnreadable,
    ::testing::Values(
        TUnreadableCase{"name_broken_utf8", [](TNsrItem& n) { n.SetXM("张\xC3\x28"); }, "张\xEF\xBF\xBD(", "姓名"},
        TUnreadableCase{"name_non_character", [](TNsrItem& n) { n.SetXM("张\xEF\xBF\xBE"); }, "张\xEF\xBF\xBD", "姓名"},
        TUnreadableCase{"name_lone_surrogate", [](TNsrItem& n) { n.SetXM("张\xED\xA0\x80"); },
                        "张\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", "姓名"},
        TUnreadableCase{"phone_ffff", [](TNsrItem& n) { n.SetLXDH("138\xEF\xBF\xBF"); }, "张三", "手机号码"},
        TUnreadableCase{"remark_control_character", [](TNsrItem& n) { n.SetBZ("a\x01"); }, "张三", "备注"}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace kv::test
