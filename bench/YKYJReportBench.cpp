// The main form of a return for 100,000 persons with a wage row each, from
// the stored calculation results to the written file: seconds and peak
// memory.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "YKYJBenchSupport.h"
#include "f_ARU_YKYJ_DeclareImpl.h"
#include "f_ARU_YKYJ_ReportFileGenerator.h"
#include "f_SubAppInfoIntf.h"

namespace {

using namespace kv;

// The agent's calculated month: the wage split rows the main form reads.
void Prepare(int persons) {
    bench::CalculatedWages(persons);
    bench::LoadStaff();
    std::filesystem::create_directories(GetGlobalSubAppInfo()->GetTempPath());
    std::filesystem::create_directories(GetGlobalSubAppInfo()->GetQueryDataPath());
}

void BM_MainForm(benchmark::State& state) {
    const int persons = int(state.range(0));
    Prepare(persons);
    IPtr<TYKYJDeclareInfo> record = New<TYKYJDeclareInfo>();
    record->SetKJYWRID(persons);
    record->SetSDYF("202103");
    record->SetSBCS(1);
    record->SetWYSBH("SB0701_BENCH");
    record->SetSBLSH("BENCH");
    for (auto _ : state) {
        TReportFileGenerator generator;
        std::string queryFile;
        if (!generator.GenerateQueryFile(record.get(), queryFile)) {
            state.SkipWithError(generator.GetLastError()->GetErrorMsg().c_str());
            break;
        }
        if (generator.DetailRowCount() != persons) state.SkipWithError("not every person has a row");
    }
    state.counters["persons_per_s"] =
        benchmark::Counter(double(persons), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_MB"] = bench::PeakMegabytes();
}
BENCHMARK(BM_MainForm)->Arg(100000)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
