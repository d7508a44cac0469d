// The annual return of business-operation income for 100,000 investors:
// the whole return's tax (beside the floor of its arithmetic over plain
// investors) and its save, in seconds and peak memory, round by
// round beside the floor: the investor rows it stored deleted and inserted
// again on the raw engine, one prepared INSERT each, in one transaction.
#include <benchmark/benchmark.h>

#include "ScjyBenchSupport.h"
#include "f_ARU_SCJY_NDSBMgrImpl.h"
#include "f_DBIntf.h"
#include "f_VarConstIntf.h"

namespace {

using namespace kv;
using bench::scjy::kInvestors;

// A return whose investors are the agent's staff, made once.
IPtr<scjy::TNDSBManager> Return() {
    static IPtr<scjy::TNDSBManager> manager = [] {
        bench::UseAgentOfSize(kInvestors);
        bench::LoadStaff();
        IPtr<scjy::TNDSBManager> m = New<scjy::TNDSBManager>();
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

// The floor's figures: the profit (income less costs), the share of
// 0.0001 % and the investor's own deduction of 60,000 for the year.
void BM_CalculateTax(benchmark::State& state) {
    bench::scjy::CalculateRounds(state, *Return(), (900000000LL - 100000000LL) * Currency::Scale, 10000,
                                 60000 * Currency::Scale);
}
BENCHMARK(BM_CalculateTax)->Unit(benchmark::kSecond)->Iterations(21);

// The investor rows the save stores.
const bench::scjy::TInvestorRows kRows = {"ARU_SCJY_NDSB_TZZXX", "2022-01-01", "2022-12-31"};

void BM_SaveNDSBData(benchmark::State& state) {
    IPtr<scjy::TNDSBManager> m = Return();
    for (int i = 0; i < m->GetNDSBTZZItems()->GetCount(); ++i) m->GetNDSBTZZItems()->GetNDSBTZZItem(i)->SetUPDATESTATUS(1);
    bench::scjy::SaveRounds(state, *m, [&] { return m->SaveNDSBData(); }, kRows);
}
BENCHMARK(BM_SaveNDSBData)->Unit(benchmark::kSecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
