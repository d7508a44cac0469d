// Texts a list takes of its hundred thousand entries, kept in blocks of
// their own and named by numbers, and indexes of numbers filed under those
// texts: a text costs its characters and four bytes of length, a filed
// number a slot of eight bytes, where strings and a hash table of strings
// take a block and a node for every text.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace kv {

// Texts only added, all given back at once. A block is never moved, so the
// room taken stays within one block of what the texts need.
class TTextBlock {
public:
    // The text's number, never 0.
    uint32_t Add(std::string_view text) {
        const size_t need = sizeof(uint32_t) + text.size();
        if (blocks_.empty() || used_ + need > kBlock) {
            blocks_.emplace_back(new char[need > kBlock ? need : kBlock]);
            used_ = 0;
        }
        char* at = blocks_.back().get() + used_;
        const auto n = uint32_t(text.size());
        std::memcpy(at, &n, sizeof n);
        if (n) std::memcpy(at + sizeof n, text.data(), n);
        const auto id = uint32_t((blocks_.size() - 1) * kBlock + used_ + 1);
        // A text longer than a block has one to itself.
        used_ = need > kBlock ? kBlock : used_ + need;
        bytes_ += need;
        return id;
    }
    std::string_view Text(uint32_t id) const {
        const size_t at = id - 1;
        const char* p = blocks_[at / kBlock].get() + at % kBlock;
        uint32_t n = 0;
        std::memcpy(&n, p, sizeof n);
        return {p + sizeof n, n};
    }
    void Clear() {
        blocks_.clear();
        used_ = bytes_ = 0;
    }
    // What the texts take, lengths included.
    size_t Bytes() const { return bytes_; }
    void Swap(TTextBlock& other) noexcept {
        blocks_.swap(other.blocks_);
        std::swap(used_, other.used_);
        std::swap(bytes_, other.bytes_);
    }

private:
    static constexpr size_t kBlock = 64 * 1024;
    std::vector<std::unique_ptr<char[]>> blocks_;
    size_t used_ = 0, bytes_ = 0;
};

// Numbers filed under texts of one TTextBlock; the slots are probed one
// after another from the text's hash. A text answers the number filed last
// under it.
class TTextIndex {
public:
    TTextIndex() : slots_(16) {}

    void Set(const TTextBlock& block, uint32_t text, int value) {
        if ((count_ + 1) * 2 > slots_.size()) Rehash(block, slots_.size() * 2);
        TSlot& slot = slots_[Probe(block, block.Text(text))];
        if (slot.text == 0) {
            slot.text = text;
            ++count_;
        }
        slot.value = value;
    }
    // The number filed under the text, which is added to the block and filed
    // with value first when it is new; second tells whether it was.
    std::pair<int*, bool> Emplace(TTextBlock& block, std::string_view text, int value) {
        if ((count_ + 1) * 2 > slots_.size()) Rehash(block, slots_.size() * 2);
        TSlot& slot = slots_[Probe(block, text)];
        if (slot.text != 0) return {&slot.value, false};
        slot.text = block.Add(text);
        slot.value = value;
        ++count_;
        return {&slot.value, true};
    }
    // The number filed under the text; nullptr when none is.
    const int* Find(const TTextBlock& block, std::string_view text) const {
        const TSlot& slot = slots_[Probe(block, text)];
        return slot.text ? &slot.value : nullptr;
    }
    // Empty; the slots keep their number.
    void Clear() {
        slots_.assign(slots_.size(), TSlot{});
        count_ = 0;
    }
    void Reserve(const TTextBlock& block, size_t count) {
        size_t n = slots_.size();
        while (n < count * 2) n *= 2;
        if (n > slots_.size()) Rehash(block, n);
    }
    size_t Count() const { return count_; }

private:
    struct TSlot {
        uint32_t text = 0;  // the text's number in the block; 0 for an empty slot
        int value = 0;
    };
    static size_t Hash(std::string_view text) { return std::hash<std::string_view>()(text); }
    size_t Probe(const TTextBlock& block, std::string_view text) const {
        const size_t mask = slots_.size() - 1;
        for (size_t i = Hash(text) & mask;; i = (i + 1) & mask)
            if (slots_[i].text == 0 || block.Text(slots_[i].text) == text) return i;
    }
    void Rehash(const TTextBlock& block, size_t size) {
        std::vector<TSlot> old(size);
        old.swap(slots_);
        const size_t mask = slots_.size() - 1;
        for (const TSlot& s : old) {
            if (s.text == 0) continue;
            size_t i = Hash(block.Text(s.text)) & mask;
            while (slots_[i].text != 0) i = (i + 1) & mask;
            slots_[i] = s;
        }
    }

    std::vector<TSlot> slots_;
    size_t count_ = 0;
};

}  // namespace kv
