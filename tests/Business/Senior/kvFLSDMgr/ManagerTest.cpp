// The income-item managers of the four kinds over a scratch installation:
// set-up from the sealed column layouts and the page size, the kinds'
// income items, the query condition, text access, new rows and their
// persons, loading a page or row by row, the month's totals and the saves.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "FLSDTestEnv.h"
#include "QueryPlan.h"
#include "UI/HeadlessUI.h"
#include "f_ARU_FLSD_MgrImpl.h"
#include "f_BaseFuncsIntf.h"
#include "f_SubAppInfoIntf.h"
#include "f_TaxItemCommon.h"

namespace kv::test {

namespace {

class FLSDManager : public FLSDTest {
protected:
    void SetUp() override {
        FLSDTest::SetUp();
        install_->Hub()->GetSystemBusinessInfo()->SetKJYF("202104");
        orsd_ = New<TARU_FLSD_TaxItemManagerORSD>();
        ASSERT_EQ(orsd_->Init(), 0) << orsd_->GetLastError()->GetErrorMsg();
    }

    static IPtr<INsrItem> Person(const std::string& nsrid) {
        IPtr<INsrItem> nsr;
        FindTaxItemNsr(nsrid, nsr);
        return nsr;
    }

    // A new row of the manager for the person, its income as a text.
    static IPtr<IARU_FLSD_TaxItem> Row(IARU_FLSD_TaxItemManager& m, const std::string& nsrid, const char* sre) {
        IPtr<IARU_FLSD_TaxItem> item;
        EXPECT_EQ(m.NewTaxItem(item), 0);
        item->SetNsr(Person(nsrid).get());
        item->SetSRE(Money(sre));
        item->SetYNSSDE(Money(sre));
        return item;
    }

    static IPtr<IARU_FLSD_TaxItems> ListOf(IARU_FLSD_TaxItemManager& m,
                                           std::initializer_list<IPtr<IARU_FLSD_TaxItem>> rows) {
        IPtr<IARU_FLSD_TaxItems> list = m.NewTaxItems();
        for (const auto& row : rows) list->AddTaxItem(row.get());
        return list;
    }

    // The report file of the last list save.
    static std::string Report(IARU_FLSD_TaxItemManager& m) {
        EXPECT_EQ(m.GetLastError()->GetErrorCode(), 2);
        return GbkToUtf8(LoadStringFromFile(m.GetLastError()->GetErrorMsg()));
    }

    int Rows(const std::string& where = "1=1") { return install_->Count("ARU_FLSD_MXB", where); }

    // The row stored with the raw values (a row of a person, item and source).
    void Store(const char* nsrid, const char* sdxm, const char* sre, int sjly = 0, const char* sdyf = "202103") {
        static int n = 0;
        install_->Exec(FormatSQL("INSERT INTO ARU_FLSD_MXB (KJYWRID, WYID, NSRID, SDYF, SDXM, SRE, SREHS, YBTSE, SJLY) "
                                 "VALUES (7, %q, %q, %q, %q, %s, %s, 0, %d)",
                                 {"W" + std::to_string(++n), std::string(nsrid), std::string(sdyf), std::string(sdxm),
                                  std::string(sre), std::string(sre), sjly}));
    }

