// The non-residents' normal wages of 100,000 persons: their zero-income rows
// made, calculated, checked and saved in one call, then copied into the
// next month (reloaded, checked against the staff, recalculated, checked
// and saved); each in seconds and the peak memory of its own run, beside
// the floor of the rows the job stored written again by one prepared
// INSERT in one transaction on the raw engine, timed after the job.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>

#include "BesideFloor.h"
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

// The floor of a save of the month's rows: the rows the job stored, read
// untimed, inserted again as copies by one prepared INSERT in one
// transaction on the raw engine, then removed; its seconds, 0 on failure.
double StoredRowsFloor(const char* month) {
    std::unique_ptr<bench::TRawDB> raw = bench::RawDatabase();
    bench::TStoredRows rows(*raw, "ARU_FJM_LDSDB", Format("KJYWRID = %d AND SDYF = '%s'", {kAgent, month}));
    if (!rows.ok() || rows.size() != size_t(kPersons)) return 0;
    bool ok = false;
    const double seconds = bench::Seconds([&] { ok = rows.InsertCopies({"SDYF", "WYID"}, "F"); });
    rows.Delete(Format("KJYWRID = %d AND SDYF = 'F%s'", {kAgent, month}));
    return ok ? seconds : 0;
}

void JobBesideFloor(benchmark::State& state, double job, const char* month) {
    if (const double floor = StoredRowsFloor(month); floor > 0) bench::ReportAgainstFloor(state, job, floor);
    else state.SkipWithError("the floor did not write the stored rows");
}

void BM_ZeroIncomeRows(benchmark::State& state) {
    IPtr<IARU_FJM_TaxItemManagerWJRZCGZXJ> m = Wages();
    IPtr<INsrItems> persons = GetTaxNsrManager()->GetNsrItems();
    ResetPeak();
    double job = 0;
    for (auto _ : state) {
        IPtr<IARU_FJM_TaxItems> made = m->NewTaxItems();
        job = bench::Seconds([&] {
            if (m->GenerateZeroSRObjects(persons.get(), made.get(), nullptr, "") != 0 || made->GetCount() != kPersons)
                state.SkipWithError(m->GetLastError()->GetErrorMsg().c_str());
        });
    }
    Report(state);
    JobBesideFloor(state, job, "202103");
}
BENCHMARK(BM_ZeroIncomeRows)->Unit(benchmark::kSecond)->Iterations(1);

void BM_CopyIntoTheNextMonth(benchmark::State& state) {
    IPtr<IARU_FJM_TaxItemManagerWJRZCGZXJ> m = Wages();
    GetGlobalSystemBusinessInfo()->SetSDYF("202104");
    GetGlobalSystemBusinessInfo()->SetKJYF("202104");
    GetFJMCategoryManager()->GetDeclareManager()->ReSet();
    m->ClearQuery();
    ResetPeak();
    double job = 0;
    for (auto _ : state) {
        IPtr<IARU_FJM_TaxItems> copied = m->NewTaxItems();
        job = bench::Seconds([&] {
            if (m->ImportFromPreMonth("202104", "", nullptr, copied.get()) != 0 || copied->GetCount() != kPersons)
                state.SkipWithError(m->GetLastError()->GetErrorMsg().c_str());
        });
    }
    Report(state);
    JobBesideFloor(state, job, "202104");
}
BENCHMARK(BM_CopyIntoTheNextMonth)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
