// The prepayment return of business-operation income for 100,000
// investors: the whole return's tax and its save, in seconds and peak
// memory, beside the floor of the same investor rows inserted raw in one
// transaction.
#include <benchmark/benchmark.h>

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

void BM_SaveObject(benchmark::State& state) {
    IPtr<TYJSBManager> m = Return();
    for (int i = 0; i < m->GetYJSBTZZItems()->GetCount(); ++i) m->GetYJSBTZZItems()->GetYJSBTZZItem(i)->SetUPDATESTATUS(1);
    for (auto _ : state)
        if (m->SaveObject() != 0) state.SkipWithError(m->GetLastError()->GetErrorMsg().c_str());
    Report(state);
}
BENCHMARK(BM_SaveObject)->Unit(benchmark::kSecond)->Iterations(2);

// The same rows, one INSERT each, in one transaction: the floor.
void BM_RawInvestorRows(benchmark::State& state) {
    Return();
    IPtr<IDBMechanism> db = GetGlobalDBMechanism();
    for (auto _ : state) {
        db->BeginTrans();
        IPtr<IDBCommand> command = db->NewCommand();
        command->ExecuteSQL("DELETE FROM ARU_SCJY_YJSB_TZZXX");
        for (int i = 1; i <= kInvestors; ++i)
            command->ExecuteSQL(Format("INSERT INTO ARU_SCJY_YJSB_TZZXX (KJYWRID, NSRID, SKSSQQ, SKSSQZ, FPBL, YNSSDE, "
                                       "YNSE, SL, SSKCS, YBTSE) VALUES (%d, 'N%031d', '2021-01-01', '2021-03-31', "
                                       "%16.4f, %16.2f, %16.2f, %16.2f, %16.2f, %16.2f)",
                                       {kInvestors, i, Currency(1), Currency(85000), Currency(7000), Currency(0),
                                        Currency(1500), Currency(7000)}));
        db->CommitTrans();
    }
    Report(state);
}
BENCHMARK(BM_RawInvestorRows)->Unit(benchmark::kSecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
