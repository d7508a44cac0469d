// The staff service: the initial load, statistics, queries, paging and
// look-ups over a scratch installation.
#include <filesystem>

#include "HostApi.h"
#include "NsrTestUtil.h"
#include "f_NsrDAO.h"
#include "f_NsrQueryConditionImpl.h"

namespace kv::test {
namespace {

class NsrManager : public NsrInstallation {
protected:
    // n stored passport holders of the agent, GXSJ rising with the row.
    void StorePersons(int n, int agent = kAgent) {
        install_->Exec(Format(
            "WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < %d) "
            "INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, ZZLX, ZZHM, XM, GJ, XB, CSNY, RZSGLX, RZSGRQ, SBZT, NSRZT, "
            "GXSJ, SFBMD, SFCJ, SFGL, SFLS, SBFS, SFKCJCFY, GRTZE) "
            "SELECT %d, 'N' || i, '208', 'P' || i, 'NAME' || i, '840', 1, '1980-01-01', 10, '2020-01-01', 0, 0, "
            "printf('2024-01-01 %%02d:%%02d:%%02d', i / 3600, (i / 60) %% 60, i %% 60), '0', '0', '0', '0', 1, 1, "
            "'12.5' FROM s",
            {n, agent}));
    }
    void Store(INsrItem* n) { ASSERT_EQ(GetNsrDAO().InsertNsr(n), 0); }
};

TEST_F(NsrManager, NothingBeforeInitAndAgainAfterClearData) {
    IPtr<TTaxNsrManager> m = New<TTaxNsrManager>();
    EXPECT_THROW(m->GetNsrItems(), Exception);
    try {
        m->GetNsrItems();
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "请先调用TTaxNsrManager.Init函数");
    }
    ASSERT_EQ(m->Init(nullptr, nullptr), 0);
    EXPECT_EQ(m->GetNsrItems()->GetCount(), 0);
    EXPECT_GT(m->GetColunms()->Count(), 50);
    for (int count : {m->GetUnsubmittedCount(), m->GetSubmittedCount(), m->GetVerifyFailCount(),
                      m->GetHiredThisMonthCount(), m->GetLeftThisMonthCount(), m->GetSubmittedNormalCount()})
        EXPECT_EQ(count, 0);
    m->ClearData();
    EXPECT_THROW(m->GetNsrItems(), Exception);
}

TEST_F(NsrManager, ASecondInitLoadsNothing) {
    Store(ValidPerson().get());
    IPtr<TTaxNsrManager> m = InitManager();
    ASSERT_EQ(m->GetNsrItems()->GetCount(), 1);
    Store(ValidPerson("李四", "110105491231011").get());
    EXPECT_EQ(m->Init(nullptr, nullptr), 0);
    EXPECT_EQ(m->GetNsrItems()->GetCount(), 1);
}

// A register of one page comes by its last change, persons changed at the
// same moment by person id, whatever their staff numbers: the order the
// search boxes and lists show.
TEST_F(NsrManager, ARegisterOfOnePageComesByLastChangeThenPersonId) {
    StorePersons(5);
    install_->Exec("UPDATE ARU_NSRJCXXZB SET GXSJ = '2024-01-01 00:00:00', GH = printf('%03d', 10 - CAST(SUBSTR(NSRID, 2) AS INT))");
    install_->Exec("UPDATE ARU_NSRJCXXZB SET GXSJ = '2024-02-01 00:00:00' WHERE NSRID = 'N4'");
    install_->Exec("UPDATE ARU_NSRJCXXZB SET GH = NULL WHERE NSRID = 'N2'");
    IPtr<TTaxNsrManager> m = InitManager();
    std::vector<std::string> ids;
    for (int i = 0; i < m->GetNsrItems()->GetCount(); ++i) ids.push_back(m->GetNsrItems()->GetNsrItem(i)->GetNSRID());
    EXPECT_EQ(ids, (std::vector<std::string>{"N4", "N1", "N2", "N3", "N5"}));
}

TEST_F(NsrManager, InitLoadsTheAgentsPersonsWithTheirForeignData) {
    IPtr<TNsrItem> f = ValidForeigner();
    f->SetWJR_XM("约翰");
    Store(f.get());
    Store(ValidPerson().get());
    StorePersons(3, kAgent + 1);
    IPtr<TTaxNsrManager> m = InitManager();
    IPtr<INsrItems> all = m->GetNsrItems();
    ASSERT_EQ(all->GetCount(), 2);
    IPtr<INsrItem> loaded = m->FindNsrItem("208", "p1234567");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetWJR_XM(), "约翰");
    EXPECT_EQ(loaded->GetPropAsTextByName("WJR_YJLJSJ"), "2025-02-01");
    EXPECT_EQ(loaded->GetXM_PY(), "\"JOHN SMITH\"") << "a blank sets the initials in quotes";
    EXPECT_EQ(m->GetNsrItemByNsrid(f->GetNSRID()).get(), loaded.get());
    EXPECT_FALSE(m->GetNsrItemByNsrid("none"));
}

