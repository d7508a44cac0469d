// The texts of one record in one block of its own, for records kept by the
// hundred thousand whose fifty-odd texts are mostly empty: the block holds
// a mask of the slots that have a text, then each such text's length (seven
// bits a byte) and bytes, in slot order; a record without texts holds none.
// A record costs a pointer and about its texts' own bytes, where a word for
// each text and a block for each longer one cost several times that.
// Reading walks the texts ahead of the slot; writing makes the block again,
// which after a load (that fills it at once) is rare.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <utility>

namespace kv {

class TPackedTexts {
public:
    static constexpr int kSlots = 64;

    TPackedTexts() = default;
    TPackedTexts(const TPackedTexts& other) : block_(Copy(other.block_)) {}
    TPackedTexts(TPackedTexts&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
    TPackedTexts& operator=(const TPackedTexts& other) {
        if (this != &other) Replace(Copy(other.block_));
        return *this;
    }
    TPackedTexts& operator=(TPackedTexts&& other) noexcept {
        if (this != &other) Replace(std::exchange(other.block_, nullptr));
        return *this;
    }
    ~TPackedTexts() { delete[] block_; }

    // The slot's text, valid until the next write; empty for none.
    std::string_view Get(int slot) const {
        const uint64_t mask = Mask(), bit = uint64_t(1) << slot;
        if (!(mask & bit)) return {};
        size_t n = 0;
        const char* at = Take(Skip(Entries(), std::popcount(mask & (bit - 1))), n);
        return {at, n};
    }
    bool Has(int slot) const { return Mask() >> slot & 1; }
    bool Empty() const { return !block_; }

    // An empty text leaves the slot without one.
    void Set(int slot, std::string_view text) {
        const uint64_t mask = Mask(), bit = uint64_t(1) << slot;
        if (text == Get(slot)) return;
        const uint64_t fresh = text.empty() ? mask & ~bit : mask | bit;
        if (!fresh) return Replace(nullptr);
        // The entries before the slot and after it stay as they are.
        const char* begin = block_ ? Entries() : nullptr;
        const char* at = block_ ? Skip(begin, std::popcount(mask & (bit - 1))) : nullptr;
        const char* after = mask & bit ? Skip(at, 1) : at;
        const char* end = block_ ? Skip(after, std::popcount(mask & ~(bit | (bit - 1)))) : nullptr;
        char* block = new char[sizeof fresh + size_t(at - begin) + Room(text.size()) + size_t(end - after)];
        std::memcpy(block, &fresh, sizeof fresh);
        char* p = Append(block + sizeof fresh, begin, size_t(at - begin));
        if (!text.empty()) p = Append(Put(p, text.size()), text.data(), text.size());
        Append(p, after, size_t(end - after));
        Replace(block);
    }

    // Every slot at once: texts[i] the text of slot i, the slots past them
    // without one.
    void Assign(std::span<const std::string_view> texts) {
        uint64_t mask = 0;
        size_t size = sizeof mask;
        for (size_t i = 0; i < texts.size() && i < size_t(kSlots); ++i)
            if (!texts[i].empty()) {
                mask |= uint64_t(1) << i;
                size += Room(texts[i].size());
            }
        if (!mask) return Replace(nullptr);
        char* block = new char[size];
        std::memcpy(block, &mask, sizeof mask);
        char* p = block + sizeof mask;
        for (size_t i = 0; i < texts.size() && i < size_t(kSlots); ++i)
            if (!texts[i].empty()) p = Append(Put(p, texts[i].size()), texts[i].data(), texts[i].size());
        Replace(block);
    }
    void Clear() { Replace(nullptr); }

    // The block, for a loop to ask for ahead of reading it; nil for none.
    const char* Data() const { return block_; }
    // The block's bytes, mask and lengths included.
    size_t Bytes() const { return block_ ? Size(block_) : 0; }

    // The same text in every slot (the block of a set of texts is one).
    friend bool operator==(const TPackedTexts& a, const TPackedTexts& b) {
        const size_t n = a.Bytes();
        return n == b.Bytes() && (n == 0 || std::memcmp(a.block_, b.block_, n) == 0);
    }

private:
    uint64_t Mask() const {
        uint64_t mask = 0;
        if (block_) std::memcpy(&mask, block_, sizeof mask);
        return mask;
    }
    const char* Entries() const { return block_ + sizeof(uint64_t); }

    // The bytes a text of n bytes takes with its length.
    static size_t Room(size_t n) {
        size_t room = n + 1;
        for (; n >= 0x80; n >>= 7) ++room;
        return room;
    }
    static char* Put(char* at, size_t n) {
        for (; n >= 0x80; n >>= 7) *at++ = char((n & 0x7F) | 0x80);
        *at++ = char(n);
        return at;
    }
    static const char* Take(const char* at, size_t& n) {
        n = 0;
        for (int shift = 0;; shift += 7) {
            const auto byte = uint8_t(*at++);
            n |= size_t(byte & 0x7F) << shift;
            if (!(byte & 0x80)) return at;
        }
    }
    static const char* Skip(const char* at, int entries) {
        for (size_t n = 0; entries > 0; --entries) at = Take(at, n) + n;
        return at;
    }
    static char* Append(char* at, const char* from, size_t n) {
        if (n) std::memcpy(at, from, n);
        return at + n;
    }
    static size_t Size(const char* block) {
        uint64_t mask = 0;
        std::memcpy(&mask, block, sizeof mask);
        return size_t(Skip(block + sizeof mask, std::popcount(mask)) - block);
    }
    static char* Copy(const char* block) {
        if (!block) return nullptr;
        const size_t n = Size(block);
        char* copy = new char[n];
        std::memcpy(copy, block, n);
        return copy;
    }
    void Replace(char* block) {
        delete[] block_;
        block_ = block;
    }

    char* block_ = nullptr;
};

}  // namespace kv
