#include "f_ARU_FLSD_ExportMgr.h"

#include "f_ARU_FLSD_ExportExcel.h"
#include "f_ARU_FLSD_MgrIntf.h"

namespace kv {

namespace {

IPtr<IARU_DeclareInfo> CurrentRecord() {
    IPtr<IARU_FLSD_CategoryManager> facade = ARU_FLSD_CategoryManager();
    if (!facade) throw Exception("创建填写报表模式管理接口失败！");
    IPtr<IARU_DeclareManager> declaration = facade->GetDeclareManager();
    if (!declaration) throw Exception("创建申报管理接口失败！");
    return declaration->GetDeclareInfo();
}

template <class TExporter>
int RunExporter(IErrorInfo& error, const char* trace, const std::string& fileName, const std::string& caption,
                IProgressView* progress) {
    KV_TRACE(trace);
    try {
        IPtr<IARU_DeclareInfo> record = CurrentRecord();
        TExporter exporter;
        const int result = exporter.ExportExcel(record.get(), fileName, progress, caption);
        if (result != 0) error.Assign(exporter.GetLastError().get());
        return result;
    } catch (const std::exception& e) {
        LogMethodError(trace, e);
        error.SetError(1000001, std::string("[") + trace + "]" + e.what());
        return -1;
    }
}

}  // namespace

KV_PUBLISH(TFLSDExportMgr) {}

TFLSDExportMgr::TFLSDExportMgr() : FLastError(NewModuleErrorInfo()) {}

int TFLSDExportMgr::ExportStandardExcel(const std::string& fileName, IProgressView* progress) {
    return RunExporter<TARU_FLSD_ExportStandardExcel>(*FLastError, "TFLSDExportMgr.ExportStandardExcel",
                                                      XlsxFileName(fileName), "", progress);
}

int TFLSDExportMgr::ExportHallExcel(const std::string& fileName, const std::string& caption, IProgressView* progress) {
    return RunExporter<TARU_FLSD_ExportHallExcel>(*FLastError, "TFLSDExportMgr.ExportHallExcel", fileName, caption,
                                                  progress);
}

}  // namespace kv