    IPtr<TARU_FLSD_TaxItemManagerORSD> orsd_;
};

// ---- set-up ---------------------------------------------------------------------------

TEST_F(FLSDManager, TheSourceListExistsFromInitOnAndStaysTheSame) {
    IPtr<TARU_FLSD_TaxItemManagerORSD> fresh = New<TARU_FLSD_TaxItemManagerORSD>();
    EXPECT_FALSE(fresh->GetTaxItems());
    EXPECT_FALSE(fresh->IsInitialized());
    ASSERT_EQ(fresh->Init(), 0);
    IPtr<IARU_FLSD_TaxItems> first = fresh->GetTaxItems();
    ASSERT_TRUE(first);
    ASSERT_EQ(fresh->Init(), 0);
    EXPECT_EQ(fresh->GetTaxItems().get(), first.get());
    EXPECT_EQ(fresh->GetDBTable(), "ARU_FLSD_MXB");
    EXPECT_EQ(fresh->GetBGDBTable(), "ARU_FLSD_MXBBG");
}

TEST_F(FLSDManager, EachKindLoadsItsColumnLayoutWithTheExemptionsTotalHidden) {
    const std::vector<IPtr<IARU_FLSD_TaxItemManager>> kinds = {
        New<TARU_FLSD_TaxItemManagerLGH>(), New<TARU_FLSD_TaxItemManagerCCZL>(),
        New<TARU_FLSD_TaxItemManagerCCZRSD>(), New<TARU_FLSD_TaxItemManagerORSD>()};
    for (const auto& kind : kinds) {
        ASSERT_EQ(kind->Init(), 0) << kind->GetKindCaption() << kind->GetLastError()->GetErrorMsg();
        IPtr<IColumnInfos> columns = kind->GetColunms();
        const int at = columns->IndexOfPropName("MSXMHJ");
        ASSERT_GE(at, 0);
        EXPECT_FALSE(columns->GetItem(at)->GetVisible());
        EXPECT_FALSE(columns->GetItem(at)->GetIsImport());
        EXPECT_FALSE(columns->GetItem(at)->GetIsExport());
        EXPECT_TRUE(columns->GetItem(columns->IndexOfPropName("WYID"))->GetFieldKey());
    }
    EXPECT_GE(kinds[0]->GetColunms()->IndexOfPropName("CGYFS"), 0);
    EXPECT_GE(kinds[2]->GetColunms()->IndexOfPropName("CCYZ"), 0);
}

TEST_F(FLSDManager, WithoutItsColumnLayoutInitFails) {
    std::filesystem::remove(GetGlobalSubAppInfo()->GetColumnInfoPath() + "ARU_FLSD_ORSD.dat");
    std::filesystem::remove(GetGlobalSubAppInfo()->GetColumnInfoPath() + "ARU_FLSD_ORSD.xml");
    IPtr<TARU_FLSD_TaxItemManagerORSD> fresh = New<TARU_FLSD_TaxItemManagerORSD>();
    EXPECT_EQ(fresh->Init(), -1);
    EXPECT_EQ(fresh->GetLastError()->GetErrorCode(), 1000003);
    EXPECT_EQ(fresh->GetLastError()->GetErrorMsg(), "[偶然所得]的列信息配置不存在，请检查系统环境是否完整。");
    EXPECT_FALSE(fresh->IsInitialized());
}

TEST_F(FLSDManager, PageSizeTakesTheUsersUnlessZero) {
    const struct {
        const char *User, *System;
        int Result, PageSize;
    } cases[] = {
        {nullptr, nullptr, 0, 1000}, {"0", "50", 0, 50}, {"7", "50", 0, 7}, {"abc", "50", -1, 0}};
    for (const auto& c : cases) {
        IPtr<ISubAppInfo> app = GetGlobalSubAppInfo();
        if (c.User) app->WriteUserIniValue("SysConfig", "PageSize", c.User);
        if (c.System) app->WriteSysConfigValue("SysConfig", "PageSize", c.System);
        IPtr<TARU_FLSD_TaxItemManagerORSD> m = New<TARU_FLSD_TaxItemManagerORSD>();
        EXPECT_EQ(m->Init(), c.Result) << (c.User ? c.User : "none");
        if (c.Result == 0) {
            EXPECT_EQ(m->GetPageInfo()->GetPageSize(), c.PageSize);
        } else {
            EXPECT_EQ(m->GetLastError()->GetErrorCode(), 1000001);
            EXPECT_NE(m->GetLastError()->GetErrorMsg().find("[TARU_FLSD_TaxItemManager.Init]"), std::string::npos);
        }
    }
}

TEST_F(FLSDManager, KindsListTheirItemsAndAcceptTheirOwn) {
    const struct {
        IPtr<TARU_FLSD_TaxItemManager> Manager;
        const char *Default, *Caption, *Name;
        int Listed;
        std::vector<const char*> Accepted, Refused;
    } kinds[] = {
        {New<TARU_FLSD_TaxItemManagerLGH>(), "0701", "利息股息红利所得", "利息、股息、红利所得", 10,
         {"0701", "0708", "0709"}, {"0801", "1001"}},
        {New<TARU_FLSD_TaxItemManagerCCZL>(), "0899", "财产租赁所得", "财产租赁所得", 2, {"0801", "0899"}, {"0904"}},
        {New<TARU_FLSD_TaxItemManagerCCZRSD>(), "0904", "财产转让所得", "财产转让所得", 3,
         {"0902", "0904", "0905", "0999"}, {"0899"}},
        {New<TARU_FLSD_TaxItemManagerORSD>(), "1001", "偶然所得", "偶然所得", 8, {"1001", "1008", "1099"}, {"0701"}},
    };
    for (const auto& k : kinds) {
        TARU_FLSD_TaxItemManager& m = *k.Manager;
        EXPECT_EQ(m.GetSDXM(), k.Default);
        EXPECT_EQ(m.GetKindCaption(), k.Caption);
        EXPECT_EQ(m.GetKindName(), k.Name);
        std::string list;
        EXPECT_EQ(m.GetSDXMList(list), k.Listed) << list;
        for (const char* code : k.Accepted) EXPECT_TRUE(m.IsKindSDXM(code)) << code;
        for (const char* code : k.Refused) EXPECT_FALSE(m.IsKindSDXM(code)) << code;
    }
    std::string list;
    New<TARU_FLSD_TaxItemManagerCCZL>()->GetSDXMList(list);
    EXPECT_EQ(list, "'0801','0899'");
}

TEST_F(FLSDManager, TheKindsAreTheModulesServices) {
    IPtr<IARU_FLSD_TaxItemManagerORSD> orsd = ARU_FLSD_TaxItemManagerORSD();
    ASSERT_TRUE(orsd);
    EXPECT_EQ(orsd->GetKindCaption(), "偶然所得");
    EXPECT_TRUE(ARU_FLSD_TaxItemManagerLGH());
    EXPECT_TRUE(ARU_FLSD_TaxItemManagerCCZL());
    EXPECT_TRUE(ARU_FLSD_TaxItemManagerCCZRSD());
}

TEST_F(FLSDManager, NewConditionTakesTheMonthAndTheDefaultItem) {
    IPtr<IARU_FLSD_TaxQueryCondition> c = orsd_->NewQueryCondition(0);
    EXPECT_EQ(c->GetSDYF_Q(), "202103");
    EXPECT_EQ(c->GetSDYF_Z(), "202103");
    EXPECT_EQ(c->GetSDXM(), "1001");
    EXPECT_EQ(c->GetQSRQ().Value, kEmptyDate);
    EXPECT_EQ(c->GetSRE_Q(), Currency(-1));
    c->SetGH("G1");
    c->ResetCondition(false);
    EXPECT_EQ(c->GetSDXM(), "1001");
    EXPECT_EQ(c->GetGH(), "");
    c->Reset();
    EXPECT_EQ(c->GetSDXM(), "");
    EXPECT_EQ(c->GetSDYF_Q(), "202103");
}

TEST_F(FLSDManager, LGHRefusesTheMonthWithALapsedPensionRow) {
    IPtr<TARU_FLSD_TaxItemManagerLGH> lgh = New<TARU_FLSD_TaxItemManagerLGH>();
    Store("P1", "0701", "100");
    EXPECT_EQ(lgh->CheckExistSSDYXSYYLJ(), 0);
    EXPECT_TRUE(lgh->CanDeclare());
    Store("P1", "0708", "100");
    EXPECT_EQ(lgh->CheckExistSSDYXSYYLJ(), 5);
    EXPECT_FALSE(lgh->CanDeclare());
    EXPECT_EQ(lgh->GetLastError()->GetErrorCode(), 1);
    EXPECT_EQ(lgh->GetLastError()->GetErrorMsg(), "申报数据中存在所得项目【税收递延型商业养老金（已失效）】，不能申报。");
    // A check that cannot run does not let the month through either.
    install_->Exec("DROP TABLE ARU_FLSD_MXB");
    EXPECT_EQ(lgh->CheckExistSSDYXSYYLJ(), -1);
    EXPECT_FALSE(lgh->CanDeclare());
}

// ---- text access ----------------------------------------------------------------------

TEST_F(FLSDManager, ColumnTextsShowCodesMonthsAndHoldingPeriods) {
    IPtr<TARU_FLSD_TaxItemManagerLGH> lgh = New<TARU_FLSD_TaxItemManagerLGH>();
    ASSERT_EQ(lgh->Init(), 0);
    IPtr<IARU_FLSD_TaxItem> row = Row(*lgh, "P1", "100");
    IPtr<IARU_FLSD_TaxItemLGH> dividend = Supports<IARU_FLSD_TaxItemLGH>(row);
    const struct {
        int Months;
        const char* Text;
    } periods[] = {{0, ""}, {1, "1个月"}, {12, "12个月"}, {13, "12个月以上"}};
    for (const auto& p : periods) {
        dividend->SetCGYFS(p.Months);
        EXPECT_EQ(lgh->GetTextByPropName(row.get(), "CGYFS"), p.Text) << p.Months;
    }
    EXPECT_EQ(lgh->GetTextByPropName(row.get(), "SDYF"), "2021年03月");
    EXPECT_EQ(lgh->GetTextByPropName(row.get(), "SL"), "20.00%");
    EXPECT_EQ(lgh->GetTextByPropName(row.get(), "ZZLX"), ZZLXName("201"));
    EXPECT_EQ(lgh->GetTextByCaption(row.get(), "姓名"), "张三");
    EXPECT_EQ(lgh->GetTextByPropName(row.get(), "NCXYS"), "否");
    EXPECT_EQ(lgh->GetTextByPropName(nullptr, "XM"), "");
    EXPECT_EQ(lgh->GetTextByColumn(row.get(), 999), "");

    // Pseudo persons of dividend and incidental rows show no certificate.
    row->SetNSRID("50_NCXYS0000000000");
    row->SetZZLX("50");
    row->SetZZHM("NCXYS0000000000");
    EXPECT_EQ(lgh->GetTextByPropName(row.get(), "ZZLX"), "");
    EXPECT_EQ(lgh->GetTextByPropName(row.get(), "ZZHM"), "");
    IPtr<TARU_FLSD_TaxItemManagerCCZL> cczl = New<TARU_FLSD_TaxItemManagerCCZL>();
    ASSERT_EQ(cczl->Init(), 0);
    IPtr<IARU_FLSD_TaxItem> lease = Row(*cczl, "P1", "100");
    lease->SetNSRID("50_NCXYS0000000000");
    lease->SetZZLX("50");
    lease->SetZZHM("NCXYS0000000000");
    EXPECT_NE(cczl->GetTextByPropName(lease.get(), "ZZLX"), "");
    EXPECT_EQ(cczl->GetTextByPropName(lease.get(), "ZZHM"), "NCXYS0000000000");
    lease->SetNSRID("50_HZSB0000000000");
    lease->SetZZHM("HZSB0000000000");
    EXPECT_EQ(cczl->GetTextByPropName(lease.get(), "ZZHM"), "");
}

TEST_F(FLSDManager, ColumnTextsParseBackIntoTheRow) {
    IPtr<TARU_FLSD_TaxItemManagerLGH> lgh = New<TARU_FLSD_TaxItemManagerLGH>();
    ASSERT_EQ(lgh->Init(), 0);
    IPtr<IARU_FLSD_TaxItem> row = Row(*lgh, "P1", "100");
    IPtr<IColumnInfos> columns = lgh->GetColunms();
    auto set = [&](const char* prop, const std::string& text) {
        lgh->SetTextByColumn(row.get(), columns->IndexOfPropName(prop), text);
        return row->GetPropAsTextByName(prop);
    };
    EXPECT_EQ(set("CGYFS", "15个月"), "13");
    EXPECT_EQ(set("CGYFS", "abc"), "0");
    EXPECT_EQ(set("SDYF", "2019年07月"), "201907");
    EXPECT_EQ(set("NCXYS", "是"), "1");
    EXPECT_EQ(set("NCXYS", "true"), "0");
    std::string failure;
    EXPECT_FALSE(lgh->TrySetTextByColumn(row.get(), columns->IndexOfPropName("SDYF"), "2019-07", failure));
    EXPECT_EQ(failure, "[2019-07]不是正确的月份数据格式。");
}

// ---- new rows and their persons -----------------------------------------------------

TEST_F(FLSDManager, NewRowsTakeTheMonthsDatesRateAndTag) {
    IPtr<IARU_FLSD_TaxItem> row;
    ASSERT_EQ(orsd_->NewTaxItem(row), 0);
    ASSERT_TRUE(Supports<IARU_FLSD_TaxItemORSD>(row));
    EXPECT_EQ(row->GetKJYWRID(), 7);
    EXPECT_EQ(row->GetSDXM(), "1001");
    EXPECT_EQ(row->GetSDYF(), "202103");
    EXPECT_EQ(row->GetKJYF(), "202104");
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd", row->GetQSRQ()), "2021-03-01");
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd", row->GetZZRQ()), "2021-03-31");
    EXPECT_EQ(row->GetSL(), Currency(20));
    EXPECT_EQ(row->GetTagValue(kTagState), "1");
    EXPECT_EQ(row->GetTagValue(kTagEditState), "0");
    EXPECT_FALSE(row->GetWYID().empty());

    IPtr<TARU_FLSD_TaxItemManagerLGH> lgh = New<TARU_FLSD_TaxItemManagerLGH>();
    IPtr<IARU_FLSD_TaxItem> held = New<TARU_FLSD_TaxItemLGH>();
    held->SetSDXM("0702");
    ASSERT_EQ(lgh->NewTaxItem(held), 0);
    EXPECT_EQ(held->GetSDXM(), "0702");
    held = New<TARU_FLSD_TaxItemORSD>();
    held->SetSDXM("1001");
    ASSERT_EQ(lgh->NewTaxItem(held), 0);
    EXPECT_EQ(held->GetSDXM(), "0701");
}

TEST_F(FLSDManager, UpdateNsrInfoNamesTheFieldOfAFailure) {
    const struct {
        const char* Text;
        bool ByNsrid;
        int Code;
        const char* Field;
    } cases[] = {
        {"201_", false, 2002046, "ZZLX"},
        {"_110101199001011234", false, 2002046, "ZZLX"},
        {"201_999999", false, 2002022, "ZZHM"},
        {"NOBODY", true, 2002022, "ZZHM"},
    };
    for (const auto& c : cases) {
        IPtr<IARU_FLSD_TaxItem> row;
        ASSERT_EQ(orsd_->NewTaxItem(row), 0);
        EXPECT_EQ(orsd_->UpdateNsrInfo(c.Text, row.get(), c.ByNsrid, 0, 4), -1) << c.Text;
        EXPECT_EQ(orsd_->GetLastError()->GetErrorCode(), c.Code) << c.Text;
        ASSERT_EQ(PropsOf(*row), std::vector<std::string>{c.Field}) << c.Text;
        EXPECT_EQ(FindingsOf(*row).front().RowId, "4");
    }
    IPtr<IARU_FLSD_TaxItem> row;
    ASSERT_EQ(orsd_->NewTaxItem(row), 0);
    EXPECT_EQ(orsd_->UpdateNsrInfo("201_110101199202022345", row.get(), false, 0, -1), 0);
    EXPECT_EQ(row->GetNSRID(), "P2");
    // The rural credit cooperative needs no staff record.
    EXPECT_EQ(orsd_->UpdateNsrInfo("50_NCXYS0000000000", row.get(), true, 0, -1), 0);
    EXPECT_EQ(row->GetXM(), "农村信用社");
}

TEST_F(FLSDManager, APersonNotNormalIsRefusedFromTheWithholdingMonthOn) {
    install_->Exec("UPDATE ARU_NSRJCXXZB SET NSRZT=1 WHERE NSRID='P2'");
    GetTaxNsrManager()->ReSet();
    ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
    IPtr<IARU_FLSD_TaxItem> row;
    ASSERT_EQ(orsd_->NewTaxItem(row), 0);
    EXPECT_EQ(orsd_->UpdateNsrInfo("P2", row.get(), true, 0, -1), 0);  // income month before the withholding month
    install_->Hub()->GetSystemBusinessInfo()->SetKJYF("202103");
    EXPECT_EQ(orsd_->UpdateNsrInfo("P2", row.get(), true, 0, -1), -1);
    EXPECT_EQ(orsd_->GetLastError()->GetErrorCode(), 2002023);
    EXPECT_EQ(orsd_->GetLastError()->GetErrorMsg(), "状态不能为[非正常]。");
}

TEST_F(FLSDManager, ThePersonsOfTheMonthLeaveOutThoseRefused) {
    install_->Exec("UPDATE ARU_NSRJCXXZB SET NSRZT=1 WHERE NSRID='P2'");
    GetTaxNsrManager()->ReSet();
    ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
    install_->Hub()->GetSystemBusinessInfo()->SetKJYF("202103");
    IPtr<INsrItems> staff;
    ASSERT_EQ(orsd_->QueryNsrInfos("NSRZT=1;", staff), 0) << orsd_->GetLastError()->GetErrorMsg();
    EXPECT_EQ(staff->GetCount(), 0);
    ASSERT_EQ(orsd_->QueryNsrInfos("XM=张;", staff), 0);
    ASSERT_EQ(staff->GetCount(), 1);
    EXPECT_EQ(staff->GetNsrItem(0)->GetNSRID(), "P1");
    IPtr<INsrItems> all = orsd_->GetNsrInfos();
    ASSERT_TRUE(all);
    EXPECT_EQ(all->GetCount(), 1);
    EXPECT_EQ(orsd_->GetNsrInfos().get(), all.get());
}

// ---- loading --------------------------------------------------------------------------

TEST_F(FLSDManager, TheLoadStatementJoinsTheStaffOnlyForStaffCriteria) {
    IPtr<TARU_FLSD_TaxItemManagerLGH> lgh = New<TARU_FLSD_TaxItemManagerLGH>();
    std::string list;
    lgh->GetSDXMList(list);
    IPtr<IARU_FLSD_TaxQueryCondition> c = lgh->NewQueryCondition(0);
    std::string sql;
    ASSERT_EQ(lgh->DoGetLoadSQL(sql, "", false, c.get()), 0);
    EXPECT_EQ(sql, "SELECT t.* FROM ARU_FLSD_MXB t  WHERE t.KJYWRID=7  AND t.SDYF='202103'  "
                   "AND SDXM IN (" + list + ") and t.SDXM  IN (" + list + ") order by t.rowid asc");
    c->SetNSRID("P1");
    ASSERT_EQ(lgh->DoGetLoadSQL(sql, "", false, c.get()), 0);
    EXPECT_EQ(sql.find("JOIN"), std::string::npos);
    c->SetGH("G'1");
    ASSERT_EQ(lgh->DoGetLoadSQL(sql, "SAVEBG=1;", false, c.get()), 0);
    EXPECT_NE(sql.find("FROM ARU_FLSD_MXBBG t LEFT JOIN ARU_NSRJCXXZB n"), std::string::npos);
    EXPECT_NE(sql.find("'%G''1%'"), std::string::npos) << sql;
}

// One month is read along the month index in stored order, a range of
// months sorted into it: the month's rows and their order are the same.
TEST_F(FLSDManager, OneMonthLoadsTheRowsAndOrderItHasInARangeOfMonths) {
    Store("P2", "1002", "1");
    Store("P1", "1001", "2", 0, "202102");
    Store("P1", "1001", "3");
    Store("P2", "1001", "4", 0, "202104");
    Store("P1", "1002", "5");
    auto load = [&](const char* from, const char* to) {
        IPtr<IARU_FLSD_TaxQueryCondition> c = orsd_->NewQueryCondition(0);
        c->SetSDYF_Q(from);
        c->SetSDYF_Z(to);
        IPtr<IARU_FLSD_TaxItems> items = orsd_->GetTaxItems();
        EXPECT_EQ(orsd_->LoadObjects(items, true, nullptr, nullptr, c.get(), false), 0)
            << orsd_->GetLastError()->GetErrorMsg();
        std::vector<std::string> rows;
        for (int i = 0; i < items->GetCount(); ++i) {
            IPtr<IARU_FLSD_TaxItem> row = items->GetTaxItem(i);
            rows.push_back(row->GetSDYF() + " " + row->GetNSRID() + " " + row->GetSDXM());
        }
        return rows;
    };
    const std::vector<std::string> month = load("202103", "202103");
    EXPECT_EQ(month, (std::vector<std::string>{"202103 P2 1002", "202103 P1 1001", "202103 P1 1002"}));
    std::vector<std::string> range = load("202102", "202104");
    EXPECT_EQ(range.size(), 5u);
    std::erase_if(range, [](const std::string& row) { return row.rfind("202103", 0) != 0; });
    EXPECT_EQ(range, month);

    IPtr<IARU_FLSD_TaxQueryCondition> c = orsd_->NewQueryCondition(0);
    c->SetSDYF_Q("202103");
    c->SetSDYF_Z("202103");
    std::string sql;
    ASSERT_EQ(orsd_->DoGetLoadSQL(sql, "", false, c.get()), 0);
    EXPECT_EQ(CostlyPlanSteps(*GetGlobalDBMechanism(), sql), std::vector<std::string>{}) << sql;
}

TEST_F(FLSDManager, APageIsMadeFromTheOpenQuery) {
    Store("P1", "1001", "100");
    Store("P2", "1002", "250.5");
    Store("P1", "0701", "999");  // another kind
    IPtr<IARU_FLSD_TaxItems> items = orsd_->GetTaxItems();
    ASSERT_EQ(orsd_->LoadObjects(items, true, nullptr, nullptr, orsd_->GetQueryCondition().get(), false), 0);
    EXPECT_EQ(items.get(), orsd_->GetTaxItems().get());
    EXPECT_EQ(items->GetCount(), 2);
    EXPECT_EQ(items->GetTotalSRE(), Money("350.5"));
    IPtr<IARU_FLSD_TaxItem> second = items->GetTaxItem(1);
    ASSERT_TRUE(second) << Supports<IARU_FLSD_QueryTaxItems>(items)->GetFetchError();
    EXPECT_EQ(second->GetSDXM(), "1002");
    EXPECT_EQ(second->GetXM(), "李四");
    orsd_->GetPageInfo()->SetPageSize(1);
    orsd_->GetPageInfo()->SetPageIndex(2);
    ASSERT_EQ(orsd_->GetPageTaxItems()->GetCount(), 1);
    EXPECT_EQ(orsd_->GetPageTaxItems()->GetTaxItem(0).get(), second.get());
    orsd_->ClearQuery();
    EXPECT_EQ(orsd_->GetTaxItems()->GetCount(), 0);
}

TEST_F(FLSDManager, APagedLoadCountsTheRowsOfItsConditionOnly) {
    Store("P1", "1001", "100");
    Store("P2", "1002", "250.5");
    Store("P1", "1001", "7", 0, "202102");  // another month
    Store("P1", "0701", "999");             // another kind
    struct TCase {
        const char* name;
        std::function<void(IARU_FLSD_TaxQueryCondition&)> set;
        int rows;
        const char* total;
    };
    const TCase cases[] = {
        {"the month", [](IARU_FLSD_TaxQueryCondition&) {}, 2, "350.5"},
        {"one person", [](IARU_FLSD_TaxQueryCondition& c) { c.SetNSRID("P1"); }, 1, "100"},
        {"a staff criterion", [](IARU_FLSD_TaxQueryCondition& c) { c.SetXM("李"); }, 1, "250.5"},
        {"a quote in a criterion", [](IARU_FLSD_TaxQueryCondition& c) { c.SetGH("G'1"); }, 0, "0"},
    };
    for (const TCase& k : cases) {
        SCOPED_TRACE(k.name);
        IPtr<IARU_FLSD_TaxQueryCondition> c = orsd_->NewQueryCondition(0);
        k.set(*c);
        IPtr<IARU_FLSD_TaxItems> items = orsd_->GetTaxItems();
        ASSERT_EQ(orsd_->LoadObjects(items, true, nullptr, nullptr, c.get(), false), 0)
            << orsd_->GetLastError()->GetErrorMsg();
        ASSERT_TRUE(Supports<IARU_FLSD_QueryTaxItems>(items));
        EXPECT_EQ(items->GetCount(), k.rows);
        EXPECT_EQ(items->GetTotalSRE(), Money(k.total));
        if (k.rows > 0) {
            EXPECT_TRUE(items->GetTaxItem(k.rows - 1)) << Supports<IARU_FLSD_QueryTaxItems>(items)->GetFetchError();
        }
        EXPECT_FALSE(items->GetTaxItem(k.rows));
    }
}

TEST_F(FLSDManager, StaffCriteriaKeepTheRowsOfPseudoPersons) {
    SetListed(true);
    IPtr<IZZLXCodeDict> types = GetCodeDictService()->GetZZLXCodeDict();
    Store("P1", "1001", "1");
    Store(types->GetSSGSGDZKey().c_str(), "1001", "2");
    Store(types->GetNCXYSKey().c_str(), "1001", "4");
    auto loaded = [&](const std::function<void(IARU_FLSD_TaxQueryCondition&)>& set) {
        IPtr<IARU_FLSD_TaxQueryCondition> c = orsd_->NewQueryCondition(0);
        set(*c);
        IPtr<IARU_FLSD_TaxItems> items;
        EXPECT_EQ(orsd_->LoadObjects(items, true, nullptr, nullptr, c.get(), false), 0)
            << orsd_->GetLastError()->GetErrorMsg();
        return items ? items->GetTotalSRE() : Currency();
    };
    EXPECT_EQ(loaded([](IARU_FLSD_TaxQueryCondition& c) { c.SetXM("上市"); }), Money("2"));
    EXPECT_EQ(loaded([](IARU_FLSD_TaxQueryCondition& c) { c.SetSFWJR(0); }), Money("7"));
    EXPECT_EQ(loaded([](IARU_FLSD_TaxQueryCondition& c) { c.SetGH("nobody"); }), Money("0"));
}

// The rows' count the progress shows is the condition's own, a staff
// criterion (which joins the register) included.
TEST_F(FLSDManager, ARowByRowLoadShowsTheCountOfItsConditionsRows) {
    Store("P1", "1001", "100");
    Store("P2", "1002", "250.5");
    Store("P1", "1001", "7", 0, "202102");  // another month
    Store("P1", "0701", "999");             // another kind
    Store("P1", "1002", "3");
    struct TCase {
        const char* name;
        std::function<void(IARU_FLSD_TaxQueryCondition&)> set;
        int rows;
    };
    const TCase cases[] = {
        {"the month", [](IARU_FLSD_TaxQueryCondition&) {}, 3},
        {"one person", [](IARU_FLSD_TaxQueryCondition& c) { c.SetNSRID("P1"); }, 2},
        {"a staff criterion", [](IARU_FLSD_TaxQueryCondition& c) { c.SetXM("李"); }, 1},
    };
    for (const TCase& k : cases) {
        SCOPED_TRACE(k.name);
        IPtr<IARU_FLSD_TaxQueryCondition> c = orsd_->NewQueryCondition(0);
        k.set(*c);
        IPtr<IARU_FLSD_TaxItems> items = orsd_->NewTaxItems();
        IPtr<IProgressView> shown = GetUIService()->GetProgressView();
        kvhost::ClearUIRecords();
        ASSERT_EQ(orsd_->LoadObjects(items, true, nullptr, shown.get(), c.get(), false), 0)
            << orsd_->GetLastError()->GetErrorMsg();
        EXPECT_EQ(items->GetCount(), k.rows);
        std::vector<std::string> texts;
        for (const kvhost::TUIRecord& r : kvhost::UIRecords())
            if (r.Kind == "Progress.SetText" && r.Text.find("信息[") != std::string::npos) texts.push_back(r.Text);
        ASSERT_EQ(texts.size(), size_t(std::min(k.rows, 2))) << "the first row and the last";
        EXPECT_NE(texts.front().find(Format("信息[1/%d]，请稍等", {k.rows})), std::string::npos) << texts.front();
        EXPECT_NE(texts.back().find(Format("信息[%d/%d]，请稍等", {k.rows, k.rows})), std::string::npos) << texts.back();
    }
}

TEST_F(FLSDManager, ARowByRowLoadListsTheRowsOfUnknownPersonsApart) {
    Store("P1", "1001", "100");
    Store("GONE", "1001", "200");
    IPtr<IARU_FLSD_TaxItems> items;
    IPtr<IARU_FLSD_TaxItems> refused = orsd_->NewTaxItems();
    ASSERT_EQ(orsd_->LoadObjects(items, true, refused.get(), nullptr, nullptr, true), 0)
        << orsd_->GetLastError()->GetErrorMsg();
    ASSERT_EQ(items->GetCount(), 1);
    EXPECT_EQ(items->GetTaxItem(0)->GetNSRID(), "P1");
    ASSERT_EQ(refused->GetCount(), 1);
    EXPECT_EQ(refused->GetTaxItem(0)->GetSRE(), Money("200"));
}

// A checked load of every kind of person: the staff's and the pseudo
// persons' rows are kept with their own item and texts, an unknown person's
// and a refused one's are listed apart with the finding that refused them.
TEST_F(FLSDManager, ACheckedLoadKeepsStaffAndPseudoPersonsAndListsTheRefusedWithTheirFindings) {
    install_->Exec("UPDATE ARU_NSRJCXXZB SET NSRZT=1 WHERE NSRID='P2'");
    GetTaxNsrManager()->ReSet();
    ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
    install_->Hub()->GetSystemBusinessInfo()->SetKJYF("202103");
    IPtr<IZZLXCodeDict> types = GetCodeDictService()->GetZZLXCodeDict();
    const struct {
        std::string Id;
        const char* Item;
        std::string ZZLX, ZZHM, XM;
        const char* Refused;  // the finding's property, or none when kept
    } cases[] = {
        {"P1", "1001", "201", "110101199001011234", "张三", nullptr},
        {types->GetSSGSGDZKey(), "1002", types->GetDM50(), types->GetSSGSGDZJHM(), types->GetSSGSGDZMC(), nullptr},
        {types->GetNCXYSKey(), "1001", types->GetDM50(), types->GetNCXYSZJHM(), types->GetNCXYSMC(), nullptr},
        {types->GetHZSBKey(), "1002", types->GetDM50(), types->GetHZSBZJHM(), "汇总申报", nullptr},
        {"GONE", "1001", "", "", "", "ZZHM"},
        {"P2", "1002", "201", "110101199202022345", "李四", "XM"},
    };
    for (const auto& c : cases) Store(c.Id.c_str(), c.Item, "100");
    for (bool again : {false, true}) {
        SCOPED_TRACE(again ? "loaded again" : "first load");
        IPtr<IARU_FLSD_TaxItems> items;
        IPtr<IARU_FLSD_TaxItems> refused = orsd_->NewTaxItems();
        ASSERT_EQ(orsd_->LoadObjects(items, true, refused.get(), nullptr, nullptr, true), 0)
            << orsd_->GetLastError()->GetErrorMsg();
        std::map<std::string, IPtr<IARU_FLSD_TaxItem>> kept, apart;
        for (int i = 0; i < items->GetCount(); ++i) kept[items->GetTaxItem(i)->GetNSRID()] = items->GetTaxItem(i);
        for (int i = 0; i < refused->GetCount(); ++i)
            apart[refused->GetTaxItem(i)->GetNSRID()] = refused->GetTaxItem(i);
        EXPECT_EQ(kept.size(), 4u);
        EXPECT_EQ(apart.size(), 2u);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.Id);
            // An unknown person's row is listed without the person's id.
            IPtr<IARU_FLSD_TaxItem> row = (c.Refused ? apart : kept)[c.Id == "GONE" ? "" : c.Id];
            ASSERT_TRUE(row);
            EXPECT_EQ(row->GetSDXM(), c.Item);
            EXPECT_EQ(row->GetSRE(), Money("100"));
            EXPECT_EQ(row->GetZZLX(), c.ZZLX);
            EXPECT_EQ(row->GetZZHM(), c.ZZHM);
            EXPECT_EQ(row->GetXM(), c.XM);
            if (c.Refused) {
                EXPECT_EQ(PropsOf(*row), std::vector<std::string>{c.Refused});
            } else {
                EXPECT_TRUE(FindingsOf(*row).empty());
            }
        }
        EXPECT_EQ(FindingsOf(*apart["P2"]).front().Msg, "状态不能为[非正常]。");
    }
}

