// The non-residents' normal wages of 100,000 persons: their zero-income rows
// made, calculated, checked and saved in one call, then copied into the
// next month (reloaded, checked against the staff, recalculated, checked
// and saved); each in seconds and the peak memory of its own run, beside
// the floor of the rows the job stored written again by one prepared
// INSERT in one transaction on the raw engine and their month totalled
// once, timed after the job (for the copy, the month copied from read by
// one SELECT and each row inserted as it is read).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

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
// transaction on the raw engine, and the copies' month totalled once as the
// save totals its month after the rows, then removed; its seconds, 0 on
// failure.
double StoredRowsFloor(const char* month) {
    std::unique_ptr<bench::TRawDB> raw = bench::RawDatabase();
    bench::TStoredRows rows(*raw, "ARU_FJM_LDSDB", Format("KJYWRID = %d AND SDYF = '%s'", {kAgent, month}));
    if (!rows.ok() || rows.size() != size_t(kPersons)) return 0;
    bool ok = false;
    const std::string copies = Format("KJYWRID = %d AND SDYF = 'F%s'", {kAgent, month});
    const double seconds = bench::Seconds([&] {
        ok = rows.InsertCopies({"SDYF", "WYID"}, "F") && bench::MonthTotalsRead(*raw, "ARU_FJM_LDSDB", copies);
    });
    rows.Delete(copies);
    return ok ? seconds : 0;
}

// The floor of a copy of a month: its rows read by one SELECT and each, as
// it is read, inserted again by one prepared INSERT in one transaction on
// the raw engine, SDYF and WYID marked apart from the originals' keys, and
// the copies' month totalled once as the save totals it; the copies removed
// after. Its seconds, 0 unless every row was copied.
double CopiedRowsFloor(const char* month) {
    std::unique_ptr<bench::TRawDB> raw = bench::RawDatabase();
    std::vector<std::string> columns;
    bench::TRawDB::TStatement info = raw->Prepare("PRAGMA table_info(ARU_FJM_LDSDB)");
    while (info && sqlite3_step(*info) == SQLITE_ROW)
        if (sqlite3_column_int(*info, 5) != 1) columns.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(*info, 1)));
    std::string names, marks;
    for (const std::string& c : columns) names += (names.empty() ? "" : ", ") + c, marks += marks.empty() ? "?" : ", ?";
    int copied = 0;
    bool ok = true;
    const double seconds = bench::Seconds([&] {
        raw->Exec("BEGIN");
        bench::TRawDB::TStatement read = raw->Prepare("SELECT " + names + " FROM ARU_FJM_LDSDB WHERE " +
                                                      Format("KJYWRID = %d AND SDYF = '%s'", {kAgent, month}));
        bench::TRawDB::TStatement write = raw->Prepare("INSERT INTO ARU_FJM_LDSDB (" + names + ") VALUES (" + marks + ")");
        std::string text;
        while (ok && read && write && sqlite3_step(*read) == SQLITE_ROW) {
            for (size_t c = 0; c < columns.size(); ++c) {
                if (columns[c] == "SDYF" || columns[c] == "WYID") {
                    const unsigned char* t = sqlite3_column_text(*read, int(c));
                    text = "F" + std::string(t ? reinterpret_cast<const char*>(t) : "");
                    sqlite3_bind_text(*write, int(c) + 1, text.data(), int(text.size()), SQLITE_TRANSIENT);
                } else {
                    sqlite3_bind_value(*write, int(c) + 1, sqlite3_column_value(*read, int(c)));
                }
            }
            ok = sqlite3_step(*write) == SQLITE_DONE && sqlite3_reset(*write) == SQLITE_OK;
            copied += ok;
        }
        ok = ok && bench::MonthTotalsRead(*raw, "ARU_FJM_LDSDB",
                                          Format("KJYWRID = %d AND SDYF = 'F%s'", {kAgent, month}));
        ok = raw->Exec(ok ? "COMMIT" : "ROLLBACK") && ok;
    });
    if (!ok) std::fprintf(stderr, "the floor's copy: %s\n", raw->Error().c_str());
    raw->Exec(Format("DELETE FROM ARU_FJM_LDSDB WHERE KJYWRID = %d AND SDYF = 'F%s'", {kAgent, month}));
    return ok && copied == kPersons ? seconds : 0;
}

void JobBesideFloor(benchmark::State& state, double job, double floor) {
    if (floor > 0) bench::ReportAgainstFloor(state, job, floor);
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
    JobBesideFloor(state, job, StoredRowsFloor("202103"));
}
BENCHMARK(BM_ZeroIncomeRows)->Unit(benchmark::kSecond)->Iterations(1);

// The month the copy reads: the zero-income rows of 202103 as
// BM_ZeroIncomeRows saves them, saved by the same call, untimed, once a
// program where no benchmark before saved them; false when they are not
// all stored.
bool MonthToCopy(IARU_FJM_TaxItemManagerWJRZCGZXJ& m) {
    const auto stored = [] {
        std::unique_ptr<bench::TRawDB> raw = bench::RawDatabase();
        bench::TRawDB::TStatement count = raw->Prepare(
            Format("SELECT count(*) FROM ARU_FJM_LDSDB WHERE KJYWRID = %d AND SDYF = '202103'", {kAgent}));
        return count && sqlite3_step(*count) == SQLITE_ROW ? sqlite3_column_int(*count, 0) : -1;
    };
    if (stored() == 0) {
        IPtr<INsrItems> persons = GetTaxNsrManager()->GetNsrItems();
        IPtr<IARU_FJM_TaxItems> made = m.NewTaxItems();
        if (m.GenerateZeroSRObjects(persons.get(), made.get(), nullptr, "") != 0) return false;
    }
    return stored() == kPersons;
}

void BM_CopyIntoTheNextMonth(benchmark::State& state) {
    IPtr<IARU_FJM_TaxItemManagerWJRZCGZXJ> m = Wages();
    if (!MonthToCopy(*m)) {
        state.SkipWithError(("the month to copy was not saved: " + m->GetLastError()->GetErrorMsg()).c_str());
        return;
    }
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
    JobBesideFloor(state, job, CopiedRowsFloor("202103"));
}
BENCHMARK(BM_CopyIntoTheNextMonth)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
