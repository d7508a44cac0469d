// Block-wise deletes and updates on a real database, the parameter table,
// and the names and region code of the current agent.
#include <gtest/gtest.h>

#include "DBTestUtil.h"
#include "HostApi.h"
#include "f_BusinFuncsImpl.h"
#include "f_DBSchema.h"

namespace kv::test {
namespace {

// The statements a command runs, in order, on the way to the real one.
class TRecordingCommand : public TInterfacedObject, public virtual IDBCommand {
public:
    TRecordingCommand(IPtr<IDBCommand> inner, std::vector<std::string>& log) : inner_(std::move(inner)), log_(log) {}
    KV_INTERFACES(TInterfacedObject, IDBCommand, IDBObject)
    std::string GetLastError() override { return inner_->GetLastError(); }
    void SetSQL(const std::string& sql) override {
        sql_ = sql;
        inner_->SetSQL(sql);
    }
    IPtr<IDBParamList> GetParams() override { return inner_->GetParams(); }
    bool Execute() override {
        log_.push_back(sql_);
        return inner_->Execute();
    }
    bool ExecuteSQL(const std::string& sql) override {
        log_.push_back(sql);
        return inner_->ExecuteSQL(sql);
    }
    int64_t RowsAffected() override { return inner_->RowsAffected(); }
    int64_t LastInsertRowID() override { return inner_->LastInsertRowID(); }

private:
    IPtr<IDBCommand> inner_;
    std::vector<std::string>& log_;
    std::string sql_;
};

// A connection that records its commands and can pose as another engine.
class TRecordingDB : public TInterfacedObject, public virtual IDBMechanism {
public:
    TRecordingDB(IPtr<IDBMechanism> inner, std::vector<std::string>& log) : inner_(std::move(inner)), log_(log) {}
    KV_INTERFACES(TInterfacedObject, IDBMechanism, IDBObject)
    std::string GetDBType() override { return dbType_.empty() ? inner_->GetDBType() : dbType_; }
    IPtr<IDBConnection> GetConnection() override { return inner_->GetConnection(); }
    std::string GetConnectionString() override { return inner_->GetConnectionString(); }
    void SetConnectionString(const std::string& text) override { inner_->SetConnectionString(text); }
    IPtr<IDBQuery> NewQuery(int reserved) override { return inner_->NewQuery(reserved); }
    IPtr<IDBCommand> NewCommand(int reserved) override {
        return New<TRecordingCommand>(inner_->NewCommand(reserved), log_);
    }
    bool TableExists(const std::string& table) override { return inner_->TableExists(table); }
    bool FieldExists(const std::string& table, const std::string& field) override {
        return inner_->FieldExists(table, field);
    }
    bool BeginTrans() override { return inner_->BeginTrans(); }
    bool CommitTrans() override { return inner_->CommitTrans(); }
    bool RollbackTrans() override { return inner_->RollbackTrans(); }
    int TransLevel() override { return inner_->TransLevel(); }
    std::string GetLastError() override { return inner_->GetLastError(); }
    bool AddCommitHook(IDBCommitHook* hook) override { return inner_->AddCommitHook(hook); }

    std::string dbType_;

private:
    IPtr<IDBMechanism> inner_;
    std::vector<std::string>& log_;
};

class TAgent : public TBusinessObject {
    KV_BUSINESS_CLASS(TAgent, TBusinessObject)
public:
    std::string FKJYWRBM = "91310000MA1", FZGSWJG = "14403050000";
};
KV_PUBLISH(TAgent) {
    p.Prop("KJYWRBM", &TAgent::FKJYWRBM);
    p.Prop("ZGSWJG", &TAgent::FZGSWJG);
}

class BusinFuncs : public ::testing::Test {
protected:
    void SetUp() override {
        kvhost::ServiceFactory();
        IPtr<IDBMechanism> raw = RawConnect(folder_.Path(), "BusinKey1");
        ASSERT_TRUE(raw);
        std::string error;
        ASSERT_TRUE(EnsureSchema(raw.get(), error)) << error;
        db_ = New<TRecordingDB>(raw, statements_);
        funcs_ = New<TBusinFuncs>(TBusinFuncsContext{
            [this] { return IPtr<IDBMechanism>(db_.get()); },
            [this] { return IPtr<IBusinessObject>(agent_.get()); },
            [this] { return folder_.Path(); },
            [this] { return blockSize_; },
            [] { return std::string("20240131120000"); },
            [](const std::string& t) { return "<" + t + ">"; },
            [this] { ++blockCalls_; },
        });
    }
    // Rows with ROWIDs from..to, every third one flagged.
    void Fill(int from, int to) {
        Exec(db_.get(), "CREATE TABLE T (V INTEGER, F INTEGER)");
        std::string sql = "WITH RECURSIVE n(i) AS (SELECT " + std::to_string(from) + " UNION ALL SELECT i + 1 FROM n WHERE i < " +
                          std::to_string(to) + ") INSERT INTO T (ROWID, V, F) SELECT i, i, i % 3 = 0 FROM n WHERE i <= " +
                          std::to_string(to);
        Exec(db_.get(), sql);
        statements_.clear();
    }

