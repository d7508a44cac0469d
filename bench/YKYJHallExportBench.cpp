// The return of a month with 100,000 wage rows in the tax hall's layout,
// from the stored calculation results to the zip of its 20 detail
// workbooks: seconds and peak memory, round by round beside the floor of
// the month's rows with their persons read on the raw engine and their
// texts written into blank workbooks of 5000 rows by the Excel service's
// bare write.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "BesideFloor.h"
#include "YKYJBenchSupport.h"
#include "f_ARU_YKYJ_DeclareImpl.h"
#include "f_ARU_YKYJ_ExportExcel.h"
#include "f_SubAppInfoIntf.h"

namespace {

using namespace kv;

void BM_HallExport(benchmark::State& state) {
    const int persons = int(state.range(0));
    bench::CalculatedWages(persons);
    // Every person declared in detail, as the staff register makes them.
    bench::Installation().Exec(Format("UPDATE ARU_NSRJCXXZB SET SBFS = 1 WHERE KJYWRID = %d", {persons}));
    bench::LoadStaff();
    IPtr<TYKYJDeclareInfo> record = New<TYKYJDeclareInfo>("202103");
    const std::string folder = GetGlobalSubAppInfo()->GetTempPath() + "hall/";
    std::filesystem::create_directories(folder);
    size_t files = 0;
    std::unique_ptr<bench::TRawDB> raw = bench::RawDatabase();
    const std::string rows = bench::WageRowsOfTheForm(persons);
    const std::string floorFolder = GetGlobalSubAppInfo()->GetTempPath() + "floor";
    size_t floorRows = 0;
    bench::TimeBesideFloor(
        state,
        [&]() -> std::string {
            TARU_YKYJ_ExportHallExcel worker;
            if (worker.ExportExcel(record.get(), folder, "form=hall;", nullptr) != 0)
                return worker.GetLastError()->GetErrorMsg();
            files = worker.DetailRows().size();
            return {};
        },
        [&] { floorRows = bench::RowsIntoWorkbooks(*raw, rows, 5000, floorFolder); });
    if (floorRows != size_t(persons)) return state.SkipWithError("the floor did not write the rows");
    uintmax_t zipBytes = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder)) zipBytes += e.file_size();
    state.counters["rows"] = persons;
    state.counters["detail_files"] = double((files + 4999) / 5000);
    state.counters["zip_MB"] = double(zipBytes) / (1024.0 * 1024.0);
    state.counters["peak_MB"] = bench::PeakMegabytes();
}
BENCHMARK(BM_HallExport)->Arg(100000)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
