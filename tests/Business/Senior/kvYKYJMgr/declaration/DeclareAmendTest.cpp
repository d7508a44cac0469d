// Starting and revoking the amendment of a filed YKYJ return over a scratch
// installation: the month's 29 tables and its donation schedule backed up
// into their twins and put back row for row, the declaration rows, all or nothing, and the Excel copy
// that comes first when the next month is already filed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>

#include "DeclareTestEnv.h"
#include "PythonPeer.h"
#include "f_ARU_YKYJ_GenerateReport.h"
#include "f_TaxNsrIntf.h"
#include "f_ARU_YKYJ_AmendDeclare.h"
#include "f_ARU_ScheduleIntf.h"
#include "f_UserConfigIntf.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kMonth = "202103";

class YKYJAmend : public YKYJDeclare {
public:
    void Exec(const std::string& sql) { install_->Exec(sql); }
    void Rebuilt(const std::string& table) { ColumnsOf(table, true); }
    void Trigger(const std::string& table, const std::string& when = "1") {
        Exec("CREATE TRIGGER FAIL_" + table + " BEFORE INSERT ON " + table + " WHEN " + when +
             " BEGIN SELECT RAISE(ABORT, 'refused by the test'); END");
    }

protected:
    void SetUp() override {
        YKYJDeclare::SetUp();
        pairs_ = TYKYJAmendDeclare().Tables();
        ASSERT_EQ(pairs_.size(), 30u);
        filed_ = Row(kMonth, 1, 0, 2, 3);
        filed_->SetSBLSH("LSH-202103-1");
        filed_->SetSBXH("XH-1");
        filed_->SetSBRS(2);
        filed_->SetSBRC(3);
        filed_->SetSRE(Currency(9000));
        filed_->SetYBTSE(Currency(90));
        filed_->SetSYBZ(1);
        filed_->SetQDSY(1);
        ASSERT_EQ(manager_->SaveDeclareInfo(filed_.get()), 0) << ErrorText();
    }

