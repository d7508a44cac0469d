// A month's tax run from stored rows to stored results: staff with a wage
// row and special deductions each and the earlier months' base, for 10,000
// and 100,000 employees; persons per second, the run's own peak memory,
// and beside the run its floor on the raw engine: the month's wage and base
// rows read, and in one transaction the same result and split rows inserted
// by one prepared INSERT each and the change marks of the rows read cleared
// by one UPDATE a table (floor_s, ratio), each the median of a few rounds.
// The month run's memory at 100,000 and 300,000 persons beside the floor
// of its results held as plain rows.
// Then the kinds stored row by row (royalties, the annual bonus) beside
// their floor.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "BesideFloor.h"
#include "YKYJBenchSupport.h"
#include "f_ARU_YKYJ_TaxCalcMgrImpl.h"
#include "f_ARU_YKYJ_TaxCalcPreTaxIntf.h"

namespace {

using namespace kv;

// The agent of a size with the base of January and February, written once.
void Prepare(int persons) {
    bench::UseAgentOfSize(persons);
    test::TTestInstallation& i = bench::Installation();
    if (i.Count("ARU_YKYJ_WYLJB", Format("KJYWRID = %d", {persons})) == 0) {
        i.Exec(bench::Series(persons) +
               Format("INSERT INTO ARU_YKYJ_WYLJB (KJYWRID, SDYF, NSRID, SDXM, SRE, MSSR, ZXKC, ZXFJKC, QTKC, JMSE, "
                      "YKJSE, ZYKCDJZE, FY, JCFY, GXBZ) SELECT %d, '202103', printf('N%%031d', i), '0101', "
                      "2 * (6000 + (i %% 100) * 1000), 0, 2401.10, 0, 0, 0, (i %% 100) * 300, 0, 0, 10000, 1 FROM s",
                      {persons}));
    }
    bench::LoadStaff();
    YKYJPreviousTaxManager()->SetTaxBaseSource(TTaxBaseSource::tbsLocal);
}

// The agent's month back to its first calculation: no results, every
// income row changed.
void ResetMonth(int agent, std::initializer_list<const char*> results, std::initializer_list<const char*> incomes) {
    test::TTestInstallation& i = bench::Installation();
    for (const char* table : results) i.Exec(Format("DELETE FROM %s WHERE KJYWRID = %d", {table, agent}));
    for (const char* table : incomes) i.Exec(Format("UPDATE %s SET GXBZ = 1 WHERE KJYWRID = %d", {table, agent}));
}

// A few rounds of the manager's month run, each from the month reset by
// before (untimed) and followed by its floor: the median run, floor and
// ratio of a round, so that a passing load on the machine (and the first
// run's loading of the process's tax tables) moves none of them much.
struct TRounds {
    double Run = 0, Floor = 0, Ratio = 0;
};
constexpr int kRounds = 5;

double Median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

TRounds TimedRounds(benchmark::State& state, TYKYJTaxCalcManager& manager, const std::function<void()>& before,
                    const std::function<double()>& floor) {
    std::vector<double> runs, floors, ratios;
    double peak = 0;
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            before();
            // The peak is the run's own: the floor's copy of every stored cell is no part of it.
            bench::ResetPeak();
            const auto start = std::chrono::steady_clock::now();
            if (manager.CalcTax(nullptr) != 0) {
                state.SkipWithError(manager.GetLastError()->GetErrorMsg().c_str());
                return {};
            }
            runs.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            peak = std::max(peak, bench::PeakSinceReset());
            floors.push_back(floor());
            ratios.push_back(runs.back() / floors.back());
        }
        state.SetIterationTime(Median(runs));
    }
    const TRounds median{Median(runs), Median(floors), Median(ratios)};
    state.counters["peak_MB"] = peak;
    state.counters["floor_s"] = median.Floor;
    state.counters["ratio"] = median.Ratio;
    return median;
}

