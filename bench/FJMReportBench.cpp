// The main document of a non-resident return of 100,000 income rows, half
// in each income table, from the stored rows to the written file: seconds
// and peak memory, beside the floor of writing a document of the same size
// with fwrite.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>

#include "YKYJBenchSupport.h"
#include "f_ARU_FJM_DeclareImpl.h"
#include "f_ARU_FJM_GenerateDeclareFile.h"
#include "f_SubAppInfoIntf.h"

namespace {

using namespace kv;

constexpr int kRows = 100000;
constexpr int kAgent = 710000;

// The agent's month: a person for each row pair, a row in each table.
void Prepare() {
    static const bool prepared = [] {
        test::TTestInstallation& i = bench::Installation();
        i.Hub()->GetKjywrInfo()->SetKJYWRID(kAgent);
        GetGlobalSystemBusinessInfo()->SetSDYF("202103");
        const int persons = kRows / 2;
        i.Exec(bench::Series(persons) +
               Format("INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, ZZLX, ZZHM, XM, GJ, RZSGLX, NSRZT, ZRRDZDAH) SELECT %d, "
                      "printf('F%%031d', i), '208', printf('E%%08d', i), 'Person ' || i, '840', 10, 0, 'A' || i FROM s",
                      {kAgent}));
        for (const char* table : {"ARU_FJM_LDSDB", "ARU_FJM_FLDSDB"})
            i.Exec(bench::Series(persons) +
                   Format("INSERT INTO %s (KJYWRID, WYID, NSRID, SDYF, SDXM, KJYF, SRE, SL, YNSSDE, YNSE, YBTSE, JMSE) "
                          "SELECT %d, '%s' || i, printf('F%%031d', i), '202103', '0402', '202103', 1000 + i %% 5000, "
                          "20, 800, 160, 160, 0 FROM s",
                          {std::string(table), kAgent, std::string(table)}));
        bench::LoadStaff();
        std::filesystem::create_directories(GetGlobalSubAppInfo()->GetTempPath());
        std::filesystem::create_directories(GetGlobalSubAppInfo()->GetQueryDataPath());
        return true;
    }();
    (void)prepared;
}

IPtr<TFJMDeclareInfo> Record() {
    IPtr<TFJMDeclareInfo> record = New<TFJMDeclareInfo>();
    record->SetKJYWRID(kAgent);
    record->SetSDYF("202103");
    record->SetSBCS(1);
    record->SetWYSBH("SB0703_BENCH");
    record->SetSBLSH("BENCH");
    return record;
}

void BM_MainDocument(benchmark::State& state) {
    Prepare();
    IPtr<TFJMDeclareInfo> record = Record();
    for (auto _ : state) {
        TReportFileGenerator generator;
        std::string queryFile;
        if (!generator.GenerateQueryFile(record.get(), queryFile)) {
            state.SkipWithError(generator.GetLastError()->GetErrorMsg().c_str());
            break;
        }
        if (generator.DetailRowCount() != kRows) state.SkipWithError("not every income row has a row");
    }
    state.counters["rows_per_s"] = benchmark::Counter(double(kRows), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_MB"] = bench::PeakMegabytes();
}
BENCHMARK(BM_MainDocument)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// The same number of rows of the document's size, written with fwrite.
void BM_FwriteFloor(benchmark::State& state) {
    Prepare();
    const std::string row(620, 'x');
    const std::string path = GetGlobalSubAppInfo()->GetTempPath() + "floor.xml";
    for (auto _ : state) {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        for (int n = 0; n < kRows; ++n) std::fwrite(row.data(), 1, row.size(), f);
        std::fclose(f);
    }
    std::filesystem::remove(path);
    state.counters["rows_per_s"] = benchmark::Counter(double(kRows), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_FwriteFloor)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
