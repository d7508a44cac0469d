// The embedded browser runtime of the common files: whether it is complete,
// and, when not, its archive fetched from the download list and unpacked
// over the folder. The runtime is only kept on disk: nothing loads or runs it.
#pragma once

#include <string>

namespace kv::download {

inline constexpr const char* kCefListKey = "CEF2623";
inline constexpr const char* kCefRuntimeFolder = "CommonFiles/Ceflib/3.2623/";

struct TCefPaths {
    std::string ModuleFolder;     // holds DownloadApps.cfg
    std::string CommonFilesRoot;  // the runtime lies below it
    std::string TempFolder;       // the sub-application's temporary folder
};

class TDownloadCef2623 {
public:
    explicit TDownloadCef2623(TCefPaths paths) : paths_(std::move(paths)) {}

    std::string RuntimeFolder() const;
    // The folder with "locales", "PepperFlash" and "libcef.dll".
    bool CheckCef2623Exist();
    bool DownLoadCEF2623();
    bool UnZipFileBy7z(const std::string& archive, const std::string& destination);

private:
    TCefPaths paths_;
};

// The check, and the download when the runtime is incomplete; nothing
// raises out of it (a thread's body).
void DownloadCefProc(const TCefPaths& paths);

}  // namespace kv::download