// The floor of a run on the raw engine: the month's income rows of each
// kind read, and in one transaction the result rows the run stored inserted
// again as copies (their NSRID apart, so no key meets the run's) by one
// prepared INSERT a table and the change marks the run cleared written by
// one UPDATE a table; the copies are removed again. Its seconds, NaN when a
// write failed.
double RunFloor(bench::TRawDB& raw, int agent, std::initializer_list<const char*> results,
                std::initializer_list<const char*> incomes) {
    const std::string month = Format("KJYWRID = %d AND SDYF = '202103'", {agent});
    std::vector<std::unique_ptr<bench::TStoredRows>> stored;
    for (const char* table : results) stored.push_back(std::make_unique<bench::TStoredRows>(raw, table, month));
    bool ok = true;
    const double seconds = bench::Seconds([&] {
        for (const char* table : incomes)
            benchmark::DoNotOptimize(bench::ReadRowTexts(raw, std::string("SELECT * FROM ") + table + " WHERE " + month));
        ok = raw.Exec("BEGIN");
        for (auto& rows : stored) ok = ok && rows->ok() && rows->InsertCopies({"NSRID"}, "F", false);
        for (const char* table : incomes)
            ok = ok && raw.Exec(std::string("UPDATE ") + table + " SET GXBZ = 0 WHERE " + month);
        ok = raw.Exec(ok ? "COMMIT" : "ROLLBACK") && ok;
    });
    for (auto& rows : stored) rows->Delete(month + " AND NSRID LIKE 'F%'");
    return ok ? seconds : std::nan("");
}

void BM_MonthRun(benchmark::State& state) {
    const int persons = int(state.range(0));
    Prepare(persons);
    test::TTestInstallation& i = bench::Installation();
    IPtr<TYKYJTaxCalcManager> manager = New<TYKYJTaxCalcManager>();
    std::unique_ptr<bench::TRawDB> raw = bench::RawDatabase();
    const TRounds best = TimedRounds(
        state, *manager,
        [&] { ResetMonth(persons, {"ARU_YKYJ_GZXJJSB", "ARU_YKYJ_GZXJFCB"}, {"ARU_YKYJ_GZXJB", "ARU_YKYJ_WYLJB"}); },
        [&] {
            return RunFloor(*raw, persons, {"ARU_YKYJ_GZXJJSB", "ARU_YKYJ_GZXJFCB"}, {"ARU_YKYJ_GZXJB", "ARU_YKYJ_WYLJB"});
        });
    if (i.Count("ARU_YKYJ_GZXJJSB", Format("KJYWRID = %d", {persons})) != persons)
        state.SkipWithError("not every person has a result");
    state.counters["persons_per_s"] = double(persons) / best.Run;
}
BENCHMARK(BM_MonthRun)->Arg(10000)->Arg(100000)->Unit(benchmark::kSecond)->Iterations(1)->UseManualTime();

// The floor of the run's memory: each person's result and split row as
// plain records, its id and codes as texts and its figures as numbers.
struct TPlainResult {
    std::string Nsrid, Sdyf, Sdxm;
    double Figures[17] = {};
};

void PlainResults(int persons) {
    std::vector<TPlainResult> results(static_cast<size_t>(persons)), splits(static_cast<size_t>(persons));
    for (int i = 0; i < persons; ++i)
        for (TPlainResult* r : {&results[size_t(i)], &splits[size_t(i)]}) {
            r->Nsrid = Format("N%031d", {i + 1});
            r->Sdyf = "202103";
            r->Sdxm = "0101";
            for (int k = 0; k < 17; ++k) r->Figures[k] = 1234.56 + k;
        }
    benchmark::DoNotOptimize(results.data());
    benchmark::DoNotOptimize(splits.data());
}

