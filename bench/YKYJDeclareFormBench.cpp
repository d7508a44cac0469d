// The declaration form workbook of a month with 100,000 wage rows, from the
// stored calculation results to the saved workbook: seconds and peak memory.
#include <benchmark/benchmark.h>

#include <filesystem>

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
    for (auto _ : state) {
        TARU_YKYJ_GenerateReport generator;
        if (generator.GenerateReport(record.get(), file, nullptr) != 0) {
            state.SkipWithError(generator.GetLastError()->GetErrorMsg().c_str());
            break;
        }
    }
    state.counters["rows_per_s"] = benchmark::Counter(double(persons), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["file_MB"] = double(std::filesystem::file_size(file)) / (1024.0 * 1024.0);
    state.counters["peak_MB"] = bench::PeakMegabytes();
}
BENCHMARK(BM_DeclarationForm)->Arg(100000)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
