// The FJM manager's storage through the pension manager: saves in one
// transaction level with the save filter and the report, the month's
// deletion in blocks, the sub-table row and declaration totals after each
// save, loads with and without the staff table, and the query in memory.
#include <vector>

#include "FJMTestEnv.h"
#include "HostApi.h"
#include "QueryPlan.h"
#include "f_IncomeQuery.h"

namespace kv::test {
namespace {

// Writes down every position a save or deletion shows.
class TRecordingProgress : public TDefaultProgressView {
public:
    void SetPosition(int position) override { Positions.push_back(position); }
    std::vector<int> Positions;
};

class FJMStorage : public FJMTest {
protected:
    std::string MoreStaff() override {
        return ",(7, 'P3', '208', 'E11110000', 'O''Neil', '372', 10, 0),"
               "(7, 'P4', '208', 'E22220000', '张三', '702', 10, 0)";
    }
    void SetUp() override {
        FJMTest::SetUp();
        manager_ = ARU_FJM_TaxItemManagerSSDYXSYYLJ();
        ASSERT_EQ(manager_->Init(), 0) << manager_->GetLastError()->GetErrorMsg();
    }
    void TearDown() override {
        manager_ = nullptr;
        FJMTest::TearDown();
    }
    // Calculated pension records of the persons, income 1000 times their number.
    IPtr<IARU_FJM_TaxItems> Records(std::initializer_list<const char*> nsrids) {
        IPtr<IARU_FJM_TaxItems> list = manager_->NewTaxItems();
        int n = 0;
        for (const char* nsrid : nsrids) {
            IPtr<IARU_FJM_TaxItem> item = Pension(nsrid, std::to_string(1000 * ++n).c_str());
            EXPECT_EQ(item->CalcTax(""), 0);
            list->AddTaxItem(item.get());
        }
        return list;
    }
    int Save(IARU_FJM_TaxItems* list, const std::string& params, IProgressView* progress = nullptr) {
        return manager_->SaveObjects(list, params, progress);
    }
    std::string Report() { return GbkToUtf8(LoadStringFromFile(manager_->GetLastError()->GetErrorMsg())); }
    std::string Rows() {
        return install_->Value("SELECT group_concat(r, ' ') FROM (SELECT NSRID || ':' || SRE AS r FROM ARU_FJM_LDSDB "
                               "ORDER BY rowid)");
    }
    std::string SBCB() {
        return install_->Value("SELECT SBRC || '/' || SBRS || '/' || SRE || '/' || YNSE || '/' || YBTSE FROM "
                               "ARU_FJM_SBCB WHERE SDXM = '0114'");
    }
    std::string LastLog() { return install_->Value("SELECT CZNR FROM RZB ORDER BY rowid DESC LIMIT 1"); }

