// The wage filling view's logic over the 100,000-person agent, each round
// by round beside its floor: the month's load shown at 10,000 rows a page
// (the view alone, beside the same rows read raw), the page-1 sort of all
// rows by work number (beside the work numbers of plain rows sorted alike),
// and the texts of a thousand screens of cells (beside the same cells made
// from plain rows), in seconds with the peak memory; and the memory of the
// loaded month beside the bytes its rows hold.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <string>
#include <vector>

#include "BesideFloor.h"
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

// The memory the loaded month and its first page hold (the wage rows the
// manager keeps and the view's page), measured from a trimmed heap with
// the rows of the round before let go, beside the bytes the month's rows
// hold as the engine returns them (a text's own bytes, 8 for a number).
// Run first of the program: after an earlier load the manager's list keeps
// its arrays through the clear, and the rows reuse pages the heap keeps
// resident, which the figure would not count.
void BM_ViewMemory(benchmark::State& state) {
    Wages();
    std::unique_ptr<bench::TRawDB> raw = bench::RawDatabase();
    if (!*raw) return state.SkipWithError(raw->Error().c_str());
    const double floor =
        double(bench::RowBytes(*raw, Format("SELECT * FROM ARU_YKYJ_GZXJB WHERE KJYWRID = %d AND SDYF = '202103'",
                                            {kPersons}))) /
        (1024.0 * 1024.0);
    double job = 0, heap = 0, engine = 0;
    for (auto _ : state) {
        Wages()->GetTaxItems()->Clear();
        std::unique_ptr<TLoadedView> view;
        std::string why;
        const size_t heapBefore = bench::HeapInUse();
        const sqlite3_int64 engineBefore = sqlite3_memory_used();
        job = bench::GrownMegabytes([&] {
            view = std::make_unique<TLoadedView>();
            why = view->Load();
        });
        if (!why.empty()) return state.SkipWithError(why.c_str());
        heap = double(bench::HeapInUse() - heapBefore) / (1024.0 * 1024.0);
        engine = double(sqlite3_memory_used() - engineBefore) / (1024.0 * 1024.0);
    }
    // Beside the resident figure, the growth of what the heap's chunks
    // hold after the load, and of it the engine's own (its page cache is
    // full from the register's load before: the figure is not the cache).
    state.counters["heap_MB"] = heap;
    state.counters["engine_MB"] = engine;
    state.counters["bytes_per_row"] = job * 1024 * 1024 / kPersons;
    state.counters["row_bytes_per_row"] = floor * 1024 * 1024 / kPersons;
    bench::ReportMemoryAgainstFloor(state, job, floor);
}
BENCHMARK(BM_ViewMemory)->Unit(benchmark::kSecond)->Iterations(1);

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

// The month's rows of the agent with their persons' columns, as the raw
// engine reads them.
std::string MonthRowsSQL() {
    return Format("SELECT n.GH, n.XM, n.ZZLX, n.ZZHM, n.GJ, g.* FROM ARU_YKYJ_GZXJB g JOIN ARU_NSRJCXXZB n ON "
                  "n.KJYWRID = g.KJYWRID AND n.NSRID = g.NSRID WHERE g.KJYWRID = %d AND g.SDYF = '202103' ORDER BY "
                  "g.rowid",
                  {kPersons});
}

// Work numbers in their natural order: runs of digits by their value, other
// bytes one by one with ASCII letters folded, ties by the bytes.
int NaturalOrder(const std::string& x, const std::string& y) {
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    size_t i = 0, j = 0;
    while (i < x.size() && j < y.size()) {
        if (digit(x[i]) && digit(y[j])) {
            size_t ie = i, je = j;
            while (ie < x.size() && digit(x[ie])) ++ie;
            while (je < y.size() && digit(y[je])) ++je;
            while (i + 1 < ie && x[i] == '0') ++i;
            while (j + 1 < je && y[j] == '0') ++j;
            if (ie - i != je - j) return ie - i < je - j ? -1 : 1;
            if (const int c = x.compare(i, ie - i, y, j, je - j)) return c;
            i = ie, j = je;
            continue;
        }
        const int a = std::toupper(static_cast<unsigned char>(x[i])), b = std::toupper(static_cast<unsigned char>(y[j]));
        if (a != b) return a < b ? -1 : 1;
        ++i, ++j;
    }
    if (i < x.size() || j < y.size()) return i < x.size() ? 1 : -1;
    return x.compare(y);
}

