// The non-residents' relief view over a month of 100,000 reduction
// summaries, each with a stored line: the view's start to its first paint
// (the month read again, the totals, the first tab's list and the cells of
// the rows a screen shows) round by round beside the raw engine reading the
// four statements the start runs to their end; and the totals with a sort
// by the amount beside the same over the summaries held as plain data;
// seconds and peak memory.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "FJMBenchSupport.h"
#include "ReliefBenchSupport.h"
#include "f_FJMReliefViewLogic.h"
#include "f_VarConstIntf.h"

namespace {

using namespace kv;

using bench::relief::kRows;
constexpr int kAgent = 740000;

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

// The floor: the statements the start runs, read on the raw engine.
double StartStatementsFloor(bench::TRawDB& raw) { return bench::ReliefStartFloor(raw, kAgent, 2 * size_t(kRows)); }

void BM_ReliefViewFirstPaint(benchmark::State& state) {
    Prepare();
    bench::relief::TimeFirstScreen<TFJMReliefViewLogic>(state, TFJMReliefViewLogic::kReliefColumns, StartStatementsFloor);
}
BENCHMARK(BM_ReliefViewFirstPaint)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

// The totals and the amount sort over the list the start left, beside the
// same over the summaries held as plain data: the persons and amounts
// counted, the amounts ordered (the same column again, the other way), the
// first screen's cells.
void BM_ReliefViewTotalsAndSort(benchmark::State& state) {
    Prepare();
    std::unique_ptr<bench::TRawDB> raw = bench::RawDatabase();
    bench::relief::TPlainSummaries plain(*raw, kAgent, "ARU_FJM_LDSDB", "JMSE", "ARU_FJM_JMMXB");
    bool ascending = false;
    bench::relief::TimeOverStartedList<TFJMReliefViewLogic>(
        state, plain,
        [](TFJMReliefViewLogic& logic) {
            logic.Recount();
            logic.SortBy(TFJMReliefViewLogic::kReliefAmountColumn);
            bench::relief::Paint(logic, TFJMReliefViewLogic::kReliefColumns);
        },
        [&](bench::relief::TPlainSummaries& summaries) {
            benchmark::DoNotOptimize(summaries.Totals());
            summaries.SortByAmount(ascending = !ascending);
            summaries.Paint();
        },
        [](TFJMReliefViewLogic& logic) {
            return logic.Totals(TReliefMode::Reductions).Persons != kRows ? "the totals miss persons" : nullptr;
        });
}
BENCHMARK(BM_ReliefViewTotalsAndSort)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