TEST_F(FLSDManager, LoadExistDataFindsThePersonsItemOfTheMonth) {
    Store("P1", "1002", "321");
    IPtr<IARU_FLSD_TaxItem> row = Row(*orsd_, "P1", "1");
    bool exists = true;
    ASSERT_EQ(orsd_->LoadExistData(row.get(), exists), 0);
    EXPECT_FALSE(exists);
    row->SetSDXM("1002");
    ASSERT_EQ(orsd_->LoadExistData(row.get(), exists), 0);
    EXPECT_TRUE(exists);
    EXPECT_EQ(row->GetSRE(), Money("321"));
}

TEST_F(FLSDManager, TheInMemoryQueryTreatsARowWithoutStaffAsFailingStaffCriteria) {
    IPtr<IARU_FLSD_TaxItems> source = ListOf(*orsd_, {Row(*orsd_, "P1", "100"), Row(*orsd_, "P2", "500")});
    IPtr<IARU_FLSD_TaxItem> orphan;
    ASSERT_EQ(orsd_->NewTaxItem(orphan), 0);
    orphan->SetNSRID("GONE");
    source->AddTaxItem(orphan.get());
    const struct {
        std::function<void(IARU_FLSD_TaxQueryCondition&)> Set;
        int Count;
    } cases[] = {
        {[](IARU_FLSD_TaxQueryCondition&) {}, 3},
        {[](IARU_FLSD_TaxQueryCondition& c) { c.SetXM("张"); }, 1},
        {[](IARU_FLSD_TaxQueryCondition& c) { c.SetSRE_Q(Money("200")); }, 1},
        {[](IARU_FLSD_TaxQueryCondition& c) { c.SetNSRZT(0); }, 2},
        {[](IARU_FLSD_TaxQueryCondition& c) { c.SetSFWJR(0); }, 3},
        {[](IARU_FLSD_TaxQueryCondition& c) { c.SetSFWJR(1); }, 0},
    };
    for (const auto& k : cases) {
        IPtr<IARU_FLSD_TaxQueryCondition> c = orsd_->NewQueryCondition(0);
        c->SetSDXM("");
        k.Set(*c);
        IPtr<IARU_FLSD_TaxItems> result;
        ASSERT_EQ(orsd_->QueryObjects(result, source.get(), nullptr, c.get()), 0);
        EXPECT_EQ(result->GetCount(), k.Count);
    }
}

