// The tax-reduction schedule of a month of 100,000 wage rows, 10,000 of
// them with a reduction amount and a stored line (a tenth of those lines
// short of the amount): building the summaries and the filing gate's
// report, seconds and peak memory. And the health insurance schedule of
// 20,000 persons with SYJKBX whose policies stand two months back: the
// month's load with the carry-over, which checks and stores every policy.
#include <benchmark/benchmark.h>

#include "YKYJBenchSupport.h"
#include "f_ARU_YKYJ_JMXXMgrImpl.h"
#include "f_ARU_YKYJ_SYJKBXMgrImpl.h"
#include "f_CodeDictIntf.h"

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

void PrepareHealth(int persons) {
    bench::UseAgentOfSize(persons);
    test::TTestInstallation& i = bench::Installation();
    if (i.Count("ARU_YKYJ_SYJKBXMXB", Format("KJYWRID = %d AND SDYF = '202101'", {persons})) == 0) {
        i.Exec(Format("UPDATE ARU_NSRJCXXZB SET SBFS = 1 WHERE KJYWRID = %d", {persons}));
        i.Exec(Format("UPDATE ARU_YKYJ_GZXJB SET SYJKBX = 150 WHERE KJYWRID = %d", {persons}));
        i.Exec(Format("INSERT INTO ARU_YKYJ_SYJKBXMXB (KJYWRID, SYSBM, SDYF, NSRID, QSRQ, ZZRQ, BZ, NDBF, YDBF, BQKCJE, "
                      "BDSXRQ, SJLY, LSID) SELECT KJYWRID, '2018' || printf('%%013d', CAST(substr(NSRID, 2) AS INTEGER)) "
                      "|| '1', '202101', NSRID, '2021-01-01', '2021-01-31', '', 2400, 200, 150, '2020-06-01', 0, '' FROM "
                      "ARU_YKYJ_GZXJB WHERE KJYWRID = %d AND SDYF = '202103'",
                      {persons}));
    }
    // Every run carries the policies anew.
    i.Exec(Format("DELETE FROM ARU_YKYJ_SYJKBXMXB WHERE KJYWRID = %d AND SDYF = '202103'", {persons}));
    bench::LoadStaff();
}

void BM_HealthInitWithCarryOver(benchmark::State& state) {
    const int persons = int(state.range(0));
    PrepareHealth(persons);
    for (const char* rule : {"pjgzxxGz", "gjjxxGz", "jcfyxxGz", "syjkbxxxGz"})
        bench::Installation().Exec(FormatSQL(
            "INSERT OR REPLACE INTO PZB_NEW (LXID, KJYWRID, GZXX, GXSJ) VALUES (%q, %d, '{}', '2020-01-01')",
            {rule, persons}));
    GetZHCSCodeDict()->UpdateDict(0);
    IPtr<TARU_YKYJ_SYJKBXManager> m = New<TARU_YKYJ_SYJKBXManager>();
    for (auto _ : state) {
        if (m->Init("202103", 0, true) != 0) {
            state.SkipWithError(m->GetLastError()->GetErrorMsg().c_str());
            break;
        }
        if (m->GetSummaryItems()->GetNsrCount() != persons) state.SkipWithError("a policy was not carried");
    }
    state.counters["peak_MB"] = bench::PeakMegabytes();
}
BENCHMARK(BM_HealthInitWithCarryOver)->Arg(20000)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
