#include "f_DownloadCef2623.h"

#include <filesystem>
#include <mutex>

#include "f_BusinessIntf.h"
#include "f_DownloadApps.h"
#include "f_FileThread.h"
#include "f_ServiceIntf.h"
#include "f_SysUtils.h"

namespace fs = std::filesystem;

namespace kv::download {

std::string TDownloadCef2623::RuntimeFolder() const {
    return IncludeTrailingPathDelimiter(paths_.CommonFilesRoot) + kCefRuntimeFolder;
}

bool TDownloadCef2623::CheckCef2623Exist() {
    try {
        const fs::path folder = RuntimeFolder();
        std::error_code ec;
        return fs::is_directory(folder, ec) && fs::is_directory(folder / "locales", ec) &&
               fs::is_directory(folder / "PepperFlash", ec) && fs::is_regular_file(folder / "libcef.dll", ec);
    } catch (const std::exception& e) {
        LogError(std::string("[TDownloadCef2623.CheckCef2623Exist]") + e.what());
        return false;
    }
}

bool TDownloadCef2623::DownLoadCEF2623() {
    KV_TRACE("TDownloadCef2623.DownLoadCEF2623");
    try {
        const std::string cfg = IncludeTrailingPathDelimiter(paths_.ModuleFolder) + "DownloadApps.cfg";
        const json document = json::parse(LoadStringFromFile(cfg));
        TDownLoadAppMgr& mgr = TDownLoadAppMgr::Instance();
        const auto list = document.find(kCefListKey);
        mgr.LoadList(list == document.end() ? nullptr : &*list);
        mgr.SetDownloadDir(IncludeTrailingPathDelimiter(paths_.TempFolder) + TGUID::NewGUID().ToString() + "/");
        mgr.SetProgressEvent(nullptr);
        if (mgr.DownloadAll() != 0) {
            LogError("[TDownloadCef2623.DownLoadCEF2623]：cef2623下载失败!");
            return false;
        }
        for (const TDownloadApp& app : mgr.Items()) {
            if (!SameText(app.Id, kCefListKey)) continue;
            std::error_code ec;
            if (!fs::is_regular_file(app.LocalFile, ec)) {
                LogError("[TDownloadCef2623.DownLoadCEF2623]下载的文件[" + app.LocalFile + "]不存在。");
                return false;
            }
            if (UnZipFileBy7z(app.LocalFile, RuntimeFolder())) return true;
            LogError("[TDownloadCef2623.DownLoadCEF2623]解压文件[" + app.LocalFile + "]失败。");
            return false;
        }
        return false;
    } catch (const std::exception& e) {
        LogError(std::string("[TDownloadCef2623.DownLoadCEF2623]") + e.what());
        return false;
    }
}

bool TDownloadCef2623::UnZipFileBy7z(const std::string& archive, const std::string& destination) {
    KV_TRACE("TDownloadCef2623.UnZipFileBy7z");
    try {
        std::error_code ec;
        fs::create_directories(destination, ec);
        std::string message;
        const bool ok = UnzipWithThread(archive, destination, message);
        if (!ok) LogError("[TDownloadCef2623.UnZipFileBy7z]" + message);
        return ok;
    } catch (const std::exception& e) {
        LogError(std::string("[TDownloadCef2623.UnZipFileBy7z]") + e.what());
        return false;
    }
}

void DownloadCefProc(const TCefPaths& paths) {
    try {
        // Two showings of the login dialog may check at once; the module's one
        // manager serves them in turn, and the second finds the runtime there.
        static std::mutex managerInUse;
        std::lock_guard<std::mutex> turn(managerInUse);
        TDownloadCef2623 cef(paths);
        if (!cef.CheckCef2623Exist()) cef.DownLoadCEF2623();
    } catch (const std::exception& e) {
        LogError(std::string("[DownloadCef2623]") + e.what());
    }
}

}  // namespace kv::download
