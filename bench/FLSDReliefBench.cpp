// The relief schedule of a classified-income month of 100,000 income rows,
// 10,000 of them with a reduction amount and a stored line (a tenth of
// those lines short of the amount): Init from the income rows and the
// stored lines and the filing condition, seconds and peak memory; Init
// round by round beside the two queries it runs, read on the raw engine;
// the filing condition beside the same check of plain rows.
#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "YKYJBenchSupport.h"
#include "f_ARU_FLSD_JMXXMgrImpl.h"
#include "f_CodeDictIntf.h"
#include "f_DBIntf.h"
#include "f_VarConstIntf.h"

namespace {

using namespace kv;

constexpr int kRows = 100000;

void Prepare() {
    bench::UseAgentOfSize(kRows);
    test::TTestInstallation& i = bench::Installation();
    if (i.Count("ARU_FLSD_MXB", Format("KJYWRID = %d", {kRows})) == 0) {
        i.Exec(Format("UPDATE ARU_NSRJCXXZB SET SBFS = 1 WHERE KJYWRID = %d", {kRows}));
        i.Exec(bench::Series(kRows) +
               Format("INSERT INTO ARU_FLSD_MXB (KJYWRID, WYID, NSRID, SDYF, KJYF, SDXM, SRE, JMSE, MSSD) SELECT %d, "
                      "printf('F%%031d', i), printf('N%%031d', i), '202103', '202103', '0601', 10000, CASE WHEN i "
                      "%% 10 = 0 THEN 10 ELSE 0 END, 0 FROM s",
                      {kRows}));
        i.Exec(Format("INSERT INTO ARU_FLSD_JMMXB (KJYWRID, NSRID, SDYF, SDXM, JMSX, JMXZ, JMJE, JMFS, SJLY) SELECT "
                      "KJYWRID, NSRID, SDYF, SDXM, 'SXA031901111', '0005019901', CASE WHEN CAST(substr(NSRID, 2) AS "
                      "INTEGER) %% 100 = 0 THEN 9 ELSE 10 END, 0, 0 FROM ARU_FLSD_MXB WHERE KJYWRID = %d AND JMSE <> 0",
                      {kRows}));
    }
    bench::LoadStaff();
}

void Report(benchmark::State& state) {
    state.counters["rows"] = kRows;
    state.counters["peak_MB"] = bench::PeakMegabytes();
}

// The floor: the two statements of Init read on the raw engine, every
// column's text into plain rows.
double BareQueries(bench::TRawDB& raw) {
    const std::string summaries = FormatSQL(
        "SELECT SDYF, NSRID, SDXM, sum(JMSE)*1.00 as JMJE, sum(MSSD)*1.00 as MSSD  FROM ARU_FLSD_MXB  WHERE KJYWRID = "
        "%d AND SDYF = %q AND (JMSE <> 0 OR MSSD <> 0) AND NSRID <> %q  GROUP BY SDYF, NSRID, SDXM",
        {kRows, "202103", GetZZLXCodeDict()->GetHZSBKey()});
    const std::string lines =
        FormatSQL(" SELECT * FROM ARU_FLSD_JMMXB WHERE KJYWRID = %d AND SDYF = %q ", {kRows, "202103"});
    return bench::Seconds([&] { benchmark::DoNotOptimize(bench::ReadRowTexts(raw, summaries) + bench::ReadRowTexts(raw, lines)); });
}

// Rounds of Init and of its floor one after the other.
void BM_Init(benchmark::State& state) {
    Prepare();
    std::unique_ptr<bench::TRawDB> raw = bench::RawDatabase();
    if (!*raw) return state.SkipWithError(raw->Error().c_str());
    IPtr<TARU_FLSD_JMXXManager> m = New<TARU_FLSD_JMXXManager>();
    bench::TRounds rounds;
    for (auto _ : state) {
        rounds.Job.push_back(bench::Seconds([&] {
            if (m->Init("202103", "FORCEUPDATE") != 0) state.SkipWithError(m->GetLastError()->GetErrorMsg().c_str());
        }));
        if (m->GetJMSummarys()->GetCount() != kRows / 10) state.SkipWithError("a summary is missing");
        rounds.Floor.push_back(BareQueries(*raw));
    }
    Report(state);
    rounds.Report(state);
}
BENCHMARK(BM_Init)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

// The reduction summaries as plain rows: the amount and its lines' amounts,
// in ten-thousandths, read once on the raw engine (Init's own two reads).
struct TPlainSummary {
    int64_t Amount = 0;
    std::vector<int64_t> Lines;
};

std::vector<TPlainSummary> PlainSummaries(bench::TRawDB& raw) {
    std::vector<TPlainSummary> summaries;
    std::map<std::string, size_t> byKey;
    const auto each = [&](const std::string& sql, const std::function<void(sqlite3_stmt*)>& row) {
        bench::TRawDB::TStatement st = raw.Prepare(sql);
        while (st && sqlite3_step(*st) == SQLITE_ROW) row(*st);
    };
    const auto key = [](sqlite3_stmt* st) {
        return std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) + "/" +
               reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
    };
    const auto cents = [](sqlite3_stmt* st, int c) { return std::llround(sqlite3_column_double(st, c) * 10000); };
    each(Format("SELECT NSRID, SDXM, sum(JMSE) FROM ARU_FLSD_MXB WHERE KJYWRID = %d AND SDYF = '202103' AND JMSE <> 0 "
                "GROUP BY NSRID, SDXM",
                {kRows}),
         [&](sqlite3_stmt* st) {
             byKey[key(st)] = summaries.size();
             summaries.push_back({cents(st, 2), {}});
         });
    each(Format("SELECT NSRID, SDXM, JMJE FROM ARU_FLSD_JMMXB WHERE KJYWRID = %d AND SDYF = '202103' AND JMFS = 0",
                {kRows}),
         [&](sqlite3_stmt* st) {
             if (auto it = byKey.find(key(st)); it != byKey.end()) summaries[it->second].Lines.push_back(cents(st, 2));
         });
    return summaries;
}

