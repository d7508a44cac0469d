// The fee refund's statement and application-form rows of 100,000 chosen
// reconciliation rows of 50 voucher kinds (GetJBDResult), in seconds and
// peak memory, beside the floor of one pass summing their "sjtje".
#include <benchmark/benchmark.h>

#include <memory>

#include "TestInstallation.h"
#include "YKYJBenchSupport.h"
#include "f_HdTfSxfImpl.h"
#include "f_TaxPayG3CloudText.h"

namespace {

using namespace kv;
using json = nlohmann::json;

constexpr int kRows = 100000;
constexpr int kKinds = 50;

// The host's services over a scratch installation, removed when the run ends.
std::unique_ptr<test::TTestInstallation> g_installation;

void Install() {
    if (g_installation) return;
    g_installation = std::make_unique<test::TTestInstallation>(
        std::initializer_list<std::pair<std::string, std::string>>{}, "STARTTYPE=1;SDYF=202103");
    g_installation->InitHub();
}

const json& ChosenRows() {
    static const json rows = [] {
        json list = json::array();
        for (int i = 0; i < kRows; ++i)
            list.push_back({{"ypzzlDm", Format("K%02d", {i % kKinds})},
                            {"ypzzlmc", "税收缴款书"},
                            {"hideDzsphm", Format("V%08d", {i / 2})},
                            {"dzsphm", Format("V%08d", {i / 2})},
                            {"zsxmDm", "10106"},
                            {"zsxmmc", "个人所得税"},
                            {"zspmmc", Format("品目%d", {i % 20})},
                            {"sjtje", Format("%d.%02d", {10 + i % 900, i % 100})},
                            {"skssswjgDm", "13302000000"},
                            {"skssqz", "2023-03-31"},
                            {"rtkrq", 1672502400000LL},
                            {"tf", true}});
        return list;
    }();
    return rows;
}

void BM_StatementRowsOfChosenRows(benchmark::State& state) {
    Install();
    IPtr<THdTfSxfManager> refund = New<THdTfSxfManager>();
    refund->SetSelectedRows(ChosenRows());
    for (auto _ : state) {
        if (refund->GetJBDResult(nullptr) != 0) state.SkipWithError(refund->GetLastError()->GetErrorMsg().c_str());
        benchmark::DoNotOptimize(refund->GetFeeAmount());
    }
    state.counters["rows"] = kRows;
    state.counters["statement_rows"] = double(refund->GetJBDData().size());
    state.counters["peak_MB"] = bench::PeakMegabytes();
}
BENCHMARK(BM_StatementRowsOfChosenRows)->Unit(benchmark::kMillisecond);

void BM_FloorOneSumOfAmounts(benchmark::State& state) {
    const json& rows = ChosenRows();
    for (auto _ : state) {
        Currency sum;
        for (const json& row : rows) sum += JsonMoney(row, "sjtje");
        benchmark::DoNotOptimize(sum);
    }
    state.counters["rows"] = kRows;
    state.counters["peak_MB"] = bench::PeakMegabytes();
}
BENCHMARK(BM_FloorOneSumOfAmounts)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_installation.reset();
    return 0;
}
