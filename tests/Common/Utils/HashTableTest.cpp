#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "f_HashTable.h"
#include "f_SysUtils.h"

namespace kv {
namespace {

class THashProbe : public THashTable {
public:
    using THashTable::HashOf;
};

// The first key of the form prefix + one byte that shares the bucket of key.
std::string CollidingKey(const std::string& key, const std::string& prefix) {
    const THashProbe probe;
    for (int b = 1; b < 256; ++b) {
        std::string k = prefix + char(b);
        if (k != key && probe.HashOf(k) == probe.HashOf(key)) return k;
    }
    ADD_FAILURE() << "no colliding key";
    return {};
}

TEST(HashTable, HashIsCrc8OverSampledBytes) {
    const THashProbe probe;
    EXPECT_EQ(probe.HashOf("123456789"), 0xF4u);  // the CRC-8/SMBUS check value
    EXPECT_EQ(probe.HashOf(""), 0u);

    // 40 bytes: step 2, the bytes at 1-based positions 1, 3, ..., 39.
    const std::string key(40, 'a');
    const auto changed = [&](size_t position) {
        std::string k = key;
        k[position - 1] = 'b';
        return probe.HashOf(k) != probe.HashOf(key);
    };
    EXPECT_TRUE(changed(1));
    EXPECT_TRUE(changed(39));
    EXPECT_FALSE(changed(2));
    EXPECT_FALSE(changed(40));

    // Below 32 bytes every byte counts; at 32 the last one no longer does.
    std::string k31(31, 'a'), k31b = k31;
    k31b.back() = 'b';
    EXPECT_NE(probe.HashOf(k31), probe.HashOf(k31b));
    std::string k32(32, 'a'), k32b = k32;
    k32b.back() = 'b';
    EXPECT_EQ(probe.HashOf(k32), probe.HashOf(k32b));
}

TEST(HashTable, FindsSetsAndDeletes) {
    THashTable t;
    int one = 1, two = 2, three = 3;
    t.Add("alpha", &one);
    t.Add("beta", &two);

    EXPECT_EQ(t.GetCount(), 2);
    EXPECT_TRUE(t.Contains("alpha"));
    EXPECT_FALSE(t.Contains("Alpha"));  // letter case matters
    EXPECT_EQ(t.GetObject("beta"), &two);
    EXPECT_EQ(t.GetObject("gamma"), nullptr);
    EXPECT_LT(t.IndexOf("gamma"), 0);

    EXPECT_GE(t.SetObject("beta", &three), 0);
    EXPECT_EQ(t.GetObject("beta"), &three);
    EXPECT_LT(t.SetObject("gamma", &three), 0);
    EXPECT_FALSE(t.Contains("gamma"));

    EXPECT_GE(t.Delete("alpha"), 0);
    EXPECT_LT(t.Delete("alpha"), 0);
    EXPECT_EQ(t.GetCount(), 1);

    t.Clear();
    EXPECT_EQ(t.GetCount(), 0);
    EXPECT_FALSE(t.Contains("beta"));
}

TEST(HashTable, AddKeepsDuplicatesAddOrSetReplaces) {
    THashTable t;
    int a = 1, b = 2, c = 3;
    t.Add("k", &a);
    t.Add("k", &b);
    EXPECT_EQ(t.GetCount(), 2);
    EXPECT_EQ(t.GetObject("k"), &a);  // the earlier entry comes first
    EXPECT_GE(t.Delete("k"), 0);
    EXPECT_EQ(t.GetCount(), 1);
    EXPECT_EQ(t.GetObject("k"), &b);

    t.AddOrSet("k", &c);
    t.AddOrSet("m", &a);
    EXPECT_EQ(t.GetCount(), 2);
    EXPECT_EQ(t.GetObject("k"), &c);
    EXPECT_EQ(t.GetObject("m"), &a);
}

TEST(HashTable, CollidingKeysShareABucketInByteOrder) {
    // "ab" is a prefix of its partner; 'z' sorts before the byte 0x80
    // because bytes compare unsigned.
    const std::string shortKey = "ab", longKey = CollidingKey("ab", "ab");
    const std::string ascii = "z", high = CollidingKey("z", "\x80");
    THashTable t;
    int objs[4] = {};
    t.Add(longKey, &objs[0]);
    t.Add(shortKey, &objs[1]);
    t.Add(high, &objs[2]);
    t.Add(ascii, &objs[3]);

    EXPECT_EQ(t.GetObject(shortKey), &objs[1]);
    EXPECT_EQ(t.GetObject(longKey), &objs[0]);
    EXPECT_EQ(t.GetObject(high), &objs[2]);
    EXPECT_EQ(t.GetObject(ascii), &objs[3]);
    EXPECT_EQ(t.IndexOf(longKey), t.IndexOf(shortKey) + 1);
    EXPECT_EQ(t.IndexOf(high), t.IndexOf(ascii) + 1);

    t.Delete(shortKey);
    EXPECT_FALSE(t.Contains(shortKey));
    EXPECT_EQ(t.GetObject(longKey), &objs[0]);
}

TEST(HashTable, PositionsCoverTheTableInBucketOrder) {
    THashTable t;
    const THashProbe probe;
    std::vector<std::string> keys;
    for (int i = 0; i < 600; ++i) keys.push_back("NSR" + std::to_string(i));
    for (const std::string& k : keys) t.Add(k, nullptr);

    std::set<std::string> seen;
    uint32_t lastBucket = 0;
    for (int i = 0; i < t.GetCount(); ++i) {
        const std::string key = t.GetKey(i);
        EXPECT_EQ(t.IndexOf(key), i);
        EXPECT_GE(probe.HashOf(key), lastBucket);
        lastBucket = probe.HashOf(key);
        seen.insert(key);
    }
    EXPECT_EQ(seen.size(), keys.size());
    EXPECT_EQ(probe.HashOf(t.GetKey(t.GetCount() - 1)), lastBucket);
    EXPECT_EQ(t.GetKey(t.GetCount()), "");
    EXPECT_EQ(t.GetKey(-1), "");

    // The running totals follow a change.
    t.Delete(t.GetKey(0));
    EXPECT_EQ(t.GetCount(), 599);
    for (int i = 0; i < t.GetCount(); ++i) ASSERT_EQ(t.IndexOf(t.GetKey(i)), i);
}

TEST(HashTable, Statistics) {
    THashTable t;
    EXPECT_EQ(t.GetStatistics(), "Count:0; Buckets:256; Max:0; Min:0; Spare:256; Rehash:0");
    t.Add("ab", nullptr);
    t.Add(CollidingKey("ab", "ab"), nullptr);
    t.Add("ab", nullptr);
    EXPECT_EQ(t.GetStatistics(), "Count:3; Buckets:256; Max:3; Min:0; Spare:255; Rehash:0");
}

// ---- Key column ----------------------------------------------------------------

class TFakeMechanism : public TInterfacedObject, public virtual IDBMechanism {
public:
    TFakeMechanism(std::string type, bool hasId) : type_(std::move(type)), hasId_(hasId) {}
    KV_INTERFACES(TInterfacedObject, IDBMechanism)