// Rounds of the view's sort of all rows by work number, each beside its
// floor: the rows' work numbers held in plain rows (read raw, untimed),
// stably sorted by the same order and the first page's 10,000 rows taken.
void BM_SortAllRowsByGHOnPage1(benchmark::State& state) {
    TLoadedView view;
    if (const std::string why = view.Load(); !why.empty()) return state.SkipWithError(why.c_str());
    std::unique_ptr<bench::TRawDB> raw = bench::RawDatabase();
    if (!*raw) return state.SkipWithError(raw->Error().c_str());
    struct TPlainRow {
        std::string GH;
        size_t Index;
    };
    std::vector<TPlainRow> rows;
    {
        bench::TRawDB::TStatement st = raw->Prepare(MonthRowsSQL());
        while (st && sqlite3_step(*st) == SQLITE_ROW) {
            const unsigned char* gh = sqlite3_column_text(*st, 0);
            rows.push_back({gh ? reinterpret_cast<const char*>(gh) : "", rows.size()});
        }
    }
    if (rows.size() != view.logic.Source().size()) return state.SkipWithError("the floor's rows are not the view's");
    std::vector<size_t> page(TReportFillLogic::kMaxPageSize);
    bench::TRounds rounds;
    bool ascending = false;
    for (auto _ : state) {
        rounds.Job.push_back(bench::Seconds([&] { view.logic.Sort("GH", ascending); }));
        rounds.Floor.push_back(bench::Seconds([&] {
            std::stable_sort(rows.begin(), rows.end(), [&](const TPlainRow& a, const TPlainRow& b) {
                const int c = NaturalOrder(a.GH, b.GH);
                return ascending ? c < 0 : c > 0;
            });
            for (size_t i = 0; i < page.size() && i < rows.size(); ++i) page[i] = rows[i].Index;
            benchmark::DoNotOptimize(page.data());
        }));
        ascending = !ascending;
    }
    Report(state, view.logic);
    rounds.Report(state);
}
BENCHMARK(BM_SortAllRowsByGHOnPage1)->Unit(benchmark::kSecond)->Iterations(5)->UseRealTime();

