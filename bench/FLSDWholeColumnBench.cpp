// The whole-column change of the incidental-income manager over the rows of
// 100,000 persons: "×" on the income column, every row recalculated,
// checked and saved in one call, in seconds and peak memory, beside a bare
// SaveObjects UPDATE of the same rows.
#include <benchmark/benchmark.h>

#include <cstdio>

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

void BM_ModifyEntireColumn(benchmark::State& state) {
    IPtr<TARU_FLSD_TaxItemManagerORSD> m = Manager();
    IPtr<IARU_FLSD_TaxItems> rows = StoredRows();
    for (auto _ : state) {
        if (m->ModifyEntireColumn(rows.get(), "×", "收入额", "1.5", nullptr) != 0)
            state.SkipWithError(m->GetLastError()->GetErrorMsg().c_str());
        state.PauseTiming();
        DropReport(*m);
        state.ResumeTiming();
    }
    Report(state);
}
BENCHMARK(BM_ModifyEntireColumn)->Unit(benchmark::kSecond)->Iterations(2);

void BM_SaveObjectsUpdate(benchmark::State& state) {
    IPtr<TARU_FLSD_TaxItemManagerORSD> m = Manager();
    IPtr<IARU_FLSD_TaxItems> rows = StoredRows();
    for (auto _ : state) {
        if (m->SaveObjects(rows.get(), "SAVETYPE=UPDATE;", nullptr) != 0)
            state.SkipWithError(m->GetLastError()->GetErrorMsg().c_str());
        state.PauseTiming();
        DropReport(*m);
        state.ResumeTiming();
    }
    Report(state);
}
BENCHMARK(BM_SaveObjectsUpdate)->Unit(benchmark::kSecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
