// The end of the shell: the hall edition's backup offer and hall tool, the
// database connection and the helper processes.
#include <sys/stat.h>

#include <filesystem>

#include "f_AppMainEntries.h"
#include "f_AppMainFuncs.h"
#include "f_CefRuntimeCheck.h"
#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_ProgramStart.h"
#include "f_ShellViews.h"
#include "f_VarConstIntf.h"

namespace kv::appmain {
namespace {

namespace fs = std::filesystem;

// Closes the main connection; online, the identity's session too.
void CloseDatabase() {
    if (IPtr<IDBMechanism> db = GetGlobalDBMechanism()) db->CloseConnection(nullptr);
    if (GetDKDJCompanyManager()->IsOnline() != kLoginOffline)
        if (IPtr<IIdentityManager> identity = ShellIdentityManager()) identity->CloseSession();
}

std::string Stamp() { return FormatDateTime("yyyymmddhhnnss", Now()); }

// The intermediate copies hold the whole data: they do not stay behind.
void RemoveAll(const std::vector<std::string>& files) {
    std::error_code ec;
    for (const std::string& f : files) fs::remove(f, ec);
}

}  // namespace

int BackupDataOnExit() {
    IPtr<IPlatformManager> platform = ShellPlatformManager();
    platform->BeforeBackup();
    kestrune::SplashStatus("正在备份数据，请稍后...");
    std::vector<std::string> leftovers;
    int result = -1;
    try {
        const std::string desktop = platform->GetDesktopPath();
        const std::string name = "Backup_ALL_ALLDBFILE_" + Stamp() + ".dat";
        IPtr<ISubAppInfo> app = GetGlobalSubAppInfo();
        const std::string temp = app->GetTempPath(), root = platform->GetRootPath();
        const std::string archive = temp + name;
        const std::vector<std::string> sources{app->GetDataPath() + "ARUKHDData.db", root + "Data/AppData.db",
                                               root + "Data/DVAccount.db"};
        const std::vector<std::string> copies{temp + "ARUKHDData_M9_" + Stamp() + ".dat",
                                              root + "AppData_01_" + Stamp() + ".dat",
                                              root + "DvAccount_01_" + Stamp() + ".dat"};
        leftovers = copies;
        leftovers.push_back(archive);
        IPtr<IBaseFuncs> funcs = GetBaseFuncs();
        bool packed = true;
        for (size_t i = 0; packed && i < sources.size(); ++i) packed = funcs->TransformFile(sources[i], copies[i]);
        packed = packed && funcs->PackFiles(copies[0] + "\n" + copies[1] + "\n" + copies[2], archive);
        if (!packed) {
            GetUIService()->ShowInfo("备份出错，打包文件失败。");
        } else {
            std::error_code ec;
            fs::create_directories(desktop, ec);
            const std::string target = desktop + name;
            fs::copy_file(archive, target, fs::copy_options::overwrite_existing, ec);
            if (ec || chmod(target.c_str(), 0600) != 0) {
                GetUIService()->ShowInfo("备份出错，无法将备份文件保存到桌面。");
            } else {
                GetUIService()->ShowInfo(Format("备份成功，文件保存在桌面的 %s，拷贝后请记得删除文件。", {name}));
                result = 0;
            }
        }
    } catch (const std::exception& e) {
        LogError(std::string("[BackupDataOnExit]") + e.what());
        GetUIService()->ShowInfo("备份出错，打包文件失败。");
    }
    RemoveAll(leftovers);
    kestrune::CloseSplash();
    return result;
}

}  // namespace kv::appmain

using namespace kv;
using namespace kv::appmain;

bool CloseCustomDBConn(intptr_t, intptr_t) {
    try {
        CloseDatabase();
    } catch (...) {
        // the host closes in any case
    }
    return true;
}

bool FreeDLLProc(intptr_t, intptr_t) {
    SetCurrentState(3);
    bool result = false;
    {
        KV_TRACE("FreeDLLProc");
        try {
            bool leave = true;
            IPtr<IGlobalVars> hub = GetGlobalVars();
            if (hub->IsHallEdition() && !IsCompanySwitching()) {
                const int choice = GetUIService()->ShowChoice(
                    "提醒",
                    "退出后，系统中的数据将自动清空。如希望保留数据，请先通过【备份恢复】功能进行备份并拷走数据后，再退出系统。",
                    "我要备份;我要退出;");
                if (choice == 1 && BackupDataOnExit() == -1) leave = false;
                if (leave) {
                    const std::string tool = hub->GetSubAppInfo()->GetPath() + "Data/Tessmarin";
                    StartProgram(tool, {"Event=OnExit"}, std::filesystem::path(tool).parent_path().string());
                }
            }
            if (leave) {
                result = true;
                StopCefRuntimeChecks();
                CloseDatabase();
                GetBaseFuncs()->KillProcess("secARU");
            }
        } catch (const std::exception& e) {
            LogError(std::string("[FreeDLLProc]") + e.what());
        }
        LogError("退出系统!");
        CloseStartEvent();
    }
    return result;
}
