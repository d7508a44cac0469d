// The wage filling view's logic over the 100,000-person agent: the month's
// load shown at 10,000 rows a page, the page-1 sort of all rows by work
// number, and the texts of one screen of cells, in seconds with the peak
// memory.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "YKYJBenchSupport.h"
#include "f_ARU_YKYJ_MgrIntf.h"
#include "f_ReportFillLogic.h"

namespace {

using namespace kv;

constexpr int kPersons = 100000;
constexpr int kScreenRows = 30;

class TQuietHost : public TReportFillHost {
public:
    void GridChanged() override {}
    void TotalsChanged() override {}
    void NotifyMainView() override {}
};

IPtr<IARU_YKYJ_TaxItemManager> Wages() {
    bench::UseAgentOfSize(kPersons);
    bench::LoadStaff();
    IPtr<IARU_YKYJ_TaxItemManager> wages = GetYKYJCategoryManager()->GetTaxItemManagerGZXJ();
    wages->Init();
    return wages;
}

// The month's wage rows loaded and the first page of 10,000 shown.
struct TLoadedView {
    TQuietHost host;
    TReportFillLogic logic{host};
    IPtr<IARU_YKYJ_TaxItemManager> wages = Wages();

    // Empty when loaded, else why not.
    std::string Load() {
        IPtr<IARU_YKYJ_TaxItems> rows = wages->GetTaxItems();
        if (wages->LoadObjects(rows, true, false, nullptr, nullptr, nullptr) != 0)
            return wages->GetLastError()->GetErrorText();
        logic.Attach(wages.get(), TSDXMKind::GZXJ, nullptr);
        logic.SetPageSize("10000");
        logic.ShowGridData(true, false);
        if (logic.PageRowCount() != TReportFillLogic::kMaxPageSize)
            return Format("%d rows loaded, %d on the page", {int(logic.Source().size()), logic.PageRowCount()});
        return {};
    }
};

void Report(benchmark::State& state, const TReportFillLogic& logic) {
    state.counters["source_rows"] = double(logic.Source().size());
    state.counters["page_rows"] = double(logic.PageRowCount());
    state.counters["peak_MB"] = bench::PeakMegabytes();
}

void BM_LoadAndShowGridData(benchmark::State& state) {
    std::unique_ptr<TLoadedView> view;
    for (auto _ : state) {
        view = std::make_unique<TLoadedView>();
        if (const std::string why = view->Load(); !why.empty()) return state.SkipWithError(why.c_str());
    }
    Report(state, view->logic);
}
BENCHMARK(BM_LoadAndShowGridData)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

void BM_SortAllRowsByGHOnPage1(benchmark::State& state) {
    TLoadedView view;
    if (const std::string why = view.Load(); !why.empty()) return state.SkipWithError(why.c_str());
    bool ascending = false;
    for (auto _ : state) {
        view.logic.Sort("GH", ascending);
        ascending = !ascending;
    }
    Report(state, view.logic);
}
BENCHMARK(BM_SortAllRowsByGHOnPage1)->Unit(benchmark::kSecond)->Iterations(5)->UseRealTime();

void BM_OneScreenOfCells(benchmark::State& state) {
    TLoadedView view;
    if (const std::string why = view.Load(); !why.empty()) return state.SkipWithError(why.c_str());
    std::vector<std::string> fields;
    IPtr<IColumnInfos> columns = view.wages->GetColunms();
    for (int c = 0; c < columns->Count(); ++c)
        if (IPtr<IColumnInfo> info = columns->GetItem(c); info && info->GetVisible())
            fields.push_back(info->GetFieldName());
    for (auto _ : state) {
        for (int r = 0; r < kScreenRows; ++r)
            for (const std::string& field : fields) {
                benchmark::DoNotOptimize(view.logic.CellText(view.logic.PageRow(r), field));
            }
    }
    state.counters["cells_per_screen"] = double(kScreenRows * fields.size());
    Report(state, view.logic);
}
BENCHMARK(BM_OneScreenOfCells)->Unit(benchmark::kMillisecond);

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