TEST_F(NsrManager, AResidentReadWithoutSexGetsItFromTheNumber) {
    IPtr<TNsrItem> a = ValidPerson("张三", "110105491231002"), b = ValidPerson("李四", "110105491231011");
    a->SetXB(-1);
    a->SetCSNY(TDate(kEmptyDate));
    b->SetXB(0);
    b->SetCSNY(TDate(EncodeDate(2000, 1, 1)));
    Store(a.get());
    Store(b.get());
    IPtr<TTaxNsrManager> m = InitManager();
    IPtr<INsrItem> readA = m->GetNsrItemByNsrid(a->GetNSRID()), readB = m->GetNsrItemByNsrid(b->GetNSRID());
    EXPECT_EQ(readA->GetXB(), 2);
    EXPECT_EQ(readA->GetPropAsTextByName("CSNY"), "1949-12-31");
    EXPECT_EQ(readB->GetPropAsTextByName("CSNY"), "1949-12-31") << "the birth date follows the number";
}

TEST_F(NsrManager, FewerThanTenThousandPersonsLoadNewestFirst) {
    StorePersons(9999);
    IPtr<TTaxNsrManager> m = InitManager();
    IPtr<INsrItems> all = m->GetNsrItems();
    ASSERT_EQ(all->GetCount(), 9999);
    EXPECT_EQ(all->GetNsrItem(0)->GetNSRID(), "N9999");
    EXPECT_EQ(all->GetNsrItem(9998)->GetNSRID(), "N1");
}

TEST_F(NsrManager, TenThousandPersonsLoadInStoredOrderInPages) {
    StorePersons(10001);
    kvhost::SetDebugActive(true);
    kvhost::ClearRecentLogLines();
    IPtr<TTaxNsrManager> m = InitManager();
    kvhost::SetDebugActive(false);
    IPtr<INsrItems> all = m->GetNsrItems();
    ASSERT_EQ(all->GetCount(), 10001);
    EXPECT_EQ(all->GetNsrItem(0)->GetNSRID(), "N1");
    std::vector<std::string> statements;
    for (const std::string& line : kvhost::RecentLogLines())
        if (line.find("[TNsrDAO.GetLoadNsrSQL]") != std::string::npos) {
            statements.push_back(line);
            EXPECT_EQ(line.find("GXSJ DESC"), std::string::npos) << line;
        }
    ASSERT_EQ(statements.size(), 2u);
    // The second page goes on from the last row of the first.
    EXPECT_NE(statements[0].find("rowid > 0 "), std::string::npos) << statements[0];
    EXPECT_EQ(statements[1].find("rowid > 0 "), std::string::npos) << statements[1];
    EXPECT_EQ(all->GetNsrItem(10000)->GetNSRID(), "N10001");
}

