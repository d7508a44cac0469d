// The grid facade over 100,000 rows of 12 columns, three of them summed in
// the footer: loading with the first paint, scrolling page by page to the
// end (each page painted), and one header sort, with the process's peak
// memory. Offscreen, so the figures are the grid's own and not a screen's.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>
#include <chrono>
#include <memory>

#include "ViewTestSupport.h"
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

void BM_GridLoadWithFirstPaint(benchmark::State& state) {
    test::EnsureViewApplication();
    Rows();
    for (auto _ : state) {
        TBenchGrid g;
        g.Load();
        g.Paint();
        benchmark::DoNotOptimize(g.grid->FooterValues().data());
    }
    state.counters["rows"] = kRows;
    state.counters["peak_MB"] = bench::PeakMegabytes();
}
BENCHMARK(BM_GridLoadWithFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GridScrollPageByPage(benchmark::State& state) {
    test::EnsureViewApplication();
    TBenchGrid g;
    g.Load();
    g.Paint();
    QScrollBar* bar = g.grid->vstMain()->verticalScrollBar();
    int pages = 0;
    double ms = 0;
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
    }
    state.counters["pages"] = pages;
    state.counters["ms_per_page"] = pages ? ms / pages : 0;
    state.counters["peak_MB"] = bench::PeakMegabytes();
}
BENCHMARK(BM_GridScrollPageByPage)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_GridHeaderSort(benchmark::State& state) {
    test::EnsureViewApplication();
    TBenchGrid g;
    g.Load();
    g.Paint();
    for (auto _ : state) {
        g.grid->HeaderClick(4);  // the income column, numeric
        g.Paint();
    }
    state.counters["peak_MB"] = bench::PeakMegabytes();
}
BENCHMARK(BM_GridHeaderSort)->Unit(benchmark::kMillisecond)->Iterations(4);

}  // namespace

BENCHMARK_MAIN();
