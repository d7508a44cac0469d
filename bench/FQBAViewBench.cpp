// The instalment filing detail view over an equity-award filing of 100,000
// rows: opened and painted (head, columns, every row loaded with its
// person), in seconds with the peak memory beside the floor of the raw
// engine reading the filing's rows with their persons; then its grid
// scrolled to the last row and repainted, beside the rows it shows drawn
// by a bare QPainter.
#include <benchmark/benchmark.h>

#include <QHeaderView>
#include <QPainter>
#include <chrono>
#include <memory>
#include <vector>

#include "ViewBenchSupport.h"
#include "f_ARU_YHBA_FQBADeclareInfoIntf.h"
#include "f_BaseFuncsIntf.h"
#include "f_FrmFQBAMgr.h"

namespace {

using namespace kv;

constexpr int kRows = 100000;
constexpr const char* kWysbh = "BENCH-VIEW-GQJL";
constexpr const char* kColumns =
    "KJYWRID, WYSBH, SDYF, WYID, NSRID, GQJLSJ, CGFS, CGBL, JSJG, YNSSDE, JXJNSE_1, JXJNSJ_1";

QApplication& App() { return bench::OffscreenApp("FQBAViewBench"); }

std::string RowsSelect() {
    return bench::Series(kRows) +
           Format("SELECT %d, '%s', '202103', printf('R%%031d', i), printf('N%%031d', i), '2021-03-10 00:00:00', "
                  "1000 + i, 0.5, 2500, 800, 800, '2021-12-01 00:00:00' FROM s",
                  {kRows, kWysbh});
}

void Filing() {
    static bool stored = [] {
        App();
        bench::UseAgentOfSize(kRows);
        bench::LoadStaff();
        test::TTestInstallation& i = bench::Installation();
        i.Exec(Format("INSERT OR REPLACE INTO ARU_FQBA_GQJLSBB (KJYWRID, WYSBH, SDYF, DZ, LXR, DH, GBZE, MGJG, "
                      "GXJSQYZSBH, GQJGQDFF, NSRS) VALUES (%d, '%s', '202103', '杭州', '陈会计', '0571-1', 5000000, "
                      "2.5, 'GR1', 1, %d)",
                      {kRows, kWysbh, kRows}));
        i.Exec(Format("DELETE FROM ARU_FQBA_GQJLMXB WHERE WYSBH = '%s'", {kWysbh}));
        i.Exec("INSERT INTO ARU_FQBA_GQJLMXB (" + std::string(kColumns) + ") " + RowsSelect());
        return true;
    }();
    (void)stored;
}

std::string Params() { return bench::DetailViewParams(kWysbh, "0"); }

// Rounds of the view beside its floor: the filing's rows with their
// persons read on the raw engine.
void BM_DetailViewFirstPaint(benchmark::State& state) {
    Filing();
    bench::TimeFirstPaintBesideRead<Tfrm_FQBAMgr>(
        state, &Params, kRows,
        Format("SELECT d.*, n.XM, n.ZZLX, n.ZZHM FROM ARU_FQBA_GQJLMXB d JOIN ARU_NSRJCXXZB n ON n.KJYWRID = "
               "d.KJYWRID AND n.NSRID = d.NSRID WHERE d.WYSBH = '%s'",
               {kWysbh}));
}
BENCHMARK(BM_DetailViewFirstPaint)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(3);

// The rows a scroll to the end shows, held as the texts of their columns
// (read untimed), drawn by a bare QPainter on an image of the view's size,
// 100 pixels a column and 22 a row: the scroll's floor.
void DrawShownRows(QImage& image, const std::vector<std::vector<std::string>>& rows, int columns) {
    image.fill(Qt::white);
    QPainter painter(&image);
    for (size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; c < columns; ++c)
            painter.drawText(QRect(c * 100, int(r) * 22, 100, 22), Qt::AlignVCenter,
                             QString::fromStdString(rows[r][size_t(c) % rows[r].size()]));
}

// The last rows' texts, as many as shown, with their persons.
std::vector<std::vector<std::string>> LastRows(int count) {
    std::unique_ptr<bench::TRawDB> raw = bench::RawDatabase();
    bench::TRawDB::TStatement st = raw->Prepare(Format(
        "SELECT d.*, n.XM, n.ZZLX, n.ZZHM FROM ARU_FQBA_GQJLMXB d JOIN ARU_NSRJCXXZB n ON n.KJYWRID = d.KJYWRID AND "
        "n.NSRID = d.NSRID WHERE d.WYSBH = '%s' ORDER BY d.rowid DESC LIMIT %d",
        {kWysbh, count}));
    std::vector<std::vector<std::string>> rows;
    while (st && sqlite3_step(*st) == SQLITE_ROW) {
        std::vector<std::string>& row = rows.emplace_back();
        for (int c = 0; c < sqlite3_column_count(*st); ++c) {
            const unsigned char* text = sqlite3_column_text(*st, c);
            row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
        }
    }
    return rows;
}

// The grid of the filing's rows: not the head's drop-down lists, the
// headers or the fixed column beside it.
QAbstractItemView* RowsGrid(Tfrm_FQBAMgr& view) {
    for (QAbstractItemView* v : view.findChildren<QAbstractItemView*>())
        if (!qobject_cast<QHeaderView*>(v) && v->objectName() != "vstFixed" && v->model() &&
            v->model()->rowCount() == view.Logic().RowCount() && v->model()->rowCount() > 0)
            return v;
    return nullptr;
}

// Rounds of the scroll to the last row and the grid's repaint, each beside
// the floor of the rows it shows drawn bare.
void BM_DetailViewScrollToEnd(benchmark::State& state) {
    Filing();
    Tfrm_FQBAMgr view(Params());
    view.resize(1280, 760);
    view.grab();
    QAbstractItemView* tree = RowsGrid(view);
    if (!tree) return state.SkipWithError("the view has no grid of the rows");
    tree->scrollToBottom();
    view.grab();
    const QRect port = tree->viewport()->rect();
    const int top = tree->indexAt(QPoint(1, 1)).row(), bottom = tree->indexAt(QPoint(1, port.height() - 1)).row();
    const int shown = top < 0 ? 0 : (bottom < 0 ? tree->model()->rowCount() - 1 : bottom) - top + 1;
    tree->scrollToTop();
    const std::vector<std::vector<std::string>> rows = LastRows(shown);
    if (shown <= 0 || rows.size() != size_t(shown)) return state.SkipWithError("the shown rows were not read");
    const int columns = tree->model()->columnCount();
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    bench::TRounds rounds;
    for (auto _ : state) {
        rounds.Job.push_back(bench::Seconds([&] {
            tree->scrollToBottom();
            benchmark::DoNotOptimize(tree->viewport()->grab());
        }));
        tree->scrollToTop();
        rounds.Floor.push_back(bench::Seconds([&] { DrawShownRows(image, rows, columns); }));
    }
    state.counters["shown"] = shown;
    bench::ReportView(state, view.Logic().RowCount());
    rounds.Report(state);
}
BENCHMARK(BM_DetailViewScrollToEnd)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