    std::string GetDBType() override { return type_; }
    bool FieldExists(const std::string& table, const std::string& field) override {
        asked_ = table + "." + field;
        return hasId_ && field == "ID";
    }
    IPtr<IDBConnection> GetConnection() override { return nullptr; }
    std::string GetConnectionString() override { return {}; }
    void SetConnectionString(const std::string&) override {}
    IPtr<IDBQuery> NewQuery(int) override { return nullptr; }
    IPtr<IDBCommand> NewCommand(int) override { return nullptr; }
    bool TableExists(const std::string&) override { return true; }
    bool BeginTrans() override { return false; }
    bool CommitTrans() override { return false; }
    bool RollbackTrans() override { return false; }
    int TransLevel() override { return 0; }
    std::string GetLastError() override { return {}; }
    bool AddCommitHook(IDBCommitHook*) override { return false; }

    std::string asked_;

private:
    std::string type_;
    bool hasId_;
};

struct TKeyFieldCase {
    const char* dbType;
    bool hasId;
    const char* expected;
};

class TableKeyField : public testing::TestWithParam<TKeyFieldCase> {};

TEST_P(TableKeyField, ByConnectionKindAndColumns) {
    const TKeyFieldCase& c = GetParam();
    auto db = New<TFakeMechanism>(c.dbType, c.hasId);
    EXPECT_EQ(GetTableKeyField(*db, "ARU_YKYJ_GZXJ"), c.expected);
    if (!SameText(c.dbType, "SQLITE")) {
        EXPECT_EQ(db->asked_, "ARU_YKYJ_GZXJ.ID");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TableKeyField,
                         testing::Values(TKeyFieldCase{"SQLITE", true, "ROWID"},
                                         TKeyFieldCase{"SQLite", false, "ROWID"},
                                         TKeyFieldCase{"ORACLE", true, "ID"},
                                         TKeyFieldCase{"ORACLE", false, ""}));

}  // namespace
}  // namespace kv
