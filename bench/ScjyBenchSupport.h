// What the benchmarks of the two business-operation returns share: the
// return's tax over its investors, and its save timed round by round
// beside the floor, the investor rows it stored deleted and inserted again
// on the raw engine, one prepared INSERT each, in one transaction.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BesideFloor.h"
#include "YKYJBenchSupport.h"

namespace kv::bench::scjy {

constexpr int kInvestors = 100000;

inline void Report(benchmark::State& state) {
    state.counters["investors"] = kInvestors;
    state.counters["peak_MB"] = PeakMegabytes();
}

// The rows a return keeps of its investors: the table and the period.
struct TInvestorRows {
    const char* Table;
    const char* From;
    const char* To;

    std::string Where() const {
        return Format("KJYWRID = %d AND SKSSQQ = '%s' AND SKSSQZ = '%s'", {kInvestors, From, To});
    }
};

// An investor of the tax's floor: the share and every figure the tax
// reads, the figures it works out (currency units of 1/10000). The
// deductions stand as the return holds them: the four social insurances,
// the six special additional deductions, the three other deductions, the
// investor's own deduction, the investment deduction and the donation;
// then the relief and the tax prepaid.
struct TPlainInvestor {
    enum { kSocial = 4, kSpecial = 6, kOther = 3, kFigures = kSocial + kSpecial + kOther + 3 };
    std::string NSRID;
    int64_t FPBL = 0;
    int64_t Figures[kFigures] = {};
    int64_t Relief = 0, Prepaid = 0;
    int64_t SocialTotal = 0, SpecialTotal = 0, OtherTotal = 0, Deductions = 0;
    int64_t YNSSDE = 0, SL = 0, SSKCS = 0, YNSE = 0, YBTSE = 0;
};

// The agent's investors as plain structs, read on the raw engine (untimed).
inline std::vector<TPlainInvestor> PlainInvestors(TRawDB& raw, int64_t fpbl, int64_t deductions) {
    std::vector<TPlainInvestor> investors;
    TRawDB::TStatement st = raw.Prepare(Format("SELECT NSRID FROM ARU_NSRJCXXZB WHERE KJYWRID = %d", {kInvestors}));
    while (st && sqlite3_step(*st) == SQLITE_ROW) {
        TPlainInvestor& t = investors.emplace_back();
        t.NSRID = reinterpret_cast<const char*>(sqlite3_column_text(*st, 0));
        t.FPBL = fpbl;
        t.Figures[TPlainInvestor::kSocial + TPlainInvestor::kSpecial + TPlainInvestor::kOther] = deductions;
    }
    return investors;
}

// The floor of a return's tax: every investor's deductions added up, with
// the subtotals the return keeps; its share of the profit less them; its
// rate and quick deduction from the five brackets of business income; the
// tax, and the tax to pay less the relief and the tax prepaid; in integers
// of the currency's units, rounded to cents.
inline void PlainTax(std::vector<TPlainInvestor>& investors, int64_t profit) {
    constexpr __int128 kScale = 10000, kCent = 100;
    struct TBracket {
        int64_t Upto, Rate, Quick;
    };
    static constexpr TBracket kBrackets[] = {{30000 * kScale, 500, 0},
                                             {90000 * kScale, 1000, 1500 * kScale},
                                             {300000 * kScale, 2000, 10500 * kScale},
                                             {500000 * kScale, 3000, 40500 * kScale},
                                             {INT64_MAX, 3500, 65500 * kScale}};
    // Rounded to cents half away from zero: on 64 bits where the figures
    // fit, as the machine divides them (the job's amounts do), on 128 past.
    const auto cents = [&](__int128 v, __int128 den) {
        const __int128 unit = den * kCent;
        if (v >= -(INT64_MAX / 2) && v <= INT64_MAX / 2 && unit <= INT64_MAX / 2) {
            const int64_t v64 = int64_t(v), u64 = int64_t(unit);
            return (v64 >= 0 ? v64 + u64 / 2 : v64 - u64 / 2) / u64 * int64_t(kCent);
        }
        return int64_t((v >= 0 ? v + unit / 2 : v - unit / 2) / unit * kCent);
    };
    const auto sum = [](const int64_t* from, int n) {
        int64_t total = 0;
        for (int i = 0; i < n; ++i) total += from[i];
        return total;
    };
    for (TPlainInvestor& t : investors) {
        constexpr int kSocial = TPlainInvestor::kSocial, kSpecial = TPlainInvestor::kSpecial;
        t.SocialTotal = sum(t.Figures, kSocial);
        t.SpecialTotal = sum(t.Figures + kSocial, kSpecial);
        t.OtherTotal = sum(t.Figures + kSocial + kSpecial, TPlainInvestor::kOther);
        t.Deductions = sum(t.Figures, TPlainInvestor::kFigures);
        const __int128 share = __int128(profit) * t.FPBL;
        t.YNSSDE = std::max<int64_t>(cents(share - __int128(t.Deductions) * 100 * kScale, 100 * kScale), 0);
        const TBracket* b = kBrackets;
        while (t.YNSSDE > b->Upto) ++b;
        t.SL = b->Rate;
        t.SSKCS = b->Quick;
        t.YNSE = cents(__int128(t.YNSSDE) * t.SL - __int128(t.SSKCS) * kScale, kScale);
        t.YBTSE = std::max<int64_t>(t.YNSE - t.Relief - t.Prepaid, 0);
    }
}

// Rounds of the return's tax, each beside its floor over as many plain
// investors (the share, the deductions and the profit as the return has
// them).
template <class TManager>
void CalculateRounds(benchmark::State& state, TManager& m, int64_t profit, int64_t fpbl, int64_t deductions) {
    std::unique_ptr<TRawDB> raw = RawDatabase();
    if (!*raw) return state.SkipWithError(raw->Error().c_str());
    std::vector<TPlainInvestor> investors = PlainInvestors(*raw, fpbl, deductions);
    if (investors.size() != size_t(kInvestors)) return state.SkipWithError("the floor's investors were not read");
    TRounds rounds;
    for (auto _ : state) {
        rounds.Job.push_back(Seconds([&] {
            if (m.CalculateTax() != 0) state.SkipWithError(m.GetLastError()->GetErrorMsg().c_str());
        }));
        rounds.Floor.push_back(Seconds([&] {
            PlainTax(investors, profit);
            benchmark::DoNotOptimize(investors.data());
        }));
    }
    Report(state);
    rounds.Report(state);
}

// Rounds of the save (every investor marked changed before) and of its
// floor one after the other: the investor rows the save stored, every
// column as the engine holds it (read untimed), deleted and inserted again
// by one prepared INSERT each in one transaction, as the save replaces them.
template <class TManager, class TSave>
void SaveRounds(benchmark::State& state, TManager& m, TSave save, const TInvestorRows& rows) {
    std::unique_ptr<TRawDB> raw = RawDatabase();
    if (!*raw) return state.SkipWithError(raw->Error().c_str());
    TRounds rounds;
    for (auto _ : state) {
        rounds.Job.push_back(Seconds([&] {
            if (save() != 0) state.SkipWithError(m.GetLastError()->GetErrorMsg().c_str());
        }));
        TStoredRows stored(*raw, rows.Table, rows.Where());
        if (stored.size() != size_t(kInvestors)) return state.SkipWithError("the save did not store every investor");
        bool ok = false;
        rounds.Floor.push_back(Seconds([&] { ok = stored.Delete(rows.Where()) && stored.InsertCopies({}, ""); }));
        if (!ok) return state.SkipWithError("the floor did not write the investors");
    }
    Report(state);
    rounds.Report(state);
}

}  // namespace kv::bench::scjy
