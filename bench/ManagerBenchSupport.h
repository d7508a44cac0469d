// What the benchmarks of one income-item manager over an agent's 100,000
// rows share: the agent of that size with its staff, the manager made and
// initialised once, the rows stored when the agent has not got them all,
// and the rows and peak memory on the benchmark's line.
#pragma once

#include <benchmark/benchmark.h>

#include "YKYJBenchSupport.h"
#include "f_SysUtils.h"

namespace kv::bench {

// The agent of rows persons with its staff loaded, then the manager make
// gives, initialised; raises with its error when it cannot be.
template <class Make>
auto InitializedManagerOfSize(int rows, Make make) {
    UseAgentOfSize(rows);
    LoadStaff();
    auto m = make();
    if (m->Init() != 0) throw Exception(m->GetLastError()->GetErrorMsg());
    return m;
}

// Stores the agent's rows again unless the table holds all of them.
template <class Store>
void EnsureAgentRows(const char* table, int rows, Store store) {
    if (Installation().Count(table, Format("KJYWRID = %d", {rows})) != rows) store();
}

inline void ReportRows(benchmark::State& state, int rows) {
    state.counters["rows"] = rows;
    state.counters["peak_MB"] = PeakMegabytes();
}

}  // namespace kv::bench
