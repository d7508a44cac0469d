// The non-residents' main window and filing step over 100,000 dividend
// rows of 100,000 persons: showing the month (rows, schedules, hint) and
// entering the filing step (persons, tree and its checks), in seconds
// with the peak memory, round by round beside the floor: the month's rows'
// person, item and amounts with the person's state read on the raw engine
// into plain rows.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "BesideFloor.h"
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

// The floor: the month's rows' person, item and amounts with the person's
// state read on the raw engine.
std::string MonthWithPersons() {
    return Format("SELECT d.NSRID, d.SDXM, d.SRE, d.YNSE, d.YBTSE, n.NSRZT FROM ARU_FJM_FLDSDB d JOIN ARU_NSRJCXXZB n "
                  "ON n.KJYWRID = d.KJYWRID AND n.NSRID = d.NSRID WHERE d.KJYWRID = %d AND d.SDYF = '202103'",
                  {kAgent});
}

// Rounds of job beside the floor; job returns its failure, or nothing.
template <class Job>
void TimeBesideMonth(benchmark::State& state, Job job) {
    UseMonthOfDividends();
    std::unique_ptr<bench::TRawDB> raw = bench::RawDatabase();
    size_t rows = 0;
    bench::TimeBesideFloor(state, job, [&] { rows = bench::ReadRowTexts(*raw, MonthWithPersons()); });
    if (rows != size_t(kRows)) return state.SkipWithError("the floor did not read the month");
    state.counters["peak_MB"] = bench::PeakMegabytes();
}

void BM_ShowTheMonth(benchmark::State& state) {
    TQuietMain host;
    TimeBesideMonth(state, [&] {
        TFJMMainLogic logic(host);
        logic.Show();
        benchmark::DoNotOptimize(logic.IncomeCell(0, 2));
        return std::string();
    });
}
BENCHMARK(BM_ShowTheMonth)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

void BM_EnterTheFilingStep(benchmark::State& state) {
    TQuietFiling host;
    TimeBesideMonth(state, [&]() -> std::string {
        TFJMFilingLogic logic(host);
        logic.Reset();
        logic.Enter();
        if (logic.Rows().size() < 2) return "the month's dividends are not in the tree";
        return {};
    });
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
