// The classified-income rows of a large month: 100,000 rows, a quarter of
// each income kind, calculated and checked, in seconds and peak memory,
// beside the floor of the same amounts through the bare money arithmetic.
#include <benchmark/benchmark.h>

#include <vector>

#include "YKYJBenchSupport.h"
#include "f_ARU_FLSD_TaxItemKinds.h"

namespace {

using namespace kv;

constexpr int kRows = 100000;

IPtr<IARU_FLSD_TaxItem> NewRow(int i) {
    const Currency sre = Currency(3000 + i % 50000) + Currency::FromRaw(3700);
    IPtr<IARU_FLSD_TaxItem> row;
    switch (i % 4) {
        case 0: {
            IPtr<TARU_FLSD_TaxItemLGH> lgh = New<TARU_FLSD_TaxItemLGH>();
            lgh->SetSDXM("0701");
            lgh->SetCGYFS(1 + i % 13);
            row = lgh;
            break;
        }
        case 1: {
            IPtr<TARU_FLSD_TaxItemCCZL> lease = New<TARU_FLSD_TaxItemCCZL>();
            lease->SetSDXM("0801");
            lease->SetSL(Currency(10));
            lease->SetYXKCSF(Currency(275));
            row = lease;
            break;
        }
        case 2: {
            IPtr<TARU_FLSD_TaxItemCCZRSD> transfer = New<TARU_FLSD_TaxItemCCZRSD>();
            transfer->SetSDXM("0905");
            transfer->SetSFTGCCYZPZ(1);
            transfer->SetSL(Currency(20));
            transfer->SetCCYZ(Currency(1000));
            row = transfer;
            break;
        }
        default: {
            row = New<TARU_FLSD_TaxItemORSD>();
            row->SetSDXM("1099");
            break;
        }
    }
    row->SetSDYF("202103");
    row->SetSRE(sre);
    return row;
}

const std::vector<IPtr<IARU_FLSD_TaxItem>>& Rows() {
    static const std::vector<IPtr<IARU_FLSD_TaxItem>> rows = [] {
        bench::Installation();
        GetGlobalKjywrInfo()->SetSFSS(true);
        std::vector<IPtr<IARU_FLSD_TaxItem>> out;
        out.reserve(kRows);
        for (int i = 0; i < kRows; ++i) out.push_back(NewRow(i));
        return out;
    }();
    return rows;
}

void Report(benchmark::State& state) {
    state.counters["rows"] = kRows;
    state.counters["peak_MB"] = bench::PeakMegabytes();
}

void BM_CalcTax(benchmark::State& state) {
    const auto& rows = Rows();
    for (auto _ : state)
        for (const auto& row : rows)
            if (row->CalcTax("") != 0) state.SkipWithError(row->GetLastError()->GetErrorMsg().c_str());
    Report(state);
}
BENCHMARK(BM_CalcTax)->Unit(benchmark::kSecond)->Iterations(3);

void BM_Verify(benchmark::State& state) {
    const auto& rows = Rows();
    for (const auto& row : rows) row->CalcTax("");
    std::string field;
    for (auto _ : state)
        for (const auto& row : rows)
            if (row->Verify(field, "") != 0) state.SkipWithError(row->GetErrorMsg().c_str());
    Report(state);
}
BENCHMARK(BM_Verify)->Unit(benchmark::kSecond)->Iterations(3);

// The amounts of the four rules on plain values: what the records' work
// costs beyond the arithmetic.
void BM_BareArithmetic(benchmark::State& state) {
    struct TPlain {
        Currency SRE, YNSSDE, YNSE, YBTSE;
    };
    std::vector<TPlain> rows(kRows);
    for (int i = 0; i < kRows; ++i) rows[size_t(i)].SRE = Currency(3000 + i % 50000) + Currency::FromRaw(3700);
    const Currency half = Currency::FromRaw(5000), rate20 = Currency(20), hundred = Currency(100);
    for (auto _ : state) {
        for (int i = 0; i < kRows; ++i) {
            TPlain& r = rows[size_t(i)];
            switch (i % 4) {
                case 0: r.YNSSDE = (MulDivRound2(r.SRE, hundred, hundred) * half).Round(2); break;
                case 1: {
                    const Currency base = r.SRE - Currency(275);
                    r.YNSSDE = Max(Currency(), base - (base > Currency(4000) ? MulDivRound2(base, 1, 5) : Currency(800)));
                    break;
                }
                case 2: r.YNSSDE = Max(Currency(), r.SRE - Currency(1000)); break;
                default: r.YNSSDE = r.SRE; break;
            }
            r.YNSE = MulDivRound2(r.YNSSDE, rate20, hundred);
            r.YBTSE = r.YNSE;
        }
        benchmark::DoNotOptimize(rows.data());
    }
    Report(state);
}
BENCHMARK(BM_BareArithmetic)->Unit(benchmark::kSecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
