// The non-residents' normal wages of 100,000 persons: their zero-income rows
// made, calculated, checked and saved in one call, then copied into the
// next month (reloaded, checked against the staff, recalculated, checked
// and saved); each in seconds and the peak memory of its own run, beside
// the floor of one prepared INSERT of as many rows in one transaction
// through the database layer (FJMStorageBench's BM_RawPreparedInsert).
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "FJMBenchSupport.h"
#include "f_ARU_FJM_CategoryMgrIntf.h"

namespace {

using namespace kv;

constexpr int kPersons = 100000;
constexpr int kAgent = 730000;

using bench::PeakSinceReset;
using bench::ResetPeak;

IPtr<IARU_FJM_TaxItemManagerWJRZCGZXJ> Wages() {
    static IPtr<IARU_FJM_TaxItemManagerWJRZCGZXJ> wages = [] {
        bench::PensionManagerWithStaff(kAgent, kPersons);
        IPtr<IARU_FJM_TaxItemManagerWJRZCGZXJ> m = ARU_FJM_TaxItemManagerWJRZCGZXJ();
        m->Init();
        return m;
    }();
    return wages;
}

void Report(benchmark::State& state) {
    state.counters["rows"] = kPersons;
    state.counters["peak_MB"] = PeakSinceReset();
}

void BM_ZeroIncomeRows(benchmark::State& state) {
    IPtr<IARU_FJM_TaxItemManagerWJRZCGZXJ> m = Wages();
    IPtr<INsrItems> persons = GetTaxNsrManager()->GetNsrItems();
    ResetPeak();
    for (auto _ : state) {
        IPtr<IARU_FJM_TaxItems> made = m->NewTaxItems();
        if (m->GenerateZeroSRObjects(persons.get(), made.get(), nullptr, "") != 0 || made->GetCount() != kPersons)
            state.SkipWithError(m->GetLastError()->GetErrorMsg().c_str());
    }
    Report(state);
}
BENCHMARK(BM_ZeroIncomeRows)->Unit(benchmark::kSecond)->Iterations(1);

void BM_CopyIntoTheNextMonth(benchmark::State& state) {
    IPtr<IARU_FJM_TaxItemManagerWJRZCGZXJ> m = Wages();
    GetGlobalSystemBusinessInfo()->SetSDYF("202104");
    GetGlobalSystemBusinessInfo()->SetKJYF("202104");
    GetFJMCategoryManager()->GetDeclareManager()->ReSet();
    m->ClearQuery();
    ResetPeak();
    for (auto _ : state) {
        IPtr<IARU_FJM_TaxItems> copied = m->NewTaxItems();
        if (m->ImportFromPreMonth("202104", "", nullptr, copied.get()) != 0 || copied->GetCount() != kPersons)
            state.SkipWithError(m->GetLastError()->GetErrorMsg().c_str());
    }
    Report(state);
}
BENCHMARK(BM_CopyIntoTheNextMonth)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
