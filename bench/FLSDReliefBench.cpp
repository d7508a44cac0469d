// The relief schedule of a classified-income month of 100,000 income rows,
// 10,000 of them with a reduction amount and a stored line (a tenth of
// those lines short of the amount): Init from the income rows and the
// stored lines and the filing condition, seconds and peak memory; Init
// round by round beside the two queries it runs, read on the raw engine.
#include <benchmark/benchmark.h>

#include <memory>

#include "YKYJBenchSupport.h"
#include "f_ARU_FLSD_JMXXMgrImpl.h"
#include "f_CodeDictIntf.h"
#include "f_DBIntf.h"
#include "f_VarConstIntf.h"

namespace {

using namespace kv;

constexpr int kRows = 100000;

void Prepare() {
    bench::UseAgentOfSize(kRows);
    test::TTestInstallation& i = bench::Installation();
    if (i.Count("ARU_FLSD_MXB", Format("KJYWRID = %d", {kRows})) == 0) {
        i.Exec(Format("UPDATE ARU_NSRJCXXZB SET SBFS = 1 WHERE KJYWRID = %d", {kRows}));
        i.Exec(bench::Series(kRows) +
               Format("INSERT INTO ARU_FLSD_MXB (KJYWRID, WYID, NSRID, SDYF, KJYF, SDXM, SRE, JMSE, MSSD) SELECT %d, "
                      "printf('F%%031d', i), printf('N%%031d', i), '202103', '202103', '0601', 10000, CASE WHEN i "
                      "%% 10 = 0 THEN 10 ELSE 0 END, 0 FROM s",
                      {kRows}));
        i.Exec(Format("INSERT INTO ARU_FLSD_JMMXB (KJYWRID, NSRID, SDYF, SDXM, JMSX, JMXZ, JMJE, JMFS, SJLY) SELECT "
                      "KJYWRID, NSRID, SDYF, SDXM, 'SXA031901111', '0005019901', CASE WHEN CAST(substr(NSRID, 2) AS "
                      "INTEGER) %% 100 = 0 THEN 9 ELSE 10 END, 0, 0 FROM ARU_FLSD_MXB WHERE KJYWRID = %d AND JMSE <> 0",
                      {kRows}));
    }
    bench::LoadStaff();
}

void Report(benchmark::State& state) {
    state.counters["rows"] = kRows;
    state.counters["peak_MB"] = bench::PeakMegabytes();
}

// The floor: the two statements of Init read on the raw engine, every
// column's text into plain rows.
double BareQueries(bench::TRawDB& raw) {
    const std::string summaries = FormatSQL(
        "SELECT SDYF, NSRID, SDXM, sum(JMSE)*1.00 as JMJE, sum(MSSD)*1.00 as MSSD  FROM ARU_FLSD_MXB  WHERE KJYWRID = "
        "%d AND SDYF = %q AND (JMSE <> 0 OR MSSD <> 0) AND NSRID <> %q  GROUP BY SDYF, NSRID, SDXM",
        {kRows, "202103", GetZZLXCodeDict()->GetHZSBKey()});
    const std::string lines =
        FormatSQL(" SELECT * FROM ARU_FLSD_JMMXB WHERE KJYWRID = %d AND SDYF = %q ", {kRows, "202103"});
    return bench::Seconds([&] { benchmark::DoNotOptimize(bench::ReadRowTexts(raw, summaries) + bench::ReadRowTexts(raw, lines)); });
}

// Rounds of Init and of its floor one after the other.
void BM_Init(benchmark::State& state) {
    Prepare();
    std::unique_ptr<bench::TRawDB> raw = bench::RawDatabase();
    if (!*raw) return state.SkipWithError(raw->Error().c_str());
    IPtr<TARU_FLSD_JMXXManager> m = New<TARU_FLSD_JMXXManager>();
    bench::TRounds rounds;
    for (auto _ : state) {
        rounds.Job.push_back(bench::Seconds([&] {
            if (m->Init("202103", "FORCEUPDATE") != 0) state.SkipWithError(m->GetLastError()->GetErrorMsg().c_str());
        }));
        if (m->GetJMSummarys()->GetCount() != kRows / 10) state.SkipWithError("a summary is missing");
        rounds.Floor.push_back(BareQueries(*raw));
    }
    Report(state);
    rounds.Report(state);
}
BENCHMARK(BM_Init)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

void BM_CanDeclare(benchmark::State& state) {
    Prepare();
    IPtr<TARU_FLSD_JMXXManager> m = New<TARU_FLSD_JMXXManager>();
    if (m->Init("202103", "") != 0) state.SkipWithError(m->GetLastError()->GetErrorMsg().c_str());
    for (auto _ : state) {
        // A tenth of the lines fall short.
        if (m->GetCanDeclare()) state.SkipWithError("the short lines went unnoticed");
    }
    Report(state);
}
BENCHMARK(BM_CanDeclare)->Unit(benchmark::kSecond)->Iterations(2)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
