// A clerk's own staff workbook of 100,000 rows and 20 columns (a title row,
// columns reordered, captions of the clerk's own) through the whole import:
// the column matching, the staff import into its two lists and the first
// page of both result grids. Each stage in seconds with the process's peak
// memory after it, beside the staff import alone (with a ready role list);
// the import alone and the three stages together each beside openpyxl's
// read-only pass over the file.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "ExcelBenchSupport.h"
#include "PythonPeer.h"
#include "YKYJBenchSupport.h"
#include "f_BaseFuncsIntf.h"
#include "f_ExcelRoleLogic.h"
#include "f_ExcelServiceIntf.h"
#include "f_ImportExcelResultVST.h"
#include "f_VSTPublic.h"
#include "f_VstGridView.h"

namespace {

using namespace kv;
using bench::NameOf;
using bench::Openpyxl;
using bench::ResidentNumber;
namespace fs = std::filesystem;

constexpr int kRows = 100000;
constexpr int kAgent = 900002;

const std::vector<std::string> kHeads{"员工编号", "员工姓名", "证件类型", "身份证号", "国籍", "性别", "出生日期",
                                      "任职受雇从业类型", "联系电话", "入职日期", "人员状态", "学历", "职务",
                                      "电子邮箱", "银行账号", "开户银行", "是否残疾", "是否烈属", "是否孤老", "备注"};



std::vector<std::string> Row(int i) {
    return {Format("E%.6d", {i + 1}), NameOf(i), "居民身份证", ResidentNumber(i), "中国", "男", "",
            "雇员", Format("138%.8d", {i}), "2020-01-01", "正常", "", "", "", "", "", "否", "否", "否", ""};
}

// The title in row 1, the header in row 3.
std::string Workbook() {
    static const std::string file = [] {
        const fs::path dir = fs::temp_directory_path() / ("kv_rolebench_" + TGUID::NewGUID().ToString());
        fs::create_directories(dir);
        const std::string f = (dir / "花名册.xlsx").string();
        bench::WriteWorkbookInChild(f, [](IExcelCells& cells) {
            cells.SetCellText(0, 0, "2024年员工花名册");
            for (size_t c = 0; c < kHeads.size(); ++c) cells.SetCellText(int(c), 2, kHeads[c]);
            for (int r = 0; r < kRows; ++r) {
                const std::vector<std::string> v = Row(r);
                for (size_t c = 0; c < v.size(); ++c)
                    if (!v[c].empty()) cells.SetCellText(int(c), r + 3, v[c]);
            }
        });
        return f;
    }();
    return file;
}


double Since(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

IPtr<ITaxNsrManager> Staff() {
    bench::Installation().Hub()->GetKjywrInfo()->SetKJYWRID(kAgent);
    IPtr<ITaxNsrManager> staff = GetTaxNsrManager();
    staff->Init(nullptr, nullptr);
    return staff;
}

// The role list the matching gives, made once outside the measured stages.
IPtr<IExcelColumnInfoRecs> MatchedRoles(ITaxNsrManager* staff, const std::string& file) {
    TImportExcelRoleLogic logic;
    std::string error;
    if (!logic.InitConfigForm(file, "NSRBench", staff->GetColunms().get(), error, nullptr, "")) return nullptr;
    return logic.Assignment();
}

void BM_StaffImportAlone(benchmark::State& state) {
    IPtr<ITaxNsrManager> staff = Staff();
    const std::string file = Workbook();
    IPtr<IExcelColumnInfoRecs> roles = MatchedRoles(staff.get(), file);
    if (!roles) return state.SkipWithError("matching failed");
    double seconds = 0;
    for (auto _ : state) {
        IPtr<INsrItems> ok = staff->NewNsrItems(), wrong = staff->NewNsrItems();
        std::string rowIds;
        const auto t = std::chrono::steady_clock::now();
        if (staff->ImportExcelObjects(file, ok.get(), wrong.get(), roles.get(), rowIds, nullptr) != 0)
            state.SkipWithError("import failed");
        seconds = Since(t);
        state.counters["accepted"] = ok->GetCount();
        state.counters["refused"] = wrong->GetCount();
    }
    state.counters["peak_MB"] = bench::PeakMegabytes();
    bench::BesideOpenpyxl(state, file, seconds);
}

void BM_MatchImportAndGrids(benchmark::State& state) {
    IPtr<ITaxNsrManager> staff = Staff();
    const std::string file = Workbook();
    double seconds = 0;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        auto t = started;
        IPtr<IExcelColumnInfoRecs> roles = MatchedRoles(staff.get(), file);
        if (!roles) return state.SkipWithError("matching failed");
        state.counters["match_s"] = Since(t);
        state.counters["match_peak_MB"] = bench::PeakMegabytes();

        t = std::chrono::steady_clock::now();
        IPtr<INsrItems> ok = staff->NewNsrItems(), wrong = staff->NewNsrItems();
        std::string rowIds;
        if (staff->ImportExcelObjects(file, ok.get(), wrong.get(), roles.get(), rowIds, nullptr) != 0)
            return state.SkipWithError("import failed");
        state.counters["import_s"] = Since(t);
        state.counters["import_peak_MB"] = bench::PeakMegabytes();
        state.counters["accepted"] = ok->GetCount();
        state.counters["refused"] = wrong->GetCount();
        if (wrong->GetCount() > 0) fprintf(stderr, "first refusal: %s\n", wrong->GetNsrItem(0)->GetErrorMsg().c_str());

        t = std::chrono::steady_clock::now();
        IPtr<IColumnInfos> columns = ImportResultColumns(staff->GetColunms().get(), roles.get());
        QWidget host;
        host.resize(1180, 600);
        TVSTGridViewer okGrid(&host), wrongGrid(&host);
        TVstUtils::InitVst(&okGrid, false, false);
        TVstUtils::InitVst(&wrongGrid, false, false);
        IPtr<IBaseVSTMgr> okMgr, wrongMgr;
        TBaseVSTMgrClass::CreateBaseVSTMgr(ok.get(), columns.get(), okMgr);
        TBaseVSTMgrClass::CreateBaseVSTMgr(wrong.get(), columns.get(), wrongMgr);
        okMgr->Attach(&okGrid);
        wrongMgr->Attach(&wrongGrid);
        okMgr->Refresh();
        wrongMgr->Refresh();
        host.show();
        host.grab();  // the first page's cells are read when painted
        state.counters["grids_s"] = Since(t);
        seconds = Since(started);
        state.counters["grids_peak_MB"] = bench::PeakMegabytes();
        okMgr->Attach(nullptr);
        wrongMgr->Attach(nullptr);
    }
    // The three stages together beside one read of the workbook, which is
    // what they need of the file.
    bench::BesideOpenpyxl(state, file, seconds);
}

// The import alone first: the peak of a process only grows.
BENCHMARK(BM_StaffImportAlone)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_MatchImportAndGrids)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
