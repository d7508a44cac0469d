// The instalment filing detail view over an equity-award filing of 100,000
// rows: opened and painted (head, columns, every row loaded with its
// person), then scrolled to the last row and painted again, in seconds with
// the peak memory, beside the floor of the raw engine reading the same
// 100,000 rows of a plain table with the same columns.
#include <benchmark/benchmark.h>

#include <chrono>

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

void BM_DetailViewScrollToEnd(benchmark::State& state) {
    Filing();
    Tfrm_FQBAMgr view(Params());
    view.resize(1280, 760);
    view.grab();
    auto* tree = view.findChild<QAbstractItemView*>();
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (tree) tree->scrollToBottom();
        benchmark::DoNotOptimize(view.grab());
        seconds += bench::ViewSeconds(start);
        if (tree) tree->scrollToTop();
    }
    bench::ReportView(state, view.Logic().RowCount(), seconds / double(state.iterations()));
}
BENCHMARK(BM_DetailViewScrollToEnd)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