// The peak the month run adds to the process (its staff loaded before),
// what it keeps once done, and the kilobytes a person; beside them the
// kilobytes a person of the staff register the run reads.
void BM_MonthRunMemory(benchmark::State& state) {
    const int persons = int(state.range(0));
    Prepare(persons);
    // The staff register the run reads, loaded again from a trimmed heap.
    GetTaxNsrManager()->ReSet();
    const double staff = bench::GrownMegabytes([] { GetTaxNsrManager()->Init(nullptr, nullptr); });
    IPtr<TYKYJTaxCalcManager> manager = New<TYKYJTaxCalcManager>();
    double run = 0, floor = 0, kept = 0;
    for (auto _ : state) {
        ResetMonth(persons, {"ARU_YKYJ_GZXJJSB", "ARU_YKYJ_GZXJFCB"}, {"ARU_YKYJ_GZXJB", "ARU_YKYJ_WYLJB"});
        floor = bench::GrownMegabytes([&] { PlainResults(persons); });
        malloc_trim(0);
        const double before = bench::ResidentMegabytes();
        run = bench::GrownMegabytes([&] {
            if (manager->CalcTax(nullptr) != 0) state.SkipWithError(manager->GetLastError()->GetErrorMsg().c_str());
        });
        malloc_trim(0);
        kept = std::max(0.0, bench::ResidentMegabytes() - before);
    }
    bench::ReportMemoryAgainstFloor(state, run, floor);
    state.counters["KB_per_person"] = run * 1024 / persons;
    state.counters["register_KB_per_person"] = staff * 1024 / persons;
    state.counters["kept_MB"] = kept;
}
BENCHMARK(BM_MonthRunMemory)->Arg(100000)->Arg(300000)->Unit(benchmark::kSecond)->Iterations(1);

// The kinds stored row by row: an agent (id one above its size) whose
// persons each have a royalty row and an annual bonus row and nothing else
// to calculate, beside the floor of the run on the raw engine.
void BM_OtherKindsRun(benchmark::State& state) {
    const int persons = int(state.range(0)), agent = persons + 1;
    test::TTestInstallation& i = bench::Installation();
    if (bench::UseAgentWithStaff(agent, persons)) {
        i.Exec(bench::Series(persons) +
               Format("INSERT INTO ARU_YKYJ_FGZXJB (KJYWRID, NSRID, QSRQ, ZZRQ, SDYF, SDXM, KJYF, SRE, GXBZ, WYID) "
                      "SELECT %d, printf('N%%031d', i), '2021-03-01', '2021-03-31', '202103', '0500', '202103', "
                      "1000 + (i %% 100) * 100, 1, printf('R%%031d', i) FROM s",
                      {agent}));
        i.Exec(bench::Series(persons) +
               Format("INSERT INTO ARU_YKYJ_QNJMXB (KJYWRID, NSRID, SDYF, SDXM, SRE, GXBZ) SELECT %d, "
                      "printf('N%%031d', i), '202103', '0103', 10000 + (i %% 100) * 1000, 1 FROM s",
                      {agent}));
    }
    bench::LoadStaff();
    IPtr<TYKYJTaxCalcManager> manager = New<TYKYJTaxCalcManager>();
    std::unique_ptr<bench::TRawDB> raw = bench::RawDatabase();
    const TRounds best = TimedRounds(
        state, *manager,
        [&] { ResetMonth(agent, {"ARU_YKYJ_FGZXJJSB", "ARU_YKYJ_QNJMXJSB"}, {"ARU_YKYJ_FGZXJB", "ARU_YKYJ_QNJMXB"}); },
        [&] {
            return RunFloor(*raw, agent, {"ARU_YKYJ_FGZXJJSB", "ARU_YKYJ_QNJMXJSB"}, {"ARU_YKYJ_FGZXJB", "ARU_YKYJ_QNJMXB"});
        });
    if (i.Count("ARU_YKYJ_QNJMXJSB", Format("KJYWRID = %d", {agent})) != persons ||
        i.Count("ARU_YKYJ_FGZXJJSB", Format("KJYWRID = %d", {agent})) != persons)
        state.SkipWithError("not every row has a result");
    state.counters["rows_per_s"] = double(2 * persons) / best.Run;
}
BENCHMARK(BM_OtherKindsRun)->Arg(10000)->Unit(benchmark::kSecond)->Iterations(1)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
