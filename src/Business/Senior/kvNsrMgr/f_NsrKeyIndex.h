// The positions of a list's records filed under keys the records give
// themselves: a slot of four bytes a record (its position and some bits of
// its key's hash), the key read from the record only where a probe meets
// the same bits, where a table of the keys' copies holds their bytes again
// beside a slot of eight. The slots are probed one after another from the
// key's hash; a key answers the position filed last under it.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

class TNsrKeyIndex {
public:
    // keysOf(position, now, then) writes the key of the record at position
    // into now and answers whether it has one; then is the key the record
    // was filed under when a text of it changed since (else empty), which
    // still finds it, as a copy of the key would.

    template <class KeysOf>
    int Find(std::string_view key, const KeysOf& keysOf) const {
        if (slots_.empty()) return -1;
        const uint64_t hash = Hash(key);
        const uint32_t tag = Tag(hash);
        for (size_t i = Home(hash);; i = Next(i)) {
            const uint32_t slot = slots_[i];
            if (!slot) return -1;
            if (TagOf(slot) == tag && Holds(slot, key, keysOf)) return int(Position(slot));
        }
    }

    // Files position under key, in place of what the key held.
    template <class KeysOf>
    void Set(std::string_view key, size_t position, const KeysOf& keysOf) {
        if (position + 1 >= (size_t(1) << positionBits_)) Widen(position + 1);
        if (Full(count_ + 1)) Grow(std::max<size_t>(16, (count_ + 1) * 2), keysOf);
        const uint64_t hash = Hash(key);
        const uint32_t tag = Tag(hash);
        for (size_t i = Home(hash);; i = Next(i)) {
            uint32_t& slot = slots_[i];
            if (!slot) {
                slot = Slot(tag, position);
                ++count_;
                return;
            }
            if (TagOf(slot) == tag && Holds(slot, key, keysOf)) {
                slot = Slot(tag, position);
                return;
            }
        }
    }

    // Room for count keys.
    template <class KeysOf>
    void Reserve(size_t count, const KeysOf& keysOf) {
        if (Full(count)) Grow(count * 100 / kFullPercent + 1, keysOf);
    }
    // Empty; the slots keep their number.
    void Clear() {
        std::fill(slots_.begin(), slots_.end(), 0);
        count_ = 0;
    }
    size_t Count() const { return count_; }

private:
    // The share of the slots filed at most: the probes stay within a line
    // or two of slots, which a miss costs less than a record's key.
    static constexpr size_t kFullPercent = 85;
    bool Full(size_t count) const { return count * 100 > slots_.size() * kFullPercent; }

    static uint64_t Hash(std::string_view key) { return std::hash<std::string_view>()(key); }
    // The high bits of the hash pick the home slot, the low ones the tag.
    size_t Home(uint64_t hash) const { return size_t((unsigned __int128)hash * slots_.size() >> 64); }
    size_t Next(size_t i) const { return i + 1 == slots_.size() ? 0 : i + 1; }
    uint32_t TagMask() const { return (uint32_t(1) << (32 - positionBits_)) - 1; }
    uint32_t Tag(uint64_t hash) const { return uint32_t(hash) & TagMask(); }
    uint32_t TagOf(uint32_t slot) const { return slot >> positionBits_; }
    size_t Position(uint32_t slot) const { return (slot & ((uint32_t(1) << positionBits_) - 1)) - 1; }
    uint32_t Slot(uint32_t tag, size_t position) const { return tag << positionBits_ | uint32_t(position + 1); }

    // Room in a slot for positions up to last (a slot holds the position
    // plus one, 0 is an empty slot): the tags give up their top bits.
    void Widen(size_t last) {
        const int bits = std::min(31, std::max(positionBits_ + 1, int(std::bit_width(last))));
        for (uint32_t& slot : slots_)
            if (slot) {
                const uint32_t tag = TagOf(slot) & ((uint32_t(1) << (32 - bits)) - 1);
                const uint32_t position = slot & ((uint32_t(1) << positionBits_) - 1);
                slot = tag << bits | position;
            }
        positionBits_ = bits;
    }

    template <class KeysOf>
    bool Holds(uint32_t slot, std::string_view key, const KeysOf& keysOf) const {
        std::string_view then;
        const bool now = keysOf(Position(slot), scratch_, then);
        return (now && scratch_ == key) || (!then.empty() && then == key);
    }

    // The filed positions again in size slots, each under the key whose
    // hash bits its slot holds: the record's key, or the one it was filed
    // under before a text of it changed.
    template <class KeysOf>
    void Grow(size_t size, const KeysOf& keysOf) {
        std::vector<uint32_t> old(size, 0);
        old.swap(slots_);
        count_ = 0;
        for (const uint32_t slot : old) {
            if (!slot) continue;
            std::string_view then;
            const bool now = keysOf(Position(slot), scratch_, then);
            const bool filedThen = !then.empty() && Tag(Hash(then)) == TagOf(slot) &&
                                   !(now && Tag(Hash(scratch_)) == TagOf(slot));
            if (!now && !filedThen) continue;
            const uint64_t hash = Hash(filedThen ? then : std::string_view(scratch_));
            size_t i = Home(hash);
            while (slots_[i]) i = Next(i);
            slots_[i] = Slot(Tag(hash), Position(slot));
            ++count_;
        }
    }

    std::vector<uint32_t> slots_;
    size_t count_ = 0;
    int positionBits_ = 16;
    // The key of a record met by a probe.
    mutable std::string scratch_;
};

}  // namespace kv