    struct TColumn {
        std::string Name, Type;
    };
    // Read once a table; a test that rebuilds a table reads it afresh.
    const std::vector<TColumn>& ColumnsOf(const std::string& table, bool fresh = false) {
        std::vector<TColumn>& columns = columns_[table];
        if (!columns.empty() && !fresh) return columns;
        columns.clear();
        IPtr<IDBQuery> q = install_->DB()->NewQuery();
        EXPECT_TRUE(q->OpenSQL("PRAGMA table_info(" + table + ")")) << table;
        for (IPtr<IDBFields> f = q->GetFields(); !q->Eof(); q->Next())
            columns.push_back({f->FieldByName("name")->GetAsString(), f->FieldByName("type")->GetAsString()});
        return columns;
    }
    std::vector<std::string> Columns(const std::string& table) {
        std::vector<std::string> names;
        for (const TColumn& c : ColumnsOf(table)) names.push_back(c.Name);
        return names;
    }
    // The first text column besides the month: the one the tag tells rows by.
    std::string TagColumn(const std::string& table) {
        for (const TColumn& c : ColumnsOf(table))
            if (c.Type == "TEXT" && c.Name != "SDYF") return c.Name;
        ADD_FAILURE() << table << " has no text column";
        return {};
    }
    // A row of the agent and month; every other column carries the tag (or
    // a number where the column holds one).
    void Put(const std::string& table, int agent, const std::string& sdyf, const std::string& tag) {
        std::string columns, values;
        for (const TColumn& c : ColumnsOf(table)) {
            std::string v = "'" + tag + "'";
            if (c.Name == "KJYWRID") v = IntToStr(agent);
            else if (c.Name == "SDYF") v = "'" + sdyf + "'";
            else if (c.Type == "INTEGER") v = "1";
            else if (c.Type != "TEXT") v = "1.5";
            columns += (columns.empty() ? "" : ",") + c.Name;
            values += (values.empty() ? "" : ",") + v;
        }
        Exec("INSERT INTO " + table + " (" + columns + ") VALUES (" + values + ")");
    }
    // The table's rows as text, in a fixed order.
    std::string Dump(const std::string& table, const std::string& where = "1=1") {
        std::string row;
        for (const std::string& c : Columns(table)) row += (row.empty() ? "" : "||','||") + ("quote(" + c + ")");
        return install_->Value("SELECT group_concat(r, ' | ') FROM (SELECT " + row + " AS r FROM " + table +
                               " WHERE " + where + " ORDER BY r)");
    }
    using TDumps = std::map<std::string, std::string>;
    TDumps DumpAll() {
        TDumps all = DumpCurrent();
        for (const TBackupTablePair& p : pairs_) all[p.Backup] = Dump(p.Backup);
        return all;
    }
    TDumps DumpCurrent() {
        TDumps all;
        for (const TBackupTablePair& p : pairs_) all[p.Table] = Dump(p.Table);
        return all;
    }
    // Table by table, so that a difference names its table.
    static void ExpectSame(const TDumps& expected, const TDumps& actual) {
        ASSERT_EQ(expected.size(), actual.size());
        for (const auto& [table, rows] : expected) EXPECT_EQ(actual.at(table), rows) << table;
    }
    // Two rows of the month in every table, rows of another month and another
    // agent beside them, and in every twin a stale row of the month from an
    // earlier amendment and rows of others.
    void Seed() {
        TDBTransaction batch(install_->DB().get());
        for (const TBackupTablePair& p : pairs_) {
            Put(p.Table, kAgent, kMonth, "a");
            Put(p.Table, kAgent, kMonth, "b");
            Put(p.Table, kAgent, "202102", "c");
            Put(p.Table, 8, kMonth, "d");
            Put(p.Backup, kAgent, kMonth, "stale");
            Put(p.Backup, kAgent, "202102", "old");
            Put(p.Backup, 8, kMonth, "other");
        }
        ASSERT_TRUE(batch.Commit());
    }
    // What the clerk does during the amendment: a row gone, one changed, one new.
    void Edit() {
        TDBTransaction batch(install_->DB().get());
        for (const TBackupTablePair& p : pairs_) {
            const std::string tag = TagColumn(p.Table), month = " WHERE " + MonthOf(kAgent, kMonth) + " AND " + tag;
            Exec("DELETE FROM " + p.Table + month + " = 'a'");
            Exec("UPDATE " + p.Table + " SET " + tag + " = 'changed'" + month + " = 'b'");
            Put(p.Table, kAgent, kMonth, "new");
        }
        ASSERT_TRUE(batch.Commit());
    }
    static std::string MonthOf(int agent, const char* sdyf) {
        return Format("KJYWRID = %d AND SDYF = '%s'", {agent, sdyf});
    }
    std::string Marks(IARU_DeclareInfo& r) {
        return Format("%d/%d/%d/%d/%d/%d",
                      {r.GetSBLX(), r.GetSBCS(), r.GetSBBZ(), r.GetSBFKBZ(), r.GetKKFKBZ(), r.GetZFBZ()});
    }
    void UserSetting(const std::string& key, const std::string& value) {
        GetGlobalUserConfig()->WriteValue("SysConfig", key, value);
    }

    std::vector<TBackupTablePair> pairs_;
    IPtr<TYKYJDeclareInfo> filed_;
    std::map<std::string, std::vector<TColumn>> columns_;
};

