// The classified-income interest manager's import of a 100,000-row
// workbook through the clerk's column mapping, one row a person: the whole
// import (read, records, persons, calculation, checks, row map) in seconds
// with the process's peak memory, and openpyxl's read-only pass of the same
// file (its own time and peak) beside, with the ratio of the two times.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "ExcelBenchSupport.h"
#include "YKYJBenchSupport.h"
#include "f_ARU_FLSD_MgrImpl.h"
#include "f_CodeDictIntf.h"
#include "f_ExcelColumnIntf.h"

namespace {

using namespace kv;
namespace fs = std::filesystem;

constexpr int kRows = 100000;

const std::vector<std::string> kHeads{"工号", "*姓名", "*证件类型", "*证件号码", "*所得项目", "*收入额"};

IPtr<TARU_FLSD_TaxItemManagerLGH> Manager() {
    static IPtr<TARU_FLSD_TaxItemManagerLGH> manager = [] {
        bench::UseAgentOfSize(kRows);
        bench::LoadStaff();
        IPtr<TARU_FLSD_TaxItemManagerLGH> m = New<TARU_FLSD_TaxItemManagerLGH>();
        if (m->Init() != 0) throw Exception(m->GetLastError()->GetErrorMsg());
        return m;
    }();
    return manager;
}

std::string Workbook() {
    static const std::string file = [] {
        const fs::path dir = fs::temp_directory_path() / ("kv_flsdxlbench_" + TGUID::NewGUID().ToString());
        fs::create_directories(dir);
        const std::string path = (dir / "interest.xlsx").string();
        IPtr<ICodeDictService> dicts = GetCodeDictService();
        const std::string id = dicts->GetZZLXCodeDict()->GetNameByCode("201").Text();
        const std::string item = dicts->GetSDXMCodeDict()->GetNameByCode("0701").Text();
        bench::WriteWorkbookInChild(path, [&](IExcelCells& cells) {
            for (size_t c = 0; c < kHeads.size(); ++c) cells.SetCellText(int(c), 0, kHeads[c]);
            for (int r = 1; r <= kRows; ++r) {
                cells.SetCellText(0, r, Format("%.6d", {r}));
                cells.SetCellText(1, r, bench::NameOf(r));
                cells.SetCellText(2, r, id);
                cells.SetCellText(3, r, Format("1101051980%.8d", {r}));
                cells.SetCellText(4, r, item);
                cells.SetCellNumber(5, r, 1000 + (r % 5000) + 0.375);
            }
        });
        return path;
    }();
    return file;
}

// Each importable column to the workbook column of its caption.
IPtr<IExcelColumnInfoRecs> Mapping(IARU_FLSD_TaxItemManager& m) {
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

void BM_MappedImport(benchmark::State& state) {
    IPtr<TARU_FLSD_TaxItemManagerLGH> m = Manager();
    const std::string file = Workbook();
    IPtr<IExcelColumnInfoRecs> recs = Mapping(*m);
    double import = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        IPtr<IARU_FLSD_TaxItems> ok = m->NewTaxItems(), errors = m->NewTaxItems();
        std::string rowMap;
        if (m->ImportExcelObjects(file, ok.get(), errors.get(), recs.get(), rowMap, nullptr) != 0)
            state.SkipWithError(m->GetLastError()->GetErrorMsg().c_str());
        import = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.counters["accepted"] = ok->GetCount();
        state.counters["failed"] = errors->GetCount();
    }
    state.counters["rows"] = kRows;
    state.counters["peak_MB"] = bench::PeakMegabytes();
    bench::Openpyxl(state, file);
    if (state.counters.count("openpyxl_s") && state.counters["openpyxl_s"] > 0)
        state.counters["ratio"] = import / state.counters["openpyxl_s"];
    fs::remove_all(fs::path(file).parent_path());
}
BENCHMARK(BM_MappedImport)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
