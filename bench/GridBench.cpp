// The grid facade over 100,000 rows of 12 columns, three of them summed in
// the footer: loading with the first paint, scrolling page by page to the
// end (each page painted), and one header sort, with the process's peak
// memory. Offscreen, so the figures are the grid's own and not a screen's.
// Each round by round beside its floor: the grid holds its rows in memory
// and reads no database, so the floor is the same work on plain rows. The
// load's floor indexes the rows, sums the footer's three columns and shows
// them in Qt's own table on a host of the grid's size, painted once (the
// window and its first paint are the load's as much as the rows are); the
// scroll's draws every page's cells with a bare QPainter on an image of the
// grid's size; the sort's orders the rows by income and draws the first page.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QAbstractTableModel>
#include <QEvent>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>
#include <chrono>
#include <algorithm>
#include <memory>
#include <vector>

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

// Counts the paints of the widget it watches.
class TPaintCounter : public QObject {
public:
    int Paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++Paints;
        return false;
    }
};

// A grid on a shown 1280 × 800 host, its columns built, not yet loaded.
struct TBenchGrid {
    QWidget host;
    std::unique_ptr<TVSTGridViewer> grid;
    TPaintCounter painted;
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
        grid->vstMain()->viewport()->installEventFilter(&painted);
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
    // The rows' paint as the window does it: the update the load or the
    // scroll posted, or a repaint where none was posted. Once: a second
    // paint of the same page would time the grid's painting twice.
    void Paint() {
        const int before = painted.Paints;
        test::ProcessPostedEvents();
        if (painted.Paints == before) grid->vstMain()->viewport()->repaint();
    }
};

// The grid's rows as plain records, made once.
struct TPlainRow {
    std::string Name, Number, Department, Kind;
    double Income, Tax, Paid, Rate;
    int Month, Count;
};

const std::vector<TPlainRow>& PlainRows() {
    static const std::vector<TPlainRow> rows = [] {
        std::vector<TPlainRow> v;
        v.reserve(kRows);
        for (const auto& r : Rows())
            v.push_back({r->Name, r->Number, r->Department, r->Kind, r->Income.ToDouble(), r->Tax.ToDouble(),
                         r->Paid.ToDouble(), r->Rate, r->Month, r->Count});
        return v;
    }();
    return rows;
}

// A plain row's cell as the grid shows it: texts as they are, money with
// two decimals.
QString CellText(const TPlainRow& row, int column) {
    const auto money = [](double v) { return QString::number(v, 'f', 2); };
    switch (column) {
        case 0: case 10: return QString::fromStdString(row.Name);
        case 1: case 11: return QString::fromStdString(row.Number);
        case 2: return QString::fromStdString(row.Department);
        case 3: return QString::fromStdString(row.Kind);
        case 4: return money(row.Income);
        case 5: return money(row.Tax);
        case 6: return money(row.Paid);
        case 7: return QString::number(row.Rate);
        case 8: return QString::number(row.Month);
        default: return QString::number(row.Count);
    }
}

// The cells of rows [first, first + count) drawn as texts, 100 pixels a
// column and 22 a row, on an image of the grid's size.
void DrawPage(QImage& image, const std::vector<const TPlainRow*>& rows, size_t first, size_t count) {
    image.fill(Qt::white);
    QPainter painter(&image);
    for (size_t r = first; r < first + count && r < rows.size(); ++r) {
        const int y = int(r - first) * 22;
        for (int c = 0; c < kColumns; ++c)
            painter.drawText(QRect(c * 100, y, 100, 22), Qt::AlignVCenter, CellText(*rows[r], c));
    }
}

// The plain rows as Qt's own table shows them: each cell's text and the
// columns' captions, nothing else.
class TPlainModel : public QAbstractTableModel {
public:
    explicit TPlainModel(const std::vector<const TPlainRow*>& rows) : rows_(rows) {}
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : int(rows_.size()); }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : kColumns; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole) return {};
        return CellText(*rows_[size_t(index.row())], index.column());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
        return QString("列%1").arg(section + 1);
    }

private:
    const std::vector<const TPlainRow*>& rows_;
};

