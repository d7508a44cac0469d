// The tax-reduction schedule of a month of 100,000 wage rows, 10,000 of
// them with a reduction amount and a stored line (a tenth of those lines
// short of the amount): building the summaries and the filing gate's
// report, seconds and peak memory.
#include <benchmark/benchmark.h>

#include "YKYJBenchSupport.h"
#include "f_ARU_YKYJ_JMXXMgrImpl.h"

namespace {

using namespace kv;

void Prepare(int persons) {
    bench::UseAgentOfSize(persons);
    test::TTestInstallation& i = bench::Installation();
    if (i.Count("ARU_YKYJ_JMMXB", Format("KJYWRID = %d", {persons})) == 0) {
        i.Exec(Format("UPDATE ARU_NSRJCXXZB SET SBFS = 1 WHERE KJYWRID = %d", {persons}));
        i.Exec(Format("UPDATE ARU_YKYJ_GZXJB SET JMSE = 10 WHERE KJYWRID = %d AND CAST(substr(NSRID, 2) AS INTEGER) "
                      "%% 10 = 0",
                      {persons}));
        i.Exec(Format("INSERT INTO ARU_YKYJ_JMMXB (KJYWRID, NSRID, SDYF, SDXM, JMSX, JMXZ, JMJE, JMFS, SJLY) SELECT "
                      "KJYWRID, NSRID, SDYF, SDXM, 'SXA031900042', '0005012710', CASE WHEN CAST(substr(NSRID, 2) AS "
                      "INTEGER) %% 100 = 0 THEN 9 ELSE 10 END, 0, 0 FROM ARU_YKYJ_GZXJB WHERE KJYWRID = %d AND JMSE <> 0",
                      {persons}));
    }
    bench::LoadStaff();
}

void BM_Init(benchmark::State& state) {
    const int persons = int(state.range(0));
    Prepare(persons);
    IPtr<TARU_YKYJ_JMXXManager> m = New<TARU_YKYJ_JMXXManager>();
    for (auto _ : state) {
        if (m->Init("202103") != 0) {
            state.SkipWithError(m->GetLastError()->GetErrorMsg().c_str());
            break;
        }
        if (m->GetJSSummarys()->GetCount() != persons / 10) state.SkipWithError("a summary is missing");
    }
    state.counters["peak_MB"] = bench::PeakMegabytes();
}
BENCHMARK(BM_Init)->Arg(100000)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

void BM_CanDeclare(benchmark::State& state) {
    const int persons = int(state.range(0));
    Prepare(persons);
    IPtr<TARU_YKYJ_JMXXManager> m = New<TARU_YKYJ_JMXXManager>();
    if (m->Init("202103") != 0) state.SkipWithError(m->GetLastError()->GetErrorMsg().c_str());
    for (auto _ : state) {
        // A tenth of the lines fall short: the answer is the report file.
        if (m->GetCanDeclare() || m->GetLastError()->GetErrorCode() != 2) state.SkipWithError("no report");
    }
    state.counters["peak_MB"] = bench::PeakMegabytes();
}
BENCHMARK(BM_CanDeclare)->Arg(100000)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
