// The schema: what a new database gets, what an older one gains, and the
// statements of the modules that must run against it.
#include <gtest/gtest.h>

#include <algorithm>

#include "DBTestUtil.h"
#include "HostApi.h"
#include "f_DBSchema.h"

namespace kv::test {
namespace {

constexpr const char* kKey = "SchemaKey1";

class Schema : public ::testing::Test {
protected:
    void SetUp() override {
        kvhost::ServiceFactory();
        db_ = RawConnect(folder_.Path(), kKey);
        ASSERT_TRUE(db_);
    }
    void Ensure() {
        std::string error;
        ASSERT_TRUE(EnsureSchema(db_.get(), error)) << error;
    }
    std::vector<std::string> Changes() {
        std::vector<std::string> sql;
        std::string error;
        EXPECT_TRUE(SchemaChanges(db_.get(), SchemaTables(), sql, error)) << error;
        return sql;
    }

    TempFolder folder_;
    IPtr<IDBMechanism> db_;
};

TEST_F(Schema, NewDatabaseGetsEveryTableAndColumnOnce) {
    Ensure();
    for (const TTableDef& table : SchemaTables()) {
        EXPECT_TRUE(db_->TableExists(table.Name)) << table.Name;
        for (const TFieldDef& f : table.Fields) EXPECT_TRUE(db_->FieldExists(table.Name, f.Name)) << table.Name << "." << f.Name;
    }
    EXPECT_TRUE(Changes().empty()) << "a second opening changes nothing";
}

TEST_F(Schema, OlderDatabaseGainsTablesAndColumnsAndKeepsItsRows) {
    Exec(db_.get(),
         "CREATE TABLE KJYWRXXB (KJYWRID INTEGER PRIMARY KEY, KJYWRBM TEXT);"
         "INSERT INTO KJYWRXXB VALUES (7, '91310000X');"
         "CREATE TABLE RZB (KJYWRID INTEGER, YHM TEXT, CZSJ TEXT, CZNR TEXT);"
         "INSERT INTO RZB VALUES (7, 'Test', '2024-01-02 03:04:05', '旧记录');"
         "CREATE TABLE OTHER (X TEXT); INSERT INTO OTHER VALUES ('untouched');");
    Ensure();
    EXPECT_EQ(Column(db_.get(), "SELECT KJYWRID || '|' || KJYWRBM || '|' || ifnull(ZGSWJG, 'null') FROM KJYWRXXB"),
              "7|91310000X|null");
    EXPECT_EQ(Column(db_.get(), "SELECT CZNR FROM RZB"), "旧记录");
    EXPECT_EQ(Column(db_.get(), "SELECT X FROM OTHER"), "untouched");
    EXPECT_TRUE(db_->TableExists("PZB_NEW"));
    EXPECT_TRUE(db_->FieldExists("KJYWRXXB", "NSRSBH"));
}

// Names are matched as the engine matches them, whatever their case: a
// table or column an earlier version wrote in lower case is not made again.
TEST_F(Schema, TablesAndColumnsOfAnotherCaseAreTheSame) {
    Exec(db_.get(), "CREATE TABLE keyed (a TEXT, b TEXT); INSERT INTO keyed VALUES ('kept', '1')");
    const std::vector<TTableDef> tables = {
        {"KEYED", {{"A", TFieldType::Text}, {"B", TFieldType::Text}, {"C", TFieldType::Text}}, {}, {}},
        {"FRESH", {{"A", TFieldType::Text}}, {}, {}}};
    std::vector<std::string> sql;
    std::string error;
    ASSERT_TRUE(SchemaChanges(db_.get(), tables, sql, error)) << error;
    EXPECT_EQ(sql, (std::vector<std::string>{"ALTER TABLE KEYED ADD COLUMN C TEXT", "CREATE TABLE FRESH (A TEXT)"}));
    ASSERT_TRUE(EnsureSchema(db_.get(), tables, error)) << error;
    EXPECT_EQ(Column(db_.get(), "SELECT a || '|' || ifnull(C, 'null') FROM KEYED"), "kept|null");
}

TEST_F(Schema, TheAnswerOnlyPaymentTableGrowsIntoTheBatchTable) {
    Exec(db_.get(),
         "CREATE TABLE JKZB (KJYWRID INTEGER NOT NULL, WYSBH TEXT NOT NULL, KKFHDM TEXT, KKFHMC TEXT, "
         "PRIMARY KEY (KJYWRID, WYSBH));"
         "INSERT INTO JKZB VALUES (7, 'SB0701_1', '000', '');");
    Ensure();
    for (const char* column : {"YZPZXH", "SDYF", "BBLB", "DZSPHM", "JKRQ", "JKQX", "JKXX", "SFXYH", "YBLSH", "SJSE",
                               "SBXH", "QDSY"})
        EXPECT_TRUE(db_->FieldExists("JKZB", column)) << column;
    EXPECT_EQ(Column(db_.get(), "SELECT KJYWRID || '|' || WYSBH || '|' || KKFHDM || '|' || ifnull(SFXYH, 'null') FROM JKZB"),
              "7|SB0701_1|000|null");
    EXPECT_TRUE(db_->TableExists("JKMX"));
    EXPECT_TRUE(db_->TableExists("SFXY"));
}

TEST_F(Schema, SummaryItemsKeyByRateAndKeepTheirRows) {
    Exec(db_.get(),
         "CREATE TABLE ARU_YKYJ_HZSJMXB (KJYWRID INTEGER, SDYF TEXT, SDXM TEXT, SL NUMERIC, SRE NUMERIC);"
         "CREATE UNIQUE INDEX UK_ARU_YKYJ_HZSJMXB_KJYWRID_SDYF_SDXM ON ARU_YKYJ_HZSJMXB (KJYWRID, SDYF, SDXM);"
         "INSERT INTO ARU_YKYJ_HZSJMXB VALUES (7, '202403', '0401', 20, 1000);");
    Ensure();
    for (const char* column : {"WYID", "QSRQ", "ZZRQ", "KJYF", "SJLY", "JCFY", "QT", "KJYWRBM"})
        EXPECT_TRUE(db_->FieldExists("ARU_YKYJ_HZSJMXB", column)) << column;
    Exec(db_.get(), "INSERT INTO ARU_YKYJ_HZSJMXB (KJYWRID, SDYF, SDXM, SL, SRE) VALUES (7, '202403', '0401', 30, 500)");
    EXPECT_EQ(Column(db_.get(), "SELECT count(*) || '|' || sum(SRE) FROM ARU_YKYJ_HZSJMXB"), "2|1500");
    IPtr<IDBCommand> cmd = db_->NewCommand();
    EXPECT_FALSE(cmd->ExecuteSQL(
        "INSERT INTO ARU_YKYJ_HZSJMXB (KJYWRID, SDYF, SDXM, SL, SRE) VALUES (7, '202403', '0401', 30, 1)"))
        << "one row per agent, rate, month and item";
    EXPECT_TRUE(Changes().empty());
}

TEST_F(Schema, AFailedChangeLeavesTheDatabaseAsItWas) {
    const std::vector<TTableDef> tables = {{"FIRST_TABLE", {{"A", TFieldType::Text}}, {}, {}},
                                           {"BROKEN", {{"A", TFieldType::Text}, {"A", TFieldType::Text}}, {}, {}}};
    std::string error;
    EXPECT_FALSE(EnsureSchema(db_.get(), tables, error));
    EXPECT_NE(error.find("CREATE TABLE BROKEN"), std::string::npos) << error;
    EXPECT_FALSE(db_->TableExists("FIRST_TABLE"));
}

TEST_F(Schema, UniqueKeysAreAddedToExistingTables) {
    Exec(db_.get(), "CREATE TABLE KEYED (A TEXT, B TEXT)");
    const std::vector<TTableDef> tables = {
        {"KEYED", {{"A", TFieldType::Text}, {"B", TFieldType::Text}}, {}, {{"A", "B"}}}};
    std::string error;
    ASSERT_TRUE(EnsureSchema(db_.get(), tables, error)) << error;
    Exec(db_.get(), "INSERT OR REPLACE INTO KEYED VALUES ('a', '1'); INSERT OR REPLACE INTO KEYED VALUES ('a', '1')");
    EXPECT_EQ(Column(db_.get(), "SELECT count(*) FROM KEYED"), "1");
}

// A staff register written before the deduction list paged by staff number
// gains that index on its next opening, its rows kept, and the list's order
// is then read along it.
TEST_F(Schema, AnOlderStaffTableGainsTheStaffNumberIndex) {
    Exec(db_.get(),
         "CREATE TABLE ARU_NSRJCXXZB (KJYWRID INTEGER NOT NULL, NSRID TEXT NOT NULL, GH TEXT, XM TEXT, "
         "PRIMARY KEY (KJYWRID, NSRID));"
         "INSERT INTO ARU_NSRJCXXZB VALUES (7, 'B', '002', '乙'); INSERT INTO ARU_NSRJCXXZB VALUES (7, 'A', '001', '甲')");
    const std::vector<std::string> changes = Changes();
    EXPECT_NE(std::find(changes.begin(), changes.end(),
                        "CREATE INDEX IF NOT EXISTS IX_ARU_NSRJCXXZB_KJYWRID_GH_NSRID ON ARU_NSRJCXXZB (KJYWRID, GH, NSRID)"),
              changes.end());
    Ensure();
    EXPECT_EQ(Column(db_.get(), "SELECT group_concat(XM, ',') FROM (SELECT XM FROM ARU_NSRJCXXZB ORDER BY GH)"), "甲,乙");
    IPtr<IDBQuery> plan = db_->NewQuery();
    ASSERT_TRUE(plan->OpenSQL("EXPLAIN QUERY PLAN SELECT NSRID FROM ARU_NSRJCXXZB WHERE KJYWRID = 7 AND (GH, NSRID) > "
                              "('001', 'A') ORDER BY GH, NSRID LIMIT 10"))
        << plan->GetLastError();
    std::string steps;
    for (; !plan->Eof(); plan->Next()) steps += plan->GetFields()->FieldByName("detail")->GetAsString() + "\n";
    EXPECT_NE(steps.find("IX_ARU_NSRJCXXZB_KJYWRID_GH_NSRID"), std::string::npos) << steps;
    EXPECT_EQ(steps.find("TEMP B-TREE"), std::string::npos) << steps;
    EXPECT_TRUE(Changes().empty()) << "a second opening changes nothing";
}

// A wage table written before the month's index gains it on its next
// opening, its rows kept; a month's load in stored order then reads along it
// without sorting the month.
TEST_F(Schema, AnOlderWageTableGainsTheMonthIndex) {
    Exec(db_.get(),
         "CREATE TABLE ARU_YKYJ_GZXJB (KJYWRID INTEGER, NSRID TEXT, QSRQ TEXT, ZZRQ TEXT, SDYF TEXT, SDXM TEXT, WYID "
         "TEXT);"
         "CREATE UNIQUE INDEX UK_ARU_YKYJ_GZXJB_KJYWRID_NSRID_SDYF_SDXM_QSRQ_ZZRQ ON ARU_YKYJ_GZXJB (KJYWRID, NSRID, "
         "SDYF, SDXM, QSRQ, ZZRQ);"
         "INSERT INTO ARU_YKYJ_GZXJB VALUES (7, 'B', '', '', '202103', '0101', 'W1');"
         "INSERT INTO ARU_YKYJ_GZXJB VALUES (7, 'A', '', '', '202103', '0101', 'W2');"
         "INSERT INTO ARU_YKYJ_GZXJB VALUES (7, 'A', '', '', '202102', '0101', 'W3')");
    const std::vector<std::string> changes = Changes();
    EXPECT_NE(std::find(changes.begin(), changes.end(),
                        "CREATE INDEX IF NOT EXISTS IX_ARU_YKYJ_GZXJB_KJYWRID_SDYF ON ARU_YKYJ_GZXJB (KJYWRID, SDYF)"),
              changes.end());
    Ensure();
    const std::string load =
        "SELECT t.* FROM ARU_YKYJ_GZXJB t  WHERE t.KJYWRID=7  AND t.SDYF='202103'  AND SDXM = '0101' order by t.rowid asc";
    EXPECT_EQ(Column(db_.get(), "SELECT group_concat(WYID, ',') FROM (" + load + ")"), "W1,W2");
    IPtr<IDBQuery> plan = db_->NewQuery();
    ASSERT_TRUE(plan->OpenSQL("EXPLAIN QUERY PLAN " + load)) << plan->GetLastError();
    std::string steps;
    for (; !plan->Eof(); plan->Next()) steps += plan->GetFields()->FieldByName("detail")->GetAsString() + "\n";
    EXPECT_NE(steps.find("IX_ARU_YKYJ_GZXJB_KJYWRID_SDYF"), std::string::npos) << steps;
    EXPECT_EQ(steps.find("TEMP B-TREE"), std::string::npos) << steps;
    EXPECT_TRUE(Changes().empty()) << "a second opening changes nothing";
}

// The key of every keyed table holds: writing the same key twice with
// INSERT OR REPLACE leaves one row.
class SchemaKey : public Schema, public ::testing::WithParamInterface<const char*> {};

TEST_P(SchemaKey, ReplacesTheRowOfTheSameKey) {
    Ensure();
    const TTableDef* table = nullptr;
    for (const TTableDef& t : SchemaTables())
        if (std::string(t.Name) == GetParam()) table = &t;
    ASSERT_TRUE(table);
    ASSERT_FALSE(table->PrimaryKey.empty());
    std::string columns, values;
    for (const char* k : table->PrimaryKey) {
        columns += std::string(columns.empty() ? "" : ", ") + k;
        values += std::string(values.empty() ? "" : ", ") + "'1'";
    }
    const std::string sql = std::string("INSERT OR REPLACE INTO ") + table->Name + " (" + columns + ") VALUES (" +
                            values + ")";
    Exec(db_.get(), sql + ";" + sql);
    EXPECT_EQ(Column(db_.get(), std::string("SELECT count(*) FROM ") + table->Name), "1");
}

INSTANTIATE_TEST_SUITE_P(Tables, SchemaKey, ::testing::Values("KJYWRXXB", "CSB", "USERPZB", "PZB_NEW"),
                         [](const auto& info) { return CaseName(info.param); });

// The statements the modules run on these tables.
struct StatementCase {
    const char* Name;
    const char* SQL;
};

class SchemaStatement : public Schema, public ::testing::WithParamInterface<StatementCase> {};

TEST_P(SchemaStatement, RunsOnTheSchema) {
    Ensure();
    const std::string sql = GetParam().SQL;
    if (sql.rfind("SELECT", 0) == 0)
        EXPECT_EQ(Column(db_.get(), sql).rfind('!', 0), std::string::npos) << Column(db_.get(), sql);
    else
        Exec(db_.get(), sql);
}

INSTANTIATE_TEST_SUITE_P(
    Modules, SchemaStatement,
    ::testing::Values(
        StatementCase{"OperationLog",
                      "INSERT INTO RZB (KJYWRID, YHM, CZSJ, CZNR) VALUES(1, 'Test', '2024-01-01 00:00:00', 'x')"},
        StatementCase{"RegistrationCheck", "SELECT KJYWRID FROM KJYWRXXB WHERE nsrsbh='91310000X'"},
        StatementCase{"ParameterRead", "SELECT 1 FROM CSB WHERE CSLX='A' and CSM='B'"},
        StatementCase{"ParameterInsert",
                      "INSERT INTO CSB(CSZ, GXSJ, CSLX, CSM, BZ) VALUES('v', '2024-01-01 00:00:00', 'A', 'B', '')"},
        StatementCase{"ParameterUpdate", "UPDATE CSB SET CSZ='v', GXSJ='t', BZ='' WHERE CSLX='A' AND CSM='B'"},
        StatementCase{"UserSettingRead",
                      "SELECT * FROM USERPZB t1 LEFT JOIN KJYWRXXB t2 ON t1.KJYWRID = t2.KJYWRID WHERE  t1.KJYWRID "
                      "=1 and t1.PZMC='SFJZSBMM' and t1.PZLX='0' and t1.YXBZ = 1"},
        StatementCase{"UserSettingDelete", "DELETE FROM USERPZB WHERE KJYWRID =1 and PZMC='SFJZSBMM' and PZLX='0' "},
        StatementCase{"UserSettingInsert",
                      "INSERT INTO USERPZB (KJYWRID,PZMC,PZMS,PZLX,PZVALUE,YXBZ) VALUES(1,'SFJZSBMM','是否记住申报密码',"
                      "'0','1',1)"},
        StatementCase{"DictionaryOfAgent", "SELECT GZXX FROM PZB_NEW WHERE LXID='zzlxGz' AND Kjywrid=1 "},
        StatementCase{"DictionaryNewest",
                      "SELECT GZXX FROM PZB_NEW WHERE LXID='zzlxGz' AND GXSJ IN (SELECT MAX(GXSJ) FROM PZB_NEW WHERE "
                      "LXID='zzlxGz')"},
        StatementCase{"ValidAgent", "SELECT KJYWRID FROM KJYWRXXB where YXBZ = 1 limit 0,1 "},
        // The schedule lines, which the amendment backs up with their twins.
        StatementCase{"ReductionLine",
                      "INSERT INTO ARU_YKYJ_JMMXB (KJYWRID, NSRID, SDYF, SDXM, JMSX, JMXZ, JMJE, JMFS, SJLY) VALUES (1, "
                      "'P1', '202103', '0101', 'SX', 'XZ', 12.50, 0, 0)"},
        StatementCase{"HealthInsuranceLine",
                      "INSERT INTO ARU_YKYJ_SYJKBXMXB (KJYWRID, SYSBM, SDYF, NSRID, QSRQ, ZZRQ,BZ, NDBF, YDBF, BQKCJE, "
                      "BDSXRQ, SJLY, LSID) values(1, 'SY1', '202103', 'P1', '2021-03-01', '2021-03-31', '', 2400.00, "
                      "200.00, 200.00, '2021-01-01', 0, '')"},
        StatementCase{"PensionLine",
                      "INSERT INTO ARU_YKYJ_SYYLBXMXB (KJYWRID, NSRID, SDYF, SYYLZHBH, SBKCYF_Q, SBKCYF_Z, BSJYM, NDBF, "
                      "YDBF, BQKCJE, SJLY, LSID)  values(1, 'P1', '202103', 'ZH1', '202103', '202103', 'JY', 12000.00, "
                      "1000.00, 1000.00, 0, '')"}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace kv::test
