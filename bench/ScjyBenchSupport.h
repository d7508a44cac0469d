// What the benchmarks of the two business-operation returns share: the
// return's tax over its investors, and its save timed round by round
// beside the floor, the same investor rows inserted on the raw engine, one
// prepared INSERT each, in one transaction.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "YKYJBenchSupport.h"

namespace kv::bench::scjy {

constexpr int kInvestors = 100000;

inline void Report(benchmark::State& state) {
    state.counters["investors"] = kInvestors;
    state.counters["peak_MB"] = PeakMegabytes();
}

// The rows a return keeps of its investors: the table, the period and the
// figure columns with the value every row gets.
struct TInvestorRows {
    const char* Table;
    const char* From;
    const char* To;
    std::vector<std::pair<const char*, double>> Figures;
};

// The floor of a save: the table emptied and one prepared INSERT run for
// each investor ("N" and 31 digits, as the agent's staff) with its values
// bound, in one transaction.
inline double RawInvestorRows(TRawDB& raw, const TInvestorRows& rows) {
    std::string columns = "KJYWRID, NSRID, SKSSQQ, SKSSQZ", marks = "?, ?, ?, ?";
    for (const auto& [column, value] : rows.Figures) {
        columns += std::string(", ") + column;
        marks += ", ?";
    }
    const std::string insert = std::string("INSERT INTO ") + rows.Table + " (" + columns + ") VALUES (" + marks + ")";
    return Seconds([&] {
        raw.Exec("BEGIN IMMEDIATE");
        raw.Exec(std::string("DELETE FROM ") + rows.Table);
        TRawDB::TStatement st = raw.Prepare(insert);
        char nsrid[40];
        for (int i = 1; i <= kInvestors; ++i) {
            std::snprintf(nsrid, sizeof nsrid, "N%031d", i);
            sqlite3_bind_int(*st, 1, kInvestors);
            sqlite3_bind_text(*st, 2, nsrid, -1, SQLITE_STATIC);
            sqlite3_bind_text(*st, 3, rows.From, -1, SQLITE_STATIC);
            sqlite3_bind_text(*st, 4, rows.To, -1, SQLITE_STATIC);
            for (size_t k = 0; k < rows.Figures.size(); ++k) sqlite3_bind_double(*st, int(k) + 5, rows.Figures[k].second);
            if (sqlite3_step(*st) != SQLITE_DONE) std::fprintf(stderr, "floor insert: %s\n", raw.Error().c_str());
            sqlite3_reset(*st);
        }
        raw.Exec("COMMIT");
    });
}

template <class TManager>
void CalculateRounds(benchmark::State& state, TManager& m) {
    for (auto _ : state)
        if (m.CalculateTax() != 0) state.SkipWithError(m.GetLastError()->GetErrorMsg().c_str());
    Report(state);
}

// Rounds of the save (every investor marked changed before) and of its
// floor one after the other.
template <class TManager, class TSave>
void SaveRounds(benchmark::State& state, TManager& m, TSave save, const TInvestorRows& rows) {
    std::unique_ptr<TRawDB> raw = RawDatabase();
    if (!*raw) return state.SkipWithError(raw->Error().c_str());
    TRounds rounds;
    for (auto _ : state) {
        rounds.Job.push_back(Seconds([&] {
            if (save() != 0) state.SkipWithError(m.GetLastError()->GetErrorMsg().c_str());
        }));
        rounds.Floor.push_back(RawInvestorRows(*raw, rows));
    }
    Report(state);
    rounds.Report(state);
}

}  // namespace kv::bench::scjy
