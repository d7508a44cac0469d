// The return of a month with 100,000 wage rows in the tax hall's layout,
// from the stored calculation results to the zip of its 20 detail
// workbooks: seconds and peak memory.
#include <benchmark/benchmark.h>

#include <filesystem>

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
    for (auto _ : state) {
        TARU_YKYJ_ExportHallExcel worker;
        if (worker.ExportExcel(record.get(), folder, "form=hall;", nullptr) != 0) {
            state.SkipWithError(worker.GetLastError()->GetErrorMsg().c_str());
            break;
        }
        files = worker.DetailRows().size();
    }
    uintmax_t zipBytes = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder)) zipBytes += e.file_size();
    state.counters["rows_per_s"] = benchmark::Counter(double(persons), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["detail_files"] = double((files + 4999) / 5000);
    state.counters["zip_MB"] = double(zipBytes) / (1024.0 * 1024.0);
    state.counters["peak_MB"] = bench::PeakMegabytes();
}
BENCHMARK(BM_HallExport)->Arg(100000)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
