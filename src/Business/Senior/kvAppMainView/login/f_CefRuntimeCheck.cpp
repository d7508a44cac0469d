#include "f_CefRuntimeCheck.h"

#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "f_BusinessIntf.h"
#include "f_DownloadApps.h"
#include "f_DownloadCef2623.h"
#include "f_PlatformManagerIntf.h"
#include "f_ServiceIntf.h"
#include "f_SubAppInfoIntf.h"
#include "f_VarConstIntf.h"

namespace kv::appmain {
namespace {

struct TChecks {
    std::mutex mu;
    std::vector<std::thread> threads;
    ~TChecks() { StopCefRuntimeChecks(); }
} g_checks;

}  // namespace

void StartCefRuntimeCheck() {
    try {
        download::TCefPaths paths;
        paths.ModuleFolder = GetGlobalSubAppInfo()->GetPath();
        std::error_code ec;
        if (!std::filesystem::is_regular_file(IncludeTrailingPathDelimiter(paths.ModuleFolder) + "DownloadApps.cfg", ec))
            return;
        paths.CommonFilesRoot = GetPlatformManager()->GetCommonFilesRoot();
        paths.TempFolder = GetGlobalSubAppInfo()->GetTempPath();
        std::lock_guard<std::mutex> g(g_checks.mu);
        g_checks.threads.emplace_back([paths] { download::DownloadCefProc(paths); });
    } catch (const std::exception& e) {
        LogError(std::string("[DownloadCef2623]") + e.what());
    }
}

void StopCefRuntimeChecks() {
    std::vector<std::thread> threads;
    {
        std::lock_guard<std::mutex> g(g_checks.mu);
        threads.swap(g_checks.threads);
    }
    if (threads.empty()) return;
    download::TDownLoadAppMgr::Instance().RequestStop();
    for (std::thread& t : threads)
        if (t.joinable()) t.join();
    // A module started again in this process checks anew.
    download::TDownLoadAppMgr::Instance().ClearStop();
}

}  // namespace kv::appmain
