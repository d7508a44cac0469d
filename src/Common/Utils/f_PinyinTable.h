// The generated table behind GetPinyinInitials: for every double-byte GBK
// character with a reading, its distinct initials (one to three lower-case
// letters, in alphabetical order), sorted by code point.
#pragma once

#include <cstddef>

namespace kv::pinyin {

struct TPinyinEntry {
    char16_t Code;
    char Initials[4];
};

extern const TPinyinEntry kPinyinTable[];
extern const size_t kPinyinTableSize;

}  // namespace kv::pinyin
