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

}  // namespace

KV_PUBLISH(TFJMExportMgr) {}

TFJMExportMgr::TFJMExportMgr() : FError(NewModuleErrorInfo()) {}

int TFJMExportMgr::ExportStandardExcel(const std::string& fileName, IProgressView* progress) {
    return RunReturnExporter<TARU_FJM_ExportStandardExcel, IFJMDeclareInfo>(
        *FError, "TFJMExportMgr.ExportStandardExcel", CurrentRecord, XlsxFileName(fileName), "", progress);
}

int TFJMExportMgr::ExportHallExcel(const std::string& fileName, const std::string& params, IProgressView* progress) {
    return RunReturnExporter<TARU_FJM_ExportHallExcel, IFJMDeclareInfo>(*FError, "TFJMExportMgr.ExportHallExcel",
                                                                        CurrentRecord, fileName, params, progress);
}

}  // namespace kv
