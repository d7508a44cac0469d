// The fee refund's statement and application-form rows of 100,000 chosen
// reconciliation rows of 50 voucher kinds (GetJBDResult), in seconds and
// peak memory, round by round beside its floor: one pass that reads each
// row's kind, voucher, item and amount and groups them in hash tables.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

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

// The floor of the statement: each chosen row's kind, voucher, item and
// amount read once, the rows grouped by kind with their distinct vouchers
// and sums, and the amounts summed by item, in plain hash tables.
double StatementFloor(const json& rows) {
    return bench::Seconds([&] {
        std::unordered_map<std::string, size_t> kinds;
        std::vector<std::unordered_set<std::string>> vouchers;
        std::vector<Currency> kindSums;
        std::unordered_map<std::string, Currency> items;
        Currency total;
        for (const json& row : rows) {
            const std::string& kind = row["ypzzlDm"].get_ref<const std::string&>();
            const auto [at, added] = kinds.emplace(kind, vouchers.size());
            if (added) {
                vouchers.emplace_back();
                kindSums.emplace_back();
            }
            vouchers[at->second].insert(row["hideDzsphm"].get_ref<const std::string&>());
            const Currency amount = JsonMoney(row, "sjtje");
            kindSums[at->second] += amount;
            items[row["zspmmc"].get_ref<const std::string&>()] += amount;
            total += amount;
        }
        benchmark::DoNotOptimize(total);
    });
}

// Rounds of the statement and of its floor one after the other.
void BM_StatementRowsOfChosenRows(benchmark::State& state) {
    Install();
    IPtr<THdTfSxfManager> refund = New<THdTfSxfManager>();
    refund->SetSelectedRows(ChosenRows());
    bench::TRounds rounds;
    for (auto _ : state) {
        rounds.Job.push_back(bench::Seconds([&] {
            if (refund->GetJBDResult(nullptr) != 0) state.SkipWithError(refund->GetLastError()->GetErrorMsg().c_str());
        }));
        benchmark::DoNotOptimize(refund->GetFeeAmount());
        rounds.Floor.push_back(StatementFloor(ChosenRows()));
    }
    state.counters["rows"] = kRows;
    state.counters["statement_rows"] = double(refund->GetJBDData().size());
    state.counters["peak_MB"] = bench::PeakMegabytes();
    rounds.Report(state);
}
BENCHMARK(BM_StatementRowsOfChosenRows)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_installation.reset();
    return 0;
}