TEST_F(YKYJAmend, TheListHoldsTheThirtyPairsInOrderEachTwinWithItsTablesColumns) {
    const std::vector<std::string> expected = {
        "ARU_YKYJ_GZXJB=ARU_YKYJ_GZXJBBG", "ARU_YKYJ_FGZXJB=ARU_YKYJ_FGZXJBBG",
        "ARU_YKYJ_GZXJJSB=ARU_YKYJ_GZXJJSBGB", "ARU_YKYJ_GZXJFCB=ARU_YKYJ_GZXJFCBGB",
        "ARU_YKYJ_FGZXJJSB=ARU_YKYJ_FGZXJJSBGB", "ARU_YKYJ_SBCB=ARU_YKYJ_SBCBBG",
        "ARU_YKYJ_NJLQJSB=ARU_YKYJ_NJLQJSBBG", "ARU_YKYJ_NJLQMXB=ARU_YKYJ_NJLQMXBBG",
        "ARU_YKYJ_GRGQJLSRMXB=ARU_YKYJ_GRGQJLSRMXBBG", "ARU_YKYJ_GRGQJLSRJSB=ARU_YKYJ_GRGQJLSRJSBBG",
        "ARU_YKYJ_TQTXMXB=ARU_YKYJ_TQTXMXBBG", "ARU_YKYJ_TQTXJSB=ARU_YKYJ_TQTXJSBBG",
        "ARU_YKYJ_JCLDHTYCXBCB=ARU_YKYJ_JCLDHTYCXBCBBG", "ARU_YKYJ_JCLDHTYCXBCJSB=ARU_YKYJ_JCLDHTYCXBCJSBBG",
        "ARU_YKYJ_FGZXJLJJSB=ARU_YKYJ_FGZXJLJJSBBG", "ARU_YKYJ_HZSJMXB=ARU_YKYJ_HZSJMXBBG",
        "ARU_YKYJ_YQFZRSRMXB=ARU_YKYJ_YQFZRSRMXBBG", "ARU_YKYJ_YQFZRSRJSB=ARU_YKYJ_YQFZRSRJSBBG",
        "ARU_YKYJ_DWDJXZGSFMXB=ARU_YKYJ_DWDJXZGSFMXBBG", "ARU_YKYJ_DWDJXZGSFJSB=ARU_YKYJ_DWDJXZGSFJSBBG",
        "ARU_YKYJ_NTBCMXB=ARU_YKYJ_NTBCMXBBG", "ARU_YKYJ_NTBCJSB=ARU_YKYJ_NTBCJSBBG",
        "ARU_YKYJ_QNJMXB=ARU_YKYJ_QNJMXBBG", "ARU_YKYJ_QNJMXJSB=ARU_YKYJ_QNJMXJSBGB",
        "ARU_YKYJ_SSDYXSYYLJMXB=ARU_YKYJ_SSDYXSYYLJMXBBG", "ARU_YKYJ_SSDYXSYYLJJSB=ARU_YKYJ_SSDYXSYYLJJSBBG",
        "ARU_YKYJ_JMMXB=ARU_YKYJ_JMMXBBG", "ARU_YKYJ_SYJKBXMXB=ARU_YKYJ_SYJKBXMXBBG",
        "ARU_YKYJ_SYYLBXMXB=ARU_YKYJ_SYYLBXMXBBG", "ARU_JZKCMXB=ARU_JZKCMXBBG"};
    std::vector<std::string> names;
    for (const TBackupTablePair& p : pairs_) {
        names.push_back(p.Table + "=" + p.Backup);
        EXPECT_EQ(Columns(p.Backup), Columns(p.Table)) << p.Backup;
        EXPECT_FALSE(Columns(p.Table).empty()) << p.Table;
    }
    EXPECT_EQ(names, expected);
    EXPECT_EQ(pairs_.back().Rows, "ZBLX = 1") << "the non-residents' donations share the table";
}

TEST_F(YKYJAmend, AStartedAmendmentIsRevokedRowForRow) {
    Seed();
    const TDumps before = DumpCurrent();
    ASSERT_EQ(manager_->StartAmend(filed_.get(), nullptr), 0) << ErrorText();
    EXPECT_NE(ErrorCode(), 2) << "no copy when the next month is not filed";
    EXPECT_EQ(Marks(*filed_), "1/2/0/0/0/-2");
    EXPECT_EQ(filed_->GetYSBLSH(), "LSH-202103-1");
    EXPECT_EQ(filed_->GetSBRS() * 10 + filed_->GetSBRC(), 23);
    EXPECT_EQ(filed_->GetSRE(), Currency(9000));
    EXPECT_EQ(filed_->GetYBTSE(), Currency(90));
    EXPECT_EQ(filed_->GetSYBZ(), 1);
    EXPECT_EQ(filed_->GetSBLSH(), "");
    EXPECT_EQ(filed_->GetKJYF(), FormatDateTime("yyyymm", Now()));
    IPtr<IARU_DeclareInfo> current = manager_->LoadData(kMonth);
    ASSERT_TRUE(current);
    EXPECT_EQ(Marks(*current), "1/2/0/0/0/-2");
    EXPECT_EQ(Stored("SBBZ||SBFKBZ", kMonth, 1), "23") << "the filed return stays as it was";
    EXPECT_EQ(install_->Count("RZB", "CZNR = '所得月份[202103]报表类别[综合所得预扣预缴]：启动更正。'"), 1);
    for (const TBackupTablePair& p : pairs_) {
        EXPECT_EQ(Dump(p.Backup, MonthOf(kAgent, kMonth)), Dump(p.Table, MonthOf(kAgent, kMonth))) << p.Backup;
        EXPECT_EQ(install_->Count(p.Backup), 4) << p.Backup << ": the stale row went, the others stay";
    }

    Edit();
    ASSERT_EQ(manager_->RevokeAmend(filed_.get(), nullptr), 0) << ErrorText();
    ExpectSame(before, DumpCurrent());
    for (const TBackupTablePair& p : pairs_) {
        EXPECT_EQ(install_->Count(p.Backup, MonthOf(kAgent, kMonth)), 0) << p.Backup;
        EXPECT_EQ(install_->Count(p.Backup), 2) << p.Backup << ": other months and agents are kept";
    }
    EXPECT_EQ(Marks(*filed_), "0/1/2/3/0/-2");
    EXPECT_EQ(filed_->GetSBLSH(), "LSH-202103-1");
    EXPECT_EQ(install_->Count("ARU_YKYJ_SBZB"), 1);
    EXPECT_EQ(install_->Count("RZB", "CZNR LIKE '%：撤销更正。'"), 2);
}

