// What the benchmarks of the relief schedule views share: a form that
// wants nothing, the cells of a first screen, and the view's logic timed
// round by round beside a floor (the same reads on the raw engine): from
// its start to the first screen, or a job over the list its start left.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

#include "YKYJBenchSupport.h"
#include "f_ReliefScheduleLogic.h"

namespace kv::bench::relief {

constexpr int kRows = 100000;
constexpr int kScreenRows = 20;

class TQuietHost : public TReliefViewHost {
public:
    void RowsChanged() override {}
    bool ChooseExport(IPtr<IExportInfo>&) override { return false; }
    void SendToCaller(uint32_t, intptr_t) override {}
    void PostToCaller(uint32_t, intptr_t) override {}
    void CloseView() override {}
};

// The cells of the rows a screen shows.
template <class Logic>
void Paint(Logic& logic, int columns) {
    size_t chars = 0;
    for (int r = 0; r < kScreenRows && r < logic.RowCount(); ++r)
        for (int c = 0; c < columns; ++c) chars += logic.Cell(r, c).size();
    benchmark::DoNotOptimize(chars);
}

using TFloor = std::function<double(TRawDB&)>;

// A new view's logic started and its first screen painted, each round.
template <class Logic>
void TimeFirstScreen(benchmark::State& state, int columns, const TFloor& floor) {
    std::unique_ptr<TRawDB> raw = RawDatabase();
    if (!*raw) return state.SkipWithError(raw->Error().c_str());
    TRounds rounds;
    TQuietHost host;
    for (auto _ : state) {
        rounds.Job.push_back(Seconds([&] {
            Logic logic(host);
            logic.Start();
            Paint(logic, columns);
            if (logic.RowCount() != kRows) state.SkipWithError("not every summary is listed");
        }));
        rounds.Floor.push_back(floor(*raw));
    }
    state.counters["peak_MB"] = PeakMegabytes();
    rounds.Report(state);
}

// job over one started logic each round; check (a failure text, or
// nothing) looks at the logic after the rounds.
template <class Logic>
void TimeOverStartedList(benchmark::State& state, const TFloor& floor, const std::function<void(Logic&)>& job,
                         const std::function<const char*(Logic&)>& check) {
    std::unique_ptr<TRawDB> raw = RawDatabase();
    if (!*raw) return state.SkipWithError(raw->Error().c_str());
    TQuietHost host;
    Logic logic(host);
    logic.Start();
    TRounds rounds;
    for (auto _ : state) {
        rounds.Job.push_back(Seconds([&] { job(logic); }));
        rounds.Floor.push_back(floor(*raw));
    }
    if (const char* failure = check(logic)) state.SkipWithError(failure);
    state.counters["peak_MB"] = PeakMegabytes();
    rounds.Report(state);
}

}  // namespace kv::bench::relief
