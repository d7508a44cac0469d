// The non-resident return of a month with 100,000 income rows, half in each
// income table, in the tax hall's layout: from the stored rows to the zip
// of its 20 workbooks, seconds and peak memory; round by round beside the
// floor of the rows with their persons read on the raw engine and their
// texts, 25 cells a row, written into blank workbooks of 5000 rows by the
// Excel service's bare write.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "BesideFloor.h"
#include "FJMBenchSupport.h"
#include "f_ARU_FJM_DeclareImpl.h"
#include "f_ARU_FJM_ExportExcel.h"
#include "f_SubAppInfoIntf.h"
#include "f_VarConstIntf.h"

namespace {

using namespace kv;

constexpr int kRows = 100000;
constexpr int kAgent = 720000;
constexpr int kRowsPerBook = 5000;

void Prepare() {
    static const bool prepared = [] {
        test::TTestInstallation& i = bench::Installation();
        i.Hub()->GetKjywrInfo()->SetKJYWRID(kAgent);
        GetGlobalSystemBusinessInfo()->SetSDYF("202103");
        const int persons = kRows / 2;
        i.Exec(bench::Series(persons) +
               Format("INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, ZZLX, ZZHM, XM, GJ, RZSGLX, NSRZT, SBFS) SELECT %d, "
                      "printf('F%%031d', i), '208', printf('E%%08d', i), 'Person ' || i, '840', 10, 0, 1 FROM s",
                      {kAgent}));
        bench::StoreFjmIncomeRows(kAgent, persons);
        bench::LoadStaff();
        return true;
    }();
    (void)prepared;
}

// Both tables' month with their persons, 25 columns a row as the layout's.
std::string IncomeRowsOfTheLayout() {
    std::string sql;
    for (const char* table : {"ARU_FJM_LDSDB", "ARU_FJM_FLDSDB"})
        sql += std::string(sql.empty() ? "" : " UNION ALL ") +
               Format("SELECT n.XM, n.ZZLX, n.ZZHM, n.GJ, n.RZSGLX, d.NSRID, d.WYID, d.SDXM, d.SDYF, d.KJYF, d.SRE, "
                      "d.SL, d.YNSSDE, d.YNSE, d.YBTSE, d.JMSE, d.SRE, d.SL, d.YNSSDE, d.YNSE, d.YBTSE, d.JMSE, d.SRE, "
                      "d.YNSE, d.YBTSE FROM %s d JOIN ARU_NSRJCXXZB n ON n.KJYWRID = d.KJYWRID AND n.NSRID = d.NSRID "
                      "WHERE d.KJYWRID = %d AND d.SDYF = '202103'",
                      {std::string(table), kAgent});
    return sql;
}

void BM_HallExport(benchmark::State& state) {
    Prepare();
    IPtr<TFJMDeclareInfo> record = New<TFJMDeclareInfo>();
    record->SetKJYWRID(kAgent);
    record->SetSDYF("202103");
    const std::string zip = GetGlobalSubAppInfo()->GetTempPath() + "hall.zip";
    std::filesystem::create_directories(GetGlobalSubAppInfo()->GetTempPath());
    bench::HallExportBesideFloor<TARU_FJM_ExportHallExcel>(state, *bench::RawDatabase(), record.get(), zip,
                                                           IncomeRowsOfTheLayout(), kRowsPerBook, kRows);
    state.counters["peak_MB"] = bench::PeakMegabytes();
}
BENCHMARK(BM_HallExport)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