TEST_F(YKYJAmend, AStartForAMonthWithoutDataStillBacksUpAndASecondStartRenewsTheBackup) {
    ASSERT_EQ(manager_->StartAmend(filed_.get(), nullptr), 0) << ErrorText();
    for (const TBackupTablePair& p : pairs_) EXPECT_EQ(install_->Count(p.Backup), 0) << p.Backup;
    // The amendment revoked, data entered, and started again.
    ASSERT_EQ(manager_->RevokeAmend(filed_.get(), nullptr), 0) << ErrorText();
    Put("ARU_YKYJ_GZXJB", kAgent, kMonth, "late");
    ASSERT_EQ(manager_->StartAmend(filed_.get(), nullptr), 0) << ErrorText();
    EXPECT_EQ(Dump("ARU_YKYJ_GZXJBBG"), Dump("ARU_YKYJ_GZXJB"));
}

// The donations of the month go back with the return's other tables; the
// non-residents' return keeps its own, and other months stay as they are.
TEST_F(YKYJAmend, ARevokedAmendmentBringsBackTheMonthsDonations) {
    Exec("INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, ZZLX, ZZHM, XM, GH, GJ, RZSGLX, NSRZT, SBZT) VALUES "
         "(7, 'P1', '201', '110105194912310025', '张三', '001', '156', 10, 0, 2),"
         "(7, 'P2', '201', '110105194912310041', '李四', '002', '156', 10, 0, 2)");
    GetTaxNsrManager()->ReSet();
    ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
    IPtr<IARU_ScheduleManager> schedules = ARU_ScheduleManager();
    const auto save = [&](const char* nsrid, const char* month, int kind, std::initializer_list<const char*> vouchers) {
        IPtr<IARU_ZYKCDJZZCSummaryItem> summary = schedules->NewSummaryItem();
        summary->SetNsrItem(GetTaxNsrManager()->GetNsrItemByNsrid(nsrid).get());
        summary->SetSSQ(month);
        for (const char* v : vouchers) {
            IPtr<IARU_ZYKCDJZZCItem> d = schedules->NewDonation();
            d->SetSDXM("0101");
            d->SetJZPZH(v);
            d->SetJZJE(Currency(100));
            d->SetKCJE(Currency(100));
            summary->GetItems()->Add(d.get());
        }
        IPtr<IARU_ZYKCDJZZCSummaryItems> list = schedules->NewSummaryItems();
        list->Add(summary.get());
        ASSERT_EQ(schedules->SaveReturnSchedule(list.get(), kind), 0) << schedules->GetLastError()->GetErrorMsg();
    };
    const auto load = [&](const char* month, int kind) {
        IPtr<IARU_ZYKCDJZZCSummaryItems> list;
        IPtr<IInterface> extra;
        if (schedules->LoadSchedule(list, extra, 1, month, kind, 0) != 0)
            return "-1 " + schedules->GetLastError()->GetErrorMsg();
        std::string out;
        for (int i = 0; i < list->GetCount(); ++i) {
            out += list->GetSummary(i)->GetNsrItem()->GetNSRID() + ":";
            IPtr<IARU_ZYKCDJZZCItems> items = list->GetSummary(i)->GetItems();
            for (int k = 0; k < items->GetCount(); ++k) out += items->GetDonation(k)->GetJZPZH() + ",";
            out += ";";
        }
        return out;
    };
    save("P1", kMonth, kComprehensiveDonations, {"A1", "A2"});
    save("P2", kMonth, kComprehensiveDonations, {"B1"});
    save("P1", "202102", kComprehensiveDonations, {"E1"});
    save("P2", kMonth, kNonResidentDonations, {"N1"});
    ASSERT_EQ(manager_->StartAmend(filed_.get(), nullptr), 0) << ErrorText();
    EXPECT_EQ(install_->Count(kDonationBackupTable), 3) << "the month's own donations only";

    // During the amendment the clerk changes the month's donations, and
    // the non-residents' return its own.
    save("P1", kMonth, kComprehensiveDonations, {"A3"});
    save("P2", kMonth, kComprehensiveDonations, {});
    save("P2", kMonth, kNonResidentDonations, {"N2"});
    save("P1", "202102", kComprehensiveDonations, {"E2"});
    ASSERT_EQ(manager_->RevokeAmend(filed_.get(), nullptr), 0) << ErrorText();
    EXPECT_EQ(load(kMonth, kComprehensiveDonations), "P1:A1,A2,;P2:B1,;") << "in the schedule's order";
    EXPECT_EQ(load(kMonth, kNonResidentDonations), "P2:N2,;");
    EXPECT_EQ(load("202102", kComprehensiveDonations), "P1:E2,;");
    EXPECT_EQ(install_->Count(kDonationBackupTable), 0);
}