// The floor of the load: the rows indexed and the footer's three sums, then
// Qt's own table over them on a shown host of the grid's size, its columns
// as wide as the grid's, painted once.
void IndexSumAndShow() {
    std::vector<const TPlainRow*> rows;
    rows.reserve(PlainRows().size());
    double sums[3] = {0, 0, 0};
    for (const TPlainRow& r : PlainRows()) {
        rows.push_back(&r);
        sums[0] += r.Income;
        sums[1] += r.Tax;
        sums[2] += r.Paid;
    }
    benchmark::DoNotOptimize(sums);
    QWidget host;
    host.resize(1280, 800);
    TPlainModel model(rows);
    QTableView table(&host);
    table.resize(host.size());
    table.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table.verticalHeader()->setDefaultSectionSize(22);
    table.verticalHeader()->hide();
    table.horizontalHeader()->setDefaultSectionSize(100);
    table.setModel(&model);
    TPaintCounter painted;
    table.viewport()->installEventFilter(&painted);
    host.show();
    test::ProcessPostedEvents();
    if (painted.Paints == 0) table.viewport()->repaint();
}

std::vector<const TPlainRow*> PlainIndex() {
    std::vector<const TPlainRow*> rows;
    for (const TPlainRow& r : PlainRows()) rows.push_back(&r);
    return rows;
}

// The rows a page of the grid shows.
constexpr size_t kPageRows = 36;

void BM_GridLoadWithFirstPaint(benchmark::State& state) {
    test::EnsureViewApplication();
    Rows();
    PlainRows();
    bench::TimeBesideFloor(
        state,
        [] {
            TBenchGrid g;
            g.Load();
            g.Paint();
            benchmark::DoNotOptimize(g.grid->FooterValues().data());
            return std::string();
        },
        [] { IndexSumAndShow(); });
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
    int pages = 0, paints = 0, paintsBefore = 0;
    double ms = 0;
    bench::TRounds rounds;
    const std::vector<const TPlainRow*> rows = PlainIndex();
    QImage image(1280, 800, QImage::Format_ARGB32_Premultiplied);
    // Each page scrolled shows its rows anew.
    const size_t pageRows = kPageRows;
    for (auto _ : state) {
        pages = 0;
        bar->setValue(0);
        paintsBefore = g.painted.Paints;
        const auto start = std::chrono::steady_clock::now();
        while (bar->value() < bar->maximum()) {
            bar->setValue(bar->value() + bar->pageStep());
            g.Paint();
            ++pages;
        }
        ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        paints = g.painted.Paints - paintsBefore;
        rounds.Job.push_back(ms / 1000);
        rounds.Floor.push_back(bench::Seconds([&] {
            for (size_t first = 0; first < rows.size(); first += pageRows) DrawPage(image, rows, first, pageRows);
        }));
    }
    rounds.Report(state);
    state.counters["pages"] = pages;
    state.counters["paints"] = paints;
    state.counters["ms_per_page"] = pages ? ms / pages : 0;
    state.counters["peak_MB"] = bench::PeakMegabytes();
}
BENCHMARK(BM_GridScrollPageByPage)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_GridHeaderSort(benchmark::State& state) {
    test::EnsureViewApplication();
    TBenchGrid g;
    g.Load();
    g.Paint();
    std::vector<const TPlainRow*> rows = PlainIndex();
    QImage image(1280, 800, QImage::Format_ARGB32_Premultiplied);
    bench::TimeBesideFloor(
        state,
        [&] {
            g.grid->HeaderClick(4);  // the income column, numeric
            g.Paint();
            return std::string();
        },
        [&, ascending = false]() mutable {
            ascending = !ascending;
            std::stable_sort(rows.begin(), rows.end(), [&](const TPlainRow* a, const TPlainRow* b) {
                return ascending ? a->Income < b->Income : a->Income > b->Income;
            });
            DrawPage(image, rows, 0, kPageRows);
        });
    state.counters["peak_MB"] = bench::PeakMegabytes();
}
BENCHMARK(BM_GridHeaderSort)->Unit(benchmark::kMillisecond)->Iterations(4)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
