// The classified-income return of a month with 100,000 income rows of
// persons declared in detail, in the tax hall's layout: from the stored rows
// to the zip of its 20 workbooks, seconds and peak memory; beside it the
// same cells written into one workbook and saved, the floor of the Excel
// service itself (floor_s, ratio).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "YKYJBenchSupport.h"
#include "f_ARU_FLSD_DeclareInfoImpl.h"
#include "f_ARU_FLSD_ExportExcel.h"
#include "f_SubAppInfoIntf.h"
#include "f_VarConstIntf.h"

namespace {

using namespace kv;

constexpr int kRows = 100000;
constexpr int kAgent = 720000;
constexpr int kColumns = 25;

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

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Seconds to write the 100,000 rows of 25 cells (texts and amounts) into
// one workbook and save it.
double OneWorkbookFloor() {
    IPtr<IExcelService> excel = GetGlobalExcelService();
    const std::string book = GetGlobalSubAppInfo()->GetTempPath() + "one.xlsx";
    const auto start = std::chrono::steady_clock::now();
    excel->Close();
    IPtr<IExcelCells> sheet = excel->GetWorkbook()->GetCells();
    for (int row = 9; row < 9 + kRows; ++row) {
        sheet->SetCellText(1, row, "是");
        sheet->SetCellText(2, row, "张" + std::to_string(row));
        for (int col = 3; col < 7; ++col) sheet->SetCellText(col, row, "201|居民身份证");
        for (int col = 7; col < kColumns - 1; ++col) sheet->SetCellCurrency(col, row, Currency(1000 + row));
        sheet->SetCellText(kColumns - 1, row, "R" + std::to_string(row));
    }
    const bool saved = excel->SaveAs(book);
    const double seconds = Seconds(start);
    excel->Close();
    std::filesystem::remove(book);
    return saved ? seconds : 0;
}

void BM_HallExport(benchmark::State& state) {
    Prepare();
    IPtr<TARU_FLSD_DeclareInfo> record = New<TARU_FLSD_DeclareInfo>();
    record->SetKJYWRID(kAgent);
    record->SetSDYF("202103");
    const std::string zip = GetGlobalSubAppInfo()->GetTempPath() + "hall.zip";
    double hall = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        TARU_FLSD_ExportHallExcel exporter;
        if (exporter.ExportExcel(record.get(), zip, nullptr, "") != 0) {
            state.SkipWithError(exporter.GetLastError()->GetErrorMsg().c_str());
            break;
        }
        hall = Seconds(start);
    }
    state.counters["rows_per_s"] = benchmark::Counter(double(kRows), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["zip_MB"] = double(std::filesystem::file_size(zip)) / (1024.0 * 1024.0);
    state.counters["peak_MB"] = bench::PeakMegabytes();
    const double floor = OneWorkbookFloor();
    state.counters["job_s"] = hall;
    state.counters["floor_s"] = floor;
    state.counters["ratio"] = floor > 0 ? hall / floor : 0;
}
BENCHMARK(BM_HallExport)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
