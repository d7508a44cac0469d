// The FJM manager's storage over 100,000 pension rows of one month: saved
// as inserts, saved again (every row an update through the save filter),
// loaded, and deleted as a month; each in seconds and the peak memory of
// its own run, beside its floor on the raw engine: the stored rows written
// again by one prepared INSERT (or UPDATE by rowid) in one transaction and
// their month totalled once, one DELETE of as many rows, and for the load, round by round, the month's
// rows read into plain rows.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>

#include "BesideFloor.h"
#include "FJMBenchSupport.h"
#include "f_DBIntf.h"

namespace {

using namespace kv;

constexpr int kRows = 100000;
constexpr int kAgent = 700000;

using bench::PeakSinceReset;
using bench::ResetPeak;

IPtr<IARU_FJM_TaxItemManager> Manager() {
    static IPtr<IARU_FJM_TaxItemManager> manager = bench::PensionManagerWithStaff(kAgent, kRows);
    return manager;
}

// The month's pension records, one a person, calculated once.
IPtr<IARU_FJM_TaxItems> Records() {
    static IPtr<IARU_FJM_TaxItems> records = [] {
        IPtr<IARU_FJM_TaxItemManager> m = Manager();
        IPtr<IARU_FJM_TaxItems> list = m->NewTaxItems();
        for (int n = 1; n <= kRows; ++n) {
            IPtr<IARU_FJM_TaxItem> item;
            m->NewTaxItem(item, "");
            item->SetNSRID(Format("F%031d", {n}));
            item->SetSRE(Currency(1000 + n % 5000));
            item->CalcTax("");
            list->AddTaxItem(item.get());
        }
        return list;
    }();
    return records;
}

void Report(benchmark::State& state) {
    state.counters["rows"] = kRows;
    state.counters["peak_MB"] = PeakSinceReset();
}

std::string Month() { return Format("KJYWRID = %d AND SDYF = '202103'", {kAgent}); }
// The copies a floor makes of the month's rows.
std::string Copies() { return Format("KJYWRID = %d AND SDYF = 'F202103'", {kAgent}); }

// The floor of a save: the month's stored rows, read untimed, written again
// on the raw engine, as copies (an insert) or in place (an update), and the
// month's totals the save stores after its rows read once.
double SaveFloor(bool insert) {
    std::unique_ptr<bench::TRawDB> raw = bench::RawDatabase();
    bench::TStoredRows rows(*raw, "ARU_FJM_LDSDB", Month());
    if (!rows.ok() || rows.size() != size_t(kRows)) return 0;
    bool ok = false;
    const double seconds = bench::Seconds([&] {
        ok = (insert ? rows.InsertCopies({"SDYF", "WYID"}, "F") : rows.UpdateInPlace()) &&
             bench::MonthTotalsRead(*raw, "ARU_FJM_LDSDB", insert ? Copies() : Month());
    });
    if (insert) rows.Delete(Copies());
    return ok ? seconds : 0;
}

void Save(benchmark::State& state, const char* check) {
    IPtr<IARU_FJM_TaxItemManager> m = Manager();
    IPtr<IARU_FJM_TaxItems> records = Records();
    ResetPeak();
    double job = 0;
    for (auto _ : state)
        job = bench::Seconds([&] {
            if (m->SaveObjects(records.get(), "SAVETYPE=INSERT", nullptr) != 0)
                state.SkipWithError(m->GetLastError()->GetErrorMsg().c_str());
        });
    const std::string type = records->GetTaxItem(kRows - 1)->GetTagValue("SAVETYPE");
    if (type != check) state.SkipWithError(("the rows were saved as " + type).c_str());
    Report(state);
    if (const double floor = SaveFloor(type == "INSERT"); floor > 0) bench::ReportAgainstFloor(state, job, floor);
    else state.SkipWithError("the floor did not write the month's rows");
}

void BM_SaveAsInsert(benchmark::State& state) { Save(state, "INSERT"); }
BENCHMARK(BM_SaveAsInsert)->Unit(benchmark::kSecond)->Iterations(1);

void BM_SaveAgainAsUpdate(benchmark::State& state) { Save(state, "UPDATE"); }
BENCHMARK(BM_SaveAgainAsUpdate)->Unit(benchmark::kSecond)->Iterations(1);

// Rounds of the month's load and of its floor one after the other: the
// month's rows read on the raw engine, every column's text into plain rows.
void BM_Load(benchmark::State& state) {
    IPtr<IARU_FJM_TaxItemManager> m = Manager();
    std::unique_ptr<bench::TRawDB> raw = bench::RawDatabase();
    if (!*raw) return state.SkipWithError(raw->Error().c_str());
    const std::string month =
        Format("SELECT * FROM ARU_FJM_LDSDB WHERE KJYWRID = %d AND SDYF = '202103'", {kAgent});
    ResetPeak();
    bench::TRounds rounds;
    for (auto _ : state) {
        IPtr<IARU_FJM_TaxItems> loaded;
        rounds.Job.push_back(bench::Seconds([&] {
            if (m->LoadObjects(loaded, true, nullptr, nullptr, nullptr, false) != 0 || loaded->GetCount() != kRows)
                state.SkipWithError("the month's rows were not loaded");
        }));
        loaded = nullptr;
        size_t rows = 0;
        rounds.Floor.push_back(bench::Seconds([&] { rows = bench::ReadRowTexts(*raw, month); }));
        if (rows != size_t(kRows)) state.SkipWithError("the floor did not read the month");
    }
    Report(state);
    rounds.Report(state);
}
BENCHMARK(BM_Load)->Unit(benchmark::kSecond)->Iterations(3);

// The month deleted by the manager, beside its floor: as many copies of the
// month's rows (inserted untimed) deleted by one DELETE on the raw engine.
void BM_DeleteMonth(benchmark::State& state) {
    IPtr<IARU_FJM_TaxItemManager> m = Manager();
    std::unique_ptr<bench::TRawDB> raw = bench::RawDatabase();
    double floor = 0;
    {
        bench::TStoredRows rows(*raw, "ARU_FJM_LDSDB", Month());
        if (!rows.ok() || !rows.InsertCopies({"SDYF", "WYID"}, "F")) return state.SkipWithError("no copies to delete");
        floor = bench::Seconds([&] { rows.Delete(Copies()); });
    }
    ResetPeak();
    double job = 0;
    for (auto _ : state)
        job = bench::Seconds([&] {
            if (m->SaveObjects(nullptr, "SAVETYPE=DELFFYF", nullptr) != 0)
                state.SkipWithError(m->GetLastError()->GetErrorMsg().c_str());
        });
    Report(state);
    bench::ReportAgainstFloor(state, job, floor);
}
BENCHMARK(BM_DeleteMonth)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
