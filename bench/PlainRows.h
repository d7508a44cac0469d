// The floor of a job that works on rows it holds in memory: the same rows
// read once, before the rounds, into plain records (every column's text),
// and the job's operation done on them: a page of them listed, some picked
// by a test, ordered by a column.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "FloorSupport.h"

namespace kv::bench {

using TPlainRow = std::vector<std::string>;
// What a list holds of its rows: where they are.
using TPlainList = std::vector<const TPlainRow*>;

// A statement's rows as plain records, and its columns' places by name.
struct TPlainRows {
    std::vector<std::string> Names;
    std::vector<TPlainRow> Rows;

    size_t size() const { return Rows.size(); }
    // The place of a column; past the row for a name the statement lacks.
    size_t Column(const std::string& name) const {
        return size_t(std::find(Names.begin(), Names.end(), name) - Names.begin());
    }
    // Every row, in the statement's order.
    TPlainList All() const {
        TPlainList list;
        list.reserve(Rows.size());
        for (const TPlainRow& r : Rows) list.push_back(&r);
        return list;
    }
    // The rows that pass, in order.
    TPlainList Where(const std::function<bool(const TPlainRow&)>& passes) const {
        TPlainList list;
        for (const TPlainRow& r : Rows)
            if (passes(r)) list.push_back(&r);
        return list;
    }
};

inline TPlainRows ReadPlainRows(TRawDB& raw, const std::string& sql) {
    TPlainRows rows;
    TRawDB::TStatement st = raw.Prepare(sql);
    if (!st) return rows;
    const int columns = sqlite3_column_count(*st);
    for (int c = 0; c < columns; ++c) rows.Names.emplace_back(sqlite3_column_name(*st, c));
    while (sqlite3_step(*st) == SQLITE_ROW) {
        TPlainRow& row = rows.Rows.emplace_back(size_t(columns));
        for (int c = 0; c < columns; ++c)
            if (const unsigned char* text = sqlite3_column_text(*st, c))
                row[size_t(c)].assign(reinterpret_cast<const char*>(text), size_t(sqlite3_column_bytes(*st, c)));
    }
    return rows;
}

// The rows of a page of a list (from 0), listed as a view lists its page
// for the grid, which reads only the rows it draws.
inline TPlainList PlainPage(const TPlainList& list, size_t page, size_t pageSize) {
    const size_t from = std::min(list.size(), page * pageSize);
    TPlainList rows(list.begin() + std::ptrdiff_t(from), list.begin() + std::ptrdiff_t(std::min(list.size(), from + pageSize)));
    benchmark::DoNotOptimize(rows.data());
    return rows;
}

// The list ordered by a column's text; rows of one text keep their order
// where the job promises it (stable).
inline void PlainSort(TPlainList& list, size_t column, bool ascending, bool stable = true) {
    const auto before = [column, ascending](const TPlainRow* a, const TPlainRow* b) {
        return ascending ? (*a)[column] < (*b)[column] : (*b)[column] < (*a)[column];
    };
    if (stable) std::stable_sort(list.begin(), list.end(), before);
    else std::sort(list.begin(), list.end(), before);
}

// The list stably ordered by a column's number.
inline void PlainSortByNumber(TPlainList& list, size_t column, bool ascending) {
    std::vector<std::pair<double, const TPlainRow*>> keyed;
    keyed.reserve(list.size());
    for (const TPlainRow* r : list) keyed.emplace_back(std::strtod((*r)[column].c_str(), nullptr), r);
    std::stable_sort(keyed.begin(), keyed.end(), [ascending](const auto& a, const auto& b) {
        return ascending ? a.first < b.first : b.first < a.first;
    });
    for (size_t i = 0; i < keyed.size(); ++i) list[i] = keyed[i].second;
}

// The texts of the cells of a list's first rows in the columns given, as a
// screen shows them.
inline size_t PlainScreen(const TPlainList& list, size_t rows, const std::vector<size_t>& columns) {
    size_t chars = 0;
    std::string cell;
    for (size_t r = 0; r < rows && r < list.size(); ++r)
        for (size_t c : columns) {
            cell = (*list[r])[c];
            chars += cell.size();
        }
    benchmark::DoNotOptimize(chars);
    return chars;
}

}  // namespace kv::bench
