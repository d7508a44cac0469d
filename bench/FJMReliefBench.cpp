// The non-residents' relief schedule of a month with 100,000 reduction
// rows, each with a stored line: Init from the income rows and the stored
// lines, seconds and peak memory; beside it the two statements alone, read
// to their end.
#include <benchmark/benchmark.h>

#include "YKYJBenchSupport.h"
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

void BM_ReliefInit(benchmark::State& state) {
    Prepare();
    IPtr<TARU_FJM_JMXXManager> manager = New<TARU_FJM_JMXXManager>();
    for (auto _ : state) {
        if (manager->Init("202103", "FORCEUPDATE") != 0) {
            state.SkipWithError(manager->GetLastError()->GetErrorMsg().c_str());
            break;
        }
        if (manager->GetJSSummarys()->GetCount() != kRows || manager->GetJSSummarys()->GetFilledCount() != kRows)
            state.SkipWithError("not every summary has its line");
    }
    state.counters["rows_per_s"] = benchmark::Counter(double(kRows), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_MB"] = bench::PeakMegabytes();
}
BENCHMARK(BM_ReliefInit)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// The reduction sums and the stored lines, every column read.
void BM_TwoSelectsFloor(benchmark::State& state) {
    Prepare();
    const std::string sums = FormatSQL(
        "SELECT NSRID, SDYF, SDXM, sum(JMSE)*1.00 as JMSE FROM ARU_FJM_LDSDB  WHERE KJYWRID = %d AND SDYF = %q AND "
        "JMSE <> 0 GROUP BY NSRID, SDXM  UNION ALL SELECT NSRID, SDYF, SDXM, sum(JMSE)*1.00 as JMSE FROM "
        "ARU_FJM_FLDSDB  WHERE KJYWRID = %d AND SDYF = %q AND JMSE <> 0 GROUP BY NSRID, SDXM",
        {kAgent, "202103", kAgent, "202103"});
    const std::string lines =
        FormatSQL(" SELECT * FROM ARU_FJM_JMMXB WHERE KJYWRID = %d AND SDYF = %q AND JMFS = %d", {kAgent, "202103", 0});
    size_t cells = 0;
    for (auto _ : state) {
        for (const std::string& sql : {sums, lines}) {
            IPtr<IDBQuery> q = GetGlobalDBMechanism()->NewQuery();
            if (!q->OpenSQL(sql)) {
                state.SkipWithError(q->GetLastError().c_str());
                return;
            }
            IPtr<IDBFields> f = q->GetFields();
            for (; !q->Eof(); q->Next())
                for (int c = 0; c < f->Count(); ++c) cells += f->GetField(c)->GetAsString().size();
            q->Close();
        }
    }
    benchmark::DoNotOptimize(cells);
    state.counters["rows_per_s"] = benchmark::Counter(double(kRows), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_MB"] = bench::PeakMegabytes();
}
BENCHMARK(BM_TwoSelectsFloor)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