// ---- totals ---------------------------------------------------------------------------

TEST_F(FLSDManager, MonthTotalsCountAPersonOnceAndAreCachedUntilCleared) {
    Store("P1", "1001", "100");
    Store("P1", "1002", "50");
    Store("P2", "1001", "25");
    Store("P2", "0701", "1000");
    int persons = 0;
    ASSERT_EQ(orsd_->GetTotalRS("202103", persons), 0);
    EXPECT_EQ(persons, 2);
    EXPECT_EQ(orsd_->GetSumRS(), 2);
    EXPECT_EQ(orsd_->GetSumSRE(), Money("175"));
    Store("P2", "1003", "5");
    EXPECT_EQ(orsd_->GetSumSRE(), Money("175"));  // one statement per month
    orsd_->ClearQuery();
    EXPECT_EQ(orsd_->GetSumSRE(), Money("180"));
}

// Every figure of the month over the manager's own items and agent: another
// kind's, agent's or month's rows stay out, sums of cents come out exact and
// an empty month gives zeros and succeeds.
TEST_F(FLSDManager, MonthTotalsSumEachFigureOverTheKindAgentAndMonthOnly) {
    struct TRow {
        int agent;
        const char *nsrid, *sdxm, *sdyf, *sre, *ynse, *yingkjse, *ykjse, *ybtse;
    };
    const TRow rows[] = {
        {7, "P1", "1001", "202103", "100.10", "0.1", "20.01", "5", "15.01"},
        {7, "P1", "1002", "202103", "50.20", "0.2", "10.02", "0", "10.02"},
        {7, "P2", "1003", "202103", "0.03", "0", "0.01", "0.01", "0"},
        {7, "P3", "0701", "202103", "999", "99", "99", "9", "90"},     // another kind
        {8, "P4", "1001", "202103", "777", "77", "77", "7", "70"},     // another agent
        {7, "P5", "1001", "202102", "555", "55", "55", "5", "50"},     // another month
    };
    int n = 0;
    for (const TRow& r : rows) {
        install_->Exec(FormatSQL("INSERT INTO ARU_FLSD_MXB (KJYWRID, WYID, NSRID, SDYF, SDXM, SRE, SREHS, YNSE, "
                                 "YINGKJSE, YKJSE, YBTSE, SJLY) VALUES (%d, %q, %q, %q, %q, %s, %s, %s, %s, %s, %s, 0)",
                                 {r.agent, "T" + std::to_string(++n), std::string(r.nsrid), std::string(r.sdyf),
                                  std::string(r.sdxm), std::string(r.sre), std::string(r.sre), std::string(r.ynse),
                                  std::string(r.yingkjse), std::string(r.ykjse), std::string(r.ybtse)}));
    }
    struct TFigures {
        int persons;
        Currency sre, ynse, yingkjse, ykjse, ybtse;
    };
    auto direct = [&](const std::string& month) {
        TFigures f;
        EXPECT_EQ(orsd_->GetTotalRS(month, f.persons), 0);
        EXPECT_EQ(orsd_->GetTotalSRE(month, f.sre), 0);
        EXPECT_EQ(orsd_->GetTotalYNSE(month, f.ynse), 0);
        EXPECT_EQ(orsd_->GetTotalYINGKJSE(month, f.yingkjse), 0);
        EXPECT_EQ(orsd_->GetTotalYKJSE(month, f.ykjse), 0);
        EXPECT_EQ(orsd_->GetTotalYBTSE(month, f.ybtse), 0);
        return f;
    };
    const TFigures march = direct("202103");
    EXPECT_EQ(march.persons, 2);
    EXPECT_EQ(march.sre, Money("150.33"));
    EXPECT_EQ(march.ynse, Money("0.3"));
    EXPECT_EQ(march.yingkjse, Money("30.04"));
    EXPECT_EQ(march.ykjse, Money("5.01"));
    EXPECT_EQ(march.ybtse, Money("25.03"));
    // The cached figures of the current month, asked in any order, agree.
    EXPECT_EQ(orsd_->GetSumYBTSE(), march.ybtse);
    EXPECT_EQ(orsd_->GetSumRS(), march.persons);
    EXPECT_EQ(orsd_->GetSumSRE(), march.sre);
    EXPECT_EQ(orsd_->GetSumYNSE(), march.ynse);
    EXPECT_EQ(orsd_->GetSumYINGKJSE(), march.yingkjse);
    EXPECT_EQ(orsd_->GetSumYKJSE(), march.ykjse);

    const TFigures empty = direct("202105");
    EXPECT_EQ(empty.persons, 0);
    for (const Currency& c : {empty.sre, empty.ynse, empty.yingkjse, empty.ykjse, empty.ybtse}) {
        EXPECT_EQ(c, Currency());
    }
}

