#include "f_HashTable.h"

#include <algorithm>

#include "f_SysUtils.h"

namespace kv {
namespace {

// CRC-8/SMBUS: polynomial 0x07, not reflected, initial value 0.
constexpr std::array<uint8_t, 256> BuildCRC8Table() {
    std::array<uint8_t, 256> table{};
    for (unsigned i = 0; i < 256; ++i) {
        unsigned crc = i;
        for (int k = 0; k < 8; ++k) crc = (crc & 0x80) ? ((crc << 1) ^ 0x07) : (crc << 1);
        table[i] = static_cast<uint8_t>(crc);
    }
    return table;
}
constexpr std::array<uint8_t, 256> kCRC8 = BuildCRC8Table();

bool KeyLess(const TBucket::TEntry& e, std::string_view key) { return std::string_view(e.Key) < key; }
bool LessKey(std::string_view key, const TBucket::TEntry& e) { return key < std::string_view(e.Key); }

const std::string kNoKey;

}  // namespace

// ---- TBucket ----------------------------------------------------------------

int TBucket::Find(std::string_view key) const {
    const auto it = std::lower_bound(entries_.begin(), entries_.end(), key, KeyLess);
    if (it == entries_.end() || it->Key != key) return -1;
    return static_cast<int>(it - entries_.begin());
}

int TBucket::Insert(std::string_view key, void* object) {
    const auto it = std::upper_bound(entries_.begin(), entries_.end(), key, LessKey);
    return static_cast<int>(entries_.insert(it, TEntry{std::string(key), object}) - entries_.begin());
}

// ---- THashTable -------------------------------------------------------------

THashTable::THashTable(size_t capacity) {
    // One by one: a copied vector does not keep its reserved capacity.
    buckets_.reserve(kBucketCount);
    for (int b = 0; b < kBucketCount; ++b) buckets_.emplace_back(capacity);
}

uint32_t THashTable::HashOf(std::string_view key) const {
    const size_t n = key.size();
    const size_t step = n < 32 ? 1 : n / 32 + 1;
    // From 32 bytes on the last byte is never sampled.
    const size_t end = n < 32 ? n : n - 1;
    uint8_t h = 0;
    for (size_t i = 0; i < end; i += step) h = kCRC8[h ^ static_cast<uint8_t>(key[i])];
    return h;
}

void THashTable::Recount() const {
    int total = 0;
    for (int b = 0; b < kBucketCount; ++b) totals_[b] = total += buckets_[b].Count();
    count_ = total;
}

int THashTable::GetCount() const {
    if (count_ < 0) Recount();
    return count_;
}

const std::string& THashTable::GetKey(int index) const {
    if (index < 0 || index >= GetCount()) return kNoKey;
    const auto it = std::upper_bound(totals_.begin(), totals_.end(), index);
    const int b = static_cast<int>(it - totals_.begin());
    const int first = b == 0 ? 0 : totals_[b - 1];
    return buckets_[b][index - first].Key;
}

bool THashTable::Contains(std::string_view key) const { return BucketOf(key).Find(key) >= 0; }

int THashTable::IndexOf(std::string_view key) const {
    const uint32_t b = HashOf(key) % kBucketCount;
    const int i = buckets_[b].Find(key);
    if (i < 0) return -1;
    GetCount();
    return (b == 0 ? 0 : totals_[b - 1]) + i;
}

void* THashTable::GetObject(std::string_view key) const {
    const TBucket& bucket = BucketOf(key);
    const int i = bucket.Find(key);
    return i < 0 ? nullptr : bucket[i].Object;
}

int THashTable::SetObject(std::string_view key, void* object) {
    TBucket& bucket = BucketOf(key);
    const int i = bucket.Find(key);
    if (i >= 0) bucket.SetObject(i, object);
    return i;
}

void THashTable::Add(std::string_view key, void* object) {
    BucketOf(key).Insert(key, object);
    Changed();
}

void THashTable::AddOrSet(std::string_view key, void* object) {
    if (SetObject(key, object) < 0) Add(key, object);
}

int THashTable::Delete(std::string_view key) {
    TBucket& bucket = BucketOf(key);
    const int i = bucket.Find(key);
    if (i >= 0) {
        bucket.Remove(i);
        Changed();
    }
    return i;
}

void THashTable::Clear() {
    for (TBucket& b : buckets_) b.Clear();
    Changed();
}

std::string THashTable::GetStatistics() const {
    int most = 0, least = GetCount(), spare = 0;
    for (const TBucket& b : buckets_) {
        most = std::max(most, b.Count());
        least = std::min(least, b.Count());
        if (b.Count() == 0) ++spare;
    }
    return Format("Count:%d; Buckets:%d; Max:%d; Min:%d; Spare:%d; Rehash:%d",
                  {GetCount(), kBucketCount, most, least, spare, 0});
}

// ---- Key column -------------------------------------------------------------

std::string GetTableKeyField(IDBMechanism& db, const std::string& table) {
    if (SameText(db.GetDBType(), "SQLITE")) return "ROWID";
    if (db.FieldExists(table, "ID")) return "ID";
    return "";
}

}  // namespace kv
