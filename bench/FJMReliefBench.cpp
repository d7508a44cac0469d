// The non-residents' relief schedule of a month with 100,000 reduction
// rows, each with a stored line: Init from the income rows and the stored
// lines, seconds and peak memory; round by round beside it the four
// statements alone, read to their end on the raw engine.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "FJMBenchSupport.h"
#include "f_ARU_FJM_JMXXMgrImpl.h"
#include "f_DBIntf.h"
#include "f_VarConstIntf.h"

namespace {

using namespace kv;

constexpr int kRows = 100000;
constexpr int kAgent = 730000;

void Prepare() {
    static const bool prepared = [] {
        test::TTestInstallation& i = bench::Installation();
        i.Hub()->GetKjywrInfo()->SetKJYWRID(kAgent);
        GetGlobalSystemBusinessInfo()->SetSDYF("202103");
        i.Exec(bench::Series(kRows) +
               Format("INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, ZZLX, ZZHM, XM, GJ, RZSGLX, NSRZT) SELECT %d, "
                      "printf('F%%031d', i), '208', printf('E%%08d', i), 'Person ' || i, '840', 10, 0 FROM s",
                      {kAgent}));
        i.Exec(bench::Series(kRows) +
               Format("INSERT INTO ARU_FJM_LDSDB (KJYWRID, WYID, NSRID, SDYF, SDXM, KJYF, SRE, SL, YNSE, JMSE) "
                      "SELECT %d, 'L' || i, printf('F%%031d', i), '202103', '0402', '202103', 1000, 20, 160, 10 FROM s",
                      {kAgent}));
        i.Exec(bench::Series(kRows) +
               Format("INSERT INTO ARU_FJM_JMMXB (KJYWRID, NSRID, SDYF, SDXM, JMSX, JMXZ, JMJE, JMFS, SJLY) SELECT "
                      "%d, printf('F%%031d', i), '202103', '0402', 'SXA031900042', '0005012710', 10, 0, 1 FROM s",
                      {kAgent}));
        bench::LoadStaff();
        return true;
    }();
    (void)prepared;
}

// The floor: the statements the start runs, read on the raw engine.
double StartStatementsFloor(bench::TRawDB& raw) { return bench::ReliefStartFloor(raw, kAgent, 2 * size_t(kRows)); }

// Rounds of the start and of its floor one after the other.
void BM_ReliefInit(benchmark::State& state) {
    Prepare();
    std::unique_ptr<bench::TRawDB> raw = bench::RawDatabase();
    if (!*raw) return state.SkipWithError(raw->Error().c_str());
    bench::TRounds rounds;
    for (auto _ : state) {
        IPtr<TARU_FJM_JMXXManager> manager = New<TARU_FJM_JMXXManager>();
        rounds.Job.push_back(bench::Seconds([&] {
            if (manager->Init("202103", "FORCEUPDATE") != 0)
                state.SkipWithError(manager->GetLastError()->GetErrorMsg().c_str());
        }));
        if (manager->GetJSSummarys()->GetCount() != kRows || manager->GetJSSummarys()->GetFilledCount() != kRows)
            state.SkipWithError("not every summary has its line");
        manager = nullptr;
        rounds.Floor.push_back(StartStatementsFloor(*raw));
    }
    state.counters["rows_per_s"] = benchmark::Counter(double(kRows), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_MB"] = bench::PeakMegabytes();
    rounds.Report(state);
}
BENCHMARK(BM_ReliefInit)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
