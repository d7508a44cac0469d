// A month's tax run from stored rows to stored results: staff with a wage
// row and special deductions each and the earlier months' base, for 10,000
// and 100,000 employees; persons per second and peak memory.
#include <benchmark/benchmark.h>

#include <memory>

#include "YKYJBenchSupport.h"
#include "f_ARU_YKYJ_TaxCalcMgrImpl.h"
#include "f_ARU_YKYJ_TaxCalcPreTaxIntf.h"

namespace {

using namespace kv;

// The agent of a size with the base of January and February, written once.
void Prepare(int persons) {
    bench::UseAgentOfSize(persons);
    test::TTestInstallation& i = bench::Installation();
    if (i.Count("ARU_YKYJ_WYLJB", Format("KJYWRID = %d", {persons})) == 0) {
        i.Exec(bench::Series(persons) +
               Format("INSERT INTO ARU_YKYJ_WYLJB (KJYWRID, SDYF, NSRID, SDXM, SRE, MSSR, ZXKC, ZXFJKC, QTKC, JMSE, "
                      "YKJSE, ZYKCDJZE, FY, JCFY, GXBZ) SELECT %d, '202103', printf('N%%031d', i), '0101', "
                      "2 * (6000 + (i %% 100) * 1000), 0, 2401.10, 0, 0, 0, (i %% 100) * 300, 0, 0, 10000, 1 FROM s",
                      {persons}));
    }
    bench::LoadStaff();
    YKYJPreviousTaxManager()->SetTaxBaseSource(TTaxBaseSource::tbsLocal);
}

void BM_MonthRun(benchmark::State& state) {
    const int persons = int(state.range(0));
    Prepare(persons);
    test::TTestInstallation& i = bench::Installation();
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
    state.counters["peak_MB"] = bench::PeakMegabytes();
}
BENCHMARK(BM_MonthRun)->Arg(10000)->Arg(100000)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
