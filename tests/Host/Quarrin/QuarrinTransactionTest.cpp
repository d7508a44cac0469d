#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Mechanism.h"
#include "QuarrinTestUtil.h"

namespace quarrin::test {
namespace {

class QuarrinTransaction : public QuarrinDB {
protected:
    void SetUp() override {
        QuarrinDB::SetUp();
        Exec("CREATE TABLE t(a INTEGER)");
    }

    // B begins, C commits, R rolls back a level; a digit inserts itself.
    void Run(const std::string& steps) {
        int depth = db_->TransLevel();
        for (char step : steps) {
            switch (step) {
                case 'B':
                    ASSERT_TRUE(db_->BeginTrans()) << db_->GetLastError();
                    ++depth;
                    break;
                case 'C':
                    ASSERT_TRUE(db_->CommitTrans()) << db_->GetLastError();
                    --depth;
                    break;
                case 'R':
                    ASSERT_TRUE(db_->RollbackTrans()) << db_->GetLastError();
                    --depth;
                    break;
                default: Exec(std::string("INSERT INTO t VALUES(") + step + ")");
            }
            ASSERT_EQ(db_->TransLevel(), depth) << "after " << step << " of " << steps;
        }
    }
};

struct NestingCase {
    const char* Steps;
    const char* Kept;
    friend void PrintTo(const NestingCase& c, std::ostream* os) { *os << CaseName(c.Steps); }
};

class QuarrinNesting : public QuarrinTransaction, public ::testing::WithParamInterface<NestingCase> {};

TEST_P(QuarrinNesting, EachLevelUndoesOnlyItself) {
    Run(GetParam().Steps);
    EXPECT_EQ(Column("SELECT a FROM t ORDER BY a"), GetParam().Kept);
}

INSTANTIATE_TEST_SUITE_P(Cases, QuarrinNesting,
                         ::testing::Values(NestingCase{"B1C", "1"}, NestingCase{"B1R", ""},
                                           NestingCase{"B1B2CC", "1,2"}, NestingCase{"B1B2RC", "1"},
                                           NestingCase{"B1B2CR", ""}, NestingCase{"B1B2B3RCC", "1,2"},
                                           NestingCase{"B1B2RB3CC", "1,3"}, NestingCase{"B1CB2R3", "1,3"}));

// A full disk makes the engine end the transaction of its own: nothing of
// it is kept, no later statement of the caller's levels runs by itself in
// autocommit, and the commit says the disk is full; the caller's rollback
// ends its levels and the next transaction goes on as usual.
TEST_F(QuarrinTransaction, AFullDiskKeepsNothingOfTheTransactionAndSaysSo) {
    const std::string pages = Column("PRAGMA page_count");
    Exec("PRAGMA max_page_count = " + std::to_string(std::stoi(pages) + 1));
    ASSERT_TRUE(db_->BeginTrans());
    ASSERT_TRUE(db_->BeginTrans());
    Exec("INSERT INTO t VALUES(1)");
    auto big = db_->NewCommand();
    EXPECT_FALSE(big->ExecuteSQL("INSERT INTO t VALUES(zeroblob(200000))"));
    auto after = db_->NewCommand();
    EXPECT_FALSE(after->ExecuteSQL("INSERT INTO t VALUES(2)")) << "never kept by itself";
    EXPECT_NE(after->GetLastError().find("磁盘空间不足"), std::string::npos) << after->GetLastError();
    EXPECT_FALSE(db_->BeginTrans()) << "no level begins inside the lost transaction";
    EXPECT_FALSE(db_->CommitTrans());
    EXPECT_NE(db_->GetLastError().find("磁盘空间不足"), std::string::npos) << db_->GetLastError();
    EXPECT_TRUE(db_->RollbackTrans());
    EXPECT_TRUE(db_->RollbackTrans());
    EXPECT_EQ(db_->TransLevel(), 0);
    EXPECT_EQ(Column("SELECT COUNT(*) FROM t"), "0") << "all or nothing";

    Exec("PRAGMA max_page_count = 1000000");
    Run("B3C");
    EXPECT_EQ(Column("SELECT a FROM t"), "3");
}

TEST_F(QuarrinTransaction, EndingWithoutATransactionFails) {
    EXPECT_FALSE(db_->CommitTrans());
    EXPECT_FALSE(db_->GetLastError().empty());
    EXPECT_FALSE(db_->RollbackTrans());
    EXPECT_EQ(db_->TransLevel(), 0);
}

TEST_F(QuarrinTransaction, DisconnectingRollsBackTheOpenTransaction) {
    Run("B1B2");
    ASSERT_TRUE(db_->GetConnection()->SetConnected(false));
    EXPECT_EQ(db_->TransLevel(), 0);
    EXPECT_EQ(Column("SELECT count(*) FROM t"), "0");
    Run("B3C");
    EXPECT_EQ(Column("SELECT a FROM t"), "3");
}

TEST_F(QuarrinTransaction, AnOpenWriteTransactionKeepsOthersOut) {
    auto other = Connect();
    Run("B1");
    EXPECT_EQ(Column(other, "SELECT count(*) FROM t"), "0");
    Run("C");
    EXPECT_EQ(Column(other, "SELECT count(*) FROM t"), "1");
}

// The database keeps a write-ahead log synced at every commit: a process
// killed after one commit and in the middle of the next leaves the first
// whole and nothing of the second.
TEST_F(QuarrinTransaction, AKilledProcessLeavesEveryCommitAndNothingElse) {
    ASSERT_TRUE(db_->GetConnection()->SetConnected(false));
    const pid_t pid = ::fork();
    if (pid == 0) {
        auto child = Connect();
        const bool ok = child->BeginTrans() && child->NewCommand()->ExecuteSQL("INSERT INTO t VALUES(1)") &&
                        child->CommitTrans() && child->BeginTrans() &&
                        child->NewCommand()->ExecuteSQL("INSERT INTO t VALUES(2)");
        if (ok) ::raise(SIGKILL);
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child's writes failed";
    auto after = Connect();
    EXPECT_EQ(Column(after, "SELECT a FROM t ORDER BY a"), "1");
    EXPECT_EQ(Column(after, "PRAGMA journal_mode"), "wal");
    EXPECT_EQ(Column(after, "PRAGMA synchronous"), "2") << "every commit synced";
}

// ---- commit hooks ----------------------------------------------------------------

// Writes its number down when it runs; the fourth raises.
class TRecordingHook : public kv::TInterfacedObject, public virtual kv::IDBCommitHook {
public:
    TRecordingHook(int number, std::string& ran, kv::IDBMechanism* db) : number_(number), ran_(ran), db_(db) {}
    KV_INTERFACES(kv::TInterfacedObject, kv::IDBCommitHook)
    void AfterCommit() override {
        ran_ += (ran_.empty() ? "" : ",") + std::to_string(number_) + "@" + std::to_string(db_->TransLevel());
        if (number_ == 4) throw std::runtime_error("the hook fails");
    }

private:
    int number_;
    std::string& ran_;
    kv::IDBMechanism* db_;
};

struct HookCase {
    const char* Steps;  // as Run, and h queues the next numbered hook
    const char* Ran;    // number@level of each hook run, in order
    friend void PrintTo(const HookCase& c, std::ostream* os) { *os << CaseName(c.Steps); }
};

class QuarrinCommitHooks : public QuarrinTransaction, public ::testing::WithParamInterface<HookCase> {
protected:
    void RunWithHooks(const std::string& steps) {
        std::string plain;
        for (char step : steps) {
            if (step != 'h') {
                plain += step;
                continue;
            }
            Run(plain);
            plain.clear();
            ASSERT_TRUE(db_->AddCommitHook(kv::New<TRecordingHook>(++queued_, ran_, db_.get()).get()));
        }
        Run(plain);
    }
    int queued_ = 0;
    std::string ran_;
};

TEST_P(QuarrinCommitHooks, RunOnceTheOutermostLevelCommits) {
    RunWithHooks(GetParam().Steps);
    EXPECT_EQ(ran_, GetParam().Ran);
}

INSTANTIATE_TEST_SUITE_P(Cases, QuarrinCommitHooks,
                         ::testing::Values(HookCase{"BhC", "1@0"}, HookCase{"BhR", ""}, HookCase{"BBhC", ""},
                                           HookCase{"BBhCC", "1@0"}, HookCase{"BBhRC", ""},
                                           HookCase{"BBhCR", ""}, HookCase{"BhBhRC", "1@0"},
                                           HookCase{"BhBhCC", "1@0,2@0"}, HookCase{"BhCBhR", "1@0"},
                                           HookCase{"BhhhhhC", "1@0,2@0,3@0,4@0,5@0"}));

TEST_F(QuarrinCommitHooks, NeedATransaction) {
    std::string ran;
    EXPECT_FALSE(db_->AddCommitHook(kv::New<TRecordingHook>(1, ran, db_.get()).get()));
    EXPECT_FALSE(db_->AddCommitHook(nullptr));
    Run("BC");
    EXPECT_EQ(ran, "");
}

TEST_F(QuarrinCommitHooks, SeeTheCommittedRowsFromAnotherConnection) {
    auto other = Connect();
    std::string seen;
    struct TProbe : kv::TInterfacedObject, virtual kv::IDBCommitHook {
        TProbe(QuarrinCommitHooks& t, kv::IPtr<kv::IDBMechanism> o, std::string& s) : test(t), db(o), seen(s) {}
        KV_INTERFACES(kv::TInterfacedObject, kv::IDBCommitHook)
        void AfterCommit() override { seen = test.Column(db, "SELECT count(*) FROM t"); }
        QuarrinCommitHooks& test;
        kv::IPtr<kv::IDBMechanism> db;
        std::string& seen;
    };
    Run("B1");
    ASSERT_TRUE(db_->AddCommitHook(kv::New<TProbe>(*this, other, seen).get()));
    Run("2C");
    EXPECT_EQ(seen, "2");
}

TEST_F(QuarrinCommitHooks, AreDroppedWhenTheEngineEndsTheTransaction) {
    Run("B1");
    ASSERT_TRUE(db_->AddCommitHook(kv::New<TRecordingHook>(1, ran_, db_.get()).get()));
    ASSERT_TRUE(db_->GetConnection()->SetConnected(false));
    Run("B2C");
    EXPECT_EQ(ran_, "");
}

// ---- schema questions --------------------------------------------------------

struct SchemaCase {
    const char* Table;
    const char* Field;  // nullptr: ask for the table only
    bool Exists;
    friend void PrintTo(const SchemaCase& c, std::ostream* os) {
        *os << CaseName(std::string(c.Table) + "|" + (c.Field ? c.Field : ""));
    }
};

class QuarrinSchema : public QuarrinDB, public ::testing::WithParamInterface<SchemaCase> {
protected:
    void SetUp() override {
        QuarrinDB::SetUp();
        Exec(
            "CREATE TABLE ARU_NSRJCXXZB(NSRID INTEGER, XM TEXT);"
            "CREATE TABLE " +
            QuoteIdentifier("odd\"name") +
            "(a);"
            "CREATE VIEW v AS SELECT 1 AS x");
    }
};

TEST_P(QuarrinSchema, AnswersWithoutRegardToCase) {
    const SchemaCase& c = GetParam();
    const bool exists = c.Field ? db_->FieldExists(c.Table, c.Field) : db_->TableExists(c.Table);
    EXPECT_EQ(exists, c.Exists) << db_->GetLastError();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QuarrinSchema,
    ::testing::Values(SchemaCase{"ARU_NSRJCXXZB", nullptr, true}, SchemaCase{"aru_nsrjcxxzb", nullptr, true},
                      SchemaCase{"ARU_MISSING", nullptr, false}, SchemaCase{"v", nullptr, false},
                      SchemaCase{"x' OR '1'='1", nullptr, false}, SchemaCase{"odd\"name", nullptr, true},
                      SchemaCase{"ARU_NSRJCXXZB", "xm", true}, SchemaCase{"aru_nsrjcxxzb", "NSRID", true},
                      SchemaCase{"ARU_NSRJCXXZB", "SFZH", false}, SchemaCase{"ARU_MISSING", "XM", false},
                      SchemaCase{"odd\"name", "A", true},
                      SchemaCase{"ARU_NSRJCXXZB\"); DROP TABLE ARU_NSRJCXXZB; --", "XM", false}));

TEST_F(QuarrinSchema, QuestionsLeaveTheSchemaAlone) {
    db_->FieldExists("ARU_NSRJCXXZB\"); DROP TABLE ARU_NSRJCXXZB; --", "XM");
    EXPECT_TRUE(db_->TableExists("ARU_NSRJCXXZB"));
}

}  // namespace
}  // namespace quarrin::test
