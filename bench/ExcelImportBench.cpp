// Excel imports of 100,000 rows: a staff workbook into the staff service and
// a wage workbook into the wage manager. For each, the workbook read alone
// and the whole import, in seconds with the process's peak memory, and
// openpyxl's read-only read of the same file (its own time and peak) beside;
// each import's memory beside the floor of its cells' texts held as plain
// strings, and the kilobytes a row.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "ExcelBenchSupport.h"
#include "PythonPeer.h"
#include "YKYJBenchSupport.h"
#include "f_ARU_YKYJ_MgrIntf.h"
#include "f_BaseFuncsIntf.h"
#include "f_ExcelColumnIntf.h"
#include "f_ExcelServiceIntf.h"
#include "f_NsrMgrImpl.h"

namespace {

using namespace kv;
using bench::NameOf;
using bench::Openpyxl;
using bench::ResidentNumber;
namespace fs = std::filesystem;

constexpr int kRows = 100000;

fs::path Folder() {
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("kv_xlbench_" + TGUID::NewGUID().ToString());
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

// Written through the host's own service: a heading row, then the rows.
std::string MakeWorkbook(const std::string& name, const std::vector<std::string>& heads,
                         const std::function<std::vector<std::string>(int)>& row) {
    const std::string file = (Folder() / name).string();
    if (fs::exists(file)) return file;
    // Written by a child process, so that its memory is not the reader's peak.
    bench::WriteWorkbookInChild(file, [&](IExcelCells& cells) {
        for (size_t c = 0; c < heads.size(); ++c) cells.SetCellText(int(c), 0, heads[c]);
        for (int r = 0; r < kRows; ++r) {
            const std::vector<std::string> v = row(r);
            for (size_t c = 0; c < v.size(); ++c) cells.SetCellText(int(c), r + 1, v[c]);
        }
    });
    return file;
}

std::string Number(int i) { return Format("1101051980%.8d", {i + 1}); }


const std::vector<std::string> kStaffHeads{"姓名", "证件类型", "证件号码", "国籍(地区)", "性别",
                                           "出生日期", "任职受雇从业类型", "手机号码", "任职受雇从业日期"};



std::vector<std::string> StaffRow(int i) {
    return {NameOf(i), "居民身份证", ResidentNumber(i), "中国", "男", "1980-01-01", "雇员", Format("138%.8d", {i}),
            "2020-01-01"};
}

std::vector<std::string> WageRow(int i) {
    return {Format("%.6d", {i + 1}), "张", "居民身份证", Number(i), std::to_string(6000 + (i % 100) * 1000) + ".37"};
}

std::string StaffWorkbook() { return MakeWorkbook("staff.xlsx", kStaffHeads, StaffRow); }

std::string WageWorkbook() {
    return MakeWorkbook("wages.xlsx", {"工号", "*姓名", "*证件类型", "*证件号码", "*收入"}, WageRow);
}

// The floor of an import's memory: every row's cells held as plain strings.
double PlainRowsMegabytes(std::vector<std::string> (*row)(int)) {
    return bench::GrownMegabytes([&] {
        std::vector<std::vector<std::string>> rows;
        rows.reserve(kRows);
        for (int i = 0; i < kRows; ++i) rows.push_back(row(i));
        benchmark::DoNotOptimize(rows.data());
    });
}

void ReportImportMemory(benchmark::State& state, double grown, std::vector<std::string> (*row)(int)) {
    bench::ReportMemoryAgainstFloor(state, grown, PlainRowsMegabytes(row));
    state.counters["KB_per_row"] = grown * 1024 / kRows;
}

void BM_ReadStaffWorkbook(benchmark::State& state) {
    bench::Installation();
    const std::string file = StaffWorkbook();
    state.counters["before_peak_MB"] = bench::PeakMegabytes();
    const double read = bench::ReadThroughService(state, file);
    state.counters["peak_MB"] = bench::PeakMegabytes();
    bench::BesideOpenpyxl(state, file, read);
}

void BM_ImportStaffWorkbook(benchmark::State& state) {
    bench::Installation();
    bench::Installation().Hub()->GetKjywrInfo()->SetKJYWRID(900001);
    const std::string file = StaffWorkbook();
    IPtr<TTaxNsrManager> m = New<TTaxNsrManager>();
    m->Init(nullptr, nullptr);
    IPtr<IExcelColumnInfoRecs> recs = NewExcelColumnInfoRecs();
    IPtr<IColumnInfos> cols = m->GetColunms();
    for (int i = 0; i < cols->Count(); ++i)
        for (size_t h = 0; h < kStaffHeads.size(); ++h)
            if (kStaffHeads[h] == cols->GetItem(i)->GetCaption())
                recs->Add(NewExcelColumnInfoRec(cols->GetItem(i)->GetPropName(), kStaffHeads[h], kStaffHeads[h], int(h)).get());
    double seconds = 0, grown = 0;
    for (auto _ : state) {
        IPtr<INsrItems> items = m->NewNsrItems(), errors = m->NewNsrItems();
        std::string rowIds;
        grown = bench::GrownMegabytes([&] {
            seconds = bench::Seconds([&] {
                if (m->ImportExcelObjects(file, items.get(), errors.get(), recs.get(), rowIds, nullptr) != 0)
                    state.SkipWithError("import failed");
            });
        });
        state.counters["accepted"] = items->GetCount();
    }
    state.counters["peak_MB"] = bench::PeakMegabytes();
    ReportImportMemory(state, grown, StaffRow);
    bench::BesideOpenpyxl(state, file, seconds);
}

void BM_ReadWageWorkbook(benchmark::State& state) {
    bench::Installation();
    const std::string file = WageWorkbook();
    state.counters["before_peak_MB"] = bench::PeakMegabytes();
    const double read = bench::ReadThroughService(state, file);
    state.counters["peak_MB"] = bench::PeakMegabytes();
    bench::BesideOpenpyxl(state, file, read);
}

void BM_ImportWageWorkbook(benchmark::State& state) {
    bench::UseAgentOfSize(kRows);
    bench::LoadStaff();
    const std::string file = WageWorkbook();
    IPtr<IARU_YKYJ_TaxItemManager> m = GetYKYJCategoryManager()->GetTaxItemManagerGZXJ();
    m->Init();
    IPtr<IExcelColumnInfoRecs> recs = NewExcelColumnInfoRecs();
    const char* props[] = {"GH", "XM", "ZZLX", "ZZHM", "SRE"};
    const char* captions[] = {"工号", "*姓名", "*证件类型", "*证件号码", "*收入"};
    for (int i = 0; i < 5; ++i) recs->Add(NewExcelColumnInfoRec(props[i], captions[i], captions[i], i).get());
    double seconds = 0, grown = 0;
    for (auto _ : state) {
        IPtr<IARU_YKYJ_TaxItems> items = m->NewTaxItems(), errors = m->NewTaxItems();
        std::string rowIds;
        grown = bench::GrownMegabytes([&] {
            seconds = bench::Seconds([&] {
                if (m->ImportExcelObjects(file, items.get(), errors.get(), recs.get(), rowIds, nullptr) != 0)
                    state.SkipWithError("import failed");
            });
        });
        state.counters["accepted"] = items->GetCount();
    }
    state.counters["peak_MB"] = bench::PeakMegabytes();
    ReportImportMemory(state, grown, WageRow);
    bench::BesideOpenpyxl(state, file, seconds);
}

// The reads first: the peak of a process only grows.
BENCHMARK(BM_ReadStaffWorkbook)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_ReadWageWorkbook)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_ImportWageWorkbook)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_ImportStaffWorkbook)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
