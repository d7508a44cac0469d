// The export manager: the standard Excel form and the hall export of the
// facade's declaration manager's current record.
#include "f_ARU_YKYJ_ExportImpl.h"

#include "f_ARU_YKYJ_ExportExcel.h"
#include "f_ARU_YKYJ_GenerateReport.h"
#include "f_ARU_YKYJ_MgrIntf.h"

namespace kv {

namespace {

IPtr<IARU_DeclareInfo> CurrentRecord() {
    IPtr<IARU_YKYJ_CategoryManager> facade = GetYKYJCategoryManager();
    if (!facade) throw Exception("创建所得项目管理接口失败！");
    IPtr<IYKYJDeclareManager> declaration = facade->GetDeclareManager();
    if (!declaration) throw Exception("创建申报管理接口失败！");
    return declaration->GetDeclareInfo();
}

// A hall export runs; another one started from a message its progress lets
// through would empty the work folder under it.
bool gHallExportRunning = false;

}  // namespace

int TYKYJExportMgr::ExportStandardExcel(const std::string& fileName, IProgressView* progress) {
    KV_TRACE("TYKYJExportMgr.ExportStandardExcel");
    try {
        IPtr<IARU_DeclareInfo> record = CurrentRecord();
        TARU_YKYJ_GenerateReport writer;
        const int result = writer.GenerateReport(record.get(), fileName, progress);
        if (result != 0) GetLastError()->Assign(writer.GetLastError().get());
        return result;
    } catch (const std::exception& e) {
        LogMethodError("TYKYJExportMgr.ExportStandardExcel", e);
        GetLastError()->SetError(1000001, std::string("[TYKYJExportMgr.ExportStandardExcel]") + e.what());
        return -1;
    }
}

int TYKYJExportMgr::ExportHallExcel(const std::string& folder, const std::string& params, IProgressView* progress) {
    KV_TRACE("TYKYJExportMgr.ExportHallExcel");
    if (gHallExportRunning) {
        GetLastError()->SetError(1, "正在导出申报表，请等待本次导出完成后再试。");
        return -1;
    }
    gHallExportRunning = true;
    struct TDone {
        ~TDone() { gHallExportRunning = false; }
    } done;
    try {
        IPtr<IARU_DeclareInfo> record = CurrentRecord();
        TARU_YKYJ_ExportHallExcel worker;
        const int result = worker.ExportExcel(record.get(), folder, params, progress);
        if (result != 0) GetLastError()->Assign(worker.GetLastError().get());
        return result;
    } catch (const std::exception& e) {
        LogMethodError("TYKYJExportMgr.ExportHallExcel", e);
        GetLastError()->SetError(1000001, std::string("[TYKYJExportMgr.ExportHallExcel]") + e.what());
        return -1;
    }
}

}  // namespace kv
