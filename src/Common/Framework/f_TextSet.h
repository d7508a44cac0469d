// Texts held in one block, for the hundred thousand keys an import or a
// keyed list files: a text costs its characters, their length and a slot,
// where a hash table of strings takes a node and most often a block of its
// own for every text. TTextMap files a number under each text, TTextSet
// only the texts.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

class TTextMap {
public:
    explicit TTextMap(size_t expected = 0) { slots_.assign(SlotsFor(expected), TSlot{}); }

    // Files value under the text, in place of what the text held.
    void Set(std::string_view text, int value) { Place(text)->value = value; }
    // The value filed under the text; nullptr when none is.
    const int* Find(std::string_view text) const {
        const TSlot& slot = slots_[Probe(text)];
        return slot.at ? &slot.value : nullptr;
    }
    // True when the text was not filed before; it is filed (with value) then.
    bool Add(std::string_view text, int value) {
        const size_t before = count_;
        TSlot* slot = Place(text);
        if (count_ == before) return false;
        slot->value = value;
        return true;
    }
    // Empty: the texts' block is given back, the slots keep their number.
    void Clear() {
        std::string().swap(chars_);
        slots_.assign(slots_.size(), TSlot{});
        count_ = 0;
    }
    void Reserve(size_t count) {
        if (SlotsFor(count) > slots_.size()) Rehash(SlotsFor(count));
    }
    size_t Count() const { return count_; }

private:
    struct TSlot {
        uint32_t at = 0;  // one past the text's offset in chars_; 0 for an empty slot
        int value = 0;
    };

    static size_t SlotsFor(size_t count) {
        size_t n = 16;
        while (n < count * 2) n *= 2;
        return n;
    }
    std::string_view TextAt(uint32_t at) const {
        uint32_t n = 0;
        std::memcpy(&n, chars_.data() + at - 1, sizeof n);
        return {chars_.data() + at - 1 + sizeof n, n};
    }
    // The slot holding the text, or the empty one where it goes: slots are
    // probed one after another from the text's hash.
    size_t Probe(std::string_view text) const {
        const size_t mask = slots_.size() - 1;
        for (size_t i = std::hash<std::string_view>()(text) & mask;; i = (i + 1) & mask)
            if (slots_[i].at == 0 || TextAt(slots_[i].at) == text) return i;
    }
    // The text's slot, made (with value 0) when the text is new.
    TSlot* Place(std::string_view text) {
        if ((count_ + 1) * 2 > slots_.size()) Rehash(slots_.size() * 2);
        TSlot& slot = slots_[Probe(text)];
        if (slot.at == 0) {
            const auto n = uint32_t(text.size());
            slot.at = uint32_t(chars_.size()) + 1;
            chars_.append(reinterpret_cast<const char*>(&n), sizeof n);
            chars_.append(text);
            ++count_;
        }
        return &slot;
    }
    void Rehash(size_t size) {
        std::vector<TSlot> old(size, TSlot{});
        old.swap(slots_);
        const size_t mask = slots_.size() - 1;
        for (const TSlot& s : old) {
            if (s.at == 0) continue;
            size_t i = std::hash<std::string_view>()(TextAt(s.at)) & mask;
            while (slots_[i].at != 0) i = (i + 1) & mask;
            slots_[i] = s;
        }
    }

    // Each text as its length (four bytes) and its characters.
    std::string chars_;
    std::vector<TSlot> slots_;
    size_t count_ = 0;
};

class TTextSet {
public:
    explicit TTextSet(size_t expected = 0) : map_(expected) {}
    // True when the text was not in the set (it is after the call).
    bool Insert(std::string_view text) { return map_.Add(text, 0); }
    bool Contains(std::string_view text) const { return map_.Find(text) != nullptr; }
    size_t Count() const { return map_.Count(); }

private:
    TTextMap map_;
};

}  // namespace kv
