// The wage shortcuts and the export for 100,000 employees: the pre-fill of
// the cumulative special deductions from two deductions a person, the
// carry-over of March's wage rows into April, and the export of March's
// wage results; seconds and the process's peak memory, each beside its
// floor on the raw engine timed after it: the wage rows written again in
// place by one prepared UPDATE by rowid in one transaction (the pre-fill),
// the copied rows inserted again by one prepared INSERT in one transaction
// (the carry-over), the results with their persons read and their texts
// written into one workbook by the Excel service's bare write (the export).
// Run one at a time (--benchmark_filter) for the peak memory of each.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "BesideFloor.h"
#include "YKYJBenchSupport.h"
#include "f_ARU_YKYJ_CategoryMgrImpl.h"
#include "f_ARU_YKYJ_TaxCalcMgrImpl.h"
#include "f_SubAppInfoIntf.h"

namespace {

using namespace kv;

constexpr int kPersons = 100000;

void Month(const char* month) {
    GetGlobalSystemBusinessInfo()->SetSDYF(month);
    GetGlobalSystemBusinessInfo()->SetKJYF(month);
    GetYKYJCategoryManager()->GetDeclareManager()->ReSet();
}

IPtr<IARU_YKYJ_TaxItemManagerGZXJ> Wages() {
    IPtr<IARU_YKYJ_TaxItemManagerGZXJ> m =
        Supports<IARU_YKYJ_TaxItemManagerGZXJ>(GetYKYJCategoryManager()->GetTaxItemManagerGZXJ());
    if (m) m->Init();
    return m;
}

void Report(benchmark::State& state) {
    state.counters["persons_per_s"] =
        benchmark::Counter(double(kPersons), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_MB"] = bench::PeakMegabytes();
}

std::string MonthRows(const char* month) {
    return Format("KJYWRID = %d AND SDYF = '%s'", {kPersons, month});
}

// The job's seconds beside the floor's, or why the floor failed.
void BesideFloor(benchmark::State& state, double job, double floor) {
    if (floor > 0) bench::ReportAgainstFloor(state, job, floor);
    else state.SkipWithError("the floor did not write the rows");
}

void BM_Prefill(benchmark::State& state) {
    bench::UseAgentOfSize(kPersons);
    test::TTestInstallation& i = bench::Installation();
    if (i.Count("ARU_ZXFJKC_KCJEB", Format("KJYWRID = %d", {kPersons})) == 0) {
        for (auto [kind, amount] : {std::pair{"0201", 2000}, std::pair{"0206", 3000}})
            i.Exec(bench::Series(kPersons) +
                   Format("INSERT INTO ARU_ZXFJKC_KCJEB (KJYWRID, NSRID, BSND, KCLX, KCYXQQ, KCYXQZ, KCJE, YDBZ) "
                          "SELECT %d, printf('N%%031d', i), '2021', '%s', '2021-01-01', '2021-12-31', %d, 1 FROM s",
                          {kPersons, kind, amount}));
    }
    bench::LoadStaff();
    IPtr<IARU_YKYJ_TaxItemManagerGZXJ> m = Wages();
    double job = 0;
    for (auto _ : state) {
        job = bench::Seconds([&] {
            if (m->ZxfjkcYT(nullptr, "FG=1;FW=1;", nullptr) != 0)
                state.SkipWithError(m->GetLastError()->GetErrorMsg().c_str());
        });
    }
    // The floor: the deductions summed by person and the wage rows written.
    std::unique_ptr<bench::TRawDB> raw = bench::RawDatabase();
    const double floor = bench::Seconds([&] {
        benchmark::DoNotOptimize(bench::ReadRowTexts(
            *raw, Format("SELECT NSRID, sum(KCJE) FROM ARU_ZXFJKC_KCJEB WHERE KJYWRID = %d AND BSND = '2021' GROUP BY "
                         "NSRID",
                         {kPersons})));
    });
    bench::TStoredRows wages(*raw, "ARU_YKYJ_GZXJB", MonthRows("202103"));
    bool ok = false;
    const double writes = bench::Seconds([&] { ok = wages.ok() && wages.UpdateInPlace(); });
    BesideFloor(state, job, ok ? floor + writes : 0);
    if (i.Value(Format("SELECT CAST(SUM(ZXFJKCHJLJ) AS INTEGER) FROM ARU_YKYJ_GZXJB WHERE KJYWRID = %d AND SDYF = '202103'",
                       {kPersons})) != std::to_string(15000LL * kPersons))
        state.SkipWithError("the deductions were not written");
    Report(state);
}
BENCHMARK(BM_Prefill)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

void BM_CarryOver(benchmark::State& state) {
    bench::UseAgentOfSize(kPersons);
    bench::LoadStaff();
    test::TTestInstallation& i = bench::Installation();
    Month("202104");
    IPtr<IARU_YKYJ_TaxItemManagerGZXJ> m = Wages();
    double job = 0;
    for (auto _ : state) {
        state.PauseTiming();
        i.Exec(Format("DELETE FROM ARU_YKYJ_GZXJB WHERE KJYWRID = %d AND SDYF = '202104'", {kPersons}));
        m->GetTaxItems()->Clear();
        state.ResumeTiming();
        std::string unused;
        job = bench::Seconds([&] {
            if (m->ImportFromPreMonth("202104", unused, nullptr, nullptr) != 0)
                state.SkipWithError(m->GetLastError()->GetErrorMsg().c_str());
        });
    }
    if (i.Count("ARU_YKYJ_GZXJB", Format("KJYWRID = %d AND SDYF = '202104'", {kPersons})) != kPersons)
        state.SkipWithError("not every row was copied");
    // The floor: March's rows read into plain rows, April's copied rows
    // inserted again as copies.
    std::unique_ptr<bench::TRawDB> raw = bench::RawDatabase();
    const double reads = bench::Seconds([&] {
        benchmark::DoNotOptimize(
            bench::ReadRowTexts(*raw, "SELECT * FROM ARU_YKYJ_GZXJB WHERE " + MonthRows("202103")));
    });
    bench::TStoredRows april(*raw, "ARU_YKYJ_GZXJB", MonthRows("202104"));
    bool ok = false;
    const double writes = bench::Seconds([&] { ok = april.ok() && april.InsertCopies({"SDYF", "WYID"}, "F"); });
    april.Delete(MonthRows("F202104"));
    BesideFloor(state, job, ok ? reads + writes : 0);
    Month("202103");
    Report(state);
}
BENCHMARK(BM_CarryOver)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

void BM_Export(benchmark::State& state) {
    bench::UseAgentOfSize(kPersons);
    bench::LoadStaff();
    test::TTestInstallation& i = bench::Installation();
    if (i.Count("ARU_YKYJ_GZXJFCB", Format("KJYWRID = %d", {kPersons})) == 0)
        i.Exec(Format("INSERT INTO ARU_YKYJ_GZXJFCB (KJYWRID, SDYF, NSRID, SDXM, SRE, MSSR, ZXKC, ZXFJKC, QTKC, JCFY, "
                      "YNSSDE, SL, SSKCS, YNSE, JMSE, YINGKJSE, YKJSE, YBTSE, ZYKCDJZE) SELECT KJYWRID, SDYF, NSRID, SDXM, "
                      "SRE, 0, BQZXKCHJ, ZXFJKCHJLJ, 0, 5000, SRE - 5000, 3, 0, (SRE - 5000) * 0.03, 0, (SRE - 5000) * "
                      "0.03, 0, (SRE - 5000) * 0.03, 0 FROM ARU_YKYJ_GZXJB WHERE KJYWRID = %d AND SDYF = '202103'",
                      {kPersons}));
    const std::string file =
        (std::filesystem::temp_directory_path() / ("kv_bench_export_" + std::to_string(::getpid()) + ".xlsx")).string();
    IPtr<TYKYJTaxCalcManager> manager = New<TYKYJTaxCalcManager>();
    double job = 0;
    for (auto _ : state) {
        job = bench::Seconds([&] {
            if (!manager->ExportItems(nullptr, file, nullptr, ""))
                state.SkipWithError(manager->GetLastError()->GetErrorMsg().c_str());
        });
    }
    std::unique_ptr<bench::TRawDB> raw = bench::RawDatabase();
    size_t rows = 0;
    const double floor = bench::Seconds([&] {
        rows = bench::RowsIntoWorkbooks(
            *raw,
            Format("SELECT n.GH, n.XM, n.ZZLX, n.ZZHM, f.* FROM ARU_YKYJ_GZXJFCB f JOIN ARU_NSRJCXXZB n ON n.KJYWRID = "
                   "f.KJYWRID AND n.NSRID = f.NSRID WHERE f.KJYWRID = %d AND f.SDYF = '202103'",
                   {kPersons}),
            kPersons, GetGlobalSubAppInfo()->GetTempPath() + "floor");
    });
    BesideFloor(state, job, rows == size_t(kPersons) ? floor : 0);
    std::error_code ec;
    state.counters["file_MB"] = double(std::filesystem::file_size(file, ec)) / (1024.0 * 1024.0);
    std::filesystem::remove(file, ec);
    Report(state);
}
BENCHMARK(BM_Export)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