TEST_F(NsrManager, StatisticsCountThePersonsOfEachKind) {
    // Hired and left this month: in the income month the window shows.
    const std::string month = GetGlobalSystemBusinessInfo()->GetSDYF();
    GetGlobalSystemBusinessInfo()->SetSDYF("202402");
    IPtr<TNsrItem> employee = ValidPerson("张三", "110105491231002");  // employed, no leave date
    employee->SetRZSGRQ(TDate(EncodeDate(2024, 2, 29)));
    employee->SetSBZT(2);
    IPtr<TNsrItem> left = ValidPerson("李四", "110105491231011");
    left->SetNSRZT(1);
    left->SetRZSGRQ(TDate(EncodeDate(2024, 1, 31)));  // the month before: not counted
    left->SetLZRQ(TDate(EncodeDate(2024, 2, 1)));
    left->SetRZZT(3);
    IPtr<TNsrItem> other = ValidPerson("王五", "110105491231020");
    other->SetRZSGLX(29);
    other->SetSBZT(3);
    IPtr<TNsrItem> abnormalNew = ValidPerson("赵六", "110105491231039");
    abnormalNew->SetNSRZT(1);
    for (INsrItem* p : {employee.get(), left.get(), other.get(), abnormalNew.get()}) Store(p);
    IPtr<TTaxNsrManager> m = InitManager();
    EXPECT_EQ(m->GetNormalNsrItems()->GetCount(), 2);
    EXPECT_EQ(m->GetEmployeeNsrItems()->GetCount(), 1);
    EXPECT_EQ(m->GetNonEmployeeNsrItems()->GetCount(), 1);
    EXPECT_EQ(m->GetEmployedNsrItems()->GetCount(), 3) << "all but the one who left have no leave date";
    EXPECT_EQ(m->GetHiredThisMonthCount(), 1);
    EXPECT_EQ(m->GetLeftThisMonthCount(), 1);
    EXPECT_EQ(m->GetSubmittedCount(), 2);
    EXPECT_EQ(m->GetUnsubmittedCount(), 0) << "abnormal persons never submitted do not count";
    EXPECT_EQ(m->GetVerifyFailCount(), 1);
    EXPECT_EQ(m->GetSubmittedNormalCount(), 1);
    GetGlobalSystemBusinessInfo()->SetSDYF(month);
}

TEST_F(NsrManager, QueriesMatchInMemoryAndPage) {
    StorePersons(25);
    IPtr<TTaxNsrManager> m = InitManager();
    IPtr<INsrItems> found = m->NewNsrItems();
    EXPECT_EQ(m->LoadObjects(nullptr, true, nullptr, nullptr), -1);
    IPtr<INsrQueryCondition> c = m->NewQueryCondition();
    c->SetXM("name1");
    ASSERT_EQ(m->LoadObjects(found.get(), true, c.get(), nullptr), 0);
    EXPECT_EQ(found->GetCount(), 11) << "NAME1 and NAME10 to NAME19";
    EXPECT_EQ(m->GetPageInfo()->GetRecordCount(), 11);
    EXPECT_EQ(m->GetPageNsrItems()->GetCount(), 11);
    for (int i = 0; i < found->GetCount(); ++i)
        EXPECT_EQ(found->IndexOfNSRID(found->GetNsrItem(i)->GetNSRID()), i) << "the found persons by key";
    EXPECT_EQ(found->IndexOfNSRID("N2"), -1);
    ASSERT_EQ(m->LoadObjects(found.get(), false, c.get(), nullptr), 0);
    EXPECT_EQ(found->GetCount(), 11) << "appended, but the same persons are listed once";

    c->SetXM("");
    c->SetGH("NULL");
    IPtr<INsrItems> filtered = m->NewNsrItems();
    filtered->AddNsrItems(m->GetNsrItems().get());
    c->SetXM("NAME2");
    ASSERT_EQ(m->FilterObjects(filtered.get(), c.get(), nullptr), 0);
    ASSERT_EQ(filtered->GetCount(), 7);
    EXPECT_EQ(filtered->GetNsrItem(0)->GetXM(), "NAME25") << "the main list's order stays";
    EXPECT_EQ(filtered->GetNsrItem(6)->GetXM(), "NAME2");

    IPtr<INsrItems> foreign = m->NewNsrItems(), any = m->NewNsrItems();
    IPtr<INsrQueryCondition> d = m->NewQueryCondition();
    d->SetSFWJR(0);
    ASSERT_EQ(m->LoadObjects(foreign.get(), any.get(), d.get(), nullptr), 0);
    EXPECT_EQ(foreign->GetCount(), 0);
    EXPECT_EQ(any->GetCount(), 25);
}

