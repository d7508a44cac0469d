#include <gtest/gtest.h>

#include <sqlcipher/sqlite3.h>

#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "QuarrinTestUtil.h"
#include "f_DBKeptStatementsIntf.h"

namespace quarrin::test {
namespace {

// The probe with which the hub tells whether a key opened the database.
constexpr const char* kHubProbe = " SELECT datetime('now');";

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// ---- keys --------------------------------------------------------------------

using QuarrinKey = QuarrinDB;

TEST_F(QuarrinKey, TheFileHoldsNothingInClear) {
    Exec("CREATE TABLE person(name TEXT); INSERT INTO person VALUES('ZHANG-SAN-MARKER')");
    db_->GetConnection()->SetConnected(false);

    const std::string bytes = FileBytes(DBPath());
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.find("SQLite format 3"), std::string::npos);
    EXPECT_EQ(bytes.find("ZHANG-SAN-MARKER"), std::string::npos);
}

// ---- page size ---------------------------------------------------------------

// Whether the file opens with the key at a cipher page size.
bool OpensAtPageSize(const std::string& path, int pageSize) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_key_v2(db, nullptr, kKey, int(strlen(kKey)));
    const std::string pragma = "PRAGMA cipher_page_size = " + std::to_string(pageSize);
    sqlite3_exec(db, pragma.c_str(), nullptr, nullptr, nullptr);
    const bool ok = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// A database as the engine's defaults made it: 1 KiB cipher pages.
void MakeLegacyDatabase(const std::string& path) {
    std::filesystem::remove(path);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr), SQLITE_OK);
    sqlite3_key_v2(db, nullptr, kKey, int(strlen(kKey)));
    sqlite3_exec(db, "PRAGMA cipher_page_size = 1024", nullptr, nullptr, nullptr);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE person(name TEXT); CREATE INDEX person_name ON person(name); "
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                           "INSERT INTO person SELECT printf('person %04d', i) FROM n; PRAGMA user_version = 7",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

using QuarrinPageSize = QuarrinDB;

TEST_F(QuarrinPageSize, ANewDatabaseHasFourKilobytePages) {
    Exec("CREATE TABLE t(a)");
    db_->GetConnection()->SetConnected(false);
    EXPECT_TRUE(OpensAtPageSize(DBPath(), 4096));
    EXPECT_FALSE(OpensAtPageSize(DBPath(), 1024));
}

TEST_F(QuarrinPageSize, ADatabaseAtTheOldPageSizeIsConvertedAndKeepsEveryRow) {
    db_ = nullptr;
    MakeLegacyDatabase(DBPath());
    auto db = Connect();
    EXPECT_EQ(Column(db, "SELECT count(*) FROM person"), "3000");
    EXPECT_EQ(Column(db, "SELECT name FROM person WHERE name = 'person 2999'"), "person 2999");
    EXPECT_EQ(Column(db, "PRAGMA user_version"), "7");
    EXPECT_EQ(Column(db, "PRAGMA integrity_check"), "ok");
    db->GetConnection()->SetConnected(false);
    EXPECT_TRUE(OpensAtPageSize(DBPath(), 4096));
    EXPECT_FALSE(std::filesystem::exists(DBPath() + ".convert~"));
}

TEST_F(QuarrinPageSize, ADatabaseThatCannotBeConvertedKeepsWorkingAtItsOldSettings) {
    db_ = nullptr;
    MakeLegacyDatabase(DBPath());
    // The copy cannot be made: its name is taken by a folder that holds a file.
    std::filesystem::create_directory(DBPath() + ".convert~");
    std::ofstream(DBPath() + ".convert~/keep") << "x";
    auto db = Connect();
    EXPECT_EQ(Column(db, "SELECT count(*) FROM person"), "3000");
    auto cmd = db->NewCommand();
    EXPECT_TRUE(cmd->ExecuteSQL("INSERT INTO person VALUES('one more')")) << cmd->GetLastError();
    db->GetConnection()->SetConnected(false);
    EXPECT_TRUE(OpensAtPageSize(DBPath(), 1024));
}

TEST_F(QuarrinPageSize, AWrongKeyStillFailsOnAnOldDatabase) {
    db_ = nullptr;
    MakeLegacyDatabase(DBPath());
    auto db = Connect("another-key");
    auto cmd = db->NewCommand();
    EXPECT_FALSE(cmd->ExecuteSQL(kHubProbe));
    db = nullptr;
    EXPECT_TRUE(OpensAtPageSize(DBPath(), 1024));  // untouched
}

