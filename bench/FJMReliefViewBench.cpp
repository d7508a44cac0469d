// The non-residents' relief view over a month of 100,000 reduction
// summaries, each with a stored line: the view's start to its first paint
// (the month read again, the totals, the first tab's list and the cells of
// the rows a screen shows), the totals alone, and a sort by the amount;
// seconds and peak memory, round by round beside the raw engine reading
// the two statements the start runs to their end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "FJMBenchSupport.h"
#include "f_FJMReliefViewLogic.h"
#include "f_VarConstIntf.h"

namespace {

using namespace kv;

constexpr int kRows = 100000;
constexpr int kAgent = 740000;
constexpr int kScreenRows = 20;

class TQuietHost : public TFJMReliefViewHost {
public:
    void RowsChanged() override {}
    bool ChooseExport(IPtr<IExportInfo>&) override { return false; }
    void SendToCaller(uint32_t, intptr_t) override {}
    void PostToCaller(uint32_t, intptr_t) override {}
    void CloseView() override {}
};

void Prepare() {
    static const bool prepared = [] {
        test::TTestInstallation& i = bench::Installation();
        i.Hub()->GetKjywrInfo()->SetKJYWRID(kAgent);
        GetGlobalSystemBusinessInfo()->SetSDYF("202103");
        i.Exec(bench::Series(kRows) +
               Format("INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, GH, ZZLX, ZZHM, XM, GJ, RZSGLX, NSRZT) SELECT %d, "
                      "printf('F%%031d', i), printf('%%06d', i), '208', printf('E%%08d', i), 'Person ' || i, '840', "
                      "10, 0 FROM s",
                      {kAgent}));
        // Amounts that differ in their decimals, so that the sort has work.
        i.Exec(bench::Series(kRows) +
               Format("INSERT INTO ARU_FJM_LDSDB (KJYWRID, WYID, NSRID, SDYF, SDXM, KJYF, SRE, SL, YNSE, JMSE) "
                      "SELECT %d, 'L' || i, printf('F%%031d', i), '202103', '0402', '202103', 1000, 20, 160, "
                      "10 + (i * 7919 %% 10000) / 100.0 FROM s",
                      {kAgent}));
        i.Exec(bench::Series(kRows) +
               Format("INSERT INTO ARU_FJM_JMMXB (KJYWRID, NSRID, SDYF, SDXM, JMSX, JMXZ, JMJE, JMFS, SJLY) SELECT "
                      "%d, printf('F%%031d', i), '202103', '0402', 'SXA031900042', '0005012710', "
                      "10 + (i * 7919 %% 10000) / 100.0, 0, 1 FROM s",
                      {kAgent}));
        bench::LoadStaff();
        return true;
    }();
    (void)prepared;
}

// The floor: the two statements the start runs, read on the raw engine.
double TwoSelectsFloor(bench::TRawDB& raw) { return bench::ReliefStartFloor(raw, kAgent, 2 * size_t(kRows)); }

void Paint(TFJMReliefViewLogic& logic) {
    size_t chars = 0;
    for (int r = 0; r < kScreenRows && r < logic.RowCount(); ++r)
        for (int c = 0; c < TFJMReliefViewLogic::kReliefColumns; ++c) chars += logic.Cell(r, c).size();
    benchmark::DoNotOptimize(chars);
}

void BM_ReliefViewFirstPaint(benchmark::State& state) {
    Prepare();
    std::unique_ptr<bench::TRawDB> raw = bench::RawDatabase();
    if (!*raw) return state.SkipWithError(raw->Error().c_str());
    bench::TRounds rounds;
    TQuietHost host;
    for (auto _ : state) {
        rounds.Job.push_back(bench::Seconds([&] {
            TFJMReliefViewLogic logic(host);
            logic.Start();
            Paint(logic);
            if (logic.RowCount() != kRows) state.SkipWithError("not every summary is listed");
        }));
        rounds.Floor.push_back(TwoSelectsFloor(*raw));
    }
    state.counters["peak_MB"] = bench::PeakMegabytes();
    rounds.Report(state);
}
BENCHMARK(BM_ReliefViewFirstPaint)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

// The totals and the amount sort over the list the start left; the floor
// is the start's reads, as the sort and the totals read nothing more.
void BM_ReliefViewTotalsAndSort(benchmark::State& state) {
    Prepare();
    std::unique_ptr<bench::TRawDB> raw = bench::RawDatabase();
    if (!*raw) return state.SkipWithError(raw->Error().c_str());
    TQuietHost host;
    TFJMReliefViewLogic logic(host);
    logic.Start();
    bench::TRounds rounds;
    for (auto _ : state) {
        rounds.Job.push_back(bench::Seconds([&] {
            logic.Recount();
            logic.SortBy(TFJMReliefViewLogic::kReliefAmountColumn);
            Paint(logic);
        }));
        rounds.Floor.push_back(TwoSelectsFloor(*raw));
    }
    if (logic.Totals(TReliefMode::Reductions).Persons != kRows) state.SkipWithError("the totals miss persons");
    state.counters["peak_MB"] = bench::PeakMegabytes();
    rounds.Report(state);
}
BENCHMARK(BM_ReliefViewTotalsAndSort)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