    TempFolder folder_;
    std::vector<std::string> statements_;
    IPtr<TRecordingDB> db_;
    IPtr<TAgent> agent_ = New<TAgent>();
    IPtr<TBusinFuncs> funcs_;
    int blockSize_ = 2000;
    int blockCalls_ = 0;
};

TEST_F(BusinFuncs, DeletesInBlocksOfTheRowKey) {
    Fill(1, 4500);
    std::string error;
    ASSERT_TRUE(funcs_->BlockDeleteTable("T", error, "")) << error;
    EXPECT_EQ(statements_, (std::vector<std::string>{"DELETE FROM T WHERE ROWID>0 and ROWID<=2001 ",
                                                     "DELETE FROM T WHERE ROWID>2001 and ROWID<=4001 ",
                                                     "DELETE FROM T WHERE ROWID>4001 and ROWID<=6001 "}));
    EXPECT_EQ(Column(db_.get(), "SELECT count(*) FROM T"), "0");
    EXPECT_GE(blockCalls_, 3);
}

TEST_F(BusinFuncs, TheConditionGoesIntoTheRangeAndEveryBlock) {
    Fill(1001, 5000);
    std::string error;
    ASSERT_TRUE(funcs_->BlockUpdateTable("T", "V = -V", error, "F = 1")) << error;
    ASSERT_EQ(statements_.size(), 2u) << "flagged rows run from 1002 to 4998";
    EXPECT_EQ(statements_[0], "UPDATE T SET V = -V WHERE ROWID>1001 and ROWID<=3002 AND F = 1");
    EXPECT_EQ(Column(db_.get(), "SELECT count(*) FROM T WHERE V < 0"), "1333");
    EXPECT_EQ(Column(db_.get(), "SELECT count(*) FROM T WHERE V < 0 AND F = 0"), "0");

    ASSERT_TRUE(funcs_->BlockDeleteTable("T", error, "F = 1")) << error;
    EXPECT_EQ(Column(db_.get(), "SELECT count(*) FROM T"), "2667");
}

TEST_F(BusinFuncs, AnEmptyTableRunsNoStatement) {
    Fill(1, 0);
    std::string error;
    EXPECT_TRUE(funcs_->BlockDeleteTable("T", error, ""));
    EXPECT_TRUE(funcs_->BlockUpdateTable("T", "V = 0", error, ""));
    EXPECT_TRUE(statements_.empty());
}

TEST_F(BusinFuncs, AFailedBlockStopsAndTellsHowFarItGot) {
    Fill(1, 4500);
    Exec(db_.get(), "CREATE TRIGGER KEEP BEFORE DELETE ON T WHEN old.ROWID = 3000 BEGIN SELECT RAISE(ABORT, 'kept'); END");
    statements_.clear();
    std::string error;
    EXPECT_FALSE(funcs_->BlockDeleteTable("T", error, ""));
    EXPECT_EQ(error, "分段删除[T]表ROWID为[2001-4001]间数据时出错！已完成1段，其余未处理。");
    EXPECT_EQ(statements_.size(), 2u);
    EXPECT_EQ(Column(db_.get(), "SELECT min(ROWID) || '-' || max(ROWID) FROM T"), "2002-4500");
}

TEST_F(BusinFuncs, OtherEnginesUseTheIDColumnOrOneStatement) {
    Fill(1, 10);
    db_->dbType_ = "MSSQL";
    std::string error;
    ASSERT_TRUE(funcs_->BlockDeleteTable("T", error, "F = 1"));
    EXPECT_EQ(statements_, (std::vector<std::string>{"DELETE FROM T WHERE 1=1 AND F = 1 "}));

    Exec(db_.get(), "CREATE TABLE U (ID INTEGER, V INTEGER); INSERT INTO U VALUES (5, 1), (9, 2)");
    statements_.clear();
    EXPECT_EQ(funcs_->GetKeyField("U"), "ID");
    ASSERT_TRUE(funcs_->BlockUpdateTable("U", "V = 0", error, ""));
    EXPECT_EQ(statements_, (std::vector<std::string>{"UPDATE U SET V = 0 WHERE ID>4 and ID<=2005 "}));
}

struct RefusalCase {
    const char* Name;
    const char* Table;
    const char* SetText;  // nullptr: a delete
    const char* Expected;
};

class BusinFuncsRefusal : public BusinFuncs, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(BusinFuncsRefusal, GivesFalseWithTheReason) {
    const RefusalCase& c = GetParam();
    std::string error = "before";
    const bool ok = c.SetText ? funcs_->BlockUpdateTable(c.Table, c.SetText, error, "")
                              : funcs_->BlockDeleteTable(c.Table, error, "");
    EXPECT_FALSE(ok);
    EXPECT_EQ(error, c.Expected);
    EXPECT_TRUE(statements_.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BusinFuncsRefusal,
    ::testing::Values(RefusalCase{"DeleteWithoutTable", "", nullptr, "表名不能为空！"},
                      RefusalCase{"UpdateWithBlankTable", "  ", "V = 1", "表名不能为空！"},
                      RefusalCase{"UpdateWithoutSet", "T", " ", "更新字段信息不能为空！"},
                      RefusalCase{"DeleteOfUnknownTable", "NOPE", nullptr, "查询[NOPE]表数据时出错！"},
                      RefusalCase{"UpdateOfUnknownTable", "NOPE", "V = 1", "查询[NOPE]表数据时出错！"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(KeyBlocks, FirstBlockTakesOneValueMore) {
    auto text = [](int64_t lo, int64_t hi, int size) {
        std::string s;
        for (const TKeyBlock& b : KeyBlocks(lo, hi, size)) s += "(" + std::to_string(b.Lower) + "," + std::to_string(b.Upper) + "]";
        return s;
    };
    EXPECT_EQ(text(1, 4500, 2000), "(0,2001](2001,4001](4001,6001]");
    EXPECT_EQ(text(1, 2000, 2000), "(0,2001]");
    EXPECT_EQ(text(7, 7, 2000), "(6,2007]");
    EXPECT_EQ(text(1, 3, 0), "(0,2001]") << "a size below 1 takes the default";
}

TEST_F(BusinFuncs, ParameterRowsAreKeyedByKindAndNameInUpperCase) {
    EXPECT_TRUE(funcs_->UpdateDKDJCSB(" sys ", "blockSize", " 500 ", " first "));
    EXPECT_TRUE(funcs_->UpdateDKDJCSB("SYS", "BLOCKSIZE ", "800", ""));
    EXPECT_EQ(Column(db_.get(), "SELECT CSLX || '|' || CSM || '|' || CSZ || '|' || BZ FROM CSB"), "SYS|BLOCKSIZE|800|");
    EXPECT_EQ(Column(db_.get(), "SELECT length(GXSJ) FROM CSB"), "19");

    EXPECT_FALSE(funcs_->UpdateDKDJCSB(" ", "X", "1", ""));
    EXPECT_FALSE(funcs_->UpdateDKDJCSB("K", "", "1", ""));
    EXPECT_TRUE(funcs_->UpdateDKDJCSB("K", "Q", "it's", ""));
    EXPECT_EQ(Column(db_.get(), "SELECT CSZ FROM CSB WHERE CSLX = 'K'"), "it's");

    Exec(db_.get(), "DROP TABLE CSB");
    EXPECT_FALSE(funcs_->UpdateDKDJCSB("K", "Q", "1", ""));
}

struct RegionCase {
    const char* Office;
    const char* Expected;
};

class RegionCode : public BusinFuncs, public ::testing::WithParamInterface<RegionCase> {};

TEST_P(RegionCode, ComesFromTheTaxOffice) {
    auto agent = New<TAgent>();
    agent->FZGSWJG = GetParam().Office;
    EXPECT_EQ(funcs_->GetRegionCode(agent.get()), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, RegionCode,
                         ::testing::Values(RegionCase{"14403050000", "4403"}, RegionCase{"14401000000", "44"},
                                           RegionCase{"14400000000", "44"}, RegionCase{"12102110000", "2102"},
                                           RegionCase{"13302", "3302"}, RegionCase{"1330", "33"},
                                           RegionCase{"", ""}),
                         [](const auto& info) {
                             return *info.param.Office ? std::string("Office") + info.param.Office : std::string("Empty");
                         });

TEST_F(BusinFuncs, NamesCarryTheCurrentAgent) {
    EXPECT_EQ(funcs_->GetRegionCode(nullptr), "4403");
    EXPECT_EQ(funcs_->MakeTempFileName("export", ".xlsx"), folder_.Path() + "export_91310000MA1_20240131120000.xlsx");
    EXPECT_EQ(funcs_->MakeKjywrName("工资"), "91310000MA1_<工资>");
}

}  // namespace
}  // namespace kv::test
