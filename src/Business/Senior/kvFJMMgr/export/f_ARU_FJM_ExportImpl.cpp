#include "f_ARU_FJM_ExportImpl.h"

#include "f_ARU_FJM_CategoryMgrIntf.h"
#include "f_ARU_FJM_ExportExcel.h"

namespace kv {

namespace {

IPtr<IFJMDeclareInfo> CurrentRecord() {
    IPtr<IARU_FJM_CategoryManager> facade = GetFJMCategoryManager();
    if (!facade) throw Exception("创建所得项目管理接口失败！");
    IPtr<IARU_DeclareManager> declaration = facade->GetDeclareManager();
    if (!declaration) throw Exception("创建申报管理接口失败！");
    return Supports<IFJMDeclareInfo>(declaration->GetDeclareInfo().get());
}

// The exporters share the export folder: an export started from a message
// that another's progress lets through would empty it under the first.
bool gExportRunning = false;

template <class TExporter>
int RunExporter(IErrorInfo& error, const char* trace, const std::string& fileName, const std::string& params,
                IProgressView* progress) {
    KV_TRACE(trace);
    if (gExportRunning) {
        error.SetError(1, "正在导出申报表，请等待本次导出完成后再试。");
        return -1;
    }
    gExportRunning = true;
    struct TDone {
        ~TDone() { gExportRunning = false; }
    } done;
    try {
        IPtr<IFJMDeclareInfo> record = CurrentRecord();
        TExporter exporter;
        const int result = exporter.ExportExcel(record.get(), fileName, progress, params);
        if (result != 0) error.Assign(exporter.GetLastError().get());
        return result;
    } catch (const std::exception& e) {
        LogMethodError(trace, e);
        error.SetError(1000001, std::string("[") + trace + "]" + e.what());
        return -1;
    }
}

}  // namespace

KV_PUBLISH(TFJMExportMgr) {}

TFJMExportMgr::TFJMExportMgr() : FError(NewModuleErrorInfo()) {}

int TFJMExportMgr::ExportStandardExcel(const std::string& fileName, IProgressView* progress) {
    return RunExporter<TARU_FJM_ExportStandardExcel>(*FError, "TFJMExportMgr.ExportStandardExcel",
                                                     XlsxFileName(fileName), "", progress);
}

int TFJMExportMgr::ExportHallExcel(const std::string& fileName, const std::string& params, IProgressView* progress) {
    return RunExporter<TARU_FJM_ExportHallExcel>(*FError, "TFJMExportMgr.ExportHallExcel", fileName, params, progress);
}

}  // namespace kv
