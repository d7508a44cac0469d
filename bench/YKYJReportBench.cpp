// The main form of a return for 100,000 persons with a wage row each, from
// the stored calculation results to the written file: seconds and peak
// memory, beside its pipeline floor: the same rows (the split rows joined
// to their wage rows) read by one query and written as text with fwrite
// (floor_s, ratio).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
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

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Seconds to read the agent's split rows of the month with their wage rows
// and write every column of them as text.
double PipelineFloor(int persons) {
    const std::string path = GetGlobalSubAppInfo()->GetTempPath() + "floor.txt";
    const auto start = std::chrono::steady_clock::now();
    IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
    if (!query->OpenSQL(Format("SELECT * FROM ARU_YKYJ_GZXJFCB A JOIN ARU_YKYJ_GZXJB B ON A.KJYWRID = B.KJYWRID AND "
                               "A.SDYF = B.SDYF AND A.NSRID = B.NSRID AND A.SDXM = B.SDXM WHERE A.KJYWRID = %d AND "
                               "A.SDYF = '202103'",
                               {persons})))
        return 0;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    IPtr<IDBFields> fields = query->GetFields();
    std::string line;
    for (; !query->Eof(); query->Next()) {
        line.clear();
        for (int i = 0; i < fields->Count(); ++i) line += fields->GetField(i)->GetAsString() + "|";
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), f);
    }
    std::fclose(f);
    const double seconds = Seconds(start);
    std::filesystem::remove(path);
    return seconds;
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
    double form = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        TReportFileGenerator generator;
        std::string queryFile;
        if (!generator.GenerateQueryFile(record.get(), queryFile)) {
            state.SkipWithError(generator.GetLastError()->GetErrorMsg().c_str());
            break;
        }
        if (generator.DetailRowCount() != persons) state.SkipWithError("not every person has a row");
        form = Seconds(start);
    }
    state.counters["persons_per_s"] =
        benchmark::Counter(double(persons), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_MB"] = bench::PeakMegabytes();
    const double floor = PipelineFloor(persons);
    state.counters["floor_s"] = floor;
    state.counters["ratio"] = floor > 0 ? form / floor : 0;
}
BENCHMARK(BM_MainForm)->Arg(100000)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