// The floor's filing condition: every summary's lines added up against its
// amount, the list filled only when each one is.
bool PlainCanDeclare(const std::vector<TPlainSummary>& summaries) {
    size_t filled = 0;
    for (const TPlainSummary& s : summaries) {
        int64_t total = 0;
        for (int64_t line : s.Lines) total += line;
        filled += !s.Lines.empty() && total == s.Amount;
    }
    return summaries.empty() || filled == summaries.size();
}

// Rounds of the filing condition and of its floor one after the other,
// each a hundred times over the list Init left.
void BM_CanDeclare(benchmark::State& state) {
    Prepare();
    std::unique_ptr<bench::TRawDB> raw = bench::RawDatabase();
    if (!*raw) return state.SkipWithError(raw->Error().c_str());
    IPtr<TARU_FLSD_JMXXManager> m = New<TARU_FLSD_JMXXManager>();
    if (m->Init("202103", "") != 0) return state.SkipWithError(m->GetLastError()->GetErrorMsg().c_str());
    const std::vector<TPlainSummary> plain = PlainSummaries(*raw);
    size_t lined = 0;
    for (const TPlainSummary& s : plain) lined += !s.Lines.empty();
    if (plain.size() != size_t(m->GetJMSummarys()->GetCount()) || lined != plain.size())
        return state.SkipWithError("the plain rows differ");
    constexpr int kTimes = 100;
    bench::TRounds rounds;
    for (auto _ : state) {
        int job = 0, floor = 0;
        rounds.Job.push_back(bench::Seconds([&] {
            for (int i = 0; i < kTimes; ++i) job += m->GetCanDeclare();
        }));
        rounds.Floor.push_back(bench::Seconds([&] {
            for (int i = 0; i < kTimes; ++i) {
                floor += PlainCanDeclare(plain);
                benchmark::ClobberMemory();
            }
        }));
        // A tenth of the lines fall short.
        if (job != 0 || floor != 0) return state.SkipWithError("the short lines went unnoticed");
    }
    Report(state);
    rounds.Report(state);
}
BENCHMARK(BM_CanDeclare)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