// The view's two lists are filled without their keys; a look-up by key
// still finds each person, a person listed again stays listed once, and
// one list given for both keeps each person once.
TEST_F(NsrManager, TheTabsListsFindTheirPersonsByKey) {
    StorePersons(25);
    IPtr<TTaxNsrManager> m = InitManager();
    IPtr<INsrItems> tab = m->NewNsrItems(), all = m->NewNsrItems(), none = m->NewNsrItems();
    IPtr<INsrQueryCondition> domestic = m->NewQueryCondition(), c = m->NewQueryCondition();
    domestic->SetSFWJR(0);
    ASSERT_EQ(m->LoadObjects(none.get(), all.get(), domestic.get(), nullptr), 0);
    ASSERT_EQ(none->GetCount(), 0);
    ASSERT_EQ(all->GetCount(), 25) << "every tab's persons";
    c->SetSFWJR(1);
    c->SetXM("NAME2");
    ASSERT_EQ(m->LoadObjects(tab.get(), none.get(), c.get(), nullptr), 0);
    ASSERT_EQ(tab->GetCount(), 7) << "NAME2 and NAME20 to NAME25";
    ASSERT_EQ(none->GetCount(), 7);
    for (INsrItems* list : {tab.get(), all.get()}) {
        for (int i = 0; i < list->GetCount(); ++i) {
            IPtr<INsrItem> n = list->GetNsrItem(i);
            EXPECT_EQ(list->IndexOfNSRID(n->GetNSRID()), i) << n->GetNSRID();
            EXPECT_EQ(list->IndexOfZZLXZZHM(n->GetZZLX(), n->GetZZHM()), i) << n->GetZZHM();
        }
        EXPECT_EQ(list->IndexOfNSRID("N1000"), -1);
    }
    const int at = tab->IndexOfNSRID("N21");
    ASSERT_GE(at, 0);
    EXPECT_EQ(tab->AddNsr(tab->GetNsrItem(at).get()), at) << "listed once";
    EXPECT_EQ(tab->GetCount(), 7);

    ASSERT_EQ(m->LoadObjects(all.get(), all.get(), c.get(), nullptr), 0);
    EXPECT_EQ(all->GetCount(), 7) << "one list for both: each person once";
}

TEST_F(NsrManager, PagesHaveTheConfiguredSize) {
    StorePersons(25);
    install_->Hub()->GetSubAppInfo()->WriteUserIniValue("SysConfig", "PageSize", "10");
    IPtr<TTaxNsrManager> m = InitManager();
    IPtr<INsrItems> found = m->NewNsrItems();
    ASSERT_EQ(m->LoadObjects(found.get(), true, m->GetQueryCondition().get(), nullptr), 0);
    IPtr<INsrPageInfo> pages = m->GetPageInfo();
    EXPECT_EQ(pages->GetPageCount(), 3);
    EXPECT_EQ(m->GetPageNsrItems()->GetCount(), 10);
    EXPECT_EQ(pages->GetNsrSourceItems().get(), found.get());
    int from = 5, to = 6;
    pages->SetRange(1, 2);
    pages->GetRange(from, to);
    EXPECT_EQ(from, 5);
    EXPECT_EQ(to, 6);
}

TEST_F(NsrManager, StateNamesAndCodes) {
    IPtr<TTaxNsrManager> m = New<TTaxNsrManager>();
    EXPECT_EQ(m->GetRZZTNameByCode(3), "验证不通过");
    EXPECT_EQ(m->GetRZZTNameByCode(5), "");
    EXPECT_EQ(m->GetSBZTNameByCode(2), "报送成功");
    EXPECT_EQ(m->GetSBZTCodeByName("报送成功"), 2);
    EXPECT_EQ(m->GetSBZTCodeByName("报送成功 "), 255);
    EXPECT_EQ(m->GetRZZTCodeByName("暂不验证"), 4);
    EXPECT_EQ(m->GetRZZTNames()->Count(), 5);
    EXPECT_EQ(m->GetSBZTNames()->Get(3), "报送失败");
    std::string message;
    EXPECT_EQ(m->CheckChineseXM("张", message), -1);
    EXPECT_EQ(message, "姓名至少是两个汉字，请修改。");
}

TEST_F(NsrManager, InitFailsWithoutTheColumnFile) {
    std::filesystem::remove(install_->Hub()->GetSubAppInfo()->GetColumnInfoPath() + "NSRJCXXB_ZGJ.dat");
    IPtr<TTaxNsrManager> m = New<TTaxNsrManager>();
    EXPECT_EQ(m->Init(nullptr, nullptr), -1);
    EXPECT_THROW(m->GetNsrItems(), Exception);
}

TEST_F(NsrManager, TheServiceIsOneInstanceFoundByItsGuid) {
    IPtr<ITaxNsrManager> a = GetTaxNsrManager();
    ASSERT_TRUE(a);
    EXPECT_EQ(a.get(), GetTaxNsrManager().get());
    EXPECT_EQ(a->GetCaption(), "纳税人基础信息管理");
    EXPECT_EQ(a->GetDBTable(), "ARU_NSRJCXXZB");
}

}  // namespace
}  // namespace kv::test