// ---- saving ---------------------------------------------------------------------------

TEST_F(FLSDManager, SaveParametersAreCheckedBeforeAnyWrite) {
    IPtr<IARU_FLSD_TaxItems> empty = orsd_->NewTaxItems();
    EXPECT_EQ(orsd_->SaveObjects(empty.get(), "SAVETYPE=UPDATE;", nullptr), 6);
    EXPECT_EQ(orsd_->GetLastError()->GetErrorCode(), 2002011);
    IPtr<IARU_FLSD_TaxItems> one = ListOf(*orsd_, {Row(*orsd_, "P1", "100")});
    EXPECT_EQ(orsd_->SaveObjects(one.get(), "SAVETYPE=insert;", nullptr), -1);
    EXPECT_EQ(orsd_->GetLastError()->GetErrorCode(), 2002009);
    EXPECT_EQ(orsd_->GetLastError()->GetErrorMsg(), "设置保存数据集出错，不支持的保存类型参数[insert]！");
    EXPECT_EQ(Rows(), 0);
}

TEST_F(FLSDManager, SavedAmountsKeepTheirFourDecimals) {
    IPtr<IARU_FLSD_TaxItem> row = Row(*orsd_, "P1", "100");
    row->SetYNSSDE(Money("1234.5678"));
    ASSERT_EQ(orsd_->SaveObjects(ListOf(*orsd_, {row}).get(), "SAVETYPE=INSERT;", nullptr), 0);
    EXPECT_EQ(row->GetTagValue(kTagSaveResult), "1");
    EXPECT_EQ(row->GetTagValue(kTagState), "0");
    IPtr<IARU_FLSD_TaxItems> items;
    ASSERT_EQ(orsd_->LoadObjects(items, true, nullptr, nullptr, nullptr, false), 0);
    ASSERT_EQ(items->GetCount(), 1);
    EXPECT_EQ(items->GetTaxItem(0)->GetYNSSDE(), Money("1234.5678"));
    EXPECT_EQ(items->GetTaxItem(0)->GetWYID(), row->GetWYID());

    row->SetSRE(Money("300"));
    ASSERT_EQ(orsd_->SaveObjects(ListOf(*orsd_, {row}).get(), "SAVETYPE=UPDATE;", nullptr), 0);
    EXPECT_EQ(install_->Value("SELECT SRE FROM ARU_FLSD_MXB"), "300");
    ASSERT_EQ(orsd_->SaveObjects(ListOf(*orsd_, {row}).get(), "SAVETYPE=DELETE;", nullptr), 0);
    EXPECT_EQ(Rows(), 0);
}