// A flipped byte anywhere in the file is found when the database opens:
// the connection fails with the reason and the file stays as it was.
TEST_F(QuarrinKey, ADamagedFileIsFoundAtOpenAndLeftAsItIs) {
    Exec("CREATE TABLE t(a TEXT)");
    Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
         "INSERT INTO t SELECT printf('row %04d of the month', i) FROM n");
    db_->GetConnection()->SetConnected(false);
    db_ = nullptr;

    std::string bytes = FileBytes(DBPath());
    ASSERT_GT(bytes.size(), 4u * 4096);
    bytes[3 * 4096 + 1000] ^= 0x01;
    std::ofstream(DBPath(), std::ios::binary | std::ios::trunc) << bytes;

    auto cmd = Connect()->NewCommand();
    EXPECT_FALSE(cmd->ExecuteSQL(kHubProbe));
    EXPECT_NE(cmd->GetLastError().find("the database file is damaged"), std::string::npos) << cmd->GetLastError();
    EXPECT_FALSE(cmd->ExecuteSQL("INSERT INTO t VALUES('written anyway')"));
    cmd = nullptr;
    EXPECT_EQ(FileBytes(DBPath()), bytes) << "nothing was written to the damaged file";
}

struct ProbeCase {
    const char* Label;
    const char* Key;
    bool Opens;
    friend void PrintTo(const ProbeCase& c, std::ostream* os) { *os << CaseName(c.Label); }
};

class QuarrinKeyProbe : public QuarrinDB, public ::testing::WithParamInterface<ProbeCase> {};

TEST_P(QuarrinKeyProbe, TheHubProbeSucceedsOnlyWithTheKey) {
    Exec("CREATE TABLE t(a)");
    db_->GetConnection()->SetConnected(false);

    auto cmd = Connect(GetParam().Key)->NewCommand();
    EXPECT_EQ(cmd->ExecuteSQL(kHubProbe), GetParam().Opens);
    EXPECT_EQ(cmd->GetLastError().empty(), GetParam().Opens) << cmd->GetLastError();
}

INSTANTIATE_TEST_SUITE_P(Cases, QuarrinKeyProbe,
                         ::testing::Values(ProbeCase{"SameKey", kKey, true},
                                           ProbeCase{"OtherKey", "previous-key", false},
                                           ProbeCase{"NoKey", "", false}));

TEST_F(QuarrinKey, ChangeKeyReEnciphersTheOpenDatabase) {
    Exec("CREATE TABLE t(a); INSERT INTO t VALUES(7)");
    auto conn = db_->GetConnection();
    ASSERT_TRUE(conn->ChangeKey("new-key")) << conn->GetLastError();

    EXPECT_FALSE(Connect(kKey)->NewCommand()->ExecuteSQL(kHubProbe));
    EXPECT_EQ(Column(Connect("new-key"), "SELECT a FROM t"), "7");
    // The connection itself reconnects with the key it now has.
    ASSERT_TRUE(conn->SetConnected(false));
    EXPECT_EQ(Column("SELECT a FROM t"), "7");
}

struct RefusedKeyCase {
    const char* Label;
    const char* Key;
    const char* NewKey;
    friend void PrintTo(const RefusedKeyCase& c, std::ostream* os) { *os << CaseName(c.Label); }
};

class QuarrinKeyRefused : public QuarrinDB, public ::testing::WithParamInterface<RefusedKeyCase> {};

// The engine cannot move between clear and enciphered in place; it must not
// claim to have done so.
TEST_P(QuarrinKeyRefused, ChangeKeyFailsAndTheDataStays) {
    auto db = Connect(GetParam().Key);
    ASSERT_TRUE(db->NewCommand()->ExecuteSQL("CREATE TABLE t(a); INSERT INTO t VALUES(1)"));
    auto conn = db->GetConnection();

    EXPECT_FALSE(conn->ChangeKey(GetParam().NewKey));
    EXPECT_FALSE(conn->GetLastError().empty());
    conn->SetConnected(false);
    EXPECT_EQ(Column(Connect(GetParam().Key), "SELECT a FROM t"), "1");
}

INSTANTIATE_TEST_SUITE_P(Cases, QuarrinKeyRefused,
                         ::testing::Values(RefusedKeyCase{"ClearToKey", "", "new-key"},
                                           RefusedKeyCase{"KeyToClear", "old-key", ""}));

