// The annual return of business-operation income for 100,000 investors:
// the whole return's tax and its save, in seconds and peak memory, beside
// the floor of the same investor rows inserted raw in one transaction.
#include <benchmark/benchmark.h>

#include "YKYJBenchSupport.h"
#include "f_ARU_SCJY_NDSBMgrImpl.h"
#include "f_DBIntf.h"
#include "f_VarConstIntf.h"

namespace {

using namespace kv;

constexpr int kInvestors = 100000;

// A return whose investors are the agent's staff, made once.
IPtr<TNDSBManager> Return() {
    static IPtr<TNDSBManager> manager = [] {
        bench::UseAgentOfSize(kInvestors);
        bench::LoadStaff();
        IPtr<TNDSBManager> m = New<TNDSBManager>();
        IPtr<INDSBQYItem> qy = m->GetNDSBQYItem();
        qy->SetSKSSQQ("2022-01-01");
        qy->SetSKSSQZ("2022-12-31");
        qy->SetSRZE(Currency(900000000));
        qy->SetCBFYZE_YYCB(Currency(100000000));
        for (int i = 1; i <= kInvestors; ++i) {
            IPtr<INDSBTZZItem> item = m->NewNDSBTZZItem();
            item->SetNSRID(Format("N%031d", {i}));
            item->SetSKSSQQ("2022-01-01");
            item->SetSKSSQZ("2022-12-31");
            item->SetFPBL(Currency::FromRaw(10000));  // 0.0001 %
            m->GetNDSBTZZItems()->Add(item.get());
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
    IPtr<TNDSBManager> m = Return();
    for (auto _ : state)
        if (m->CalculateTax() != 0) state.SkipWithError(m->GetLastError()->GetErrorMsg().c_str());
    Report(state);
}
BENCHMARK(BM_CalculateTax)->Unit(benchmark::kSecond)->Iterations(3);

void BM_SaveNDSBData(benchmark::State& state) {
    IPtr<TNDSBManager> m = Return();
    for (int i = 0; i < m->GetNDSBTZZItems()->GetCount(); ++i) m->GetNDSBTZZItems()->GetNDSBTZZItem(i)->SetUPDATESTATUS(1);
    for (auto _ : state)
        if (m->SaveNDSBData() != 0) state.SkipWithError(m->GetLastError()->GetErrorMsg().c_str());
    Report(state);
}
BENCHMARK(BM_SaveNDSBData)->Unit(benchmark::kSecond)->Iterations(2);

// The same rows, one INSERT each, in one transaction: the floor.
void BM_RawInvestorRows(benchmark::State& state) {
    Return();
    IPtr<IDBMechanism> db = GetGlobalDBMechanism();
    for (auto _ : state) {
        db->BeginTrans();
        IPtr<IDBCommand> command = db->NewCommand();
        command->ExecuteSQL("DELETE FROM ARU_SCJY_NDSB_TZZXX");
        for (int i = 1; i <= kInvestors; ++i)
            command->ExecuteSQL(Format("INSERT INTO ARU_SCJY_NDSB_TZZXX (KJYWRID, NSRID, SKSSQQ, SKSSQZ, FPBL, "
                                       "TZZJCFY, YXKCDGRFYJQTKC, YNSSDE, YNSE, SL, SSKCS, YBTSE) VALUES (%d, 'N%031d', "
                                       "'2022-01-01', '2022-12-31', %16.4f, %16.2f, %16.2f, %16.2f, %16.2f, %16.2f, "
                                       "%16.2f, %16.2f)",
                                       {kInvestors, i, Currency(1), Currency(60000), Currency(60000), Currency(0),
                                        Currency(0), Currency(0), Currency(0), Currency(0)}));
        db->CommitTrans();
    }
    Report(state);
}
BENCHMARK(BM_RawInvestorRows)->Unit(benchmark::kSecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
