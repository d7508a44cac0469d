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

}  // namespace

KV_PUBLISH(TFLSDExportMgr) {}

TFLSDExportMgr::TFLSDExportMgr() : FLastError(NewModuleErrorInfo()) {}

int TFLSDExportMgr::ExportStandardExcel(const std::string& fileName, IProgressView* progress) {
    return RunReturnExporter<TARU_FLSD_ExportStandardExcel, IARU_DeclareInfo>(
        *FLastError, "TFLSDExportMgr.ExportStandardExcel", CurrentRecord, XlsxFileName(fileName), "", progress);
}

int TFLSDExportMgr::ExportHallExcel(const std::string& fileName, const std::string& caption, IProgressView* progress) {
    return RunReturnExporter<TARU_FLSD_ExportHallExcel, IARU_DeclareInfo>(
        *FLastError, "TFLSDExportMgr.ExportHallExcel", CurrentRecord, fileName, caption, progress);
}

}  // namespace kv
