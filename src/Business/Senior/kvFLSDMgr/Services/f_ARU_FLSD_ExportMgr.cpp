#include "f_ARU_FLSD_ExportMgr.h"

namespace kv {

namespace {
constexpr const char* kNoExport = "本版本暂不支持导出分类所得申报表。";
}

KV_PUBLISH(TFLSDExportMgr) {}

TFLSDExportMgr::TFLSDExportMgr() : FLastError(NewModuleErrorInfo()) {}

int TFLSDExportMgr::ExportStandardExcel(const std::string&, IProgressView*) {
    KV_TRACE("TFLSDExportMgr.ExportStandardExcel");
    FLastError->SetError(1, kNoExport);
    return -1;
}

int TFLSDExportMgr::ExportHallExcel(const std::string&, const std::string&, IProgressView*) {
    KV_TRACE("TFLSDExportMgr.ExportHallExcel");
    FLastError->SetError(1, kNoExport);
    return -1;
}

}  // namespace kv
