// The non-residents' main window and filing step over 100,000 dividend
// rows of 100,000 persons: showing the month (rows, schedules, hint) and
// entering the filing step (persons, tree and its checks), in seconds
// with the peak memory, beside the floor: the same rows' persons, item and
// amounts read once by sqlite3 from a table of their own, and the ratio.
#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <chrono>
#include <filesystem>

#include "YKYJBenchSupport.h"
#include "f_ARU_FJM_CategoryMgrIntf.h"
#include "f_ARU_FJM_MgrIntf.h"
#include "f_ARU_FJM_DeclareImpl.h"
#include "f_FJMFilingLogic.h"
#include "f_FJMMainLogic.h"

namespace {

using namespace kv;

constexpr int kRows = 100000;
constexpr int kAgent = 700001;

class TQuietMain : public TFJMMainHost {
public:
    TWindowHandle Handle() override { return 0; }
    void EnterFilingStep() override {}
    void RebuildFilingStep() override {}
    void PostToSelf(uint32_t, intptr_t) override {}
};

class TQuietFiling : public TFJMFilingHost {
public:
    void ShowInvitations(IInvitationList*, const std::string&) override {}
    int WaitForFeedback(const std::string&) override { return 2; }
    void PostRebuild() override {}
};

// The agent's staff, its month of dividends, the totals row and the record.
void UseMonthOfDividends() {
    static const bool made = [] {
        test::TTestInstallation& i = bench::Installation();
        if (!bench::UseAgentWithStaff(kAgent, kRows)) return true;
        i.Exec(bench::Series(kRows) +
               Format("INSERT INTO ARU_FJM_FLDSDB (KJYWRID, WYID, NSRID, SDYF, SDXM, KJYF, SRE, SL, YNSSDE, YNSE, YKJSE, "
                      "YBTSE, JJBL, CCYZ) SELECT %d, printf('F%%031d', i), printf('N%%031d', i), '202103', '0701', "
                      "'202103', 1000 + i %% 500, 20, 1000 + i %% 500, 200, 0, 200, 100, 0 FROM s",
                      {kAgent}));
        const std::string sdxm = ARU_FJM_TaxItemManagerLGH()->GetSDXM();
        i.Exec(FormatSQL("INSERT INTO ARU_FJM_SBCB (KJYWRID, SDYF, KJYF, SDXM, SBRC, SBRS, SRE, YNSE, YINGKJSE, YKJSE, "
                         "YBTSE) SELECT %d, '202103', '202103', %q, COUNT(*), COUNT(*), SUM(SRE), SUM(YNSE), SUM(YNSE), 0, "
                         "SUM(YBTSE) FROM ARU_FJM_FLDSDB WHERE KJYWRID = %d",
                         {kAgent, sdxm, kAgent}));
        GetTaxNsrManager()->Init(nullptr, nullptr);
        GetFJMCategoryManager()->ReSet();
        IPtr<IARU_DeclareManager> declare = GetFJMCategoryManager()->GetDeclareManager();
        IPtr<IARU_DeclareInfo> record = declare->GetDeclareInfo();
        Summarize(record.get(), declare->GetLastError().get());
        declare->SaveDeclareInfo(record.get());
        return true;
    }();
    (void)made;
}

// The floor: the rows' person, item and amounts in a plain table of their
// own, read once with one statement.
double FloorSeconds() {
    static const double seconds = [] {
        const std::string file = (std::filesystem::temp_directory_path() / "fjm_view_floor.db").string();
        std::filesystem::remove(file);
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        sqlite3_exec(db,
                     (bench::Series(kRows) +
                      "SELECT 1; CREATE TABLE r (NSRID TEXT, SDXM TEXT, SRE REAL, YNSE REAL, YBTSE REAL);")
                         .c_str(),
                     nullptr, nullptr, nullptr);
        sqlite3_exec(db,
                     (bench::Series(kRows) + "INSERT INTO r SELECT printf('N%031d', i), '0701', 1000 + i % 500, 200, "
                                             "200 FROM s")
                         .c_str(),
                     nullptr, nullptr, nullptr);
        double best = 1e9;
        for (int round = 0; round < 3; ++round) {
            const auto start = std::chrono::steady_clock::now();
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, "SELECT NSRID, SDXM, SRE, YNSE, YBTSE FROM r", -1, &st, nullptr);
            double sum = 0;
            while (sqlite3_step(st) == SQLITE_ROW) {
                benchmark::DoNotOptimize(sqlite3_column_text(st, 0));
                benchmark::DoNotOptimize(sqlite3_column_text(st, 1));
                sum += sqlite3_column_double(st, 2) + sqlite3_column_double(st, 3) + sqlite3_column_double(st, 4);
            }
            sqlite3_finalize(st);
            benchmark::DoNotOptimize(sum);
            best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        sqlite3_close(db);
        std::filesystem::remove(file);
        return best;
    }();
    return seconds;
}

void Report(benchmark::State& state, double perIteration) {
    state.counters["peak_MB"] = bench::PeakMegabytes();
    state.counters["floor_s"] = FloorSeconds();
    state.counters["ratio"] = perIteration / FloorSeconds();
}

void BM_ShowTheMonth(benchmark::State& state) {
    UseMonthOfDividends();
    TQuietMain host;
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        TFJMMainLogic logic(host);
        logic.Show();
        benchmark::DoNotOptimize(logic.IncomeCell(0, 2));
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    Report(state, total / double(state.iterations()));
}
BENCHMARK(BM_ShowTheMonth)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

void BM_EnterTheFilingStep(benchmark::State& state) {
    UseMonthOfDividends();
    TQuietFiling host;
    double total = 0;
    size_t rows = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        TFJMFilingLogic logic(host);
        logic.Reset();
        logic.Enter();
        rows = logic.Rows().size();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    if (rows < 2) return state.SkipWithError("the month's dividends are not in the tree");
    Report(state, total / double(state.iterations()));
}
BENCHMARK(BM_EnterTheFilingStep)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

}  // namespace

// The scratch installation goes when the run ends.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(bench::Installation().Root(), ec);
    return 0;
}
