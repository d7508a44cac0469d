// What the benchmarks of the two business-operation returns share: the
// return's tax over its investors, and its save timed round by round
// beside the floor, the investor rows it stored deleted and inserted again
// on the raw engine, one prepared INSERT each, in one transaction.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BesideFloor.h"
#include "YKYJBenchSupport.h"

namespace kv::bench::scjy {

constexpr int kInvestors = 100000;

inline void Report(benchmark::State& state) {
    state.counters["investors"] = kInvestors;
    state.counters["peak_MB"] = PeakMegabytes();
}

// The rows a return keeps of its investors: the table and the period.
struct TInvestorRows {
    const char* Table;
    const char* From;
    const char* To;

    std::string Where() const {
        return Format("KJYWRID = %d AND SKSSQQ = '%s' AND SKSSQZ = '%s'", {kInvestors, From, To});
    }
};

template <class TManager>
void CalculateRounds(benchmark::State& state, TManager& m) {
    for (auto _ : state)
        if (m.CalculateTax() != 0) state.SkipWithError(m.GetLastError()->GetErrorMsg().c_str());
    Report(state);
}

// Rounds of the save (every investor marked changed before) and of its
// floor one after the other: the investor rows the save stored, every
// column as the engine holds it (read untimed), deleted and inserted again
// by one prepared INSERT each in one transaction, as the save replaces them.
template <class TManager, class TSave>
void SaveRounds(benchmark::State& state, TManager& m, TSave save, const TInvestorRows& rows) {
    std::unique_ptr<TRawDB> raw = RawDatabase();
    if (!*raw) return state.SkipWithError(raw->Error().c_str());
    TRounds rounds;
    for (auto _ : state) {
        rounds.Job.push_back(Seconds([&] {
            if (save() != 0) state.SkipWithError(m.GetLastError()->GetErrorMsg().c_str());
        }));
        TStoredRows stored(*raw, rows.Table, rows.Where());
        if (stored.size() != size_t(kInvestors)) return state.SkipWithError("the save did not store every investor");
        bool ok = false;
        rounds.Floor.push_back(Seconds([&] { ok = stored.Delete(rows.Where()) && stored.InsertCopies({}, ""); }));
        if (!ok) return state.SkipWithError("the floor did not write the investors");
    }
    Report(state);
    rounds.Report(state);
}

}  // namespace kv::bench::scjy
