// Texts held in blocks, for the hundred thousand keys an import files: a
// text costs its characters, their length and a slot, where a hash table of
// strings takes a node and most often a block of its own for every text.
// TTextMap files a number under each text, TTextSet only the texts.
#pragma once

#include <string_view>

#include "f_TextBlock.h"

namespace kv {

class TTextMap {
public:
    explicit TTextMap(size_t expected = 0) { index_.Reserve(block_, expected); }

    // Files value under the text, in place of what the text held.
    void Set(std::string_view text, int value) { *index_.Emplace(block_, text, value).first = value; }
    // The value filed under the text; nullptr when none is.
    const int* Find(std::string_view text) const { return index_.Find(block_, text); }
    // True when the text was not filed before; it is filed (with value) then.
    bool Add(std::string_view text, int value) { return index_.Emplace(block_, text, value).second; }
    // Empty: the texts' blocks are given back, the slots keep their number.
    void Clear() {
        block_.Clear();
        index_.Clear();
    }
    void Reserve(size_t count) { index_.Reserve(block_, count); }
    size_t Count() const { return index_.Count(); }

private:
    TTextBlock block_;
    TTextIndex index_;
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
