// The deferred-tax filing detail view over a listed company's filing of
// 100,000 stock-option rows: opened and painted (head, columns, every row
// loaded with its person and sorted by ID type and number), then a tab
// switch there and back, in seconds with the peak memory, each beside the
// floor of the raw engine reading the same rows with their persons in the
// view's order.
#include <benchmark/benchmark.h>

#include <chrono>

#include "ViewBenchSupport.h"
#include "f_ARU_YHBA_DYBAMgrIntf.h"
#include "f_BaseFuncsIntf.h"
#include "f_FrmDYBADetailViewMgr.h"

namespace {

using namespace kv;

constexpr int kRows = 100000;
constexpr const char* kWyid = "BENCH-VIEW-SSGS";

QApplication& App() { return bench::OffscreenApp("DYBAViewBench"); }

std::string RowsSelect() {
    return bench::Series(kRows) +
           Format("SELECT 1, %d, '%s', '202103', printf('N%%031d', i), 12 + i %% 100, '2021-03-15', 18.25, 6.5, "
                  "1000 + i %% 5000 FROM s",
                  {kRows, kWyid});
}

void Filing() {
    static bool stored = [] {
        App();
        bench::UseAgentOfSize(kRows);
        bench::LoadStaff();
        test::TTestInstallation& i = bench::Installation();
        IPtr<IARU_YHBA_DYBAManager> manager = ARU_YHBA_DYBAManager();
        IPtr<IARU_YHBA_DYBADeclareItem> head;
        manager->GetItemManager("DYBA02")->NewDeclareInfo(head);
        head->SetWYID(kWyid);
        head->SetLXR("陈会计");
        head->SetPropText("GPDM", "600001");
        head->SetPropText("GQJLFSGPQQ", "1");
        IPtr<IARU_YHBA_DYBADeclareItems> list = manager->NewDeclareItems();
        list->AddDeclareItem(head.get());
        manager->SaveObjects(list.get(), "SAVETYPE=INSERT;", nullptr);
        i.Exec(Format("DELETE FROM ARU_DYBA_SSGS_GPQQMXB WHERE WYID = '%s'", {kWyid}));
        i.Exec("INSERT INTO ARU_DYBA_SSGS_GPQQMXB (XH, KJYWRID, WYID, SDYF, NSRID, RZSGYS, XQR, XQRSJ, XQJ, XQGS) " +
               RowsSelect());
        return true;
    }();
    (void)stored;
}

std::string Params() { return bench::DetailViewParams(kWyid, "1"); }

// The filing's rows of a tab's table with their persons, in the view's order.
std::string TabRowsSQL(const char* table) {
    return Format("SELECT d.*, n.XM, n.ZZLX, n.ZZHM FROM %s d JOIN ARU_NSRJCXXZB n ON n.KJYWRID = d.KJYWRID AND "
                  "n.NSRID = d.NSRID WHERE d.WYID = '%s' ORDER BY d.NSRID",
                  {table, kWyid});
}

// Rounds of the view beside its floor: the filing's rows with their
// persons read on the raw engine in the view's order.
void BM_DetailViewLoadSortFirstPaint(benchmark::State& state) {
    Filing();
    bench::TimeFirstPaintBesideRead<Tfrm_DYBADetailViewMgr>(state, &Params, kRows, TabRowsSQL("ARU_DYBA_SSGS_GPQQMXB"));
}
BENCHMARK(BM_DetailViewLoadSortFirstPaint)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(3);

// To the empty equity-award tab and back to the 100,000 stock options,
// round by round beside its floor: each tab's rows read again with their
// persons on the raw engine, as the view reloads them.
void BM_DetailViewTabSwitch(benchmark::State& state) {
    Filing();
    std::unique_ptr<bench::TRawDB> raw = bench::RawDatabase();
    if (!*raw) return state.SkipWithError(raw->Error().c_str());
    Tfrm_DYBADetailViewMgr view(Params());
    view.resize(1280, 760);
    view.grab();
    bench::TRounds rounds;
    size_t floorRows = 0;
    for (auto _ : state) {
        rounds.Job.push_back(bench::Seconds([&] {
            view.SelectTab(2);
            benchmark::DoNotOptimize(view.grab());
            view.SelectTab(0);
            benchmark::DoNotOptimize(view.grab());
        }));
        rounds.Floor.push_back(bench::Seconds([&] {
            floorRows = bench::ReadRowTexts(*raw, TabRowsSQL("ARU_DYBA_SSGS_GQJLMXB")) +
                        bench::ReadRowTexts(*raw, TabRowsSQL("ARU_DYBA_SSGS_GPQQMXB"));
        }));
    }
    if (view.Logic().RowCount() != kRows || floorRows != size_t(kRows))
        return state.SkipWithError("the rows were not loaded");
    bench::ReportView(state, view.Logic().RowCount());
    rounds.Report(state);
}
BENCHMARK(BM_DetailViewTabSwitch)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
