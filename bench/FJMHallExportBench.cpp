// The non-resident return of a month with 100,000 income rows, half in each
// income table, in the tax hall's layout: from the stored rows to the zip
// of its 20 workbooks, seconds and peak memory; beside it the same cells
// written into blank workbooks of 5000 rows and saved, the floor of the
// Excel service itself.
#include <benchmark/benchmark.h>

#include <filesystem>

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
constexpr int kColumns = 25;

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

void BM_HallExport(benchmark::State& state) {
    Prepare();
    IPtr<TFJMDeclareInfo> record = New<TFJMDeclareInfo>();
    record->SetKJYWRID(kAgent);
    record->SetSDYF("202103");
    const std::string zip = GetGlobalSubAppInfo()->GetTempPath() + "hall.zip";
    std::filesystem::create_directories(GetGlobalSubAppInfo()->GetTempPath());
    for (auto _ : state) {
        TARU_FJM_ExportHallExcel exporter;
        if (exporter.ExportExcel(record.get(), zip, nullptr, "") != 0) {
            state.SkipWithError(exporter.GetLastError()->GetErrorMsg().c_str());
            break;
        }
    }
    state.counters["rows_per_s"] = benchmark::Counter(double(kRows), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["zip_MB"] = double(std::filesystem::file_size(zip)) / (1024.0 * 1024.0);
    state.counters["peak_MB"] = bench::PeakMegabytes();
}
BENCHMARK(BM_HallExport)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// 20 blank workbooks of 5000 rows of 25 cells (a name, texts and amounts), saved.
void BM_BlankWorkbooksFloor(benchmark::State& state) {
    Prepare();
    IPtr<IExcelService> excel = GetGlobalExcelService();
    const std::string folder = GetGlobalSubAppInfo()->GetTempPath() + "blank/";
    std::filesystem::create_directories(folder);
    for (auto _ : state) {
        for (int book = 0; book < kRows / kRowsPerBook; ++book) {
            excel->Close();
            IPtr<IExcelCells> sheet = excel->GetWorkbook()->GetCells();
            for (int row = 9; row < 9 + kRowsPerBook; ++row) {
                sheet->SetCellText(1, row, "Person " + std::to_string(row));
                for (int col = 2; col < 6; ++col) sheet->SetCellText(col, row, "208|外国护照");
                for (int col = 6; col < kColumns; ++col) sheet->SetCellCurrency(col, row, Currency(1000 + row));
            }
            if (!excel->SaveAs(folder + "book" + std::to_string(book) + ".xlsx")) {
                state.SkipWithError(excel->GetLastErrorText().c_str());
                break;
            }
        }
    }
    state.counters["rows_per_s"] = benchmark::Counter(double(kRows), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_MB"] = bench::PeakMegabytes();
}
BENCHMARK(BM_BlankWorkbooksFloor)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
