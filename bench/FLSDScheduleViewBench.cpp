// The classified-income relief view over a month of 100,000 reduction
// summaries, each with a stored line: the view's start to its first screen
// (the month read again, the totals, the first tab's list and the cells a
// screen shows) beside the raw engine reading the two statements the start
// runs to their end; a sort by the amount and a search by name beside the
// same over the summaries held as plain data; seconds and peak memory,
// round by round.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "ReliefBenchSupport.h"
#include "YKYJBenchSupport.h"
#include "f_JMSXMgrLogic.h"
#include "f_VarConstIntf.h"

namespace {

using namespace kv;

using bench::relief::kRows;
constexpr int kAgent = 750000;

void Prepare() {
    static const bool prepared = [] {
        test::TTestInstallation& i = bench::Installation();
        i.Hub()->GetKjywrInfo()->SetKJYWRID(kAgent);
        GetGlobalSystemBusinessInfo()->SetSDYF("202103");
        GetGlobalSystemBusinessInfo()->SetKJYF("202103");
        i.Exec(bench::Series(kRows) +
               Format("INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, GH, ZZLX, ZZHM, XM, GJ, RZSGLX, NSRZT, SBFS) SELECT "
                      "%d, printf('P%%031d', i), printf('%%06d', i), '201', printf('1101051949%%08d', i), '职工' || i, "
                      "'156', 10, 0, 1 FROM s",
                      {kAgent}));
        // Amounts that differ in their decimals, so that the sort has work.
        i.Exec(bench::Series(kRows) +
               Format("INSERT INTO ARU_FLSD_MXB (KJYWRID, WYID, NSRID, SDYF, KJYF, SDXM, SRE, JMSE, MSSD) SELECT %d, "
                      "'L' || i, printf('P%%031d', i), '202103', '202103', '0799', 10000, "
                      "10 + (i * 7919 %% 10000) / 100.0, 0 FROM s",
                      {kAgent}));
        i.Exec(bench::Series(kRows) +
               Format("INSERT INTO ARU_FLSD_JMMXB (KJYWRID, NSRID, SDYF, SDXM, JMSX, JMXZ, JMJE, JMFS, SJLY) SELECT "
                      "%d, printf('P%%031d', i), '202103', '0799', 'SXA031901111', '0005019901', "
                      "10 + (i * 7919 %% 10000) / 100.0, 0, 0 FROM s",
                      {kAgent}));
        bench::LoadStaff();
        return true;
    }();
    (void)prepared;
}

// The floor: the income rows' sums and the stored lines, read on the raw engine.
double TwoSelectsFloor(bench::TRawDB& raw) {
    const std::string sums = FormatSQL(
        "SELECT SDYF, NSRID, SDXM, sum(JMSE)*1.00 as JMJE, sum(MSSD)*1.00 as MSSD  FROM ARU_FLSD_MXB  WHERE KJYWRID = %d "
        "AND SDYF = %q AND (JMSE <> 0 OR MSSD <> 0) GROUP BY SDYF, NSRID, SDXM",
        {kAgent, "202103"});
    const std::string lines = FormatSQL(" SELECT * FROM ARU_FLSD_JMMXB WHERE KJYWRID = %d AND SDYF = %q ", {kAgent, "202103"});
    size_t rows = 0;
    const double seconds = bench::Seconds([&] { rows = bench::ReadRowTexts(raw, sums) + bench::ReadRowTexts(raw, lines); });
    if (rows != 2 * size_t(kRows)) std::fprintf(stderr, "the floor read %zu rows: %s\n", rows, raw.Error().c_str());
    return seconds;
}

void Paint(TJMSXMgrLogic& logic) { bench::relief::Paint(logic, TJMSXMgrLogic::kColumns); }

void BM_ReliefViewFirstScreen(benchmark::State& state) {
    Prepare();
    bench::relief::TimeFirstScreen<TJMSXMgrLogic>(state, TJMSXMgrLogic::kColumns, TwoSelectsFloor);
}
BENCHMARK(BM_ReliefViewFirstScreen)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

// The floors of the jobs over the started list: the same summaries held
// as plain data.
bench::relief::TPlainSummaries& PlainSummaries() {
    static std::unique_ptr<bench::TRawDB> raw = bench::RawDatabase();
    static bench::relief::TPlainSummaries plain(*raw, kAgent, "ARU_FLSD_MXB", "JMSE", "ARU_FLSD_JMMXB");
    return plain;
}

// The amount sort over the list the start left (the same column again, the
// other way), beside the plain summaries ordered so and their first screen.
void BM_ReliefViewAmountSort(benchmark::State& state) {
    Prepare();
    bool ascending = false;
    bench::relief::TimeOverStartedList<TJMSXMgrLogic>(
        state, PlainSummaries(),
        [](TJMSXMgrLogic& logic) {
            logic.SortBy(TJMSXMgrLogic::kAmountColumn);
            Paint(logic);
        },
        [&](bench::relief::TPlainSummaries& summaries) {
            summaries.SortByAmount(ascending = !ascending);
            summaries.Paint();
        },
        [](TJMSXMgrLogic& logic) {
            return logic.Totals(TJMSXMode::Reductions).Persons != kRows ? "the totals miss persons" : nullptr;
        });
}
BENCHMARK(BM_ReliefViewAmountSort)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// A name searched: the list of the matching summaries and its first
// screen, beside the plain summaries of that name and theirs.
void BM_ReliefViewNameSearch(benchmark::State& state) {
    Prepare();
    const std::string name = "职工777";
    bench::relief::TimeOverStartedList<TJMSXMgrLogic>(
        state, PlainSummaries(),
        [&](TJMSXMgrLogic& logic) {
            logic.Search({"", name, "", 0});
            Paint(logic);
        },
        [&](bench::relief::TPlainSummaries& summaries) {
            summaries.SearchName(name);
            summaries.Paint();
        },
        // 777, 7770-7779 and 77700-77799.
        [](TJMSXMgrLogic& logic) { return logic.RowCount() != 111 ? "the search missed persons" : nullptr; });
    if (PlainSummaries().Shown.size() != 111) state.SkipWithError("the floor's search missed persons");
}
BENCHMARK(BM_ReliefViewNameSearch)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
