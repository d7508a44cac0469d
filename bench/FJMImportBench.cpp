// The FJM pension manager's Excel import of a 100,000-row workbook, one row
// a non-resident: the workbook read alone through the host's service, then
// the whole import (read, records, persons, calculation, checks), each in
// seconds with the process's peak memory, and openpyxl's read-only pass of
// the same file (its own time and peak) beside.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "ExcelBenchSupport.h"
#include "FJMBenchSupport.h"
#include "f_CodeDictIntf.h"
#include "f_ExcelColumnIntf.h"

namespace {

using namespace kv;
namespace fs = std::filesystem;

constexpr int kRows = 100000;
constexpr int kAgent = 700001;

IPtr<IARU_FJM_TaxItemManager> Manager() {
    static IPtr<IARU_FJM_TaxItemManager> manager = bench::PensionManagerWithStaff(kAgent, kRows);
    return manager;
}

const std::vector<std::string> kHeads{"工号", "*姓名", "*证件类型", "*证件号码", "*税收递延型商业养老金"};

std::string Workbook() {
    static const std::string file = [] {
        const fs::path dir = fs::temp_directory_path() / ("kv_fjmxlbench_" + TGUID::NewGUID().ToString());
        fs::create_directories(dir);
        const std::string path = (dir / "pension.xlsx").string();
        const std::string passport = GetCodeDictService()->GetZZLXCodeDict()->GetNameByCode("208").Text();
        bench::WriteWorkbookInChild(path, [&](IExcelCells& cells) {
            for (size_t c = 0; c < kHeads.size(); ++c) cells.SetCellText(int(c), 0, kHeads[c]);
            for (int r = 1; r <= kRows; ++r) {
                cells.SetCellText(0, r, Format("%.6d", {r}));
                cells.SetCellText(1, r, "Person " + std::to_string(r));
                cells.SetCellText(2, r, passport);
                cells.SetCellText(3, r, Format("E%.8d", {r}));
                cells.SetCellNumber(4, r, 1000 + (r % 5000) + 0.375);
            }
        });
        return path;
    }();
    return file;
}

// Each importable column to the workbook column of its caption.
IPtr<IExcelColumnInfoRecs> Assignment(IARU_FJM_TaxItemManager& m) {
    IPtr<IExcelColumnInfoRecs> recs = NewExcelColumnInfoRecs();
    IPtr<IColumnInfos> cols = m.GetColunms();
    for (int i = 0; i < cols->Count(); ++i) {
        IPtr<IColumnInfo> c = cols->GetItem(i);
        if (!c->GetIsImport()) continue;
        int at = -1;
        for (size_t h = 0; h < kHeads.size(); ++h)
            if (StringReplace(kHeads[h], "*", "") == c->GetCaption()) at = int(h);
        recs->Add(NewExcelColumnInfoRec(c->GetPropName(), c->GetCaption(), at < 0 ? "" : kHeads[size_t(at)], at).get());
    }
    return recs;
}

void BM_ReadPensionWorkbook(benchmark::State& state) {
    Manager();
    const std::string file = Workbook();
    const double read = bench::ReadThroughService(state, file);
    state.counters["peak_MB"] = bench::PeakMegabytes();
    bench::BesideOpenpyxl(state, file, read);
}

void BM_ImportPensionWorkbook(benchmark::State& state) {
    IPtr<IARU_FJM_TaxItemManager> m = Manager();
    const std::string file = Workbook();
    IPtr<IExcelColumnInfoRecs> recs = Assignment(*m);
    double seconds = 0;
    for (auto _ : state) {
        IPtr<IARU_FJM_TaxItems> items = m->NewTaxItems(), errors = m->NewTaxItems();
        std::string rowList;
        seconds = bench::Seconds([&] {
            if (m->ImportExcelObjects(file, items.get(), nullptr, rowList, recs.get(), errors.get()) != 0)
                state.SkipWithError(m->GetLastError()->GetErrorMsg().c_str());
        });
        state.counters["accepted"] = items->GetCount();
        state.counters["failed"] = errors->GetCount();
    }
    state.counters["rows"] = kRows;
    state.counters["peak_MB"] = bench::PeakMegabytes();
    bench::BesideOpenpyxl(state, file, seconds);
}

// The read first: the peak of a process only grows.
BENCHMARK(BM_ReadPensionWorkbook)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_ImportPensionWorkbook)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
