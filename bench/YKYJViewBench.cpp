// The wage filling view's logic over the 100,000-person agent: the month's
// load shown at 10,000 rows a page (the view alone, round by round beside
// the same rows read raw), the page-1 sort of all rows by work number, and
// the texts of one screen of cells, in seconds with the peak memory.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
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

// The staff register and the wage manager, made once: what the view is
// opened over, not the view.
IPtr<IARU_YKYJ_TaxItemManager> Wages() {
    static IPtr<IARU_YKYJ_TaxItemManager> wages = [] {
        bench::UseAgentOfSize(kPersons);
        bench::LoadStaff();
        IPtr<IARU_YKYJ_TaxItemManager> m = GetYKYJCategoryManager()->GetTaxItemManagerGZXJ();
        m->Init();
        return m;
    }();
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

// The floor of the load: the month's wage rows of the agent read on the
// raw engine, every column's text into a plain row.
double LoadFloor(bench::TRawDB& raw, size_t& bytes) {
    return bench::Seconds([&] {
        std::vector<std::vector<std::string>> rows;
        rows.reserve(kPersons);
        bench::TRawDB::TStatement st =
            raw.Prepare(Format("SELECT * FROM ARU_YKYJ_GZXJB WHERE KJYWRID = %d AND SDYF = '202103'", {kPersons}));
        const int columns = sqlite3_column_count(*st);
        bytes = 0;
        while (sqlite3_step(*st) == SQLITE_ROW) {
            std::vector<std::string>& row = rows.emplace_back(size_t(columns));
            for (int c = 0; c < columns; ++c)
                if (const unsigned char* text = sqlite3_column_text(*st, c)) {
                    row[size_t(c)].assign(reinterpret_cast<const char*>(text), size_t(sqlite3_column_bytes(*st, c)));
                    bytes += row[size_t(c)].capacity() + sizeof(std::string);
                }
        }
    });
}

// Rounds of the view's load and of its floor one after the other: the view
// alone over the register and the manager made once, the one of the round
// before freed first.
void BM_LoadAndShowGridData(benchmark::State& state) {
    Wages();
    std::unique_ptr<bench::TRawDB> raw = bench::RawDatabase();
    if (!*raw) return state.SkipWithError(raw->Error().c_str());
    std::unique_ptr<TLoadedView> view;
    bench::TRounds rounds;
    size_t floorBytes = 0;
    for (auto _ : state) {
        view.reset();
        view = std::make_unique<TLoadedView>();
        std::string why;
        rounds.Job.push_back(bench::Seconds([&] { why = view->Load(); }));
        if (!why.empty()) return state.SkipWithError(why.c_str());
        rounds.Floor.push_back(LoadFloor(*raw, floorBytes));
    }
    Report(state, view->logic);
    state.counters["rows_text_MB"] = double(floorBytes) / (1 << 20);
    rounds.Report(state);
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
