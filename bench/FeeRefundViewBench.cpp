// The fee refund view's check list of 100,000 reconciliation rows: the
// download's rows taken with every row ticked, the select-all box ticked
// again and a refused untick (every row ticked anew), in seconds and peak
// memory, round by round beside its floor: the same three passes that read
// each row's amount and set its tick in a plain vector.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "TestInstallation.h"
#include "YKYJBenchSupport.h"
#include "f_HdTfSxfImpl.h"
#include "f_HdTfSxfLogic.h"
#include "f_PayTaxViewServices.h"
#include "f_TaxPayG3CloudText.h"

namespace {

using namespace kv;
using json = nlohmann::json;

constexpr int kRows = 100000;

std::unique_ptr<test::TTestInstallation> g_installation;

const json& CheckRows() {
    static const json rows = [] {
        json list = json::array();
        for (int i = 0; i < kRows; ++i)
            list.push_back({{"ypzzlDm", "A"},         {"dzsphm", Format("V%08d", {i})}, {"zsxmmc", "个人所得税"},
                            {"zspmmc", "工资薪金所得"}, {"sjtje", Format("%d.%02d", {10 + i % 900, i % 100})},
                            {"rtkrq", 1672502400000LL}, {"skssswjgmc", "测试局"},         {"zgswskfjmc", "null"},
                            {"tf", false}});
        return list;
    }();
    return rows;
}

// The refund service as a download left it: one statement of the rows.
class TDownloadedRefund : public THdTfSxfManager {
public:
    int DownLoad(int, IProgressView*) override { return 0; }
    nlohmann::json GetDetails() override { return CheckRows(); }
    std::string GetStatementNumbers() override { return "JB-1"; }
    std::string GetCurrentBH() override { return "JB-1"; }
};

class TBenchServices : public TPayTaxViewServices {
public:
    IPtr<IHdTfSxfManager> Refund{IPtr<IHdTfSxfManager>(new TDownloadedRefund)};
    IPtr<IHdTfSxfManager> FeeRefundManager() override { return Refund; }
    IPtr<IProgressView> Progress() override { return nullptr; }
};

void Install() {
    if (g_installation) return;
    g_installation = std::make_unique<test::TTestInstallation>(
        std::initializer_list<std::pair<std::string, std::string>>{}, "STARTTYPE=1;SDYF=202103");
    g_installation->InitHub();
    SetPayTaxViewServices(std::make_shared<TBenchServices>());
}

// Three passes over the rows, each reading every amount and ticking the row.
double CheckListFloor(const json& rows) {
    return bench::Seconds([&] {
        std::vector<bool> ticked;
        Currency total;
        for (int pass = 0; pass < 3; ++pass) {
            ticked.assign(rows.size(), false);
            total = Currency();
            for (size_t i = 0; i < rows.size(); ++i) {
                ticked[i] = true;
                total += JsonMoney(rows[i], "sjtje");
            }
        }
        benchmark::DoNotOptimize(total);
    });
}

void BM_CheckListLoadTickAllAndRefusedUntick(benchmark::State& state) {
    Install();
    bench::TRounds rounds;
    Currency ticked;
    for (auto _ : state) {
        THdTfSxfLogic logic;
        rounds.Job.push_back(bench::Seconds([&] {
            logic.DownLoad(true);
            logic.SetAllTicked(true);
            logic.SetTicked(kRows / 2, false);
        }));
        ticked = logic.TickedTotal();
        if (logic.CheckCount() != kRows || !logic.Ticked(kRows / 2)) state.SkipWithError("the check list lost a row or a tick");
        rounds.Floor.push_back(CheckListFloor(CheckRows()));
    }
    benchmark::DoNotOptimize(ticked);
    state.counters["rows"] = kRows;
    state.counters["peak_MB"] = bench::PeakMegabytes();
    rounds.Report(state);
}
BENCHMARK(BM_CheckListLoadTickAllAndRefusedUntick)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    kv::SetPayTaxViewServices(nullptr);
    g_installation.reset();
    return 0;
}
