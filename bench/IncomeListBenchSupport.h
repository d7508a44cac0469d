// What the benchmarks of the returns' income lists share: a list loaded
// afresh round by round, a job round by round, each beside sqlite3
// reading the same rows on the installation's database, a page turned with
// its rows touched, the texts of one screen of cells, the peak memory with
// the rounds, and the run that removes the scratch installation at its end.
#pragma once

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "PlainRows.h"
#include "YKYJBenchSupport.h"

namespace kv::bench::lists {

inline void Report(benchmark::State& state, const TRounds& rounds) {
    state.counters["peak_MB"] = PeakMegabytes();
    rounds.Report(state);
}

// Rounds of a new List loaded by load (its failure, or empty), beside the
// read of floorSql; the last list lives until the next is made.
template <class List, class Load>
void TimeLoads(benchmark::State& state, const std::string& floorSql, Load load) {
    std::unique_ptr<TRawDB> raw = RawDatabase();
    if (!*raw) return state.SkipWithError(raw->Error().c_str());
    std::unique_ptr<List> list;
    TRounds rounds;
    for (auto _ : state) {
        list.reset();
        list = std::make_unique<List>();
        std::string why;
        rounds.Job.push_back(Seconds([&] { why = load(*list); }));
        if (!why.empty()) return state.SkipWithError(why.c_str());
        rounds.Floor.push_back(Seconds([&] { benchmark::DoNotOptimize(ReadRowTexts(*raw, floorSql)); }));
    }
    Report(state, rounds);
}

// Rounds of job beside the read of floorSql.
template <class Job>
void TimeBesideRead(benchmark::State& state, TRawDB& raw, const std::string& floorSql, Job job) {
    TRounds rounds;
    for (auto _ : state) {
        rounds.Job.push_back(Seconds(job));
        rounds.Floor.push_back(Seconds([&] { benchmark::DoNotOptimize(ReadRowTexts(raw, floorSql)); }));
    }
    Report(state, rounds);
}

// Rounds of job beside floor over the rows of floorSql held as plain
// records (read once, before the rounds, as the list holds its rows when
// the job works on them); rows the number they must be.
template <class Job, class Floor>
void TimeBesidePlainRows(benchmark::State& state, TRawDB& raw, const std::string& floorSql, size_t rows, Job job,
                         Floor floor) {
    const TPlainRows plain = ReadPlainRows(raw, floorSql);
    if (plain.size() != rows) return state.SkipWithError("the floor's plain rows are short");
    const TPlainList list = plain.All();
    TRounds rounds;
    for (auto _ : state) {
        rounds.Job.push_back(Seconds(job));
        rounds.Floor.push_back(Seconds([&] { floor(list); }));
    }
    Report(state, rounds);
}

// The floor of a page turn: the next page of the plain list (round the
// pages) taken as a range of the list, as the income lists hand out theirs,
// and each of its rows touched (its first cell's length read).
struct TPlainPageTurn {
    size_t Page = 0, PageSize = 0;
    void operator()(const TPlainList& list) {
        const size_t pages = (list.size() + PageSize - 1) / PageSize;
        Page = (Page + 1) % pages;
        const size_t from = Page * PageSize, to = std::min(list.size(), from + PageSize);
        for (size_t i = from; i < to; ++i) benchmark::DoNotOptimize(list[i]->empty() ? 0 : (*list[i])[0].size());
    }
};

// The next page, or atEnd on the last; the page's rows listed as the grid
// lists them, each touched (its business object found through the row's
// own table, as the floor reads a field of each of its rows).
template <class Logic, class AtEnd>
void TurnPage(Logic& logic, AtEnd atEnd) {
    if (logic.NextEnabled()) logic.NextPage();
    else atEnd();
    for (auto* row : logic.PageRows()) benchmark::DoNotOptimize(static_cast<IBusinessObject*>(row));
}

// The texts of the first rows of the page in the columns props.
template <class Logic>
void ReadScreen(const Logic& logic, int rows, const std::vector<std::string>& props) {
    for (int r = 0; r < rows; ++r) {
        auto row = logic.PageRow(r);
        for (const std::string& p : props) benchmark::DoNotOptimize(logic.CellText(row.get(), p));
    }
}

// The benchmarks run; the scratch installation goes when the run ends.
inline int RunAndRemoveInstallation(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(Installation().Root(), ec);
    return 0;
}

}  // namespace kv::bench::lists
