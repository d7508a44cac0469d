// The whole-column change of the incidental-income manager over the rows of
// 100,000 persons: "×" on the income column, every row recalculated,
// checked and saved in one call, and the list's save as an update, in
// seconds and peak memory, round by round beside the floor of the stored
// rows written again in place by one prepared UPDATE by rowid in one
// transaction on the raw engine and the month's totals read again.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "BesideFloor.h"
#include "YKYJBenchSupport.h"
#include "f_ARU_FLSD_MgrImpl.h"
#include "f_DBIntf.h"
#include "f_VarConstIntf.h"

namespace {

using namespace kv;

constexpr int kRows = 100000;

IPtr<TARU_FLSD_TaxItemManagerORSD> Manager() {
    static IPtr<TARU_FLSD_TaxItemManagerORSD> manager = [] {
        bench::UseAgentOfSize(kRows);
        bench::LoadStaff();
        IPtr<TARU_FLSD_TaxItemManagerORSD> m = New<TARU_FLSD_TaxItemManagerORSD>();
        if (m->Init() != 0) throw Exception(m->GetLastError()->GetErrorMsg());
        return m;
    }();
    return manager;
}

// One stored row of each person, its tax worked out, made once.
IPtr<IARU_FLSD_TaxItems> StoredRows() {
    static IPtr<IARU_FLSD_TaxItems> rows = [] {
        IPtr<TARU_FLSD_TaxItemManagerORSD> m = Manager();
        GetGlobalDBMechanism()->NewCommand()->ExecuteSQL(Format("DELETE FROM ARU_FLSD_MXB WHERE KJYWRID = %d", {kRows}));
        IPtr<INsrItems> staff = GetTaxNsrManager()->GetNsrItems();
        IPtr<IARU_FLSD_TaxItems> list = m->NewTaxItems();
        for (int i = 0; i < staff->GetCount(); ++i) {
            IPtr<IARU_FLSD_TaxItem> item;
            if (m->NewTaxItem(item) != 0) throw Exception(m->GetLastError()->GetErrorMsg());
            item->SetNsr(staff->GetNsrItem(i).get());
            item->SetSRE(Currency::FromRaw(12345678 + i));
            item->CalcTax("");
            list->AddTaxItem(item.get());
        }
        if (m->SaveObjects(list.get(), "SAVETYPE=INSERT;", nullptr) != 0)
            throw Exception(m->GetLastError()->GetErrorMsg());
        return list;
    }();
    return rows;
}

// The report a list save or the change leaves, removed.
void DropReport(IARU_FLSD_TaxItemManager& m) {
    if (m.GetLastError()->GetErrorCode() == 2) std::remove(m.GetLastError()->GetErrorMsg().c_str());
}

void Report(benchmark::State& state) {
    state.counters["rows"] = kRows;
    state.counters["peak_MB"] = bench::PeakMegabytes();
}

// The month's totals that a save stores in its declaration record, read
// again from the stored rows by one statement on the raw engine.
bool MonthTotals(bench::TRawDB& raw, const std::string& month) {
    bench::TRawDB::TStatement st = raw.Prepare(
        "SELECT COUNT(DISTINCT NSRID), COUNT(1), SUM(SRE) + 0.0, SUM(YNSE) + 0.0, SUM(YINGKJSE) + 0.0, "
        "SUM(YBTSE) + 0.0 FROM ARU_FLSD_MXB WHERE KJYWRID = ? AND SDYF = ?");
    if (!st) return false;
    sqlite3_bind_int(*st, 1, kRows);
    sqlite3_bind_text(*st, 2, month.data(), int(month.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(*st) != SQLITE_ROW) return false;
    benchmark::DoNotOptimize(sqlite3_column_int64(*st, 0));
    return true;
}

// Rounds of job and of the floor of its writes: the rows it stored, read
// untimed, updated in place on the raw engine, and the month's totals read
// again, as every save of the list stores them.
template <class Job>
void TimeUpdates(benchmark::State& state, IARU_FLSD_TaxItemManager& m, Job job) {
    std::unique_ptr<bench::TRawDB> raw = bench::RawDatabase();
    bench::TRounds rounds;
    for (auto _ : state) {
        int result = 0;
        rounds.Job.push_back(bench::Seconds([&] { result = job(); }));
        if (result != 0) return state.SkipWithError(m.GetLastError()->GetErrorMsg().c_str());
        DropReport(m);
        bench::TStoredRows rows(*raw, "ARU_FLSD_MXB", Format("KJYWRID = %d", {kRows}));
        bool ok = false;
        const std::string month = rows.Text(0, "SDYF");
        rounds.Floor.push_back(bench::Seconds([&] { ok = rows.ok() && rows.UpdateInPlace() && MonthTotals(*raw, month); }));
        if (!ok || rows.size() != size_t(kRows)) return state.SkipWithError("the floor did not update the rows");
    }
    Report(state);
    rounds.Report(state);
}

void BM_ModifyEntireColumn(benchmark::State& state) {
    IPtr<TARU_FLSD_TaxItemManagerORSD> m = Manager();
    IPtr<IARU_FLSD_TaxItems> rows = StoredRows();
    TimeUpdates(state, *m, [&] { return m->ModifyEntireColumn(rows.get(), "×", "收入额", "1.5", nullptr); });
}
BENCHMARK(BM_ModifyEntireColumn)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

void BM_SaveObjectsUpdate(benchmark::State& state) {
    IPtr<TARU_FLSD_TaxItemManagerORSD> m = Manager();
    IPtr<IARU_FLSD_TaxItems> rows = StoredRows();
    TimeUpdates(state, *m, [&] { return m->SaveObjects(rows.get(), "SAVETYPE=UPDATE;", nullptr); });
}
BENCHMARK(BM_SaveObjectsUpdate)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
