// The stand-in of the export manager.
#include "f_ARU_YKYJ_ScheduleMgrImpl.h"

namespace kv {

int TYKYJExportMgr::ExportStandardExcel(const std::string&, IProgressView*) {
    GetLastError()->SetError(1, "本版本尚不能导出Excel申报表。");
    return -1;
}

}  // namespace kv
