// A set of texts held in one block, for the hundred thousand keys an import
// checks for repeats: a text costs its characters, their length and a slot
// of four bytes, where a set of strings takes a node and most often a block
// of its own for every text.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

class TTextSet {
public:
    explicit TTextSet(size_t expected = 0) { slots_.assign(SlotsFor(expected), 0); }

    // True when the text was not in the set (it is after the call).
    bool Insert(std::string_view text) {
        if ((count_ + 1) * 2 > slots_.size()) Grow();
        uint32_t& slot = slots_[Find(text)];
        if (slot != 0) return false;
        const auto n = uint32_t(text.size());
        slot = uint32_t(chars_.size()) + 1;
        chars_.append(reinterpret_cast<const char*>(&n), sizeof n);
        chars_.append(text);
        ++count_;
        return true;
    }
    bool Contains(std::string_view text) const { return slots_[Find(text)] != 0; }
    size_t Count() const { return count_; }

private:
    static size_t SlotsFor(size_t count) {
        size_t n = 16;
        while (n < count * 2) n *= 2;
        return n;
    }
    // The text of a filled slot.
    std::string_view At(uint32_t slot) const {
        uint32_t n = 0;
        std::memcpy(&n, chars_.data() + slot - 1, sizeof n);
        return {chars_.data() + slot - 1 + sizeof n, n};
    }
    // The slot holding the text, or the empty slot where it goes: slots are
    // probed one after another from the text's hash.
    size_t Find(std::string_view text) const {
        const size_t mask = slots_.size() - 1;
        for (size_t i = std::hash<std::string_view>()(text) & mask;; i = (i + 1) & mask)
            if (slots_[i] == 0 || At(slots_[i]) == text) return i;
    }
    void Grow() {
        std::vector<uint32_t> old(slots_.size() * 2, 0);
        old.swap(slots_);
        const size_t mask = slots_.size() - 1;
        for (uint32_t slot : old) {
            if (slot == 0) continue;
            size_t i = std::hash<std::string_view>()(At(slot)) & mask;
            while (slots_[i] != 0) i = (i + 1) & mask;
            slots_[i] = slot;
        }
    }

    // Each text as its length (four bytes) and its characters.
    std::string chars_;
    // One past the offset of a text in chars_; 0 for an empty slot.
    std::vector<uint32_t> slots_;
    size_t count_ = 0;
};

}  // namespace kv
