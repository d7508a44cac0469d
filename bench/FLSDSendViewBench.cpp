// The classified-income sending step over 100,000 dividend rows of
// 100,000 persons, one in a hundred not in a normal state: its load (the
// record, the kinds' totals and checks, the scan for persons not in a
// normal state, the tree and the check log), in seconds with the peak
// memory, round by round beside the floor: the same rows' person, item,
// amounts and the person's state read by sqlite3 from the installation's
// own enciphered database.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "BesideFloor.h"
#include "YKYJBenchSupport.h"
#include "f_ARU_FLSD_MgrIntf.h"
#include "f_FLSDSendLogic.h"

namespace {

using namespace kv;

constexpr int kRows = 100000;
constexpr int kAgent = 720001;

class TQuietSend : public TFLSDSendHost {
public:
    void ShowInvitations(IInvitationList*, const std::string&) override {}
    int WaitForFeedback(const std::string&) override { return 2; }
    void PostToMain(uint32_t, intptr_t) override {}
    void StartInitTimer() override {}
    void StartVerifyTimer() override {}
};

void UseMonthOfDividends() {
    static const bool made = [] {
        test::TTestInstallation& i = bench::Installation();
        if (!bench::UseAgentWithStaff(kAgent, kRows)) return true;
        i.Exec(Format("UPDATE ARU_NSRJCXXZB SET NSRZT = 1 WHERE KJYWRID = %d AND CAST(GH AS INTEGER) %% 100 = 0",
                      {kAgent}));
        i.Exec(bench::Series(kRows) +
               Format("INSERT INTO ARU_FLSD_MXB (KJYWRID, WYID, NSRID, SDYF, KJYF, SDXM, SRE, SL, YNSE, YBTSE) "
                      "SELECT %d, printf('F%%031d', i), printf('N%%031d', i), '202103', '202103', '0701', "
                      "1000 + i %% 500, 20, 200, 200 FROM s",
                      {kAgent}));
        GetTaxNsrManager()->Init(nullptr, nullptr);
        GetFLSDCategoryManager()->ReSet();
        return true;
    }();
    (void)made;
}

// The floor: the month's rows with their persons' state read on the raw
// engine.
std::string MonthWithPersons() {
    return Format(
        "SELECT m.NSRID, m.SDXM, m.SRE, m.YNSE, m.YBTSE, n.NSRZT FROM ARU_FLSD_MXB m JOIN ARU_NSRJCXXZB n ON n.KJYWRID = "
        "m.KJYWRID AND n.NSRID = m.NSRID WHERE m.KJYWRID = %d AND m.SDYF = '202103'",
        {kAgent});
}

void BM_LoadTheSendingStep(benchmark::State& state) {
    UseMonthOfDividends();
    TQuietSend host;
    std::unique_ptr<bench::TRawDB> raw = bench::RawDatabase();
    size_t lines = 0;
    bench::TimeBesideFloor(
        state,
        [&] {
            TFLSDSendLogic logic(host);
            logic.FormShow();
            logic.InitTimer();
            lines = logic.Memo().size();
            return std::string();
        },
        [&] { benchmark::DoNotOptimize(bench::ReadRowTexts(*raw, MonthWithPersons())); },
        [] { GetFLSDCategoryManager()->ReSet(); });
    if (lines < 1000) return state.SkipWithError("the persons not in a normal state are not in the log");
    state.counters["peak_MB"] = bench::PeakMegabytes();
}
BENCHMARK(BM_LoadTheSendingStep)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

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
