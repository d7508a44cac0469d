// What the YKYJ return adds to the shared amendment: its backup of the
// month's tables, and the Excel copy of the form an amendment leaves when
// the next month is filed.
#include <filesystem>

#include "f_ARU_YKYJ_AmendDeclare.h"
#include "f_ARU_YKYJ_DeclareExchange.h"
#include "f_ARU_YKYJ_DeclareImpl.h"
#include "f_ARU_YKYJ_MgrIntf.h"
#include "f_BaseFuncsIntf.h"
#include "f_PlatformManagerIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

namespace fs = std::filesystem;
// The folder of the amendment copies: the user's, else the desktop; empty
// with the reason when the desktop is not there.
std::string CopyFolder(IErrorInfo& error) {
    IPtr<IUserConfig> user = GetGlobalUserConfig();
    std::string folder = user->ReadValue("SysConfig", "AmendBackupPath", "");
    if (!folder.empty()) return IncludeTrailingPathDelimiter(folder);
    IPtr<IPlatformManager> platform = GetGlobalPlatformManager();
    if (!platform) throw Exception("创建门户代理平台组件接口失败！");
    folder = platform->GetDesktopPath();
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(folder, ec)) {
        error.SetError(1, Format("系统找不到指定的路径：%s。", {folder}));
        LogErrorFmt("TYKYJDeclareManager.DoStartAmendDeclare 桌面路径：%s不存在。", {folder});
        return {};
    }
    return IncludeTrailingPathDelimiter(folder);
}

// "【agent】_综合所得申报_【yyyy年MM月】_【yyyymmdd hhnnss】.xlsx"; a "/" of the
// agent's name would put the copy into another folder.
std::string CopyName(const std::string& sdyf) {
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    if (!agent) throw Exception("获取当前扣缴义务人信息失败！");
    std::string name = agent->GetKJYWRMC();
    for (char& c : name)
        if (c == '/') c = '_';
    const std::string month = GetGlobalBaseFuncs()->FormatPeriod(sdyf, "yyyy年MM月");
    return Format("【%s】_综合所得申报_【%s】_【%s】.xlsx", {name, month, FormatDateTime("yyyymmdd hhnnss", Now())});
}

}  // namespace

std::unique_ptr<TAmendTableBackup> TYKYJDeclareManager::NewAmendBackup() {
    return std::make_unique<TYKYJAmendDeclare>();
}

bool TYKYJDeclareManager::BeforeStartAmend(IARU_DeclareInfo* record, IProgressView* progress) {
    FAmendCopy.clear();
    const int next = IsDeclaredNextSDYF(record);
    if (next < 0) return false;
    if (next != 1 || GetGlobalUserConfig()->ReadValue("SysConfig", "AmendBackup", "1") != "1") return true;
    const std::string folder = CopyFolder(*FLastError);
    if (folder.empty()) return false;
    const std::string file = folder + CopyName(record->GetSDYF());
    std::error_code ec;
    if (fs::exists(file, ec) && GetGlobalBaseFuncs()->IsFileInUse(file)) {
        FLastError->SetError(1, Format("文件【%s】正在使用中，请关闭后再执行当前操作。", {file}));
        return false;
    }
    IPtr<IARU_YKYJ_CategoryManager> facade = GetYKYJCategoryManager();
    IPtr<IARU_ExportMgr> exporter = facade ? facade->GetExportMgr() : nullptr;
    if (!exporter) throw Exception("创建导出管理接口失败！");
    if (exporter->ExportStandardExcel(file, progress) != 0) {
        IPtr<IErrorInfo> reason = exporter->GetLastError();
        if (reason->GetErrorMsg().find("Out of memory") != std::string::npos)
            FLastError->SetError(1, "由于数据量太大，自动导出申报表异常，建议从【系统设置】的【申报管理】关闭该功能。");
        else
            FLastError->Assign(reason.get());
        return false;
    }
    FAmendCopy = file;
    return true;
}

void TYKYJDeclareManager::AmendStarted(IARU_DeclareInfo&) {
    if (FAmendCopy.empty()) return;
    SetMessageFileError(*FLastError,
                        "启动更正申报成功，系统已自动将当前的报表数据导出到以下目录，如有需要请自行获取。\r\n" +
                            FAmendCopy);
}

}  // namespace kv