// Every column of every row of the table in stored order, as quote() writes
// it: a NULL, an empty text, an integer and a real stay apart.
std::vector<std::string> StoredColumnsOfEveryRow(IDBMechanism& db, const std::string& table) {
    IPtr<IDBQuery> q = db.NewQuery();
    std::string columns;
    EXPECT_TRUE(q->OpenSQL("PRAGMA table_info(" + table + ")")) << q->GetLastError();
    for (IPtr<IDBFields> f = q->GetFields(); !q->Eof(); q->Next())
        columns += " || '|' || quote(" + f->FieldByName("name")->GetAsString() + ")";
    q->Close();
    std::vector<std::string> rows;
    EXPECT_TRUE(q->OpenSQL("SELECT rowid" + columns + " FROM " + table + " ORDER BY rowid"));
    for (IPtr<IDBFields> f = q->GetFields(); !q->Eof(); q->Next()) rows.push_back(f->GetField(0)->GetAsString());
    q->Close();
    return rows;
}

TEST_F(FLSDManager, AnUpdateStoresWhatTheUpdateOfEveryColumnStored) {
    for (const char* nsrid : {"P1", "P2", "P1", "P2", "P1", "P2"}) {
        IPtr<IARU_FLSD_TaxItem> row = Row(*orsd_, nsrid, "100");
        row->SetBZ("memo");
        ASSERT_EQ(orsd_->SaveObjects(ListOf(*orsd_, {row}).get(), "SAVETYPE=INSERT;", nullptr), 0);
    }
    IPtr<IARU_FLSD_TaxItems> rows;
    ASSERT_EQ(orsd_->LoadObjects(rows, true, nullptr, nullptr, nullptr, false), 0);
    ASSERT_EQ(rows->GetCount(), 6);
    // Stored values the records do not hold: NULLs and empty texts, in
    // indexed columns and others.
    install_->Exec("UPDATE ARU_FLSD_MXB SET BZ = NULL, GH = '' WHERE rowid = 2");
    install_->Exec("UPDATE ARU_FLSD_MXB SET NSRID = NULL, MSSD = NULL WHERE rowid = 3");
    install_->Exec("UPDATE ARU_FLSD_MXB SET SDXM = '', XM = NULL WHERE rowid = 4");
    rows->GetTaxItem(0)->SetSRE(Money("250.5"));  // an amount only
    rows->GetTaxItem(1)->SetBZ("");
    rows->GetTaxItem(3)->SetSDXM("");  // as stored
    rows->GetTaxItem(3)->SetSRE(Money("7"));
    rows->GetTaxItem(4)->SetSDXM("0702");  // an indexed column changes
    rows->GetTaxItem(4)->SetSRE(Money("8"));
    install_->Exec("DELETE FROM ARU_FLSD_MXB WHERE rowid = 6");  // no stored row to update
    const std::vector<std::string> before = StoredColumnsOfEveryRow(*install_->DB(), "ARU_FLSD_MXB");

    // What the update of every column by the key stores, taken back.
    IPtr<IDBMechanism> db = install_->DB();
    const TColumnStatements full(orsd_->GetColunms().get(), "ARU_FLSD_MXB", false);
    ASSERT_NE(full.Update().SQL.find(" SDXM="), std::string::npos);
    TSaveParams layout(orsd_->GetColunms().get(), {7, kAgentCode, "202103", "202104"});
    ASSERT_TRUE(db->BeginTrans());
    IPtr<IDBCommand> command = db->NewCommand();
    command->SetSQL(full.Update().SQL);
    for (int i = 0; i < rows->GetCount(); ++i) {
        layout.Bind(TSaveKind::Update, full.Update(), *rows->GetTaxItem(i), *command->GetParams());
        ASSERT_TRUE(command->Execute()) << command->GetLastError();
    }
    const std::vector<std::string> expected = StoredColumnsOfEveryRow(*db, "ARU_FLSD_MXB");
    ASSERT_TRUE(db->RollbackTrans());
    ASSERT_EQ(StoredColumnsOfEveryRow(*db, "ARU_FLSD_MXB"), before);
    ASSERT_NE(expected, before);

    // The rows whose indexed columns were assigned: only those whose stored
    // values there differ.
    install_->Exec("CREATE TABLE ASSIGNED (ROWNO INTEGER)");
    install_->Exec("CREATE TRIGGER assigned AFTER UPDATE OF NSRID, SDYF, SDXM ON ARU_FLSD_MXB "
                   "BEGIN INSERT INTO ASSIGNED VALUES (NEW.rowid); END");
    ASSERT_EQ(orsd_->SaveObjects(rows.get(), "SAVETYPE=UPDATE;", nullptr), 0);
    install_->Exec("DROP TRIGGER assigned");
    EXPECT_EQ(StoredColumnsOfEveryRow(*db, "ARU_FLSD_MXB"), expected);
    EXPECT_EQ(install_->Value("SELECT group_concat(ROWNO) FROM (SELECT ROWNO FROM ASSIGNED ORDER BY ROWNO)"), "3,5");
    EXPECT_NE(Report(*orsd_).find("共处理[6]条信息，其中新增[0]条，修改[6]条，删除[0]条。"), std::string::npos);
    for (int i = 0; i < rows->GetCount(); ++i) EXPECT_EQ(rows->GetTaxItem(i)->GetTagValue(kTagSaveResult), "1");

    // The update in place takes its row by the row id its key found and
    // leaves the month's indexes out of its assignments.
    const TColumnStatements spared(orsd_->GetColunms().get(), "ARU_FLSD_MXB", false,
                                   IndexedColumns(*db, "ARU_FLSD_MXB"));
    ASSERT_TRUE(spared.HasUpdateInPlace());
    const std::string& sql = spared.UpdateInPlace().SQL;
    for (const char* indexed : {" NSRID=", " SDYF=", " SDXM="}) EXPECT_EQ(sql.find(indexed), std::string::npos) << sql;
    EXPECT_NE(sql.find("and SDXM IS :sSDXM"), std::string::npos) << sql;
    EXPECT_NE(sql.find(" SRE=:mSRE"), std::string::npos) << sql;
    std::vector<std::string> plan = QueryPlan(*db, sql);
    ASSERT_EQ(plan.size(), 1u);
    EXPECT_NE(plan[0].find("(rowid=?)"), std::string::npos) << plan[0];
    plan = QueryPlan(*db, spared.RowIdOfKey().SQL);
    ASSERT_EQ(plan.size(), 1u);
    EXPECT_NE(plan[0].find("COVERING INDEX"), std::string::npos) << plan[0];
    EXPECT_NE(plan[0].find("(KJYWRID=? AND WYID=?)"), std::string::npos) << plan[0];
}

