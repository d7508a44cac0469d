// A month's tax run from stored rows to stored results: staff with a wage
// row and special deductions each and the earlier months' base, for 10,000
// and 100,000 employees; persons per second and peak memory.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <memory>

#include "TestInstallation.h"
#include "f_ARU_YKYJ_TaxCalcMgrImpl.h"
#include "f_ARU_YKYJ_TaxCalcPreTaxIntf.h"
#include "f_TaxNsrIntf.h"

namespace {

using namespace kv;

test::TTestInstallation& Installation() {
    static auto* install = [] {
        auto* i = new test::TTestInstallation({}, "STARTTYPE=1;SDYF=202103");
        i->InitHub();
        return i;
    }();
    return *install;
}

// The agent of a size: its staff, March's wage rows and the base of
// January and February, written once.
void Prepare(int persons) {
    test::TTestInstallation& i = Installation();
    const int agent = persons;
    i.Hub()->GetKjywrInfo()->SetKJYWRID(agent);
    i.Hub()->GetKjywrInfo()->SetKJYWRBM(Format("AGENT%d", {agent}));
    GetGlobalSystemBusinessInfo()->SetSDYF("202103");
    GetGlobalSystemBusinessInfo()->SetKJYF("202103");
    if (i.Count("ARU_NSRJCXXZB", Format("KJYWRID = %d", {agent})) == 0) {
        const std::string series = Format("WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < %d) ",
                                          {persons});
        i.Exec(series + Format("INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, ZZLX, ZZHM, GH, XM, GJ, RZSGLX, RZSGRQ, "
                               "NSRZT, SBZT, SFKCJCFY) SELECT %d, printf('N%%031d', i), '201', printf('1101051980%%08d', "
                               "i), printf('%%06d', i), '张' || char(19968 + i %% 20000), '156', 10, '2018-01-01', 0, "
                               "2, 1 FROM s",
                               {agent}));
        // Wages from 6,000 to 105,000 a month: every bracket is reached.
        i.Exec(series + Format("INSERT INTO ARU_YKYJ_GZXJB (KJYWRID, NSRID, QSRQ, ZZRQ, SDYF, SDXM, KJYF, SRE, "
                               "BQZXKCHJ, ZNJYZC, BQZXFJKCHJ, ZXFJKCHJLJ, GXBZ, WYID) SELECT %d, printf('N%%031d', i), "
                               "'2021-03-01', '2021-03-31', '202103', '0101', '202103', 6000 + (i %% 100) * 1000 + "
                               "0.37, 1200.55, 2000, 2000, 6000, 1, printf('W%%031d', i) FROM s",
                               {agent}));
        i.Exec(series + Format("INSERT INTO ARU_YKYJ_WYLJB (KJYWRID, SDYF, NSRID, SDXM, SRE, MSSR, ZXKC, ZXFJKC, QTKC, "
                               "JMSE, YKJSE, ZYKCDJZE, FY, JCFY, GXBZ) SELECT %d, '202103', printf('N%%031d', i), "
                               "'0101', 2 * (6000 + (i %% 100) * 1000), 0, 2401.10, 0, 0, 0, (i %% 100) * 300, 0, 0, "
                               "10000, 1 FROM s",
                               {agent}));
    }
    GetTaxNsrManager()->ReSet();
    GetTaxNsrManager()->Init(nullptr, nullptr);
    YKYJPreviousTaxManager()->SetTaxBaseSource(TTaxBaseSource::tbsLocal);
}

double PeakMegabytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;
}

void BM_MonthRun(benchmark::State& state) {
    const int persons = int(state.range(0));
    Prepare(persons);
    test::TTestInstallation& i = Installation();
    IPtr<TYKYJTaxCalcManager> manager = New<TYKYJTaxCalcManager>();
    for (auto _ : state) {
        state.PauseTiming();
        i.Exec(Format("UPDATE ARU_YKYJ_GZXJB SET GXBZ = 1 WHERE KJYWRID = %d", {persons}));
        i.Exec(Format("UPDATE ARU_YKYJ_WYLJB SET GXBZ = 1 WHERE KJYWRID = %d", {persons}));
        state.ResumeTiming();
        if (manager->CalcTax(nullptr) != 0) {
            state.SkipWithError(manager->GetLastError()->GetErrorMsg().c_str());
            break;
        }
    }
    if (i.Count("ARU_YKYJ_GZXJJSB", Format("KJYWRID = %d", {persons})) != persons)
        state.SkipWithError("not every person has a result");
    state.counters["persons_per_s"] =
        benchmark::Counter(double(persons), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_MonthRun)->Arg(10000)->Arg(100000)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
