// Staff storage over a scratch installation's database.
#include "HostApi.h"
#include "NsrTestUtil.h"
#include "QueryPlan.h"
#include "f_NsrDAO.h"

namespace kv::test {
namespace {

class NsrStorage : public NsrInstallation {
protected:
    void SetUp() override {
        NsrInstallation::SetUp();
        GetNsrDAO().RefreshDBObjects();
    }
    std::string Column(const std::string& column, INsrItem& n, const char* table = "ARU_NSRJCXXZB") {
        return install_->Value(Format("SELECT %s FROM %s WHERE KJYWRID = %d AND NSRID = '%s'",
                                      {column, table, kAgent, n.GetNSRID()}));
    }
};

// Pages of ten thousand rows follow on from the last row read, walking the
// table by row (through the agent's index each page would read and sort all
// of the agent's later rows); a single page may be ordered by the last change.
TEST_F(NsrStorage, TheLoadStatementPagesByTenThousandRowsFromTheLastRowRead) {
    std::string sql;
    ASSERT_EQ(GetNsrDAO().GetLoadNsrSQL(20000, false, 7, sql), 0);
    EXPECT_TRUE(EndsText("WHERE +KJYWRID = 7 AND rowid > 20000 order by rowid LIMIT 10000", sql)) << sql;
    EXPECT_TRUE(StartsText("SELECT KJYWRID, NSRID, ZZLX, ZZHM, NSRSBH, GH, XM, GJ, XB, CSNY,", sql));
    IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
    ASSERT_TRUE(query->OpenSQL("EXPLAIN QUERY PLAN " + sql));
    std::string steps;
    for (; !query->Eof(); query->Next()) steps += query->GetFields()->GetField(3)->GetAsString() + ";";
    EXPECT_EQ(steps.find("INDEX"), std::string::npos) << steps;
    EXPECT_EQ(steps.find("TEMP B-TREE"), std::string::npos) << steps;
    EXPECT_TRUE(CostlyPlanSteps(*GetGlobalDBMechanism(), sql).empty()) << steps;
    ASSERT_EQ(GetNsrDAO().GetLoadNsrSQL(0, true, 7, sql), 0);
    EXPECT_TRUE(EndsText("WHERE KJYWRID = 7 order by GXSJ DESC, NSRID LIMIT 10000", sql)) << sql;
}

TEST_F(NsrStorage, InsertWritesEveryColumnInItsForm) {
    IPtr<TNsrItem> n = ValidPerson("O'Neil张");
    n->SetZZHM(ResidentNumber("11010519491231x"));  // not 15 digits: stays as typed
    n->SetZZHM("11010519491231002x");
    n->SetNSRSBH("abc");
    n->SetCSNY(TDate(kEmptyDate));
    n->SetGRTZE(Currency::FromDouble(1234.565));
    n->SetGRTZBL(Currency::FromDouble(12.34567));
    n->SetSFCJ(true);
    n->SetZW("x");
    ASSERT_EQ(GetNsrDAO().InsertNsr(n.get()), 0) << GetNsrDAO().GetLastError()->GetErrorMsg();
    EXPECT_EQ(n->GetZZHM(), "11010519491231002X") << "the record keeps the upper-case number";
    EXPECT_EQ(Column("ZZHM", *n), "11010519491231002X");
    EXPECT_EQ(Column("NSRSBH", *n), "ABC");
    EXPECT_EQ(Column("XM", *n), "O'Neil张");
    EXPECT_EQ(Column("CSNY", *n), "");
    EXPECT_EQ(Column("GRTZE", *n), "1234.57");
    EXPECT_EQ(Column("GRTZBL", *n), "12.3457");
    EXPECT_EQ(Column("SFCJ", *n), "1");
    EXPECT_EQ(Column("ZW", *n), "0");
    EXPECT_EQ(Column("ZZLX", *n), "201");
    EXPECT_EQ(Column("length(LRSJ)", *n), "19");
    EXPECT_EQ(install_->Count("ARU_NSRJCXXFB"), 0) << "a resident has no foreigners' row";
}

TEST_F(NsrStorage, AnIdTypeThatIsNoNumberInsertsNothing) {
    IPtr<TNsrItem> n = ValidPerson();
    n->SetZZLX("A1");
    EXPECT_EQ(GetNsrDAO().InsertNsr(n.get()), -1);
    EXPECT_EQ(GetNsrDAO().GetLastError()->GetErrorCode(), 1000001);
    EXPECT_EQ(install_->Count("ARU_NSRJCXXZB"), 0);
}

TEST_F(NsrStorage, AForeignerGetsBothRowsAndAnUpdateAddsAMissingForeignRow) {
    IPtr<TNsrItem> f = ValidForeigner("D'Arcy");
    f->SetWJR_XM("达西");
    ASSERT_EQ(GetNsrDAO().InsertNsr(f.get()), 0);
    EXPECT_EQ(Column("WJR_XM", *f, "ARU_NSRJCXXFB"), "达西");
    EXPECT_EQ(Column("WJR_SCRJSJ", *f, "ARU_NSRJCXXFB"), "2021-02-01");

    install_->Exec("DELETE FROM ARU_NSRJCXXFB");
    f->SetWJR_XM("达'西");
    ASSERT_EQ(GetNsrDAO().UpdateNsr(f.get()), 0);
    EXPECT_EQ(f->GetTagValue("STATE"), "2");
    EXPECT_EQ(Column("WJR_XM", *f, "ARU_NSRJCXXFB"), "达'西");
}

TEST_F(NsrStorage, UpdateWritesMainAndForeignRowTogether) {
    IPtr<TNsrItem> f = ValidForeigner();
    ASSERT_EQ(GetNsrDAO().InsertNsr(f.get()), 0);
    // The foreigners' row cannot be written: the main row must stay as it was.
    install_->Exec("CREATE TRIGGER nofb BEFORE UPDATE ON ARU_NSRJCXXFB BEGIN SELECT RAISE(ABORT, 'refused'); END");
    f->SetXM("CHANGED");
    f->SetWJR_XM("改");
    EXPECT_EQ(GetNsrDAO().UpdateNsr(f.get()), -1);
    EXPECT_EQ(Column("XM", *f), "JOHN SMITH");
    EXPECT_NE(f->GetTagValue("STATE"), "2");
}

TEST_F(NsrStorage, DeleteRemovesTheRowsAndMarksTheRecord) {
    IPtr<TNsrItem> n = ValidPerson(), f = ValidForeigner();
    ASSERT_EQ(GetNsrDAO().InsertNsr(n.get()), 0);
    ASSERT_EQ(GetNsrDAO().InsertNsr(f.get()), 0);
    ASSERT_EQ(GetNsrDAO().DeleteNsr(n.get()), 0);
    EXPECT_EQ(n->GetTagValue("STATE"), "1");
    ASSERT_EQ(GetNsrDAO().DeleteNsr(f.get()), 0);
    EXPECT_EQ(install_->Count("ARU_NSRJCXXZB"), 0);
    EXPECT_EQ(install_->Count("ARU_NSRJCXXFB"), 0);
}

TEST_F(NsrStorage, IncomeRowsAreLookedForInEveryMonthOrInOne) {
    IPtr<TNsrItem> n = ValidPerson();
    EXPECT_FALSE(GetNsrDAO().checkExistMxData(n.get(), "")) << "a database without income tables";
    install_->Exec("CREATE TABLE IF NOT EXISTS ARU_YKYJ_GZXJB (KJYWRID INTEGER, NSRID TEXT, SDYF TEXT)");
    GetNsrDAO().RefreshDBObjects();
    install_->Exec(Format("INSERT INTO ARU_YKYJ_GZXJB (KJYWRID, NSRID, SDYF) VALUES (%d, '%s', '202401')", {kAgent, n->GetNSRID()}));
    EXPECT_TRUE(GetNsrDAO().checkExistMxData(n.get(), ""));
    EXPECT_TRUE(GetNsrDAO().checkExistMxData(n.get(), "202401"));
    EXPECT_FALSE(GetNsrDAO().checkExistMxData(n.get(), "202402"));
    EXPECT_FALSE(GetNsrDAO().checkExistZXKCData(n.get(), ""));
}

TEST_F(NsrStorage, ThePhoneSearchFindsNormalPersonsOnly) {
    IPtr<TNsrItem> a = ValidPerson("张三", "110105491231002"), b = ValidPerson("李四", "110105491231011");
    b->SetNSRZT(1);
    ASSERT_EQ(GetNsrDAO().InsertNsr(a.get()), 0);
    ASSERT_EQ(GetNsrDAO().InsertNsr(b.get()), 0);
    IPtr<IStringList> found;
    ASSERT_TRUE(GetNsrDAO().findNsridByMobilePhone(kAgent, "13800000000", 10, found));
    ASSERT_EQ(found->Count(), 1);
    EXPECT_EQ(found->Get(0), a->GetNSRID());
    EXPECT_TRUE(GetNsrDAO().findNsridByMobilePhone(kAgent, "138'", 10, found));
    EXPECT_EQ(found->Count(), 0);
}

// Of more persons sharing a number than asked for, the first by person id
// come, whatever their staff numbers.
TEST_F(NsrStorage, ThePhoneSearchGivesTheFirstPersonsById) {
    const char* numbers[] = {"110105491231002", "110105491231011", "110105491231020"};
    for (int i = 0; i < 3; ++i) {
        IPtr<TNsrItem> n = ValidPerson("同号" + IntToStr(i), numbers[i]);
        ASSERT_EQ(GetNsrDAO().InsertNsr(n.get()), 0);
    }
    // Stored and numbered in the order P2, P0, P1.
    install_->Exec(Format("UPDATE ARU_NSRJCXXZB SET NSRID = CASE XM WHEN '同号0' THEN 'P2' WHEN '同号1' THEN 'P0' "
                          "ELSE 'P1' END, GH = 'G' || XM WHERE KJYWRID = %d",
                          {kAgent}));
    IPtr<IStringList> found;
    ASSERT_TRUE(GetNsrDAO().findNsridByMobilePhone(kAgent, "13800000000", 2, found));
    ASSERT_EQ(found->Count(), 2);
    EXPECT_EQ(found->Get(0), "P0");
    EXPECT_EQ(found->Get(1), "P1");
}

TEST_F(NsrStorage, ADuplicatesRowsMoveToTheKeptPerson) {
    IPtr<TNsrItem> dup = ValidPerson("张三", "110105491231002"), kept = ValidPerson("张三", "110105491231011");
    ASSERT_EQ(GetNsrDAO().InsertNsr(dup.get()), 0);
    ASSERT_EQ(GetNsrDAO().InsertNsr(kept.get()), 0);
    install_->Exec("CREATE TABLE IF NOT EXISTS ARU_YKYJ_GZXJB (KJYWRID INTEGER, NSRID TEXT, SDYF TEXT)");
    install_->Exec("CREATE TABLE IF NOT EXISTS ARU_ZXFJKC_ZNJYZB (KJYWRID INTEGER, NSRID TEXT)");
    for (INsrItem* p : {dup.get(), kept.get()}) {
        install_->Exec(Format("INSERT INTO ARU_YKYJ_GZXJB (KJYWRID, NSRID, SDYF) VALUES (%d, '%s', '202401')", {kAgent, p->GetNSRID()}));
        install_->Exec(Format("INSERT INTO ARU_ZXFJKC_ZNJYZB (KJYWRID, NSRID) VALUES (%d, '%s')", {kAgent, p->GetNSRID()}));
    }
    ASSERT_TRUE(GetNsrDAO().DeleteDuplicateNsrItem(dup.get(), kept.get()));
    const std::string d = Format("NSRID = '%s'", {dup->GetNSRID()}), k = Format("NSRID = '%s'", {kept->GetNSRID()});
    for (const char* t : {"ARU_NSRJCXXZB", "ARU_YKYJ_GZXJB", "ARU_ZXFJKC_ZNJYZB"}) EXPECT_EQ(install_->Count(t, d), 0) << t;
    EXPECT_EQ(install_->Count("ARU_YKYJ_GZXJB", k), 2);
    EXPECT_EQ(install_->Count("ARU_ZXFJKC_ZNJYZB", k), 1);
}

// Table names come from the database itself and may hold any character.
TEST_F(NsrStorage, ADuplicatesRowsMoveAlsoInTablesWithQuotesInTheirNames) {
    IPtr<TNsrItem> dup = ValidPerson("张三", "110105491231002"), kept = ValidPerson("张三", "110105491231011");
    ASSERT_EQ(GetNsrDAO().InsertNsr(dup.get()), 0);
    ASSERT_EQ(GetNsrDAO().InsertNsr(kept.get()), 0);
    install_->Exec("CREATE TABLE \"X\"\"Y'Z\" (KJYWRID INTEGER, NSRID TEXT)");
    install_->Exec("CREATE TABLE \"ARU_ZXFJKC_A\"\"B\" (KJYWRID INTEGER, NSRID TEXT)");
    for (const char* t : {"\"X\"\"Y'Z\"", "\"ARU_ZXFJKC_A\"\"B\""})
        install_->Exec(Format("INSERT INTO %s VALUES (%d, '%s')", {t, kAgent, dup->GetNSRID()}));
    ASSERT_TRUE(GetNsrDAO().DeleteDuplicateNsrItem(dup.get(), kept.get()));
    EXPECT_EQ(install_->Count("\"X\"\"Y'Z\"", Format("NSRID = '%s'", {kept->GetNSRID()})), 1);
    EXPECT_EQ(install_->Count("\"ARU_ZXFJKC_A\"\"B\"", "1=1"), 0);
}

TEST_F(NsrStorage, TheTraceHidesPersonalNumbers) {
    IPtr<TNsrItem> n = ValidPerson();
    n->SetKHYH("102");
    n->SetKHYH_SHENG("11");
    n->SetYHZH("6222000011112222");
    ASSERT_EQ(GetNsrDAO().InsertNsr(n.get()), 0);
    kvhost::SetDebugActive(true);
    kvhost::ClearRecentLogLines();
    ASSERT_EQ(GetNsrDAO().UpdateNsr(n.get()), 0);
    kvhost::SetDebugActive(false);
    bool traced = false;
    for (const std::string& line : kvhost::RecentLogLines()) {
        if (line.find("UpdateNsrjcxxzb") == std::string::npos) continue;
        traced = true;
        EXPECT_EQ(line.find(n->GetZZHM()), std::string::npos) << line;
        EXPECT_EQ(line.find("6222000011112222"), std::string::npos) << line;
        EXPECT_EQ(line.find("13800000000"), std::string::npos) << line;
        EXPECT_NE(line.find("************2222"), std::string::npos) << line;
    }
    EXPECT_TRUE(traced);
    EXPECT_EQ(MaskText("abc"), "abc");
    EXPECT_EQ(MaskText("13800000000"), "*******0000");
}

}  // namespace
}  // namespace kv::test
