// The classified-income return of a month with 100,000 income rows of
// persons declared in detail, in the tax hall's layout: from the stored rows
// to the zip of its 20 workbooks, seconds and peak memory; beside it the
// floor of the month's rows with their persons read on the raw engine and
// their 25 cells written into blank workbooks of 5,000 rows by the Excel
// service's bare write (floor_s, ratio).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "BesideFloor.h"
#include "YKYJBenchSupport.h"
#include "f_ARU_FLSD_DeclareInfoImpl.h"
#include "f_ARU_FLSD_ExportExcel.h"
#include "f_SubAppInfoIntf.h"
#include "f_VarConstIntf.h"

namespace {

using namespace kv;

constexpr int kRows = 100000;
constexpr int kAgent = 720000;
constexpr int kRowsPerBook = 5000;  // the layout's workbooks, twenty for the month

void Prepare() {
    static const bool prepared = [] {
        test::TTestInstallation& i = bench::Installation();
        i.Hub()->GetKjywrInfo()->SetKJYWRID(kAgent);
        GetGlobalSystemBusinessInfo()->SetSDYF("202103");
        const int persons = kRows / 2;
        i.Exec(bench::Series(persons) +
               Format("INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, ZZLX, ZZHM, XM, GJ, RZSGLX, NSRZT, SBFS) SELECT %d, "
                      "printf('L%%031d', i), '201', printf('1101011990%%08d', i), '张' || i, '156', 10, 0, 1 FROM s",
                      {kAgent}));
        i.Exec(bench::Series(kRows) +
               Format("INSERT INTO ARU_FLSD_MXB (KJYWRID, WYID, NSRID, SDYF, SDXM, KJYF, SRE, SL, YNSSDE, YNSE, "
                      "YINGKJSE, YBTSE, BZ) SELECT %d, 'W' || i, printf('L%%031d', (i + 1) / 2), '202103', '0799', "
                      "'202103', 1000 + i %% 5000, 20, 1000, 200, 200, 200, 'R' || i FROM s",
                      {kAgent}));
        bench::LoadStaff();
        std::filesystem::create_directories(GetGlobalSubAppInfo()->GetTempPath());
        return true;
    }();
    (void)prepared;
}

// The month's rows with their persons, 25 columns a row as the layout's.
std::string IncomeRowsOfTheLayout() {
    return Format("SELECT n.XM, n.ZZLX, n.ZZHM, n.GJ, n.RZSGLX, d.NSRID, d.WYID, d.SDXM, d.SDYF, d.KJYF, d.SRE, d.SL, "
                  "d.YNSSDE, d.YNSE, d.YINGKJSE, d.YBTSE, d.SRE, d.SL, d.YNSSDE, d.YNSE, d.YINGKJSE, d.YBTSE, d.SRE, "
                  "d.YNSE, d.BZ FROM ARU_FLSD_MXB d JOIN ARU_NSRJCXXZB n "
                  "ON n.KJYWRID = d.KJYWRID AND n.NSRID = d.NSRID WHERE d.KJYWRID = %d AND d.SDYF = '202103'",
                  {kAgent});
}

void BM_HallExport(benchmark::State& state) {
    Prepare();
    IPtr<TARU_FLSD_DeclareInfo> record = New<TARU_FLSD_DeclareInfo>();
    record->SetKJYWRID(kAgent);
    record->SetSDYF("202103");
    const std::string zip = GetGlobalSubAppInfo()->GetTempPath() + "hall.zip";
    bench::HallExportBesideFloor<TARU_FLSD_ExportHallExcel>(state, *bench::RawDatabase(), record.get(), zip,
                                                            IncomeRowsOfTheLayout(), kRowsPerBook, kRows);
    state.counters["peak_MB"] = bench::PeakMegabytes();
}
BENCHMARK(BM_HallExport)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