// The values a row holds apart (its identity, the person's texts, the
// month of withholding, two amounts) are stored as they read and loaded
// back; the loaded rows, saved again, store every column as the first save.
TEST_F(FLSDManager, TheValuesHeldApartAreStoredAndLoadedBackAsWritten) {
    IPtr<IARU_FLSD_TaxItem> staffed = Row(*orsd_, "P1", "100");
    IPtr<IARU_FLSD_TaxItem> own = Row(*orsd_, "P1", "200");
    own->SetNsr(nullptr);
    own->SetOnGetNsr(nullptr);
    own->SetNSRID("NOBODY");
    own->SetGH("九");
    own->SetXM("自己的名字");
    own->SetZZLX("201");
    own->SetZZHM("X9");
    own->SetGJ("840");
    for (const IPtr<IARU_FLSD_TaxItem>& row : {staffed, own}) {
        row->SetSJJZE(Money("12.5"));
        row->SetZYKCJZE_SX(Money("30.25"));
        row->SetKJYF("202104");
        row->SetBZ("memo");
    }
    ASSERT_EQ(orsd_->SaveObjects(ListOf(*orsd_, {staffed, own}).get(), "SAVETYPE=INSERT;", nullptr), 0);
    const auto apart = [](IARU_FLSD_TaxItem& r) {
        return r.GetWYID() + "|" + r.GetNSRID() + "|" + r.GetGH() + "|" + r.GetXM() + "|" + r.GetZZLX() + "|" +
               r.GetZZHM() + "|" + r.GetKJYF() + "|" + r.GetSJJZE().ToString(2) + "|" + r.GetZYKCJZE_SX().ToString(2);
    };
    EXPECT_EQ(apart(*staffed).substr(staffed->GetWYID().size()), "|P1||张三|201|110101199001011234|202104|12.50|30.25");
    EXPECT_EQ(apart(*own).substr(own->GetWYID().size()), "|NOBODY|九|自己的名字|201|X9|202104|12.50|30.25");
    const std::string stored =
        "SELECT WYID||'|'||NSRID||'|'||GH||'|'||XM||'|'||ZZLX||'|'||ZZHM||'|'||KJYF||'|'||"
        "printf('%.2f', SJJZE)||'|'||printf('%.2f', ZYKCJZE_SX) FROM ARU_FLSD_MXB WHERE WYID = ";
    const std::string storedGJ = "SELECT GJ FROM ARU_FLSD_MXB WHERE WYID = ";
    EXPECT_EQ(install_->Value(stored + QuotedSQL(staffed->GetWYID())), apart(*staffed));
    EXPECT_EQ(install_->Value(stored + QuotedSQL(own->GetWYID())), apart(*own));
    EXPECT_EQ(install_->Value(storedGJ + QuotedSQL(staffed->GetWYID())), "156");
    EXPECT_EQ(install_->Value(storedGJ + QuotedSQL(own->GetWYID())), "840");

    IPtr<IARU_FLSD_TaxItems> loaded;
    ASSERT_EQ(orsd_->LoadObjects(loaded, true, nullptr, nullptr, nullptr, false), 0);
    ASSERT_EQ(loaded->GetCount(), 2);
    std::set<std::string> read;
    for (int i = 0; i < loaded->GetCount(); ++i) read.insert(apart(*loaded->GetTaxItem(i)));
    EXPECT_EQ(read, (std::set<std::string>{apart(*staffed), apart(*own)}));
    // GJ is written through the interface only: the load leaves it to the
    // staff record, and a row without one reads it empty until it is given.
    for (int i = 0; i < loaded->GetCount(); ++i) {
        IPtr<IARU_FLSD_TaxItem> row = loaded->GetTaxItem(i);
        if (row->GetNSRID() != "NOBODY") {
            EXPECT_EQ(row->GetGJ(), "156");
            continue;
        }
        EXPECT_EQ(row->GetGJ(), "");
        row->SetGJ("840");
    }

    const auto columns = [&] {
        std::vector<std::string> rows = StoredColumnsOfEveryRow(*install_->DB(), "ARU_FLSD_MXB");
        for (std::string& row : rows) row.erase(0, row.find('|'));  // the row id
        std::sort(rows.begin(), rows.end());
        return rows;
    };
    const std::vector<std::string> first = columns();
    install_->Exec("DELETE FROM ARU_FLSD_MXB");
    ASSERT_EQ(orsd_->SaveObjects(loaded.get(), "SAVETYPE=INSERT;", nullptr), 0);
    EXPECT_EQ(columns(), first);
}

