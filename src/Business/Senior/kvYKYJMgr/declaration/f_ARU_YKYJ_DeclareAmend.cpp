// The amendment of a filed YKYJ return: started with the month's tables
// backed up into their twins and a new current record, revoked with the
// tables put back and the amendment's record gone; each in one transaction.
#include <filesystem>

#include "f_ARU_YKYJ_AmendDeclare.h"
#include "f_ARU_YKYJ_DeclareExchange.h"
#include "f_ARU_YKYJ_DeclareImpl.h"
#include "f_ARU_YKYJ_MgrIntf.h"
#include "f_BaseFuncsIntf.h"
#include "f_PeriodPayment.h"
#include "f_PlatformManagerIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

namespace fs = std::filesystem;
const TYKYJDeclareManager::TActionCheck kStartAmendCheck{
    .Action = daStartAmend,
    .RefusedText = "当前申报记录不可执行更正操作。",
    .MissingLog = "TYKYJDeclareManager.StartAmend ADeclareInfo = nil，提示：",
    .MissingLogNamesReason = true,
    .OtherKindLog = "TYKYJDeclareManager.StartAmend ADeclareInfo未实现预扣预缴申报信息类型。",
    .MissingText = "启动更正参数异常，请联系主管税务机关。"};
const TYKYJDeclareManager::TActionCheck kRevokeAmendCheck{
    .Action = daRevokeAmend,
    .RefusedText = "当前所得月份申报数据不可执行撤销更正操作。",
    .MissingLog = "TYKYJDeclareManager.RevokeAmend ADeclareInfo = nil，提示：",
    .MissingLogNamesReason = true,
    .OtherKindLog = "TYKYJDeclareManager.RevokeAmend ADeclareInfo未实现预扣预缴申报信息类型。",
    .MissingText = "撤销更正参数异常，请联系主管税务机关。",
    .CheckPeriod = false};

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

int TYKYJDeclareManager::StartAmend(IARU_DeclareInfo* record, IProgressView* progress) {
    KV_TRACE("TYKYJDeclareManager.StartAmend");
    try {
        FLastError->Clear();
        IPtr<IYKYJDeclareInfo> ykyj = ActionableRecord(record, kStartAmendCheck);
        return ykyj ? DoStartAmendDeclare(ykyj.get(), ProgressViewOrDefault(progress).get()) : -1;
    } catch (const std::exception& e) {
        return Failed("StartAmend", e), -1;
    }
}

bool TYKYJDeclareManager::WriteAmendCopy(IYKYJDeclareInfo* record, IProgressView* progress, std::string& copyFile) {
    copyFile.clear();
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
    copyFile = file;
    return true;
}

int TYKYJDeclareManager::DoStartAmendDeclare(IYKYJDeclareInfo* record, IProgressView* progress) {
    KV_TRACE("TYKYJDeclareManager.DoStartAmendDeclare");
    try {
        std::string copyFile;
        if (!WriteAmendCopy(record, progress, copyFile)) return -1;
        IPtr<IDBMechanism> db = GetGlobalDBMechanism();
        TDBTransaction transaction(db.get());
        if (!transaction.Began()) {
            DatabaseFailed("DoStartAmendDeclare 执行SQL【%s】异常，原因：%s。", "BEGIN",
                           db->GetLastError());
            return -1;
        }
        progress->Start("正在启动申报更正，请稍候...", 100, "进度");
        TProgressEnd end{progress};
        TYKYJAmendDeclare backup;
        if (!backup.DoStartAmendDeclare(record, progress)) {
            FLastError->Assign(backup.GetLastError().get());
            return -1;
        }
        IPtr<TYKYJDeclareInfo> amendment = New<TYKYJDeclareInfo>(record->GetSDYF(), 1, record->GetSBCS() + 1);
        amendment->SetSBRS(record->GetSBRS());
        amendment->SetSBRC(record->GetSBRC());
        amendment->SetSRE(record->GetSRE());
        amendment->SetYNSE(record->GetYNSE());
        amendment->SetYINGKJSE(record->GetYINGKJSE());
        CarryPeriodPayment(*record, *amendment);
        amendment->SetSYBZ(record->GetSYBZ());
        amendment->SetQDSY(record->GetQDSY());
        amendment->SetYSBLSH(record->GetSBLSH());
        if (SaveDeclareInfo(amendment.get()) != 0) return -1;
        GetGlobalVars()->WriteDKDJLog(DeclareLogText(record, "启动更正"));
        if (!transaction.Commit()) {
            DatabaseFailed("DoStartAmendDeclare 执行SQL【%s】异常，原因：%s。", "COMMIT",
                           db->GetLastError());
            return -1;
        }
        // The record changes only once the amendment is stored for good.
        record->AssignFrom(amendment.get());
        progress->SetPosition(100);
        if (!copyFile.empty())
            SetMessageFileError(*FLastError,
                                "启动更正申报成功，系统已自动将当前的报表数据导出到以下目录，如有需要请自行获取。\r\n" +
                                    copyFile);
        return 0;
    } catch (const std::exception& e) {
        return Failed("DoStartAmendDeclare", e), -1;
    }
}

int TYKYJDeclareManager::RevokeAmend(IARU_DeclareInfo* record, IProgressView* progress) {
    KV_TRACE("TYKYJDeclareManager.RevokeAmend");
    try {
        IPtr<IYKYJDeclareInfo> ykyj = ActionableRecord(record, kRevokeAmendCheck);
        return ykyj ? DoRevokeAmend(ykyj.get(), ProgressViewOrDefault(progress).get()) : -1;
    } catch (const std::exception& e) {
        return Failed("RevokeAmend", e), -1;
    }
}

int TYKYJDeclareManager::DoRevokeAmend(IYKYJDeclareInfo* record, IProgressView* progress) {
    KV_TRACE("TYKYJDeclareManager.DoRevokeAmend");
    try {
        IPtr<IDBMechanism> db = GetGlobalDBMechanism();
        TDBTransaction transaction(db.get());
        if (!transaction.Began()) {
            DatabaseFailed("DoRevokeAmend 执行SQL【%s】异常，原因：%s。", "BEGIN", db->GetLastError());
            return -1;
        }
        TYKYJAmendDeclare backup;
        if (!backup.DoRevokeAmend(record, progress)) {
            FLastError->Assign(backup.GetLastError().get());
            return -1;
        }
        if (!DeleteDeclareInfo(record)) return -1;
        IPtr<IARU_DeclareInfo> previous;
        if (FindCurrent(record->GetSDYF(), previous) != 1) return -1;
        GetGlobalVars()->WriteDKDJLog(DeclareLogText(record, "撤销更正"));
        if (!transaction.Commit()) {
            DatabaseFailed("DoRevokeAmend 执行SQL【%s】异常，原因：%s。", "COMMIT", db->GetLastError());
            return -1;
        }
        // The cache is of the manager's month; another month's record stays out.
        if (FInitialized && SameText(record->GetSDYF(), FSDYF)) FCurrent = previous;
        record->AssignFrom(previous.get());
        return 0;
    } catch (const std::exception& e) {
        return Failed("DoRevokeAmend", e), -1;
    }
}

}  // namespace kv
