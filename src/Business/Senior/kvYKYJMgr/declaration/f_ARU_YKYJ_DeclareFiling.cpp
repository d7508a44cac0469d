// What the YKYJ return adds to the shared filing path: its package of one
// TaxML document, and the invalidation it refuses once a later month is filed.

#include "f_ARU_YKYJ_DeclareImpl.h"
#include "f_ARU_YKYJ_ReportFileGenerator.h"

namespace kv {

bool TYKYJDeclareManager::GenerateReportFile(IARU_DeclareInfo* record, IStringList* files, IProgressView* progress) {
    TReportFileGenerator generator;
    if (!generator.GenerateReportFile(Supports<IYKYJDeclareInfo>(record).get(), files, progress)) {
        FLastError->Assign(generator.GetLastError().get());
        return false;
    }
    if (files->Count() == 1) return true;
    if (files->Count() > 1) {
        FLastError->SetError(1, "申报异常，报文组织格式有误。");
        LogError("TYKYJDeclareManager.GenerateReportFile 组织的申报报文有多个。");
    } else {
        FLastError->SetError(1, "申报异常，报文丢失。");
        LogError("TYKYJDeclareManager.GenerateReportFile 组织的申报报文未传递给调用者。");
    }
    return false;
}

bool TYKYJDeclareManager::MayInvalidate(IARU_DeclareInfo* record) {
    const int next = IsDeclaredNextSDYF(record);
    if (next < 0) return false;
    if (next != 1) return true;
    FLastError->SetError(1, "扣缴义务人已进行后期申报，不能再进行作废申报数据。");
    LogRefusedAction(record, daCancel);
    return false;
}

}  // namespace kv
