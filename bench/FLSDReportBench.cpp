// The classified-income return of 100,000 income rows as a filing writes
// it: the main document from the stored rows, the relief report and the
// package: seconds and peak memory, beside a bare loop writing the main
// document's bytes in rows of its average size (floor_s, ratio).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "YKYJBenchSupport.h"
#include "f_ARU_FLSD_DeclareInfoImpl.h"
#include "f_ARU_FLSD_GenerateDeclareFile.h"
#include "f_SubAppInfoIntf.h"

namespace {

using namespace kv;

constexpr int kRows = 100000;
constexpr int kAgent = 720000;

// The agent's month: 50,000 persons with two interest rows each.
void Prepare() {
    static const bool prepared = [] {
        test::TTestInstallation& i = bench::Installation();
        i.Hub()->GetKjywrInfo()->SetKJYWRID(kAgent);
        GetGlobalSystemBusinessInfo()->SetSDYF("202103");
        GetGlobalSystemBusinessInfo()->SetKJYF("202104");
        const int persons = kRows / 2;
        i.Exec(bench::Series(persons) +
               Format("INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, ZZLX, ZZHM, XM, GJ, RZSGLX, NSRZT, ZRRDZDAH) SELECT %d, "
                      "printf('L%%031d', i), '201', printf('1101011990%%08d', i), '张' || i, '156', 10, 0, 'A' || i "
                      "FROM s",
                      {kAgent}));
        i.Exec(bench::Series(kRows) +
               Format("INSERT INTO ARU_FLSD_MXB (KJYWRID, WYID, NSRID, SDYF, SDXM, KJYF, SRE, SL, YNSSDE, YNSE, "
                      "YINGKJSE, YBTSE, BZ) SELECT %d, 'W' || i, printf('L%%031d', (i + 1) / 2), '202103', '0801', "
                      "'202103', 1000 + i %% 5000, 20, 1000, 200, 200, 200, 'R' || i FROM s",
                      {kAgent}));
        bench::LoadStaff();
        std::filesystem::create_directories(GetGlobalSubAppInfo()->GetTempPath());
        return true;
    }();
    (void)prepared;
}

std::string MainDocument() { return GetGlobalSubAppInfo()->GetTempPath() + kFLSDMainDocument; }

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Seconds to write the main document's bytes with fwrite a row at a time.
double FwriteFloor() {
    std::error_code error;
    const auto size = std::filesystem::file_size(MainDocument(), error);
    const std::string row(error ? 700 : size / kRows, 'x');
    const std::string path = GetGlobalSubAppInfo()->GetTempPath() + "floor.xml";
    const auto start = std::chrono::steady_clock::now();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    for (int n = 0; n < kRows; ++n) std::fwrite(row.data(), 1, row.size(), f);
    std::fclose(f);
    const double seconds = Seconds(start);
    std::filesystem::remove(path);
    return seconds;
}

void BM_FilingPackage(benchmark::State& state) {
    Prepare();
    IPtr<IARU_DeclareInfo> record = New<TARU_FLSD_DeclareInfo>(true);
    record->SetSDYF("202103");
    record->SetWYSBH("SB0702_BENCH");
    double package = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        TReportFileGenerator generator;
        IPtr<IStringList> files = GetListService()->NewStringList();
        std::string totals;
        if (!generator.GenerateReportFile(record.get(), files.get(), totals, nullptr)) {
            state.SkipWithError(generator.GetLastError()->GetErrorMsg().c_str());
            break;
        }
        if (generator.DetailRowCount() != kRows) state.SkipWithError("not every income row has a row");
        package = Seconds(start);
    }
    state.counters["rows_per_s"] = benchmark::Counter(double(kRows), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["document_MB"] = double(std::filesystem::file_size(MainDocument())) / (1 << 20);
    state.counters["peak_MB"] = bench::PeakMegabytes();
    const double floor = FwriteFloor();
    state.counters["floor_s"] = floor;
    state.counters["ratio"] = floor > 0 ? package / floor : 0;
}
BENCHMARK(BM_FilingPackage)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