TEST_F(FLSDManager, AFailingRowIsReportedAndTheOthersSaved) {
    install_->Exec(
        "CREATE TRIGGER refuse BEFORE INSERT ON ARU_FLSD_MXB WHEN NEW.SRE = 666 "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    IPtr<IARU_FLSD_TaxItems> list = ListOf(
        *orsd_, {Row(*orsd_, "P1", "1"), Row(*orsd_, "P2", "2"), Row(*orsd_, "P1", "666"), Row(*orsd_, "P2", "4")});
    ASSERT_EQ(orsd_->SaveObjects(list.get(), "SAVETYPE=INSERT;", nullptr), 0);
    const std::string report = Report(*orsd_);
    EXPECT_NE(report.find("偶然所得 保存信息"), std::string::npos);
    EXPECT_NE(report.find("纳税人[张三]：新增出错:"), std::string::npos) << report;
    EXPECT_NE(report.find("共处理[4]条信息，其中新增[3]条，修改[0]条，删除[0]条。"), std::string::npos);
    EXPECT_EQ(Rows(), 3);
    EXPECT_EQ(list->GetTaxItem(2)->GetTagValue(kTagSaveResult), "");
    // The month's declaration follows the rows.
    EXPECT_EQ(install_->Value("SELECT SBRC FROM ARU_FLSD_SBZB WHERE KJYWRID=7 AND SDYF='202103'"), "3");
}

TEST_F(FLSDManager, WithCheckRepeatNsrARepeatedPersonIsAnUpdate) {
    orsd_->SetCheckRepeatNsr(true);
    IPtr<IARU_FLSD_TaxItem> first = Row(*orsd_, "P1", "10"), second = Row(*orsd_, "P1", "20");
    second->SetWYID(first->GetWYID());
    ASSERT_EQ(orsd_->SaveObjects(ListOf(*orsd_, {first, second}).get(), "SAVETYPE=INSERT;", nullptr), 0);
    EXPECT_EQ(first->GetTagValue(kTagSaveType), "INSERT");
    EXPECT_EQ(second->GetTagValue(kTagSaveType), "UPDATE");
    EXPECT_NE(Report(*orsd_).find("新增[1]条，修改[1]条"), std::string::npos);
    EXPECT_EQ(install_->Value("SELECT SRE FROM ARU_FLSD_MXB"), "20");
}

TEST_F(FLSDManager, MonthDeletesKeepOtherKindsAndOtherSources) {
    for (int sjly = 1; sjly <= 5; ++sjly) Store("P1", "1001", "1", sjly);
    Store("P1", "0701", "1", 3);
    IPtr<IARU_FLSD_TaxItems> none = orsd_->NewTaxItems();
    ASSERT_EQ(orsd_->SaveObjects(none.get(), "SAVETYPE=DELETEBySJLY;DELSJLY=2,4;", nullptr), 0);
    EXPECT_EQ(Rows("SDXM='1001'"), 2);
    EXPECT_EQ(orsd_->SaveObjects(none.get(), "SAVETYPE=DELETEBySJLY;DELSJLY=2;", nullptr), -1);
    EXPECT_EQ(orsd_->GetLastError()->GetErrorMsg(), "数据来源不是整数！");
    ASSERT_EQ(orsd_->SaveObjects(none.get(), "SAVETYPE=DELFFYF;", nullptr), 0);
    EXPECT_EQ(Rows("SDXM='1001'"), 0);
    EXPECT_EQ(Rows("SDXM='0701'"), 1);
}

TEST_F(FLSDManager, AFailedDeclarationRefreshTakesBackTheCallsRows) {
    install_->Exec("DROP TABLE ARU_FLSD_SBZB");
    IPtr<IARU_FLSD_TaxItems> list = ListOf(*orsd_, {Row(*orsd_, "P1", "1"), Row(*orsd_, "P2", "2")});
    EXPECT_EQ(orsd_->SaveObjects(list.get(), "SAVETYPE=INSERT;", nullptr), -1);
    EXPECT_EQ(Rows(), 0);
}

TEST_F(FLSDManager, ACallersTransactionStaysTheCallers) {
    IPtr<IDBMechanism> db = install_->DB();
    ASSERT_TRUE(db->BeginTrans());
    ASSERT_EQ(orsd_->SaveObjects(ListOf(*orsd_, {Row(*orsd_, "P1", "1")}).get(), "SAVETYPE=INSERT;", nullptr), 0);
    EXPECT_EQ(Rows(), 1);
    ASSERT_TRUE(db->RollbackTrans());
    EXPECT_EQ(Rows(), 0);
}

}  // namespace

}  // namespace kv::test
