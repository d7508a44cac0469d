#include "f_ReturnExcelExport.h"

#include "f_VarConstIntf.h"

namespace kv {

TReturnExcelExport::TReturnExcelExport() : FError(NewModuleErrorInfo()) {}

int TReturnExcelExport::Failed(const char* method, const std::exception& e) {
    const std::string text = std::string("[") + ClassName() + "." + method + "]" + e.what();
    LogError(text);
    FError->SetError(1000001, text);
    return -1;
}

int TReturnExcelExport::Run(const char* baseClass, const std::string& folder, bool hasRecord,
                            const std::string& fileName, IProgressView* progress, const std::string& caption) {
    const std::string trace = std::string(baseClass) + ".ExportExcel:[" + caption + "]";
    KV_TRACE(trace.c_str());
    try {
        hall::ResetExportFolder(folder);
        FFileName = fileName;
        FCaption = caption;
        FProgress = ProgressViewOrDefault(progress);
        if (!hasRecord) {
            FError->SetError(1, "参数异常。");
            LogError(std::string(baseClass) + ".ExportExcel ADeclareInfo = nil，提示：" + FError->GetErrorMsg());
            return -1;
        }
        return DoExportExcel();
    } catch (const std::exception& e) {
        return Failed("ExportExcel", e);
    }
}

void TReturnExcelExport::StepProgress(int maximum) {
    ++FPosition;
    FProgress->SetPosition(FPosition);
    FProgress->SetText(Format("正在导出[%d/%d]，请稍等", {FPosition, maximum}));
    FProgress->ProcessMessages();
}

}  // namespace kv
