// The prepayment return of business-operation income for 100,000
// investors: the whole return's tax (beside the floor of its arithmetic
// over plain investors) and its save, in seconds and peak
// memory, the save round by round beside the floor: the investor rows it
// stored deleted and inserted again on the raw engine, one prepared INSERT
// each, in one transaction.
#include <benchmark/benchmark.h>

#include "ScjyBenchSupport.h"
#include "f_ARU_SCJY_YJSBMgrImpl.h"
#include "f_DBIntf.h"
#include "f_VarConstIntf.h"

namespace {

using namespace kv;
using bench::scjy::kInvestors;

// A method-1 return whose investors are the agent's staff, made once.
IPtr<scjy::TYJSBManager> Return() {
    static IPtr<scjy::TYJSBManager> manager = [] {
        bench::UseAgentOfSize(kInvestors);
        bench::LoadStaff();
        IPtr<scjy::TYJSBManager> m = New<scjy::TYJSBManager>();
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

// The floor's figures: the profit (the income, no costs), the share of
// 0.0001 % and the investor's own deduction of 5,000 a month of the quarter.
void BM_CalculateTax(benchmark::State& state) {
    bench::scjy::CalculateRounds(state, *Return(), 900000000LL * Currency::Scale, 10000, 15000 * Currency::Scale);
}
BENCHMARK(BM_CalculateTax)->Unit(benchmark::kSecond)->Iterations(21);

// The investor rows the save stores.
const bench::scjy::TInvestorRows kRows = {"ARU_SCJY_YJSB_TZZXX", "2021-01-01", "2021-03-31"};

void BM_SaveObject(benchmark::State& state) {
    IPtr<scjy::TYJSBManager> m = Return();
    for (int i = 0; i < m->GetYJSBTZZItems()->GetCount(); ++i) m->GetYJSBTZZItems()->GetYJSBTZZItem(i)->SetUPDATESTATUS(1);
    bench::scjy::SaveRounds(state, *m, [&] { return m->SaveObject(); }, kRows);
}
BENCHMARK(BM_SaveObject)->Unit(benchmark::kSecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