TEST_F(QuarrinKey, AMissingFolderFailsToConnect) {
    auto service = kv::New<TDBService>();
    ASSERT_TRUE(service->LoadConfigText("", HubConfig(folder_.File("no/such/dir/x.db"), kKey), 0, 0));
    auto conn = service->GetDBMechanism("ARUKHDMainCon")->GetConnection();
    EXPECT_FALSE(conn->SetConnected(true));
    EXPECT_FALSE(conn->Connected());
    EXPECT_FALSE(conn->GetLastError().empty());
}

// ---- key derivation ----------------------------------------------------------

TEST(QuarrinKeyDerivation, TheSettingNamesWholeRoundsElseTheEnginesCountHolds) {
    const struct {
        const char* setting;
        int rounds;
    } cases[] = {{nullptr, 0},  {"", 0},    {"1", 1},          {"1000", 1000},   {"64000", 64000},
                 {"0", 0},      {"-5", 0},  {"12x", 0},        {"abc", 0},       {"100000001", 0},
                 {"99999999999999999999", 0}, {"100000000", 100000000}};
    for (const auto& c : cases)
        EXPECT_EQ(KeyDerivationRounds(c.setting), c.rounds) << (c.setting ? c.setting : "(none)");
}

// Whether the file opens with the key derived in so many rounds.
bool OpensWithRounds(const std::string& path, int rounds) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_key_v2(db, nullptr, kKey, int(strlen(kKey)));
    const std::string pragmas = "PRAGMA cipher_page_size = 4096; PRAGMA kdf_iter = " + std::to_string(rounds);
    sqlite3_exec(db, pragmas.c_str(), nullptr, nullptr, nullptr);
    const bool ok = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

TEST_F(QuarrinKey, TheFileIsKeyedInTheRoundsTheSettingNamesElseTheEnginesOwn) {
    Exec("CREATE TABLE person(name TEXT)");
    const int named = KeyDerivationRounds(std::getenv(kKeyDerivationSetting));
    const int rounds = named ? named : 64000;
    EXPECT_EQ(Column("PRAGMA kdf_iter"), std::to_string(rounds));
    db_->GetConnection()->SetConnected(false);

    EXPECT_TRUE(OpensWithRounds(DBPath(), rounds));
    EXPECT_FALSE(OpensWithRounds(DBPath(), rounds + 1));
    EXPECT_EQ(Column(Connect(), "SELECT count(*) FROM person"), "0");
}

// The key derived once a process serves every later open of a file, and
// only of a file with the same salt: two databases under one passphrase
// each open with their own, on reconnect and on the raw engine alike.
TEST_F(QuarrinKey, DatabasesUnderOnePassphraseEachOpenUnderTheirOwnSaltAfterAReconnect) {
    const std::string other = folder_.File("other.db");
    {
        // made on the raw engine by its passphrase
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open_v2(other.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr), SQLITE_OK);
        sqlite3_key_v2(raw, nullptr, kKey, int(strlen(kKey)));
        ASSERT_EQ(sqlite3_exec(raw, "PRAGMA cipher_page_size = 4096; CREATE TABLE t(a); INSERT INTO t VALUES('raw')",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(raw);
    }
    Exec("CREATE TABLE t(a); INSERT INTO t VALUES('layer')");
    auto service = kv::New<TDBService>();
    ASSERT_TRUE(service->LoadConfigText(folder_.Path().string(), HubConfig(other, kKey), 0, 0));
    auto second = service->GetDBMechanism("ARUKHDMainCon");
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(Column("SELECT a FROM t"), "layer") << round;
        EXPECT_EQ(Column(second, "SELECT a FROM t"), "raw") << round;
        db_->GetConnection()->SetConnected(false);
        second->GetConnection()->SetConnected(false);
    }
    EXPECT_NE(FileBytes(DBPath()).substr(0, 16), FileBytes(other).substr(0, 16));
    const int named = KeyDerivationRounds(std::getenv(kKeyDerivationSetting));
    EXPECT_TRUE(OpensWithRounds(DBPath(), named ? named : 64000));
    EXPECT_FALSE(Connect("previous-key")->NewCommand()->ExecuteSQL(kHubProbe));
}