    IPtr<IARU_FJM_TaxItemManagerSSDYXSYYLJ> manager_;
};

TEST_F(FJMStorage, AnInsertOfAStoredKeyUpdatesItAndARepeatedKeyInABatchIsUpdated) {
    ASSERT_EQ(Save(Records({"P1"}).get(), "SAVETYPE=INSERT"), 0);
    EXPECT_EQ(manager_->GetTaxItems()->GetCount(), 0);
    IPtr<IARU_FJM_TaxItems> again = Records({"P2", "P1"});
    ASSERT_EQ(Save(again.get(), "SAVETYPE=INSERT"), 0);
    EXPECT_EQ(manager_->GetLastError()->GetErrorCode(), 2);
    EXPECT_NE(Report().find("共处理[2]条信息，其中新增[1]条，修改[1]条，删除[0]条。"), std::string::npos);
    EXPECT_EQ(Rows(), "P1:2000 P2:1000");
    EXPECT_EQ(again->GetTaxItem(1)->GetTagValue("SAVETYPE"), "UPDATE");
    EXPECT_EQ(again->GetTaxItem(1)->GetTagValue("SAVERESULT"), "1");
    EXPECT_EQ(again->GetTaxItem(1)->GetTagValue("STATE"), "0");

    IPtr<IARU_FJM_TaxItems> twice = Records({"P3", "P3"});
    ASSERT_EQ(Save(twice.get(), "SAVETYPE=INSERT"), 0);
    EXPECT_NE(Report().find("其中新增[1]条，修改[1]条"), std::string::npos) << Report();
    EXPECT_EQ(install_->Count("ARU_FJM_LDSDB", "NSRID = 'P3'"), 1);
    EXPECT_EQ(install_->Value("SELECT SRE FROM ARU_FJM_LDSDB WHERE NSRID = 'P3'"), "2000");
    EXPECT_EQ(LastLog(),
              "所得月份[202103]所得项目[税收递延型商业养老金]：共导入[2]条]信息，其中新增[1]条，修改[1]条，删除[0]条。");
}

TEST_F(FJMStorage, NothingToSaveAndAnUnknownSaveTypeAreRefused) {
    IPtr<IARU_FJM_TaxItems> empty = manager_->NewTaxItems();
    EXPECT_EQ(Save(empty.get(), "SAVETYPE=INSERT"), 6);
    EXPECT_EQ(manager_->GetLastError()->GetErrorCode(), 2002011);
    EXPECT_EQ(manager_->GetLastError()->GetErrorMsg(), "没有可处理的数据！");
    EXPECT_EQ(Save(nullptr, "SAVETYPE=DELETE"), 6);
    EXPECT_EQ(Save(Records({"P1"}).get(), "SAVETYPE=MOVE"), -1);
    EXPECT_EQ(manager_->GetLastError()->GetErrorCode(), 2002009);
    EXPECT_EQ(manager_->GetLastError()->GetErrorMsg(), "设置保存数据集出错，不支持的保存类型参数[MOVE]！");
    EXPECT_EQ(install_->Count("ARU_FJM_LDSDB"), 0);
}

TEST_F(FJMStorage, AFailingRowIsReportedWhileTheOthersAreSaved) {
    install_->Exec("CREATE TRIGGER refuse BEFORE INSERT ON ARU_FJM_LDSDB WHEN NEW.NSRID = 'P2' "
                   "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END");
    ASSERT_EQ(Save(Records({"P1", "P2", "P3"}).get(), "SAVETYPE=INSERT"), 0);
    EXPECT_EQ(manager_->GetLastError()->GetErrorCode(), 2);
    const std::string report = Report();
    EXPECT_EQ(report.rfind("===================================================\r\n税收递延型商业养老金 保存信息\r\n", 0),
              0u);
    EXPECT_NE(report.find("纳税人[Anna Berg]：新增出错:refused by the test"), std::string::npos) << report;
    EXPECT_NE(report.find("共处理[3]条信息，其中新增[2]条，修改[0]条，删除[0]条。"), std::string::npos) << report;
    EXPECT_EQ(report.find("John Smith"), std::string::npos);
    EXPECT_EQ(Rows(), "P1:1000 P3:3000");
    EXPECT_EQ(SBCB().substr(0, 4), "2/2/");
}

TEST_F(FJMStorage, TheSubTableRowAndTheDeclarationFollowEverySave) {
    IPtr<IARU_FJM_TaxItems> list = Records({"P1", "P2", "P3"});
    ASSERT_EQ(Save(list.get(), "SAVETYPE=INSERT"), 0);
    EXPECT_EQ(SBCB(), "3/3/6000/450/450");
    EXPECT_EQ(manager_->GetTotalRC(), 3);
    EXPECT_EQ(manager_->GetTotalSRE(), Currency(6000));
    EXPECT_EQ(install_->Value("SELECT SBCS || '/' || SBBZ || '/' || SBRC || '/' || SBRS || '/' || SRE || '/' || YNSE "
                              "FROM ARU_FJM_SBZB WHERE SDYF = '202103'"),
              "1/0/3/3/6000/450");

    ASSERT_EQ(Save(list.get(), "SAVETYPE=DELETE"), 0);
    EXPECT_EQ(install_->Count("ARU_FJM_LDSDB"), 0);
    EXPECT_EQ(SBCB(), "0/0/0/0/0");
    EXPECT_EQ(manager_->GetTotalRC(), 0);
    EXPECT_EQ(install_->Value("SELECT SBRC || '/' || SRE FROM ARU_FJM_SBZB"), "0/0");
    EXPECT_EQ(install_->Count("ARU_FJM_SBZB"), 1);
}

TEST_F(FJMStorage, TheSubTableCountsAPersonOfSeveralRowsOnceAndOnlyTheKindsRows) {
    ASSERT_EQ(Save(Records({"P1"}).get(), "SAVETYPE=INSERT"), 0);
    EXPECT_EQ(manager_->GetTotalRC(), 1);
    // A second row of P1 under the kind, and a row of another kind.
    install_->Exec("INSERT INTO ARU_FJM_LDSDB (KJYWRID, NSRID, SDYF, SDXM, SRE, WYID) VALUES "
                   "(7, 'P1', '202103', '0114', 500, 'W2'), (7, 'P3', '202103', '0101', 700, 'W3')");
    ASSERT_EQ(Save(Records({"P2"}).get(), "SAVETYPE=INSERT"), 0);
    EXPECT_EQ(SBCB(), "3/2/2500/150/150");
    EXPECT_EQ(manager_->GetTotalRC(), 3);
    EXPECT_EQ(manager_->GetTotalSRE(), Currency(2500));
    EXPECT_EQ(install_->Value("SELECT SBRC || '/' || SBRS || '/' || SRE FROM ARU_FJM_SBZB WHERE SDYF = '202103'"),
              "4/3/3200");
}

// A full disk ends the save's transaction in the engine: no row is kept
// (none of them by itself afterwards) and the clerk reads that the disk is
// full, not that no transaction is active.
TEST_F(FJMStorage, AFullDiskKeepsNoRowAndSaysTheDiskIsFull) {
    // Each row takes some ten pages more: the disk holds the first, not the second.
    install_->Exec("CREATE TABLE pad(b)");
    install_->Exec("CREATE TRIGGER grow AFTER INSERT ON ARU_FJM_LDSDB BEGIN INSERT INTO pad VALUES(zeroblob(40000)); END");
    install_->Exec("PRAGMA max_page_count = " + std::to_string(std::stoi(install_->Value("PRAGMA page_count")) + 15));
    EXPECT_EQ(Save(Records({"P1", "P2"}).get(), "SAVETYPE=INSERT"), -1);
    const std::string error = manager_->GetLastError()->GetErrorMsg();
    EXPECT_NE(error.find("磁盘空间不足"), std::string::npos) << error;
    EXPECT_EQ(error.find("no transaction"), std::string::npos) << error;
    install_->Exec("PRAGMA max_page_count = 1073741823");
    EXPECT_EQ(install_->Count("ARU_FJM_LDSDB"), 0) << "all or none";
    EXPECT_EQ(install_->Count("pad"), 0);
    EXPECT_EQ(install_->DB()->TransLevel(), 0);
    ASSERT_EQ(Save(Records({"P1", "P2"}).get(), "SAVETYPE=INSERT"), 0) << "saved once the disk has room";
    EXPECT_EQ(Rows(), "P1:1000 P2:2000");
}

TEST_F(FJMStorage, AFailingSubTableWriteLeavesTheRowsAsTheyWere) {
    ASSERT_EQ(Save(Records({"P1"}).get(), "SAVETYPE=INSERT"), 0);
    install_->Exec("CREATE TRIGGER refuse BEFORE UPDATE ON ARU_FJM_SBCB BEGIN SELECT RAISE(ABORT, 'no'); END");
    IPtr<IARU_FJM_TaxItems> more = Records({"P2", "P1"});
    EXPECT_EQ(Save(more.get(), "SAVETYPE=INSERT"), -1);
    EXPECT_EQ(Rows(), "P1:1000");
    EXPECT_EQ(manager_->SaveObject(more->GetTaxItem(0).get(), "SAVETYPE=INSERT"), -1);
    EXPECT_EQ(Rows(), "P1:1000");
    EXPECT_EQ(SBCB(), "1/1/1000/75/75");
}

TEST_F(FJMStorage, ASaveInsideTheCallersTransactionIsUndoneWithIt) {
    IPtr<IDBMechanism> db = install_->DB();
    ASSERT_TRUE(db->BeginTrans());
    ASSERT_EQ(Save(Records({"P1"}).get(), "SAVETYPE=INSERT"), 0);
    EXPECT_EQ(install_->Count("ARU_FJM_LDSDB"), 1);
    ASSERT_TRUE(db->RollbackTrans());
    EXPECT_EQ(install_->Count("ARU_FJM_LDSDB"), 0);
    EXPECT_EQ(install_->Count("ARU_FJM_SBCB"), 0);
}

// ---- the month's deletion --------------------------------------------------------------

class FJMMonthDeletion : public FJMStorage {
protected:
    // Pension rows of the month with contiguous row ids, every other of data source 1.
    void StoreRows(int count) {
        install_->Exec(Format("WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < %d) "
                              "INSERT INTO ARU_FJM_LDSDB (KJYWRID, NSRID, SDYF, SDXM, SJLY, SRE, WYID) SELECT 7, "
                              "'N' || i, '202103', '0114', i %% 2, 10, 'W' || i FROM s",
                              {count}));
    }
};

TEST_F(FJMMonthDeletion, AMonthIsDeletedInBlocksWithProgress) {
    StoreRows(4001);
    GetGlobalSysConfig()->SetBlockSize(2000);
    TRecordingProgress progress;
    const int logs = install_->Count("RZB");
    ASSERT_EQ(Save(nullptr, "SAVETYPE=DELFFYF", &progress), 0) << manager_->GetLastError()->GetErrorMsg();
    EXPECT_EQ(install_->Count("ARU_FJM_LDSDB"), 0);
    const std::vector<int> blocks(progress.Positions.begin(), progress.Positions.begin() + 6);
    EXPECT_EQ(blocks, (std::vector<int>{0, 10, 10, 40, 70, 100}));
    EXPECT_EQ(install_->Count("RZB"), logs + 1);
    EXPECT_EQ(LastLog(), "所得月份[202103]所得项目[税收递延型商业养老金]：删除整月数据。");
    EXPECT_EQ(SBCB(), "0/0/0/0/0");
}

TEST_F(FJMMonthDeletion, TheDataSourceRangeLimitsTheDeletionAndMustBeIntegers) {
    StoreRows(10);
    EXPECT_EQ(Save(nullptr, "SAVETYPE=DELETEBySJLY;DELSJLY=1,a"), -1);
    EXPECT_EQ(manager_->GetLastError()->GetErrorMsg(), "数据来源不是整数！");
    EXPECT_EQ(install_->Count("ARU_FJM_LDSDB"), 10);
    ASSERT_EQ(Save(nullptr, "SAVETYPE=DELETEBySJLY;DELSJLY=1,1"), 0);
    EXPECT_EQ(install_->Count("ARU_FJM_LDSDB"), 5);
    EXPECT_EQ(install_->Count("ARU_FJM_LDSDB", "SJLY = 1"), 0);
    // Another month's rows stay; an empty month writes no log line.
    const int logs = install_->Count("RZB");
    ASSERT_EQ(Save(nullptr, "SAVETYPE=DELFFYF;DELSDYF=202102"), 0);
    EXPECT_EQ(install_->Count("ARU_FJM_LDSDB"), 5);
    EXPECT_EQ(install_->Count("RZB"), logs);
}

TEST_F(FJMMonthDeletion, AFailingBlockUndoesTheBlocksBeforeIt) {
    StoreRows(4001);
    GetGlobalSysConfig()->SetBlockSize(2000);
    const std::string min = install_->Value("SELECT min(rowid) FROM ARU_FJM_LDSDB");
    install_->Exec("CREATE TRIGGER refuse BEFORE DELETE ON ARU_FJM_LDSDB WHEN OLD.rowid = " + min +
                   " + 3000 BEGIN SELECT RAISE(ABORT, 'no'); END");
    EXPECT_EQ(Save(nullptr, "SAVETYPE=DELFFYF"), -1);
    const int64_t low = StrToInt64Def(min, 0);
    EXPECT_EQ(manager_->GetLastError()->GetErrorMsg(),
              Format("分段删除[ARU_FJM_LDSDB]表ID为[%d-%d]间数据时出错！", {low + 2000, low + 4000}));
    EXPECT_EQ(install_->Count("ARU_FJM_LDSDB"), 4001);
}

// ---- loading and the query in memory ---------------------------------------------------

TEST_F(FJMStorage, APersonCriterionJoinsTheStaffTableAsQuotedText) {
    ASSERT_EQ(Save(Records({"P1", "P2", "P3"}).get(), "SAVETYPE=INSERT"), 0);
    IPtr<IARU_FJM_TaxQueryCondition> c = manager_->NewQueryCondition();
    IPtr<IARU_FJM_TaxItems> found;
    kvhost::SetDebugActive(true);
    kvhost::ClearRecentLogLines();
    ASSERT_EQ(manager_->LoadObjects(found, true, nullptr, nullptr, c.get(), false), 0);
    EXPECT_EQ(found->GetCount(), 3);
    EXPECT_EQ(found->GetTaxItem(2)->GetXM(), "O'Neil");
    EXPECT_EQ(found->GetTaxItem(0)->GetSRE(), Currency(1000));
    EXPECT_EQ(IsoDate(found->GetTaxItem(0)->GetQSRQ()), "2021-03-01");
    auto logged = [](const char* text) {
        for (const std::string& line : kvhost::RecentLogLines())
            if (line.find("查询SQL:") != std::string::npos && line.find(text) != std::string::npos) return true;
        return false;
    };
    EXPECT_FALSE(logged("ARU_NSRJCXXZB"));

    c->SetXM("O'Neil");
    ASSERT_EQ(manager_->LoadObjects(found, true, nullptr, nullptr, c.get(), false), 0);
    ASSERT_EQ(found->GetCount(), 1);
    EXPECT_EQ(found->GetTaxItem(0)->GetNSRID(), "P3");
    EXPECT_TRUE(logged("LEFT JOIN ARU_NSRJCXXZB"));
    kvhost::SetDebugActive(false);

    c->SetXM("");
    c->SetZZLX("1' OR '1'='1");
    ASSERT_EQ(manager_->LoadObjects(found, true, nullptr, nullptr, c.get(), false), 0)
        << manager_->GetLastError()->GetErrorMsg();
    EXPECT_EQ(found->GetCount(), 0);
}

// The count a load shows its progress against is taken along the month's
// index: the load's own order would have the engine sort every row first.
TEST_F(FJMStorage, ALoadCountsItsRowsAlongTheMonthsIndexWithoutSortingThem) {
    ASSERT_EQ(Save(Records({"P1", "P2", "P3"}).get(), "SAVETYPE=INSERT"), 0);
    IPtr<IDBMechanism> db = GetGlobalDBMechanism();
    for (const bool joinNsr : {false, true}) {
        const std::string load =
            IncomeLoadSQL("ARU_FJM_LDSDB", 7, " AND SDYF = '202103' AND SDXM = '0114'", joinNsr);
        const std::string count = IncomeCountSQL(load);
        EXPECT_EQ(count.find("order by"), std::string::npos) << count;
        EXPECT_EQ(CostlyPlanSteps(*db, count), std::vector<std::string>()) << count;
        EXPECT_EQ(install_->Value(count), "3") << count;
    }
    EXPECT_EQ(IncomeCountSQL("SELECT 1 FROM ARU_FJM_LDSDB ORDER BY SRE"),
              "SELECT COUNT(*) FROM (SELECT 1 FROM ARU_FJM_LDSDB ORDER BY SRE)")
        << "only a load's own order is left out";
    IPtr<IARU_FJM_TaxItems> found;
    ASSERT_EQ(manager_->LoadObjects(found, true, nullptr, nullptr, nullptr, false), 0);
    ASSERT_EQ(found->GetCount(), 3);
    EXPECT_EQ(found->GetTaxItem(0)->GetNSRID(), "P1");
    EXPECT_EQ(found->GetTaxItem(2)->GetNSRID(), "P3") << "the rows still come in their stored order";
}

// A load without the staff table reads the rows' keys along the month's
// index and then the rows by key, so the engine sorts no whole rows; the
// rows and their stored order are those of the load as written.
TEST_F(FJMStorage, ALoadReadsItsStoredOrderByTheRowsKeysWithoutSortingTheRows) {
    ASSERT_EQ(Save(Records({"P3", "P1", "P2"}).get(), "SAVETYPE=INSERT"), 0);
    IPtr<IDBMechanism> db = GetGlobalDBMechanism();
    const auto nsrids = [&](const std::string& sql) {
        return install_->Value("SELECT group_concat(NSRID, ' ') FROM (" + sql + ")");
    };
    for (const char* where : {" AND SDYF = '202103' AND SDXM = '0114'",
                              " AND SDYF = '202103' AND NSRID <> 'x t  WHERE y order by t.rowid asc'",
                              " AND SDYF = '202104'"}) {
        const std::string load = IncomeLoadSQL("ARU_FJM_LDSDB", 7, where, false);
        const std::string ordered = IncomeRowOrderSQL(load);
        EXPECT_NE(ordered, load);
        EXPECT_EQ(CostlyPlanSteps(*db, ordered), std::vector<std::string>()) << ordered;
        EXPECT_EQ(nsrids(ordered), nsrids(load)) << ordered;
    }
    const std::string joined = IncomeLoadSQL("ARU_FJM_LDSDB", 7, " AND n.XM = 'O''Neil'", true);
    EXPECT_EQ(IncomeRowOrderSQL(joined), joined) << "a load with the staff table stands as written";
    EXPECT_EQ(IncomeRowOrderSQL("SELECT WYID FROM ARU_FJM_LDSDB WHERE KJYWRID=7"),
              "SELECT WYID FROM ARU_FJM_LDSDB WHERE KJYWRID=7");
    IPtr<IARU_FJM_TaxItems> found;
    ASSERT_EQ(manager_->LoadObjects(found, true, nullptr, nullptr, nullptr, false), 0);
    ASSERT_EQ(found->GetCount(), 3);
    std::string order;
    for (int i = 0; i < found->GetCount(); ++i) order += found->GetTaxItem(i)->GetNSRID() + " ";
    EXPECT_EQ(order, "P3 P1 P2 ");
}

TEST_F(FJMStorage, ALoadWithPersonChecksSetsRefusedRowsApart) {
    ASSERT_EQ(Save(Records({"P1", "P2"}).get(), "SAVETYPE=INSERT"), 0);
    Person("P2")->SetNSRZT(1);
    GetGlobalSystemBusinessInfo()->SetKJYF("202103");
    IPtr<IARU_FJM_TaxItems> found;
    IPtr<IARU_FJM_TaxItems> rejected = manager_->NewTaxItems();
    ASSERT_EQ(manager_->LoadObjects(found, true, rejected.get(), nullptr, nullptr, true), 0);
    ASSERT_EQ(found->GetCount(), 1);
    ASSERT_EQ(rejected->GetCount(), 1);
    EXPECT_EQ(rejected->GetTaxItem(0)->GetNSRID(), "P2");
    EXPECT_EQ(rejected->GetTaxItem(0)->GetFirstErrorMsg(), "状态不能为[非正常]。");
}

TEST_F(FJMStorage, AStoredRecordOfThePersonIsCopiedIntoANewOne) {
    ASSERT_EQ(Save(Records({"P1", "P2"}).get(), "SAVETYPE=INSERT"), 0);
    IPtr<IARU_FJM_TaxItem> fresh = Pension("P2", "0");
    bool found = false;
    ASSERT_EQ(manager_->LoadExistData(fresh.get(), found), 0);
    EXPECT_TRUE(found);
    EXPECT_EQ(fresh->GetSRE(), Currency(2000));
    IPtr<IARU_FJM_TaxItem> none = Pension("P3", "0");
    ASSERT_EQ(manager_->LoadExistData(none.get(), found), 0);
    EXPECT_FALSE(found);
}

TEST_F(FJMStorage, TheQueryInMemoryKeepsTheRecordsOfEverySetCriterion) {
    IPtr<IARU_FJM_TaxItems> all = Records({"P1", "P2", "P3"});
    all->GetTaxItem(0)->SetSRE(Currency(999));
    all->GetTaxItem(1)->SetSRE(Currency(1500));
    all->GetTaxItem(2)->SetSRE(Currency(2000));
    IPtr<IARU_FJM_TaxQueryCondition> c = manager_->NewQueryCondition();
    c->SetSRE_Q(Currency(1000));
    c->SetSRE_Z(Currency(2000));
    IPtr<IARU_FJM_TaxItems> result;
    ASSERT_EQ(manager_->QueryObjects(result, all.get(), nullptr, c.get(), false, false), 0);
    ASSERT_EQ(result->GetCount(), 2);
    EXPECT_EQ(result->GetTaxItem(0)->GetNSRID(), "P2");

    struct Case {
        const char* XM;
        bool Precise;
        int Count;
    } cases[] = {{"Neil", false, 1}, {"neil", false, 1}, {"Neil", true, 0}, {"o'neil", true, 1}, {"", true, 3}};
    for (const Case& k : cases) {
        IPtr<IARU_FJM_TaxQueryCondition> byName = manager_->NewQueryCondition();
        byName->SetXM(k.XM);
        byName->SetPreciseQuery(k.Precise);
        result = nullptr;
        ASSERT_EQ(manager_->QueryObjects(result, all.get(), nullptr, byName.get(), false, false), 0);
        EXPECT_EQ(result->GetCount(), k.Count) << k.XM << " " << k.Precise;
    }
    // The taxes are 75, 150 and 225; every person here may have non-resident income.
    for (auto [sfwjr, count] : {std::pair{1, 1}, std::pair{0, 0}}) {
        IPtr<IARU_FJM_TaxQueryCondition> byTax = manager_->NewQueryCondition();
        byTax->SetSFWJR(uint8_t(sfwjr));
        byTax->SetSE_Q(Currency(100));
        byTax->SetSE_Z(Currency(200));
        result = nullptr;
        ASSERT_EQ(manager_->QueryObjects(result, all.get(), nullptr, byTax.get(), false, false), 0);
        EXPECT_EQ(result->GetCount(), count) << sfwjr;
    }
    IPtr<IARU_FJM_TaxItems> chinese = Records({"P4"});
    IPtr<IARU_FJM_TaxQueryCondition> zhang = manager_->NewQueryCondition();
    zhang->SetXM("张");
    result = nullptr;
    ASSERT_EQ(manager_->QueryObjects(result, chinese.get(), nullptr, zhang.get(), false, false), 0);
    EXPECT_EQ(result->GetCount(), 1);
}

}  // namespace
}  // namespace kv::test
