// A text-keyed table of object pointers for the calculation code, and the
// name of the column by which a table's rows are addressed.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "f_DBIntf.h"

namespace kv {

// Entries sorted by an ordinal byte comparison of the keys; equal keys may
// occur more than once.
class TBucket {
public:
    struct TEntry {
        std::string Key;
        void* Object = nullptr;
    };

    explicit TBucket(size_t capacity = 0) { entries_.reserve(capacity); }

    int Count() const { return static_cast<int>(entries_.size()); }
    const TEntry& operator[](int index) const { return entries_[index]; }
    // Position of the first entry of the key, -1 when absent.
    int Find(std::string_view key) const;
    void SetObject(int index, void* object) { entries_[index].Object = object; }
    // After any entries of an equal key.
    int Insert(std::string_view key, void* object);
    void Remove(int index) { entries_.erase(entries_.begin() + index); }
    void Clear() { entries_.clear(); }

private:
    std::vector<TEntry> entries_;
};

// The objects are not owned: clearing, deleting and destroying leave them to
// the caller.
class TBaseHashTable {
public:
    virtual ~TBaseHashTable() = default;

    virtual int GetCount() const = 0;
    // Empty for a position outside the table. Valid until the table changes.
    virtual const std::string& GetKey(int index) const = 0;
    virtual bool Contains(std::string_view key) const = 0;
    // Position in the whole table, -1 when absent.
    virtual int IndexOf(std::string_view key) const = 0;
    virtual void* GetObject(std::string_view key) const = 0;
    // -1 when the key is absent.
    virtual int SetObject(std::string_view key, void* object) = 0;
    virtual void Add(std::string_view key, void* object) = 0;
    virtual void AddOrSet(std::string_view key, void* object) = 0;
    // Removes one entry of the key; -1 when absent.
    virtual int Delete(std::string_view key) = 0;
    virtual void Clear() = 0;
    virtual std::string GetStatistics() const = 0;

protected:
    virtual uint32_t HashOf(std::string_view key) const = 0;
};

// 256 buckets chosen by a CRC-8 of the key; never rehashes.
class THashTable : public TBaseHashTable {
public:
    static constexpr int kBucketCount = 256;

    explicit THashTable(size_t capacity = 0);

    int GetCount() const override;
    const std::string& GetKey(int index) const override;
    bool Contains(std::string_view key) const override;
    int IndexOf(std::string_view key) const override;
    void* GetObject(std::string_view key) const override;
    int SetObject(std::string_view key, void* object) override;
    void Add(std::string_view key, void* object) override;
    void AddOrSet(std::string_view key, void* object) override;
    int Delete(std::string_view key) override;
    void Clear() override;
    std::string GetStatistics() const override;

protected:
    // Long keys are sampled, so the hash costs the same for every length.
    uint32_t HashOf(std::string_view key) const override;

private:
    TBucket& BucketOf(std::string_view key) { return buckets_[HashOf(key) % kBucketCount]; }
    const TBucket& BucketOf(std::string_view key) const { return buckets_[HashOf(key) % kBucketCount]; }
    void Changed() { count_ = -1; }
    void Recount() const;

    std::vector<TBucket> buckets_;
    // Entry b: the entries of buckets 0 to b.
    mutable std::array<int, kBucketCount> totals_{};
    mutable int count_ = -1;
};

// "ROWID" on an SQLite connection, else "ID" when the table has that column,
// else empty.
std::string GetTableKeyField(IDBMechanism& db, const std::string& table);

}  // namespace kv
