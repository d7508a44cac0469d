// What the benchmarks of the relief schedule views share: a form that
// wants nothing, the cells of a first screen, and the view's logic timed
// round by round beside a floor: from its start to the first screen beside
// the same reads on the raw engine, or a job over the list its start left
// beside the same operation on the same summaries held as plain records.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "YKYJBenchSupport.h"
#include "f_CodeDictIntf.h"
#include "f_ReliefScheduleLogic.h"

namespace kv::bench::relief {

constexpr int kRows = 100000;
constexpr int kScreenRows = 20;

class TQuietHost : public TReliefViewHost {
public:
    void RowsChanged() override {}
    bool ChooseExport(IPtr<IExportInfo>&) override { return false; }
    void SendToCaller(uint32_t, intptr_t) override {}
    void PostToCaller(uint32_t, intptr_t) override {}
    void CloseView() override {}
};

// The cells of the rows a screen shows.
template <class Logic>
void Paint(Logic& logic, int columns) {
    size_t chars = 0;
    for (int r = 0; r < kScreenRows && r < logic.RowCount(); ++r)
        for (int c = 0; c < columns; ++c) chars += logic.Cell(r, c).size();
    benchmark::DoNotOptimize(chars);
}

using TFloor = std::function<double(TRawDB&)>;

// A new view's logic started and its first screen painted, each round.
template <class Logic>
void TimeFirstScreen(benchmark::State& state, int columns, const TFloor& floor) {
    std::unique_ptr<TRawDB> raw = RawDatabase();
    if (!*raw) return state.SkipWithError(raw->Error().c_str());
    TRounds rounds;
    TQuietHost host;
    for (auto _ : state) {
        rounds.Job.push_back(Seconds([&] {
            Logic logic(host);
            logic.Start();
            Paint(logic, columns);
            if (logic.RowCount() != kRows) state.SkipWithError("not every summary is listed");
        }));
        rounds.Floor.push_back(floor(*raw));
    }
    state.counters["peak_MB"] = PeakMegabytes();
    rounds.Report(state);
}

// A relief summary as plain data: its person's texts, its item, its amount
// in ten-thousandths and its fill state (1 not filled in, 2 filled in, 3
// in part), read once on the raw engine.
struct TPlainSummary {
    std::string Nsrid, Gh, Xm, Zzlx, Zzhm, Sdxm;
    int64_t Amount = 0;
    int State = 1;
};

// The month's summaries of an income table (its amounts summed by person
// and item where amount is not 0) with their lines' state and their
// persons, as plain data; the list shown, and the names of the codes the
// cells show.
struct TPlainSummaries {
    std::vector<TPlainSummary> Rows;
    std::vector<const TPlainSummary*> Shown;
    std::unordered_map<std::string, std::string> Names;  // "Z"/"S" + a document type's or an item's code

    TPlainSummaries(TRawDB& raw, int agent, const std::string& income, const std::string& amount,
                    const std::string& lines) {
        const std::string sql = Format(
            "SELECT s.NSRID, n.GH, n.XM, n.ZZLX, n.ZZHM, s.SDXM, s.JMJE, CASE WHEN l.JMJE IS NULL THEN 1 WHEN "
            "l.JMJE = s.JMJE THEN 2 ELSE 3 END FROM (SELECT NSRID, SDXM, sum(%s) AS JMJE FROM %s WHERE KJYWRID = %d "
            "AND SDYF = '202103' AND %s <> 0 GROUP BY NSRID, SDXM) s JOIN ARU_NSRJCXXZB n ON n.KJYWRID = %d AND "
            "n.NSRID = s.NSRID LEFT JOIN (SELECT NSRID, SDXM, sum(JMJE) AS JMJE FROM %s WHERE KJYWRID = %d AND "
            "SDYF = '202103' GROUP BY NSRID, SDXM) l ON l.NSRID = s.NSRID AND l.SDXM = s.SDXM",
            {amount, income, agent, amount, agent, lines, agent});
        TRawDB::TStatement st = raw.Prepare(sql);
        const auto text = [&](int c) {
            const unsigned char* t = sqlite3_column_text(*st, c);
            return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
        };
        while (st && sqlite3_step(*st) == SQLITE_ROW)
            Rows.push_back({text(0), text(1), text(2), text(3), text(4), text(5),
                            std::llround(sqlite3_column_double(*st, 6) * 10000), sqlite3_column_int(*st, 7)});
        for (const TPlainSummary& r : Rows) {
            Shown.push_back(&r);
            Names.emplace("Z" + r.Zzlx, GetZZLXCodeDict()->GetNameByCode(r.Zzlx).Text());
            Names.emplace("S" + r.Sdxm, GetSDXMCodeDict()->GetNameByCode(r.Sdxm).Text());
        }
    }