// A key in the engine's raw form is the key itself: a database made, opened
// again, re-keyed to another raw key and opened under that one derives
// nothing, and opens on the raw engine under the same text; a passphrase's
// key is derived once for its file, whatever the reconnects.
TEST_F(QuarrinKey, ARawKeyDerivesNothingAPassphraseOnceAFile) {
    const std::string rawKey = "x'" + std::string(64, 'a') + "'", nextKey = "x'" + std::string(64, '7') + "'";
    const std::string path = folder_.File("raw.db");
    const int before = KeyDerivations();
    auto service = kv::New<TDBService>();
    ASSERT_TRUE(service->LoadConfigText(folder_.Path().string(), HubConfig(path, rawKey), 0, 0));
    auto raw = service->GetDBMechanism("ARUKHDMainCon");
    ASSERT_TRUE(raw->NewCommand()->ExecuteSQL("CREATE TABLE t(a); INSERT INTO t VALUES('raw')"));
    raw->GetConnection()->SetConnected(false);
    EXPECT_EQ(Column(raw, "SELECT a FROM t"), "raw");
    ASSERT_TRUE(raw->GetConnection()->ChangeKey(nextKey)) << raw->GetConnection()->GetLastError();
    raw->GetConnection()->SetConnected(false);
    EXPECT_EQ(Column(raw, "SELECT a FROM t"), "raw");
    EXPECT_EQ(KeyDerivations(), before);
    sqlite3* engine = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &engine, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_key_v2(engine, nullptr, nextKey.data(), int(nextKey.size()));
    sqlite3_exec(engine, "PRAGMA cipher_page_size = 4096", nullptr, nullptr, nullptr);
    EXPECT_EQ(sqlite3_exec(engine, "SELECT count(*) FROM t", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(engine);

    Exec("CREATE TABLE p(a)");  // the fixture's database, by its passphrase
    const int passphrase = KeyDerivations();
    for (int round = 0; round < 3; ++round) {
        db_->GetConnection()->SetConnected(false);
        EXPECT_EQ(Column("SELECT count(*) FROM p"), "0");
    }
    EXPECT_LE(passphrase - before, 1);
    EXPECT_EQ(KeyDerivations(), passphrase);
}

// ---- queries -----------------------------------------------------------------

class QuarrinQuery : public QuarrinDB {
protected:
    void SetUp() override {
        QuarrinDB::SetUp();
        Exec(
            "CREATE TABLE t(id INTEGER, name TEXT);"
            "INSERT INTO t VALUES(1, 'a'); INSERT INTO t VALUES(2, 'b'); INSERT INTO t VALUES(3, 'c')");
    }
};

TEST_F(QuarrinQuery, AnEmptyResultIsAtEof) {
    auto q = db_->NewQuery();
    ASSERT_TRUE(q->OpenSQL("SELECT * FROM t WHERE id > 10"));
    EXPECT_TRUE(q->Eof());
    EXPECT_EQ(q->GetFields()->Count(), 2);
    EXPECT_TRUE(q->GetFields()->GetField(0)->IsNull());
}

TEST_F(QuarrinQuery, RowsComeInOrderAndFirstStartsOver) {
    auto q = db_->NewQuery();
    ASSERT_TRUE(q->OpenSQL("SELECT id, name FROM t ORDER BY id"));
    auto name = q->GetFields()->FieldByName("name");
    std::string seen;
    for (; !q->Eof(); q->Next()) seen += name->GetAsString();
    EXPECT_EQ(seen, "abc");

    q->First();
    ASSERT_FALSE(q->Eof());
    EXPECT_EQ(name->GetAsString(), "a");
    q->Close();
    EXPECT_TRUE(q->Eof());
}

TEST_F(QuarrinQuery, FieldsAreFoundByNameInAnyCaseOrByIndex) {
    auto q = db_->NewQuery();
    ASSERT_TRUE(q->OpenSQL("SELECT id, name AS Mc FROM t WHERE id = 2"));
    auto fields = q->GetFields();
    ASSERT_EQ(fields->Count(), 2);
    EXPECT_EQ(fields->FieldName(1), "Mc");
    EXPECT_EQ(fields->FieldByName("MC")->GetAsString(), "b");
    EXPECT_EQ(fields->FieldByName("Id")->AsInteger(), 2);
    EXPECT_FALSE(fields->FieldByName("missing"));
    EXPECT_FALSE(fields->GetField(2));
    EXPECT_FALSE(fields->GetField(-1));
    EXPECT_EQ(fields->FieldName(5), "");
}

TEST_F(QuarrinQuery, AFailedOpenReportsFalseAndTheQueryServesTheNextStatement) {
    auto q = db_->NewQuery();
    EXPECT_FALSE(q->OpenSQL("SELECT * FROM missing"));
    EXPECT_NE(q->GetLastError().find("no such table"), std::string::npos);
    EXPECT_TRUE(q->Eof());

    EXPECT_FALSE(q->OpenSQL("   "));
    EXPECT_FALSE(q->GetLastError().empty());

    ASSERT_TRUE(q->OpenSQL("SELECT name FROM t WHERE id = 3"));
    EXPECT_TRUE(q->GetLastError().empty());
    EXPECT_EQ(q->GetFields()->GetField(0)->GetAsString(), "c");
}

struct CallerSQLCase {
    const char* SQL;
    const char* Expected;  // nullptr: any one row
    friend void PrintTo(const CallerSQLCase& c, std::ostream* os) { *os << CaseName(c.SQL); }
};

class QuarrinCallerSQL : public QuarrinQuery, public ::testing::WithParamInterface<CallerSQLCase> {};

TEST_P(QuarrinCallerSQL, RunsUnchanged) {
    auto q = db_->NewQuery();
    ASSERT_TRUE(q->OpenSQL(GetParam().SQL)) << q->GetLastError();
    ASSERT_FALSE(q->Eof());
    if (GetParam().Expected) {
        EXPECT_EQ(q->GetFields()->GetField(0)->GetAsString(), GetParam().Expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, QuarrinCallerSQL,
                         ::testing::Values(CallerSQLCase{"SELECT max(id) FROM t", "3"},
                                           CallerSQLCase{"SELECT min(id) FROM t", "1"},
                                           CallerSQLCase{"SELECT count(*) FROM t", "3"},
                                           CallerSQLCase{"SELECT ROWID FROM t WHERE name = 'b'", "2"},
                                           CallerSQLCase{"SELECT name FROM t WHERE id = (SELECT max(id) FROM t)", "c"},
                                           CallerSQLCase{"SELECT count(*) FROM (SELECT id FROM t WHERE id > 1)", "2"},
                                           CallerSQLCase{"SELECT datetime('now')", nullptr}));

// ---- values ------------------------------------------------------------------

struct ValueCase {
    const char* Expr;
    bool Null;
    int Integer;
    double Float;
    const char* Text;
    int64_t CurrencyRaw;
    friend void PrintTo(const ValueCase& c, std::ostream* os) { *os << CaseName(c.Expr); }
};

class QuarrinValue : public QuarrinDB, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(QuarrinValue, ReadsAsEachKind) {
    const ValueCase& c = GetParam();
    auto q = db_->NewQuery();
    ASSERT_TRUE(q->OpenSQL(std::string("SELECT ") + c.Expr)) << q->GetLastError();
    auto v = q->GetFields()->GetField(0);
    EXPECT_EQ(v->IsNull(), c.Null);
    EXPECT_EQ(v->AsInteger(), c.Integer);
    EXPECT_EQ(v->AsInt64(), c.Integer);
    EXPECT_DOUBLE_EQ(v->AsFloat(), c.Float);
    EXPECT_EQ(v->GetAsString(), c.Text);
    EXPECT_STREQ(v->AsPChar(), c.Text);
    EXPECT_EQ(v->AsCurrency().Raw(), c.CurrencyRaw);
}

INSTANTIATE_TEST_SUITE_P(Cases, QuarrinValue,
                         ::testing::Values(ValueCase{"NULL", true, 0, 0.0, "", 0},
                                           ValueCase{"42", false, 42, 42.0, "42", 420000},
                                           ValueCase{"12.5", false, 12, 12.5, "12.5", 125000},
                                           ValueCase{"1.0", false, 1, 1.0, "1", 10000},
                                           ValueCase{"0.1 + 0.2", false, 0, 0.1 + 0.2, "0.3", 3000},
                                           ValueCase{"-2.00005", false, -2, -2.00005, "-2.00005", -20001},
                                           ValueCase{"'1234.56785'", false, 1234, 1234.56785, "1234.56785", 12345679},
                                           ValueCase{"' 8.5 '", false, 8, 8.5, " 8.5 ", 85000},
                                           ValueCase{"'中文'", false, 0, 0.0, "中文", 0}));

// A floating column reads as its fifteen significant digits in the general
// form, whatever the value: money of up to four places, around the edge of
// eleven whole digits, thirds, the very large and the very small.
TEST_F(QuarrinDB, AFloatingValueReadsAsItsFifteenSignificantDigits) {
    Exec("CREATE TABLE r(v REAL)");
    const char* literals[] = {"0.0", "-0.0", "1e11", "-1e11", "99999999999.9999", "-99999999999.9999",
                              "99999999999.99995", "100000000000.0001", "12345678901.2345", "0.0001", "-0.0001",
                              "0.00005", "0.00001", "1.005", "2.675", "4.35", "0.1 + 0.2", "1e15", "1e16",
                              "1e300", "-1e-300", "123456789.12345", "9007199254740993.0", "0.5", "-3.0"};
    for (const char* v : literals) Exec(std::string("INSERT INTO r VALUES (") + v + ")");
    const char* series[] = {"(i * 7919 % 2000003 - 1000000) / 100.0", "(i * 104729 % 20000003 - 10000000) / 10000.0",
                            "i * 1234567.891", "i / 3.0", "i * 0.00001", "(i * 15485863) * 1000.0001"};
    for (const char* v : series)
        Exec(std::string("WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < 5000) "
                         "INSERT INTO r SELECT ") +
             v + " FROM s");
    auto q = db_->NewQuery();
    ASSERT_TRUE(q->OpenSQL("SELECT v FROM r")) << q->GetLastError();
    auto v = q->GetFields()->GetField(0);
    int rows = 0;
    for (; !q->Eof(); q->Next(), ++rows) {
        char buf[32];
        const double value = v->AsFloat();
        const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
        const std::string expected(buf, r.ptr);
        ASSERT_EQ(v->GetAsString(), expected) << "row " << rows;
        ASSERT_EQ(std::string(v->AsPChar()), expected) << "row " << rows;
    }
    EXPECT_EQ(rows, int(std::size(literals)) + 5000 * int(std::size(series)));
}

TEST_F(QuarrinQuery, AValueReadsNullOnceItsRowIsGone) {
    auto q = db_->NewQuery();
    ASSERT_TRUE(q->OpenSQL("SELECT name FROM t WHERE id = 1"));
    auto v = q->GetFields()->GetField(0);
    ASSERT_EQ(v->GetAsString(), "a");

    q->Next();
    EXPECT_TRUE(v->IsNull());

    // Prepared again for other columns: the old value must not read them.
    ASSERT_TRUE(q->OpenSQL("SELECT id FROM t WHERE id = 2"));
    EXPECT_TRUE(v->IsNull());
    EXPECT_STREQ(v->AsPChar(), "");

    auto kept = q->GetFields()->GetField(0);
    q = nullptr;
    EXPECT_EQ(kept->AsInteger(), 2);
}

TEST_F(QuarrinQuery, DisconnectingEndsOpenCursorsAndUseReconnects) {
    auto q = db_->NewQuery();
    ASSERT_TRUE(q->OpenSQL("SELECT name FROM t ORDER BY id"));
    auto v = q->GetFields()->GetField(0);
    auto conn = db_->GetConnection();

    ASSERT_TRUE(conn->SetConnected(false));
    EXPECT_FALSE(conn->Connected());
    EXPECT_TRUE(q->Eof());
    EXPECT_TRUE(v->IsNull());
    q->Next();

    ASSERT_TRUE(q->Open()) << q->GetLastError();
    EXPECT_TRUE(conn->Connected());
    EXPECT_EQ(q->GetFields()->GetField(0)->GetAsString(), "a");
}

// ---- parameters and commands -------------------------------------------------

TEST_F(QuarrinQuery, APreparedCommandRunsManyTimesWithNewParameters) {
    auto cmd = db_->NewCommand();
    cmd->SetSQL("INSERT INTO t(id, name) VALUES(?1, :name)");
    auto params = cmd->GetParams();
    EXPECT_EQ(params->Count(), 2);
    EXPECT_EQ(params->IndexOf(":name"), 2);
    EXPECT_EQ(params->IndexOf(":other"), 0);

    const std::pair<int, const char*> rows[] = {{10, "O'Brien"}, {11, "--; DROP TABLE t"}, {12, "王五"}};
    for (const auto& [id, name] : rows) {
        params->SetInt(1, id);
        params->SetText(params->IndexOf(":name"), name);
        ASSERT_TRUE(cmd->Execute()) << cmd->GetLastError();
        EXPECT_EQ(cmd->RowsAffected(), 1);
        EXPECT_EQ(cmd->LastInsertRowID(), id - 6);
    }
    params->SetNull(2);
    params->SetFloat(1, 13.5);
    ASSERT_TRUE(cmd->Execute());

    EXPECT_EQ(Column("SELECT name FROM t WHERE id >= 10 ORDER BY id"), "O'Brien,--; DROP TABLE t,王五,");
    EXPECT_EQ(Column("SELECT id FROM t WHERE name IS NULL"), "13.5");
}

TEST_F(QuarrinQuery, AQueryTakesParametersAndKeepsThemAcrossOpens) {
    auto q = db_->NewQuery();
    q->SetSQL("SELECT name FROM t WHERE id > ? ORDER BY id");
    q->GetParams()->SetInt(1, 1);
    ASSERT_TRUE(q->Open());
    EXPECT_EQ(q->GetFields()->GetField(0)->GetAsString(), "b");
    ASSERT_TRUE(q->Open());
    EXPECT_EQ(q->GetFields()->GetField(0)->GetAsString(), "b");

    q->GetParams()->SetInt(1, 2);
    ASSERT_TRUE(q->Open());
    EXPECT_EQ(q->GetFields()->GetField(0)->GetAsString(), "c");

    q->SetSQL("SELECT count(*) FROM t WHERE id > ?");
    ASSERT_TRUE(q->Open());
    EXPECT_EQ(q->GetFields()->GetField(0)->AsInteger(), 0) << "a new statement starts without parameters";
}

TEST_F(QuarrinQuery, ANewParameterValueEndsTheOpenRun) {
    auto q = db_->NewQuery();
    q->SetSQL("SELECT id FROM t WHERE name <> ? ORDER BY id");
    q->GetParams()->SetText(1, "b");
    ASSERT_TRUE(q->Open());
    ASSERT_FALSE(q->Eof());

    q->GetParams()->SetText(1, std::string(64, 'x'));
    EXPECT_TRUE(q->Eof());
    q->Next();
    EXPECT_TRUE(q->Eof());
    ASSERT_TRUE(q->Open());
    EXPECT_EQ(q->GetFields()->GetField(0)->AsInteger(), 1);
}

class QuarrinBadParam : public QuarrinQuery, public ::testing::WithParamInterface<int> {};

TEST_P(QuarrinBadParam, FailsTheRunAndChangesNothing) {
    auto cmd = db_->NewCommand();
    cmd->SetSQL("INSERT INTO t(id, name) VALUES(?, ?)");
    cmd->GetParams()->SetInt(GetParam(), 99);
    EXPECT_FALSE(cmd->Execute());
    EXPECT_FALSE(cmd->GetLastError().empty());
    EXPECT_EQ(Column("SELECT count(*) FROM t"), "3");
}

INSTANTIATE_TEST_SUITE_P(Indexes, QuarrinBadParam, ::testing::Values(0, -1, 3));

TEST_F(QuarrinQuery, ExecuteSQLRunsSeveralStatementsAndCountsTheirRows) {
    auto cmd = db_->NewCommand();
    ASSERT_TRUE(cmd->ExecuteSQL("UPDATE t SET name = 'x' WHERE id < 3; DELETE FROM t WHERE id = 3;"));
    EXPECT_EQ(cmd->RowsAffected(), 3);
    ASSERT_TRUE(cmd->ExecuteSQL("SELECT * FROM t"));
    EXPECT_EQ(cmd->RowsAffected(), 0);
    EXPECT_EQ(Column("SELECT name FROM t ORDER BY id"), "x,x");
}

TEST_F(QuarrinQuery, AFailingCommandReportsFalse) {
    auto cmd = db_->NewCommand();
    EXPECT_FALSE(cmd->ExecuteSQL("INSERT INTO missing VALUES(1)"));
    EXPECT_NE(cmd->GetLastError().find("no such table"), std::string::npos);
    EXPECT_FALSE(cmd->Execute()) << "no statement was set";
    EXPECT_FALSE(cmd->GetLastError().empty());

    cmd->SetSQL("INSERT INTO t(id) VALUES(1) ON CONFLICT");
    EXPECT_FALSE(cmd->Execute());
    EXPECT_TRUE(cmd->ExecuteSQL("SELECT 1"));
    EXPECT_TRUE(cmd->GetLastError().empty());
}

// ---- statements kept by the connection ---------------------------------------

TEST_F(QuarrinQuery, AKeptStatementIsHandedOutAgainOnlyOnceLetGo) {
    auto kept = kv::Supports<kv::IDBKeptStatements>(db_);
    ASSERT_TRUE(kept);
    const std::string sql = "SELECT name FROM t WHERE id >= ? ORDER BY id";
    auto first = kept->KeptQuery(sql);
    first->GetParams()->SetInt(1, 1);
    ASSERT_TRUE(first->Open());
    ASSERT_EQ(first->GetFields()->GetField(0)->GetAsString(), "a");

    // The same text while the first is on a row: a query of its own.
    auto second = kept->KeptQuery(sql);
    EXPECT_NE(second.get(), first.get());
    second->GetParams()->SetInt(1, 3);
    ASSERT_TRUE(second->Open());
    EXPECT_EQ(second->GetFields()->GetField(0)->GetAsString(), "c");
    first->Next();
    EXPECT_EQ(first->GetFields()->GetField(0)->GetAsString(), "b");

    // Let go on a row, it comes back reset with its last values bound.
    kv::IDBQuery* const handed = first.get();
    first = nullptr;
    auto again = kept->KeptQuery(sql);
    EXPECT_EQ(again.get(), handed);
    EXPECT_TRUE(again->Eof());
    ASSERT_TRUE(again->Open());
    EXPECT_EQ(again->GetFields()->GetField(0)->GetAsString(), "a");
    again->GetParams()->SetInt(1, 2);
    ASSERT_TRUE(again->Open());
    EXPECT_EQ(again->GetFields()->GetField(0)->GetAsString(), "b");

    // Texts past what the connection keeps drop only the statements let go.
    for (int i = 0; i < 300; ++i) {
        auto other = kept->KeptQuery("SELECT " + std::to_string(i));
        ASSERT_TRUE(other->Open()) << other->GetLastError();
        EXPECT_EQ(other->GetFields()->GetField(0)->AsInteger(), i);
        other->Close();
    }
    EXPECT_NE(kept->KeptQuery(sql).get(), again.get()) << "a held statement is never handed to another caller";
    EXPECT_EQ(again->GetFields()->GetField(0)->GetAsString(), "b");
}

TEST_F(QuarrinQuery, AKeptCommandRunsWithNewValuesAndAfterTheConnectionClosed) {
    auto kept = kv::Supports<kv::IDBKeptStatements>(db_);
    ASSERT_TRUE(kept);
    const std::string sql = "INSERT INTO t(id, name) VALUES(?1, ?2)";
    const std::pair<int, const char*> rows[] = {{10, "O'Brien"}, {11, "王五"}, {12, "--; DROP TABLE t"}};
    kv::IDBCommand* first = nullptr;
    for (const auto& [id, name] : rows) {
        if (id == 12) { ASSERT_TRUE(db_->GetConnection()->SetConnected(false)); }
        auto insert = kept->KeptCommand(sql);
        if (!first) first = insert.get();
        EXPECT_EQ(insert.get(), first);
        insert->GetParams()->SetInt(1, id);
        insert->GetParams()->SetText(2, name);
        ASSERT_TRUE(insert->Execute()) << insert->GetLastError();
        EXPECT_EQ(insert->RowsAffected(), 1);
    }
    EXPECT_EQ(Column("SELECT name FROM t WHERE id >= 10 ORDER BY id"), "O'Brien,王五,--; DROP TABLE t");

    auto query = kept->KeptQuery("SELECT count(*) FROM t WHERE id >= ?");
    query->GetParams()->SetInt(1, 10);
    ASSERT_TRUE(query->Open());
    EXPECT_EQ(query->GetFields()->GetField(0)->AsInteger(), 3);
    query->Close();
    ASSERT_TRUE(db_->GetConnection()->SetConnected(false));
    query = nullptr;
    query = kept->KeptQuery("SELECT count(*) FROM t WHERE id >= ?");
    ASSERT_TRUE(query->Open()) << query->GetLastError();
    EXPECT_EQ(query->GetFields()->GetField(0)->AsInteger(), 3);
}

TEST_F(QuarrinQuery, AKeptQueryReadsTheColumnsOfAChangedTable) {
    auto kept = kv::Supports<kv::IDBKeptStatements>(db_);
    ASSERT_TRUE(kept);
    const std::string sql = "SELECT * FROM t WHERE id = ?";
    auto query = kept->KeptQuery(sql);
    query->GetParams()->SetInt(1, 2);
    ASSERT_TRUE(query->Open());
    EXPECT_EQ(query->GetFields()->Count(), 2);
    query->Close();
    query = nullptr;

    Exec("ALTER TABLE t ADD COLUMN grade TEXT DEFAULT 'x'");
    query = kept->KeptQuery(sql);
    query->GetParams()->SetInt(1, 2);
    ASSERT_TRUE(query->Open()) << query->GetLastError();
    kv::IPtr<kv::IDBFields> fields = query->GetFields();
    ASSERT_EQ(fields->Count(), 3);
    ASSERT_TRUE(fields->FieldByName("grade"));
    EXPECT_EQ(fields->FieldByName("grade")->GetAsString(), "x");
    EXPECT_EQ(fields->FieldByName("name")->GetAsString(), "b");
}

}  // namespace
}  // namespace quarrin::test
