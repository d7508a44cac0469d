// The declaration form workbook of a month with 100,000 wage rows, from the
// stored calculation results to the saved workbook: seconds and peak
// memory, round by round beside the floor of the month's rows with their
// persons read on the raw engine and their texts written into one workbook
// by the Excel service's bare write.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "BesideFloor.h"
#include "YKYJBenchSupport.h"
#include "f_ARU_YKYJ_DeclareImpl.h"
#include "f_ARU_YKYJ_GenerateReport.h"
#include "f_SubAppInfoIntf.h"

namespace {

using namespace kv;

void BM_DeclarationForm(benchmark::State& state) {
    const int persons = int(state.range(0));
    bench::CalculatedWages(persons);
    bench::LoadStaff();
    IPtr<TYKYJDeclareInfo> record = New<TYKYJDeclareInfo>("202103");
    const std::string file = GetGlobalSubAppInfo()->GetTempPath() + "申报表.xlsx";
    std::filesystem::create_directories(GetGlobalSubAppInfo()->GetTempPath());
    std::unique_ptr<bench::TRawDB> raw = bench::RawDatabase();
    const std::string rows = bench::WageRowsOfTheForm(persons);
    const std::string folder = GetGlobalSubAppInfo()->GetTempPath() + "floor";
    size_t floorRows = 0;
    bench::TimeBesideFloor(
        state,
        [&]() -> std::string {
            TARU_YKYJ_GenerateReport generator;
            if (generator.GenerateReport(record.get(), file, nullptr) != 0)
                return generator.GetLastError()->GetErrorMsg();
            return {};
        },
        [&] { floorRows = bench::RowsIntoWorkbooks(*raw, rows, persons, folder); });
    if (floorRows != size_t(persons)) return state.SkipWithError("the floor did not write the rows");
    state.counters["rows"] = persons;
    state.counters["file_MB"] = double(std::filesystem::file_size(file)) / (1024.0 * 1024.0);
    state.counters["peak_MB"] = bench::PeakMegabytes();
}
BENCHMARK(BM_DeclarationForm)->Arg(100000)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
