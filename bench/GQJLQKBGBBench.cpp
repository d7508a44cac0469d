// The equity-incentive report's workbooks: the export of a report of 5,001
// recipients into the report form (one row beyond the form's room) and the
// import of a 5,000-row recipients' workbook into a report, in seconds and
// peak memory, round by round beside the Excel service's bare write and
// read of the same workbooks (and openpyxl's read of the file beside).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "BesideFloor.h"
#include "ExcelBenchSupport.h"
#include "YKYJBenchSupport.h"
#include "f_ARU_YHBA_GQJLQKBGBMgrIntf.h"
#include "f_SubAppInfoIntf.h"

namespace {

using namespace kv;

constexpr int kExportRows = 5001;
constexpr int kImportRows = 5000;

std::string Temp(const char* name) { return (std::filesystem::temp_directory_path() / name).string(); }

IPtr<IARU_YHBA_GQJLQKBGBManager> Service() {
    static IPtr<IARU_YHBA_GQJLQKBGBManager> service = [] {
        bench::UseAgentOfSize(kExportRows);
        // The persons were reported: the import takes them.
        bench::Installation().Exec(
            Format("UPDATE ARU_NSRJCXXZB SET ZRRDZDAH = NSRID WHERE KJYWRID = %d", {kExportRows}));
        bench::LoadStaff();
        return ARU_YHBA_GQJLQKBGBManager();
    }();
    return service;
}

IPtr<IARU_YHBA_GQJLQKBGBSBInfo> Report(IARU_YHBA_GQJLQKBGBManager& service) {
    IPtr<INsrItems> staff = GetTaxNsrManager()->GetNsrItems();
    IPtr<IARU_YHBA_GQJLQKBGBSBInfo> head = service.NewSBInfo();
    head->SetSSQYBDQYGX(1);
    head->SetGQJLXS(2);
    head->SetJDSSGQJLJHRQ(EncodeDate(2020, 1, 15));
    for (int i = 0; i < kExportRows; ++i) {
        IPtr<IARU_YHBA_BJLDXJBQKItem> row = service.NewItem();
        row->SetNsr(staff->GetNsrItem(i % staff->GetCount()).get());
        row->SetZW(i % 2 ? "1" : "3");
        row->SetSYGS(1000 + i);
        row->SetSYJG(Currency::FromDouble(2.5));
        row->SetSYR(EncodeDate(2020, 6, 10));
        row->SetKXQR(EncodeDate(2022, 6, 10));
        head->GetItems()->AddItem(row.get());
    }
    return head;
}

// The recipients' workbook: the header and a row per person.
const std::string& ImportWorkbook() {
    static const std::string file = [] {
        Service();
        const std::string f = Temp("gqjlqkbgb_bench_import.xlsx");
        const char* header[] = {"*姓名", "*证件类型", "*证件号码", "职务", "*授予股数", "*授予（行权）价格", "*授予日",
                                "*可行权日"};
        bench::WriteWorkbookInChild(f, [&](IExcelCells& cells) {
            for (int k = 0; k < 8; ++k) cells.SetCellText(k + 1, 0, header[k]);
            for (int i = 1; i <= kImportRows; ++i) {
                cells.SetCellInteger(0, i, i);
                cells.SetCellText(1, i, "张");
                cells.SetCellText(2, i, "居民身份证");
                cells.SetCellText(3, i, Format("1101051980%.8d", {i}));
                cells.SetCellText(4, i, i % 2 ? "高层" : "普通");
                cells.SetCellNumber(5, i, 1000);
                cells.SetCellNumber(6, i, 2.5);
                cells.SetCellText(7, i, "2020-06-10");
                cells.SetCellText(8, i, "2022-06-10");
            }
        });
        return f;
    }();
    return file;
}

void Counters(benchmark::State& state, int rows) {
    state.counters["rows"] = rows;
    state.counters["peak_MB"] = bench::PeakMegabytes();
}

// The floor of the export: the template filled with the same number of
// cells and saved.
void BareWriteOfTheForm(const std::string& tpl, const std::string& file) {
    IPtr<IExcelService> excel = GetGlobalExcelService();
    excel->Close();
    if (!excel->Open(tpl)) return;
    IPtr<IExcelCells> cells = excel->GetWorkbook()->GetCells();
    cells->InsertRows(15, 1);
    for (int i = 0; i < kExportRows; ++i)
        for (int c = 0; c < 11; ++c) cells->SetCellText(c, 15 + i, "1101051980");
    excel->SaveAs(file);
    excel->Close();
}

// The floor of the import: the workbook opened and every cell the import
// reads read.
void BareReadOfTheWorkbook(const std::string& file) {
    IPtr<IExcelService> excel = GetGlobalExcelService();
    excel->Close();
    excel->Open(file);
    IPtr<IExcelCells> cells = excel->GetWorkbook()->GetCells();
    size_t bytes = 0;
    for (int r = 0; r < cells->GetRowCount(); ++r)
        for (int c = 1; c <= 8; ++c) bytes += cells->GetCellText(c, r).size();
    benchmark::DoNotOptimize(bytes);
    excel->Close();
}

void BM_ExportTheReport(benchmark::State& state) {
    IPtr<IARU_YHBA_GQJLQKBGBManager> service = Service();
    IPtr<IARU_YHBA_GQJLQKBGBSBInfo> head = Report(*service);
    const std::string file = Temp("gqjlqkbgb_bench_export.xlsx");
    const std::string tpl = GetGlobalSubAppInfo()->GetTemplatesPath() + "股权激励情况报告表导出模板.xlsx";
    const std::string bare = Temp("gqjlqkbgb_bench_bare.xlsx");
    bench::TimeBesideFloor(
        state,
        [&]() -> std::string {
            if (service->ExportObject(head.get(), file) != 0) return service->GetLastError()->GetErrorMsg();
            return {};
        },
        [&] { BareWriteOfTheForm(tpl, bare); });
    Counters(state, kExportRows);
    state.counters["openpyxl_read_s"] = bench::Openpyxl(state, file);
}
BENCHMARK(BM_ExportTheReport)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

void BM_ImportTheRecipients(benchmark::State& state) {
    IPtr<IARU_YHBA_GQJLQKBGBManager> service = Service();
    const std::string& file = ImportWorkbook();
    bench::TimeBesideFloor(
        state,
        [&]() -> std::string {
            IPtr<IARU_YHBA_GQJLQKBGBSBInfo> head = service->NewSBInfo();
            if (service->ImportObjectsFromFile(file, head.get(), nullptr) != 0 ||
                head->GetItems()->GetCount() != kImportRows)
                return "the rows were not imported";
            std::filesystem::remove(service->GetLastError()->GetErrorMsg());
            return {};
        },
        [&] { BareReadOfTheWorkbook(file); });
    Counters(state, kImportRows);
    state.counters["openpyxl_read_s"] = bench::Openpyxl(state, file);
}
BENCHMARK(BM_ImportTheRecipients)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