struct TFailure {
    const char* Name;
    std::function<void(YKYJAmend&)> Arrange;
};
void PrintTo(const TFailure& c, std::ostream* os) { *os << c.Name; }

class YKYJAmendStartFails : public YKYJAmend, public ::testing::WithParamInterface<TFailure> {};

TEST_P(YKYJAmendStartFails, AndLeavesEveryTableAndTheRecordAsTheyWere) {
    Seed();
    GetParam().Arrange(*this);
    const TDumps before = DumpAll();
    EXPECT_EQ(manager_->StartAmend(filed_.get(), nullptr), -1);
    EXPECT_EQ(ErrorText(), kDBFailure);
    ExpectSame(before, DumpAll());
    EXPECT_EQ(install_->Count("ARU_YKYJ_SBZB"), 1);
    EXPECT_EQ(Marks(*filed_), "0/1/2/3/0/-2");
    EXPECT_EQ(install_->DB()->TransLevel(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Writes, YKYJAmendStartFails,
    ::testing::Values(
        TFailure{"AtATwinInTheMiddle", [](YKYJAmend& t) { t.Trigger("ARU_YKYJ_FGZXJLJJSBBG"); }},
        TFailure{"AtTheAmendmentsRow", [](YKYJAmend& t) { t.Trigger("ARU_YKYJ_SBZB", "NEW.SBLX = 1"); }},
        TFailure{"AtATwinThatLacksAColumn",
                 [](YKYJAmend& t) {
                     t.Exec("DROP TABLE ARU_YKYJ_NJLQJSBBG");
                     t.Exec("CREATE TABLE ARU_YKYJ_NJLQJSBBG AS "
                            "SELECT KJYWRID, SDYF, NSRID, SDXM FROM ARU_YKYJ_NJLQJSB");
                     t.Rebuilt("ARU_YKYJ_NJLQJSBBG");
                 }}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(YKYJAmend, ARevocationThatFailsMidwayLeavesTheAmendmentAsItWas) {
    Seed();
    ASSERT_EQ(manager_->StartAmend(filed_.get(), nullptr), 0) << ErrorText();
    Edit();
    Trigger("ARU_YKYJ_TQTXMXB");
    const TDumps before = DumpAll();
    EXPECT_EQ(manager_->RevokeAmend(filed_.get(), nullptr), -1);
    EXPECT_EQ(ErrorText(), kDBFailure);
    ExpectSame(before, DumpAll());
    EXPECT_EQ(Marks(*filed_), "1/2/0/0/0/-2");
    EXPECT_EQ(manager_->LoadData(kMonth)->GetSBCS(), 2);
}

TEST_F(YKYJAmend, InsideACallersTransactionOnlyTheAmendmentGoesBack) {
    IPtr<IDBMechanism> db = install_->DB();
    ASSERT_TRUE(db->BeginTrans());
    Put("ARU_YKYJ_GZXJB", kAgent, "202101", "callers");
    Trigger("ARU_YKYJ_SBZB", "NEW.SBLX = 1");
    EXPECT_EQ(manager_->StartAmend(filed_.get(), nullptr), -1);
    EXPECT_EQ(db->TransLevel(), 1);
    ASSERT_TRUE(db->CommitTrans());
    EXPECT_EQ(install_->Count("ARU_YKYJ_GZXJB", MonthOf(kAgent, "202101")), 1);
    EXPECT_EQ(install_->Count("ARU_YKYJ_SBZB"), 1);
}

TEST_F(YKYJAmend, OnlyAFiledReturnIsAmendedAndOnlyAnAmendmentRevoked) {
    struct TCase {
        int (TYKYJDeclareManager::*Call)(IARU_DeclareInfo*, IProgressView*);
        IARU_DeclareInfo* Record;
        const char* Text;
    };
    IPtr<TYKYJDeclareInfo> open = Row("202104", 1, 0, 0);
    IPtr<TYKYJDeclareInfo> early = Row("201908", 1, 0, 2, 3);
    IPtr<TARU_DeclareInfo> other = New<TARU_DeclareInfo>();
    const TCase cases[] = {
        {&TYKYJDeclareManager::StartAmend, nullptr, "启动更正参数异常，请联系主管税务机关。"},
        {&TYKYJDeclareManager::StartAmend, other.get(), "参数异常。"},
        {&TYKYJDeclareManager::StartAmend, open.get(), "当前申报记录不可执行更正操作。"},
        {&TYKYJDeclareManager::StartAmend, early.get(), "系统当前不支持2019年8月及之前属期的申报表操作。"},
        {&TYKYJDeclareManager::RevokeAmend, nullptr, "撤销更正参数异常，请联系主管税务机关。"},
        {&TYKYJDeclareManager::RevokeAmend, other.get(), "参数异常。"},
        {&TYKYJDeclareManager::RevokeAmend, filed_.get(), "当前所得月份申报数据不可执行撤销更正操作。"},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ((manager_.get()->*c.Call)(c.Record, nullptr), -1) << c.Text;
        EXPECT_EQ(ErrorText(), c.Text);
    }
    EXPECT_EQ(install_->Count("ARU_YKYJ_SBZB"), 3);
}

// ---- the Excel copy before an amendment ----

class YKYJAmendCopy : public YKYJAmend {
protected:
    void SetUp() override {
        YKYJAmend::SetUp();
        Row("202104", 1, 0, 2, 3);  // the next month is filed
        folder_ = install_->Root() + "copies/";
        fs::create_directories(folder_);
        UserSetting("AmendBackupPath", folder_);
    }
    std::string folder_;
};

TEST_F(YKYJAmendCopy, TheCopyComesBeforeTheAmendmentAndItsFailureStopsIt) {
    Seed();
    const std::string templ = TARU_YKYJ_GenerateReport::TemplateFile();
    fs::remove(templ);
    const TDumps before = DumpAll();
    EXPECT_EQ(manager_->StartAmend(filed_.get(), nullptr), -1);
    EXPECT_EQ(ErrorText(), "[" + templ + "]模板文件没有找到。");
    EXPECT_TRUE(fs::is_empty(folder_));
    ExpectSame(before, DumpAll());
    EXPECT_EQ(install_->Count("ARU_YKYJ_SBZB"), 2);
    EXPECT_EQ(Marks(*filed_), "0/1/2/3/0/-2");
}

TEST_F(YKYJAmendCopy, TheCopyIsTheMonthsFormNamedInTheMessage) {
    install_->Hub()->GetKjywrInfo()->SetKJYWRMC("宁波测试有限公司");
    Exec("INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, ZZLX, ZZHM, XM, GJ, RZSGLX, NSRZT, RZSGRQ, SBZT) "
         "VALUES (7, 'P1', '201', '110105194912310025', '张三', '156', 10, 0, '2015-01-01', 2)");
    ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
    Exec("INSERT INTO ARU_YKYJ_GZXJFCB (KJYWRID, SDYF, NSRID, SDXM, SRE, SL, YBTSE) "
         "VALUES (7, '202103', 'P1', '0101', 30000, 3, 90)");
    Exec("INSERT INTO ARU_YKYJ_GZXJB (KJYWRID, NSRID, SDYF, SDXM, QSRQ, ZZRQ, SRE) "
         "VALUES (7, 'P1', '202103', '0101', '2021-03-01', '2021-03-31', 10000)");
    ASSERT_EQ(manager_->StartAmend(filed_.get(), nullptr), 0) << ErrorText();
    ASSERT_EQ(ErrorCode(), 2);
    std::vector<std::string> copies;
    for (const auto& e : fs::directory_iterator(folder_)) copies.push_back(e.path().filename().string());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(std::regex_match(copies[0], std::regex("【宁波测试有限公司】_综合所得申报_【2021年03月】_【\\d{8} \\d{6}】\\.xlsx")))
        << copies[0];
    EXPECT_EQ(GbkToUtf8(LoadStringFromFile(ErrorText())),
              "启动更正申报成功，系统已自动将当前的报表数据导出到以下目录，如有需要请自行获取。\r\n" + folder_ + copies[0]);
    const std::string cells = kvtest::RunPython(R"(
import sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1])["个人所得税扣缴申报表"]
print(ws["A3"].value, ws["B9"].value, ws["H9"].value, ws["AN15"].value)
)",
                                                {folder_ + copies[0]});
    EXPECT_EQ(cells, "扣缴义务人名称：宁波测试有限公司 张三 10000 90\n");
}

TEST_F(YKYJAmendCopy, NoCopyIsMadeWhenTheUserKeepsNone) {
    UserSetting("AmendBackup", "0");
    ASSERT_EQ(manager_->StartAmend(filed_.get(), nullptr), 0) << ErrorText();
    EXPECT_NE(ErrorCode(), 2);
    EXPECT_TRUE(fs::is_empty(folder_));
}

TEST_F(YKYJAmendCopy, ACopyHeldOpenIsNamedAndNothingStarts) {
    install_->Hub()->GetKjywrInfo()->SetKJYWRMC("宁波/测试有限公司");
    // The name carries the second the copy is made: the next few seconds'
    // copies are all held open by an office suite.
    std::vector<std::string> held;
    for (int s = 0; s < 5; ++s) {
        const std::string name = "【宁波_测试有限公司】_综合所得申报_【2021年03月】_【" +
                                 FormatDateTime("yyyymmdd hhnnss", TDateTime(Now().Value + s / 86400.0)) + "】.xlsx";
        std::ofstream(folder_ + name) << "x";
        std::ofstream(folder_ + ".~lock." + name + "#") << "lock";
        held.push_back(folder_ + name);
    }
    const TDumps before = DumpAll();
    EXPECT_EQ(manager_->StartAmend(filed_.get(), nullptr), -1);
    const std::string text = ErrorText();
    std::smatch m;
    ASSERT_TRUE(std::regex_match(text, m, std::regex("文件【(.*)】正在使用中，请关闭后再执行当前操作。"))) << text;
    EXPECT_NE(std::find(held.begin(), held.end(), m[1].str()), held.end()) << m[1].str();
    ExpectSame(before, DumpAll());
    EXPECT_EQ(Marks(*filed_), "0/1/2/3/0/-2");
}

TEST_F(YKYJAmendCopy, ADesktopThatIsNotThereIsSaid) {
    UserSetting("AmendBackupPath", "");
    const std::string config = install_->Root() + "xdg/";
    fs::create_directories(config);
    std::ofstream(config + "user-dirs.dirs") << "XDG_DESKTOP_DIR=\"" << install_->Root() << "no-desktop\"\n";
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    const std::string restore = saved ? saved : "";
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    EXPECT_EQ(manager_->StartAmend(filed_.get(), nullptr), -1);
    if (saved) setenv("XDG_CONFIG_HOME", restore.c_str(), 1);
    else unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(ErrorText(), "系统找不到指定的路径：" + install_->Root() + "no-desktop/。");
    EXPECT_EQ(install_->Count("ARU_YKYJ_SBZB"), 2);
}

}  // namespace
}  // namespace kv::test
