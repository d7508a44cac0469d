// The export manager's standard Excel export: the declaration form of the
// facade's declaration manager's current record.
#include "f_ARU_YKYJ_GenerateReport.h"
#include "f_ARU_YKYJ_MgrIntf.h"
#include "f_ARU_YKYJ_ScheduleMgrImpl.h"

namespace kv {

int TYKYJExportMgr::ExportStandardExcel(const std::string& fileName, IProgressView* progress) {
    KV_TRACE("TYKYJExportMgr.ExportStandardExcel");
    try {
        IPtr<IARU_YKYJ_CategoryManager> facade = GetYKYJCategoryManager();
        if (!facade) throw Exception("创建所得项目管理接口失败！");
        IPtr<IYKYJDeclareManager> declaration = facade->GetDeclareManager();
        if (!declaration) throw Exception("创建申报管理接口失败！");
        IPtr<IARU_DeclareInfo> record = declaration->GetDeclareInfo();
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

}  // namespace kv
