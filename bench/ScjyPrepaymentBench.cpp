// The prepayment return of business-operation income for 100,000
// investors: the whole return's tax and its save, in seconds and peak
// memory, the save round by round beside the floor: the same investor rows
// inserted on the raw engine, one prepared INSERT each, in one transaction.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <iterator>
#include <memory>

#include "YKYJBenchSupport.h"
#include "f_ARU_SCJY_YJSBMgrImpl.h"
#include "f_DBIntf.h"
#include "f_VarConstIntf.h"

namespace {

using namespace kv;

constexpr int kInvestors = 100000;

// A method-1 return whose investors are the agent's staff, made once.
IPtr<TYJSBManager> Return() {
    static IPtr<TYJSBManager> manager = [] {
        bench::UseAgentOfSize(kInvestors);
        bench::LoadStaff();
        IPtr<TYJSBManager> m = New<TYJSBManager>();
        IPtr<IYJSBQYItem> qy = m->GetYJSBQYItem();
        qy->SetSKSSQQ("2021-01-01");
        qy->SetSKSSQZ("2021-03-31");
        qy->SetSBFS(1);
        qy->SetSRZE(Currency(900000000));
        for (int i = 1; i <= kInvestors; ++i) {
            IPtr<IYJSBTZZItem> item = m->NewYJSBTZZItem();
            item->SetNSRID(Format("N%031d", {i}));
            item->SetSKSSQQ("2021-01-01");
            item->SetSKSSQZ("2021-03-31");
            item->SetFPBL(Currency::FromRaw(10000));  // 0.0001 %
            m->GetYJSBTZZItems()->Add(item.get());
        }
        return m;
    }();
    return manager;
}

void Report(benchmark::State& state) {
    state.counters["investors"] = kInvestors;
    state.counters["peak_MB"] = bench::PeakMegabytes();
}

void BM_CalculateTax(benchmark::State& state) {
    IPtr<TYJSBManager> m = Return();
    for (auto _ : state)
        if (m->CalculateTax() != 0) state.SkipWithError("CalculateTax failed");
    Report(state);
}
BENCHMARK(BM_CalculateTax)->Unit(benchmark::kSecond)->Iterations(3);

// The floor of the save: the same investor rows on the raw engine, the
// table emptied and one prepared INSERT run for each row with its values
// bound, in one transaction.
double RawInvestorRows(bench::TRawDB& raw) {
    return bench::Seconds([&] {
        raw.Exec("BEGIN IMMEDIATE");
        raw.Exec("DELETE FROM ARU_SCJY_YJSB_TZZXX");
        bench::TRawDB::TStatement st = raw.Prepare("INSERT INTO ARU_SCJY_YJSB_TZZXX (KJYWRID, NSRID, SKSSQQ, SKSSQZ, FPBL, YNSSDE, YNSE, SL, SSKCS, YBTSE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        char nsrid[40];
        for (int i = 1; i <= kInvestors; ++i) {
            std::snprintf(nsrid, sizeof nsrid, "N%031d", i);
            sqlite3_bind_int(*st, 1, kInvestors);
            sqlite3_bind_text(*st, 2, nsrid, -1, SQLITE_STATIC);
            sqlite3_bind_text(*st, 3, "2021-01-01", -1, SQLITE_STATIC);
            sqlite3_bind_text(*st, 4, "2021-03-31", -1, SQLITE_STATIC);
            const double amounts[] = {1, 85000, 7000, 0, 1500, 7000};
            for (size_t k = 0; k < std::size(amounts); ++k) sqlite3_bind_double(*st, int(k) + 5, amounts[k]);
            if (sqlite3_step(*st) != SQLITE_DONE) std::fprintf(stderr, "floor insert: %s\n", raw.Error().c_str());
            sqlite3_reset(*st);
        }
        raw.Exec("COMMIT");
    });
}

// Rounds of the save and of its floor one after the other.
void BM_SaveObject(benchmark::State& state) {
    IPtr<TYJSBManager> m = Return();
    for (int i = 0; i < m->GetYJSBTZZItems()->GetCount(); ++i) m->GetYJSBTZZItems()->GetYJSBTZZItem(i)->SetUPDATESTATUS(1);
    std::unique_ptr<bench::TRawDB> raw = bench::RawDatabase();
    if (!*raw) return state.SkipWithError(raw->Error().c_str());
    bench::TRounds rounds;
    for (auto _ : state) {
        rounds.Job.push_back(bench::Seconds([&] {
            if (m->SaveObject() != 0) state.SkipWithError(m->GetLastError()->GetErrorMsg().c_str());
        }));
        rounds.Floor.push_back(RawInvestorRows(*raw));
    }
    Report(state);
    rounds.Report(state);
}
BENCHMARK(BM_SaveObject)->Unit(benchmark::kSecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
