// A page of an income list as a part of the list's rows, so that a page
// turn reads the rows already made in place rather than listing them again.
#pragma once

#include <algorithm>
#include <span>

#include "f_Interface.h"

namespace kv {

struct TIncomePage {
    int Start = 0, Count = 0;
};

// Page counts from 1 (0 reads as 1); rows is the list's row count.
inline TIncomePage IncomePageOf(int page, int pageSize, int rows) {
    if (pageSize < 1) return {};
    const int start = (std::max(page, 1) - 1) * pageSize;
    return {start, std::clamp(rows - start, 0, pageSize)};
}

// The row at index of a page's rows, with a reference of its own; nil
// outside them.
template <class Item>
IPtr<Item> IncomePageRow(std::span<Item* const> rows, int index) {
    return index >= 0 && size_t(index) < rows.size() ? IPtr<Item>(rows[size_t(index)]) : nullptr;
}

}  // namespace kv