// The texts of a thousand screens of cells, as the grid asks them (each
// column's texts found once, a drawn row's texts at once), beside the floor of the same cells made from
// plain rows read raw (untimed): a text copied, an amount written from its
// cents, a code looked up in a map of its names.
void BM_OneScreenOfCells(benchmark::State& state) {
    TLoadedView view;
    if (const std::string why = view.Load(); !why.empty()) return state.SkipWithError(why.c_str());
    // The grid names its columns by property (a part's as "Part.Name"); the
    // floor finds each cell's stored column by the field name. An amount
    // column's cell is an amount whatever the row stores: a row without a
    // value shows 0.00, as the grid does.
    std::vector<std::string> fields, props;
    std::vector<bool> amounts;
    IPtr<IColumnInfos> columns = view.wages->GetColunms();
    for (int c = 0; c < columns->Count(); ++c)
        if (IPtr<IColumnInfo> info = columns->GetItem(c); info && info->GetVisible()) {
            fields.push_back(info->GetFieldName());
            props.push_back(info->GetPropName());
            amounts.push_back(info->GetColumnType() == 2);
        }
    std::unique_ptr<bench::TRawDB> raw = bench::RawDatabase();
    if (!*raw) return state.SkipWithError(raw->Error().c_str());
    // A cell of a plain row: a text, an amount in cents, or a code.
    struct TPlainCell {
        std::string Text;
        int64_t Cents = 0;
        enum { Text_, Amount, Code, None } Kind = None;
    };
    std::vector<std::vector<TPlainCell>> rows;
    std::unordered_map<std::string, std::string> names;
    size_t unmatched = 0;
    {
        bench::TRawDB::TStatement st = raw->Prepare(MonthRowsSQL() + Format(" LIMIT %d", {kScreenRows}));
        std::vector<int> at;
        for (const std::string& field : fields) {
            int found = -1;
            for (int c = 0; st && c < sqlite3_column_count(*st) && found < 0; ++c)
                if (SameText(sqlite3_column_name(*st, c), field)) found = c;
            at.push_back(found);
            unmatched += found < 0;
        }
        while (st && sqlite3_step(*st) == SQLITE_ROW) {
            std::vector<TPlainCell>& row = rows.emplace_back(fields.size());
            for (size_t f = 0; f < fields.size(); ++f) {
                if (at[f] < 0) continue;
                const int c = at[f];
                const unsigned char* text = sqlite3_column_text(*st, c);
                row[f].Text = text ? reinterpret_cast<const char*>(text) : "";
                if (fields[f] == "ZZLX" || fields[f] == "GJ" || fields[f] == "SDXM") {
                    row[f].Kind = TPlainCell::Code;
                    names.emplace(row[f].Text, "名称" + row[f].Text);
                } else if (amounts[f]) {
                    row[f].Kind = TPlainCell::Amount;
                    row[f].Cents = std::llround(sqlite3_column_double(*st, c) * 100);
                } else {
                    row[f].Kind = TPlainCell::Text_;
                }
            }
        }
    }
    if (rows.size() != size_t(kScreenRows)) return state.SkipWithError("the floor's screen is short");
    auto amount = [](int64_t cents) {
        char buf[32];
        const uint64_t a = uint64_t(cents < 0 ? -cents : cents);
        char* p = buf;
        if (cents < 0) *p++ = '-';
        p = std::to_chars(p, buf + sizeof buf, a / 100).ptr;
        *p++ = '.', *p++ = char('0' + a % 100 / 10), *p++ = char('0' + a % 10);
        return std::string(buf, p);
    };
    bench::TRounds rounds;
    constexpr int kScreens = 1000;
    for (auto _ : state) {
        rounds.Job.push_back(bench::Seconds([&] {
            // The grid finds its columns' texts once, then asks each drawn row's at once.
            const TFillRowColumns rowColumns = view.logic.RowColumns(props);
            std::vector<std::string> texts;
            for (int k = 0; k < kScreens; ++k)
                for (int r = 0; r < kScreenRows; ++r) {
                    view.logic.RowTexts(view.logic.PageRow(r), rowColumns, texts);
                    for (const std::string& text : texts) benchmark::DoNotOptimize(text);
                }
        }));
        rounds.Floor.push_back(bench::Seconds([&] {
            for (int k = 0; k < kScreens; ++k)
                for (const std::vector<TPlainCell>& row : rows)
                    for (const TPlainCell& cell : row) {
                        std::string text;
                        switch (cell.Kind) {
                            case TPlainCell::Text_: text = cell.Text; break;
                            case TPlainCell::Amount: text = amount(cell.Cents); break;
                            case TPlainCell::Code: text = names.find(cell.Text)->second; break;
                            case TPlainCell::None: text = "--"; break;
                        }
                        benchmark::DoNotOptimize(text);
                    }
        }));
    }
    state.counters["cells_per_screen"] = double(kScreenRows * fields.size());
    size_t amountCells = 0;
    for (const std::vector<TPlainCell>& row : rows)
        for (const TPlainCell& cell : row) amountCells += cell.Kind == TPlainCell::Amount;
    state.counters["floor_amounts_per_screen"] = double(amountCells);
    state.counters["fields_without_a_column"] = double(unmatched);
    // A cell the record has no property for shows "--": none of the screen's should.
    int absent = 0;
    for (int r = 0; r < kScreenRows; ++r)
        for (const std::string& prop : props) absent += view.logic.CellText(view.logic.PageRow(r), prop) == "--";
    state.counters["cells_shown_absent"] = double(absent);
    Report(state, view.logic);
    rounds.Report(state);
}
BENCHMARK(BM_OneScreenOfCells)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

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