    // The persons with a summary filled in and their amounts' sum.
    std::pair<size_t, int64_t> Totals() const {
        std::unordered_set<std::string_view> persons(Rows.size());
        int64_t amount = 0;
        for (const TPlainSummary& r : Rows)
            if (r.State != 1) {
                persons.insert(r.Nsrid);
                amount += r.Amount;
            }
        return {persons.size(), amount};
    }
    // The amounts are read once into pairs with their summaries, the pairs
    // ordered, the list written back: no comparison reads a summary.
    void SortByAmount(bool ascending) {
        keyed_.clear();
        for (const TPlainSummary* s : Shown) keyed_.emplace_back(s->Amount, s);
        std::stable_sort(keyed_.begin(), keyed_.end(), [ascending](const auto& a, const auto& b) {
            return ascending ? a.first < b.first : b.first < a.first;
        });
        for (size_t i = 0; i < keyed_.size(); ++i) Shown[i] = keyed_[i].second;
    }
    // The summaries whose person's name holds the text.
    void SearchName(const std::string& name) {
        Shown.clear();
        for (const TPlainSummary& r : Rows)
            if (r.Xm.find(name) != std::string::npos) Shown.push_back(&r);
    }
    // The cells of the rows a screen shows.
    size_t Paint() const {
        static const char* const states[] = {"", "未填写", "已填写", "填写不完整"};
        size_t chars = 0;
        std::string cell;
        char amount[32];
        for (size_t r = 0; r < size_t(kScreenRows) && r < Shown.size(); ++r) {
            const TPlainSummary& s = *Shown[r];
            std::snprintf(amount, sizeof amount, "%.2f", double(s.Amount) / 10000);
            for (const std::string* text : {&s.Gh, &s.Xm, &Names.at("Z" + s.Zzlx), &s.Zzhm, &Names.at("S" + s.Sdxm)}) {
                cell = *text;
                chars += cell.size();
            }
            for (const char* text : {static_cast<const char*>(amount), states[s.State & 3], s.State == 2 ? "查看" : "填写"}) {
                cell = text;
                chars += cell.size();
            }
        }
        benchmark::DoNotOptimize(chars);
        return chars;
    }

private:
    std::vector<std::pair<int64_t, const TPlainSummary*>> keyed_;  // the amount sort's pairs, kept for the next
};

// job over one started logic each round, beside floor over the same
// summaries held as plain data (plain, read before the rounds); check (a
// failure text, or nothing) looks at the logic after the rounds.
template <class Logic>
void TimeOverStartedList(benchmark::State& state, TPlainSummaries& plain, const std::function<void(Logic&)>& job,
                         const std::function<void(TPlainSummaries&)>& floor,
                         const std::function<const char*(Logic&)>& check) {
    if (plain.Rows.size() != size_t(kRows)) return state.SkipWithError("the floor's summaries are short");
    TQuietHost host;
    Logic logic(host);
    logic.Start();
    TRounds rounds;
    for (auto _ : state) {
        rounds.Job.push_back(Seconds([&] { job(logic); }));
        rounds.Floor.push_back(Seconds([&] { floor(plain); }));
    }
    if (const char* failure = check(logic)) state.SkipWithError(failure);
    state.counters["peak_MB"] = PeakMegabytes();
    rounds.Report(state);
}

}  // namespace kv::bench::relief
