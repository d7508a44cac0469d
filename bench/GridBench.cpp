// The grid facade over 100,000 rows of 12 columns, three of them summed in
// the footer: loading with the first paint, scrolling page by page to the
// end (each page painted), and one header sort, with the process's peak
// memory. Offscreen, so the figures are the grid's own and not a screen's.
// Each round by round beside its floor: the same rows in a table of the raw
// engine read into plain rows (all of them; page by page by rowid; all in
// the income's order).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>
#include <chrono>
#include <memory>

#include "ViewTestSupport.h"
#include "BesideFloor.h"
#include "YKYJBenchSupport.h"
#include "f_VstGridView.h"

namespace {

using namespace kv;

constexpr int kRows = 100000;
constexpr int kColumns = 12;

class TBenchRow : public TBusinessObject {
    KV_BUSINESS_CLASS(TBenchRow, TBusinessObject)
public:
    std::string Name, Number, Department, Kind;
    Currency Income, Tax, Paid;
    double Rate = 0;
    int32_t Month = 0, Count = 0;
};

KV_PUBLISH(TBenchRow) {
    p.Prop("Name", &TBenchRow::Name);
    p.Prop("Number", &TBenchRow::Number);
    p.Prop("Department", &TBenchRow::Department);
    p.Prop("Kind", &TBenchRow::Kind);
    p.Prop("Income", &TBenchRow::Income);
    p.Prop("Tax", &TBenchRow::Tax);
    p.Prop("Paid", &TBenchRow::Paid);
    p.Prop("Rate", &TBenchRow::Rate);
    p.Prop("Month", &TBenchRow::Month);
    p.Prop("Count", &TBenchRow::Count);
}

const std::vector<IPtr<TBenchRow>>& Rows() {
    static const std::vector<IPtr<TBenchRow>> rows = [] {
        std::vector<IPtr<TBenchRow>> v;
        v.reserve(kRows);
        for (int i = 0; i < kRows; ++i) {
            IPtr<TBenchRow> r = New<TBenchRow>();
            r->Name = "职工" + std::to_string(i);
            r->Number = "1101051980" + std::to_string(10000000 + i);
            r->Department = "部门" + std::to_string(i % 37);
            r->Kind = i % 5 ? "正常工资薪金" : "全年一次性奖金";
            r->Income = Currency::FromDouble(double(5000 + (i * 7919) % 40000) + 0.25);
            r->Tax = Currency::FromDouble(double((i * 131) % 3000) + 0.5);
            r->Paid = Currency(int64_t((i * 17) % 900));
            r->Rate = double(i % 45) / 100.0;
            r->Month = 1 + i % 12;
            r->Count = i % 3;
            v.push_back(r);
        }
        return v;
    }();
    return rows;
}

const char* const kFields[kColumns] = {"Name", "Number", "Department", "Kind", "Income", "Tax",
                                       "Paid", "Rate", "Month", "Count", "Name", "Number"};

// A grid on a shown 1280 × 800 host, its columns built, not yet loaded.
struct TBenchGrid {
    QWidget host;
    std::unique_ptr<TVSTGridViewer> grid;
    TBenchGrid() {
        host.resize(1280, 800);
        grid = std::make_unique<TVSTGridViewer>(&host);
        for (int c = 0; c < kColumns; ++c) {
            TVSTColumn* col = grid->Columns().Add();
            col->Caption = std::string("列") + std::to_string(c + 1);
            col->FieldName = kFields[c];
            col->Width = 100;
        }
        for (int c : {4, 5, 6}) grid->Columns().GetItem(c)->GetFooterColumn()->SetSumType(smSum);
        grid->BuildColumns();
        host.show();
    }
    void Load() {
        grid->BeginUpdate();
        grid->Items().clear();
        grid->Items().reserve(Rows().size());
        for (const auto& r : Rows()) grid->Items().push_back(r.get());
        grid->LoadData();
        grid->EndUpdate();
    }
    void Paint() {
        test::ProcessPostedEvents();
        grid->vstMain()->viewport()->repaint();
    }
};

// The grid's rows in a table of the raw engine, made once.
bench::TRawDB& RowsTable() {
    static bench::TScratchTable table(
        "kv_grid_floor.db",
        "CREATE TABLE t (Name TEXT, Number TEXT, Department TEXT, Kind TEXT, Income REAL, Tax REAL, Paid REAL, Rate "
        "REAL, Month INTEGER, Count INTEGER, Name2 TEXT, Number2 TEXT)",
        bench::Series(kRows) +
            "INSERT INTO t SELECT '职工' || i, '1101051980' || (10000000 + i), '部门' || (i % 37), CASE WHEN i % 5 "
            "THEN '正常工资薪金' ELSE '全年一次性奖金' END, 5000 + (i * 7919) % 40000 + 0.25, (i * 131) % 3000 + 0.5, "
            "(i * 17) % 900, (i % 45) / 100.0, 1 + i % 12, i % 3, '职工' || i, '1101051980' || (10000000 + i) FROM s");
    return table.Db();
}

// Pages of rows rows read by rowid, one after the other to the end.
void ReadPages(bench::TRawDB& raw, int rows) {
    bench::TRawDB::TStatement st = raw.Prepare("SELECT * FROM t WHERE rowid > ? ORDER BY rowid LIMIT ?");
    std::vector<std::vector<std::string>> page;
    for (sqlite3_int64 last = 0; last < kRows; last += rows) {
        sqlite3_bind_int64(*st, 1, last);
        sqlite3_bind_int(*st, 2, rows);
        page.clear();
        while (sqlite3_step(*st) == SQLITE_ROW) {
            std::vector<std::string>& row = page.emplace_back(size_t(kColumns));
            for (int c = 0; c < kColumns; ++c)
                if (const unsigned char* text = sqlite3_column_text(*st, c)) row[size_t(c)] = reinterpret_cast<const char*>(text);
        }
        sqlite3_reset(*st);
        benchmark::DoNotOptimize(page.data());
    }
}

void BM_GridLoadWithFirstPaint(benchmark::State& state) {
    test::EnsureViewApplication();
    Rows();
    bench::TRawDB& raw = RowsTable();
    bench::TimeBesideFloor(
        state,
        [] {
            TBenchGrid g;
            g.Load();
            g.Paint();
            benchmark::DoNotOptimize(g.grid->FooterValues().data());
            return std::string();
        },
        [&] { benchmark::DoNotOptimize(bench::ReadRowTexts(raw, "SELECT * FROM t")); });
    state.counters["rows"] = kRows;
    state.counters["peak_MB"] = bench::PeakMegabytes();
}
BENCHMARK(BM_GridLoadWithFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_GridScrollPageByPage(benchmark::State& state) {
    test::EnsureViewApplication();
    TBenchGrid g;
    g.Load();
    g.Paint();
    QScrollBar* bar = g.grid->vstMain()->verticalScrollBar();
    int pages = 0;
    double ms = 0;
    bench::TRounds rounds;
    for (auto _ : state) {
        pages = 0;
        bar->setValue(0);
        const auto start = std::chrono::steady_clock::now();
        while (bar->value() < bar->maximum()) {
            bar->setValue(bar->value() + bar->pageStep());
            g.Paint();
            ++pages;
        }
        ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        rounds.Job.push_back(ms / 1000);
        rounds.Floor.push_back(bench::Seconds([&] { ReadPages(RowsTable(), pages ? (kRows + pages - 1) / pages : kRows); }));
    }
    rounds.Report(state);
    state.counters["pages"] = pages;
    state.counters["ms_per_page"] = pages ? ms / pages : 0;
    state.counters["peak_MB"] = bench::PeakMegabytes();
}
BENCHMARK(BM_GridScrollPageByPage)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_GridHeaderSort(benchmark::State& state) {
    test::EnsureViewApplication();
    TBenchGrid g;
    g.Load();
    g.Paint();
    bench::TRawDB& raw = RowsTable();
    bench::TimeBesideFloor(
        state,
        [&] {
            g.grid->HeaderClick(4);  // the income column, numeric
            g.Paint();
            return std::string();
        },
        [&] { benchmark::DoNotOptimize(bench::ReadRowTexts(raw, "SELECT * FROM t ORDER BY Income")); });
    state.counters["peak_MB"] = bench::PeakMegabytes();
}
BENCHMARK(BM_GridHeaderSort)->Unit(benchmark::kMillisecond)->Iterations(4)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
