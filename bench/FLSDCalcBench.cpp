// The classified-income rows of a large month: 100,000 rows, a quarter of
// each income kind, calculated and checked, in seconds and peak memory,
// round by round beside the floor: the same figures of plain rows through
// the bare money arithmetic, the rate of each row looked up by its item and
// a dividend's taxed share by its holding months. Before the rounds every
// figure of the floor is compared with the job's: a floor that works out
// other figures fails the benchmark.
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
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

// The floor's row: the inputs and every figure the calculation writes.
struct TPlain {
    std::string SDXM;
    int Months = 0;
    Currency SRE, YNSSDE, SL, YNSE, JMSE, YKJSE, YINGKJSE, YBTSE;
};

// A rate and its quick deduction, looked up by the item's code as the
// calculation looks up its formula.
struct TRate {
    Currency Fraction, QuickDeduction;
};

std::vector<TPlain> PlainRows() {
    std::vector<TPlain> rows(kRows);
    const char* const codes[] = {"0701", "0801", "0905", "1099"};
    for (int i = 0; i < kRows; ++i) {
        rows[size_t(i)].SDXM = codes[i % 4];
        rows[size_t(i)].SRE = Currency(3000 + i % 50000) + Currency::FromRaw(3700);
        rows[size_t(i)].Months = 1 + i % 13;
    }
    return rows;
}

// The taxed share of a listed company's dividend by the months the shares
// were held: up to a month all, up to a year half, longer none.
Currency HeldShare(int months) {
    return months <= 1 ? Currency(1) : months <= 12 ? Currency::FromRaw(5000) : Currency();
}

// The figures of one row on plain values: the taxable amount of its kind,
// the rate of its item, the tax, rounded, and what is left to pay.
void PlainTax(TPlain& r, int kind, const std::unordered_map<std::string, TRate>& rates) {
    const Currency hundred = Currency(100);
    switch (kind) {
        case 0: r.YNSSDE = (MulDivRound2(r.SRE, hundred, hundred) * HeldShare(r.Months)).Round(2); break;
        case 1: {
            const Currency base = r.SRE - Currency(275);
            r.YNSSDE = Max(Currency(), base - (base > Currency(4000) ? MulDivRound2(base, 1, 5) : Currency(800)));
            break;
        }
        case 2: r.YNSSDE = Max(Currency(), r.SRE - Currency(1000)); break;
        default: r.YNSSDE = r.SRE; break;
    }
    const TRate& rate = rates.at(r.SDXM);
    r.SL = rate.Fraction * hundred;
    r.YNSE = ((r.YNSSDE * rate.Fraction).Round(2) - rate.QuickDeduction).Round(2);
    r.YBTSE = r.YNSE - r.JMSE - r.YKJSE;
    r.YINGKJSE = Max(Currency(), r.YNSE - r.JMSE);
}

const std::unordered_map<std::string, TRate>& Rates() {
    static const std::unordered_map<std::string, TRate> rates = {{"0701", {Currency::FromRaw(2000), Currency()}},
                                                                 {"0801", {Currency::FromRaw(1000), Currency()}},
                                                                 {"0905", {Currency::FromRaw(2000), Currency()}},
                                                                 {"1099", {Currency::FromRaw(2000), Currency()}}};
    return rates;
}

double CalcFloor(std::vector<TPlain>& rows) {
    return bench::Seconds([&] {
        for (int i = 0; i < kRows; ++i) PlainTax(rows[size_t(i)], i % 4, Rates());
        benchmark::DoNotOptimize(rows.data());
    });
}

// A check's floor: the figures worked out again and compared with the row's.
double VerifyFloor(std::vector<TPlain>& rows) {
    return bench::Seconds([&] {
        int differ = 0;
        for (int i = 0; i < kRows; ++i) {
            TPlain again = rows[size_t(i)];
            PlainTax(again, i % 4, Rates());
            differ += again.YNSE != rows[size_t(i)].YNSE || again.YBTSE != rows[size_t(i)].YBTSE;
        }
        benchmark::DoNotOptimize(differ);
    });
}

// Whether the floor worked out every figure the job did, row by row.
bool FloorGivesTheJobsFigures(const std::vector<IPtr<IARU_FLSD_TaxItem>>& rows, const std::vector<TPlain>& plain) {
    for (size_t i = 0; i < rows.size(); ++i) {
        IARU_FLSD_TaxItem& r = *rows[i];
        const TPlain& p = plain[i];
        if (r.GetYNSSDE() != p.YNSSDE || r.GetSL() != p.SL || r.GetYNSE() != p.YNSE || r.GetYINGKJSE() != p.YINGKJSE ||
            r.GetYBTSE() != p.YBTSE)
            return false;
    }
    return true;
}

// Rounds of the rows' calculation and of its floor one after the other.
void BM_CalcTax(benchmark::State& state) {
    const auto& rows = Rows();
    std::vector<TPlain> plain = PlainRows();
    for (const auto& row : rows) row->CalcTax("");
    CalcFloor(plain);
    if (!FloorGivesTheJobsFigures(rows, plain)) return state.SkipWithError("the floor's figures are not the job's");
    bench::TRounds rounds;
    for (auto _ : state) {
        rounds.Job.push_back(bench::Seconds([&] {
            // One run for the round, as the managers' imports and column changes make one.
            IPtr<IARU_FLSD_CalcRun> run = New<TARU_FLSD_CalcRun>();
            for (const auto& row : rows)
                if (row->CalcTaxIn(run.get()) != 0) state.SkipWithError(row->GetLastError()->GetErrorMsg().c_str());
        }));
        rounds.Floor.push_back(CalcFloor(plain));
    }
    Report(state);
    rounds.Report(state);
}
BENCHMARK(BM_CalcTax)->Unit(benchmark::kSecond)->Iterations(21);

void BM_Verify(benchmark::State& state) {
    const auto& rows = Rows();
    for (const auto& row : rows) row->CalcTax("");
    std::vector<TPlain> plain = PlainRows();
    CalcFloor(plain);
    if (!FloorGivesTheJobsFigures(rows, plain)) return state.SkipWithError("the floor's figures are not the job's");
    std::string field;
    bench::TRounds rounds;
    for (auto _ : state) {
        rounds.Job.push_back(bench::Seconds([&] {
            IPtr<IARU_FLSD_CalcRun> run = New<TARU_FLSD_CalcRun>();
            for (const auto& row : rows)
                if (row->VerifyIn(run.get(), field, "") != 0) state.SkipWithError(row->GetErrorMsg().c_str());
        }));
        rounds.Floor.push_back(VerifyFloor(plain));
    }
    Report(state);
    rounds.Report(state);
}
BENCHMARK(BM_Verify)->Unit(benchmark::kSecond)->Iterations(21);

}  // namespace

BENCHMARK_MAIN();
