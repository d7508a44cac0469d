// A clerk's own staff workbook of 100,000 rows and 20 columns (a title row,
// columns reordered, captions of the clerk's own) through the whole import:
// the column matching, the staff import into its two lists and the first
// page of both result grids. Each stage in seconds with the process's peak
// memory after it, beside the staff import alone (with a ready role list)
// and openpyxl's read-only pass over the file.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>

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
namespace fs = std::filesystem;

constexpr int kRows = 100000;
constexpr int kAgent = 900002;

const std::vector<std::string> kHeads{"员工编号", "员工姓名", "证件类型", "身份证号", "国籍", "性别", "出生日期",
                                      "任职受雇从业类型", "联系电话", "入职日期", "人员状态", "学历", "职务",
                                      "电子邮箱", "银行账号", "开户银行", "是否残疾", "是否烈属", "是否孤老", "备注"};

std::string ResidentNumber(int i) {
    int y, m, d;
    DecodeDate(TDateTime(EncodeDate(1980, 1, 1).Value + i / 1000), y, m, d);
    return GetBaseFuncs()->IDNumber15To18(Format("110105%.2d%.2d%.2d%.3d", {y % 100, m, d, i % 1000}));
}

// A two-character Chinese name of the person.
std::string NameOf(int i) {
    return "张" + Utf8Encode(char32_t(0x4E00 + i % 20000));
}

std::vector<std::string> Row(int i) {
    return {Format("E%.6d", {i + 1}), NameOf(i), "居民身份证", ResidentNumber(i), "中国", "男", "",
            "雇员", Format("138%.8d", {i}), "2020-01-01", "正常", "", "", "", "", "", "否", "否", "否", ""};
}

// Written by a child process through the host's service, so that its memory
// is not the import's peak.
std::string Workbook() {
    static const std::string file = [] {
        const fs::path dir = fs::temp_directory_path() / ("kv_rolebench_" + TGUID::NewGUID().ToString());
        fs::create_directories(dir);
        const std::string f = (dir / "花名册.xlsx").string();
        const pid_t child = fork();
        if (child == 0) {
            IPtr<IExcelService> excel = GetGlobalExcelService();
            excel->Close();
            IPtr<IExcelCells> cells = excel->GetWorkbook()->GetCells();
            cells->SetCellText(0, 0, "2024年员工花名册");
            for (size_t c = 0; c < kHeads.size(); ++c) cells->SetCellText(int(c), 2, kHeads[c]);
            for (int r = 0; r < kRows; ++r) {
                const std::vector<std::string> v = Row(r);
                for (size_t c = 0; c < v.size(); ++c)
                    if (!v[c].empty()) cells->SetCellText(int(c), r + 3, v[c]);
            }
            _exit(excel->SaveAs(f) ? 0 : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return f;
    }();
    return file;
}

void Openpyxl(benchmark::State& state, const std::string& file) {
    const std::string out = kvtest::RunPython(R"(
import sys, time, resource, json, openpyxl
t = time.time()
wb = openpyxl.load_workbook(sys.argv[1], read_only=True)
n = 0
for row in wb.worksheets[0].iter_rows(values_only=True):
    n += sum(1 for v in row if v is not None)
print(json.dumps({"seconds": time.time() - t, "peak_mb": resource.getrusage(resource.RUSAGE_SELF).ru_maxrss / 1024.0}))
)",
                                              {file});
    const nlohmann::json j = nlohmann::json::parse(out, nullptr, false);
    if (j.is_discarded()) return;
    state.counters["openpyxl_s"] = j["seconds"].get<double>();
    state.counters["openpyxl_peak_MB"] = j["peak_mb"].get<double>();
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
    for (auto _ : state) {
        IPtr<INsrItems> ok = staff->NewNsrItems(), wrong = staff->NewNsrItems();
        std::string rowIds;
        if (staff->ImportExcelObjects(file, ok.get(), wrong.get(), roles.get(), rowIds, nullptr) != 0)
            state.SkipWithError("import failed");
        state.counters["accepted"] = ok->GetCount();
        state.counters["refused"] = wrong->GetCount();
    }
    state.counters["peak_MB"] = bench::PeakMegabytes();
    Openpyxl(state, file);
}

void BM_MatchImportAndGrids(benchmark::State& state) {
    IPtr<ITaxNsrManager> staff = Staff();
    const std::string file = Workbook();
    for (auto _ : state) {
        auto t = std::chrono::steady_clock::now();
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
        state.counters["grids_peak_MB"] = bench::PeakMegabytes();
        okMgr->Attach(nullptr);
        wrongMgr->Attach(nullptr);
    }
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
