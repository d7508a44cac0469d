// Temporary file names, the steps before an export writes a chosen file,
// the in-use test of a file, and removing a folder tree.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <filesystem>

#include "BaseFuncs.h"
#include "../Platform/InstallationGuard.h"
#include "f_BusinessIntf.h"

namespace kvhost {
namespace {

namespace fs = std::filesystem;

bool AllDigits(const std::string& s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

// Any process of this user (other users' processes cannot be seen) holding
// the file open, the way another program holds a workbook.
bool OpenInSomeProcess(const struct stat& file) {
    std::error_code ec;
    for (fs::directory_iterator p("/proc", ec), end; !ec && p != end; p.increment(ec)) {
        if (!AllDigits(p->path().filename().string())) continue;
        std::error_code fdEc;
        for (fs::directory_iterator fd(p->path() / "fd", fdEc); !fdEc && fd != end; fd.increment(fdEc)) {
            struct stat st;
            if (::stat(fd->path().c_str(), &st) == 0 && st.st_dev == file.st_dev && st.st_ino == file.st_ino)
                return true;
        }
    }
    return false;
}

// In the installation's own folder, which the next start empties of what a
// killed run left; the system's only without one.
fs::path TempFolder() {
    const std::string own = InstallationTempFolder();
    return own.empty() ? fs::temp_directory_path() : fs::path(own);
}

}  // namespace

std::string TBaseFuncs::NewTempFileName(const std::string& extension) {
    try {
        std::string ext = extension;
        if (!ext.empty() && ext[0] != '.') ext.insert(0, ".");
        const fs::path dir = TempFolder();
        for (int attempt = 0; attempt < 16; ++attempt) {
            const fs::path name = dir / ("kv_" + NewUniqueID() + ext);
            // Created here and owner-only: reports hold names and ID numbers.
            const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (fd >= 0) {
                ::close(fd);
                return name.string();
            }
            if (errno != EEXIST) throw kv::EFileError("无法创建临时文件：" + name.string());
        }
        return "";
    } catch (const std::exception& e) {
        kv::LogMethodError("TBaseFuncs.NewTempFileName", e);
        return "";
    }
}

std::string TBaseFuncs::NewTempFolder(const std::string& prefix) {
    try {
        if (prefix.find('/') != std::string::npos) throw kv::Exception("临时目录名不能含有路径：" + prefix);
        std::string pattern = (TempFolder() / (prefix + "XXXXXX")).string();
        // mkdtemp makes it owner-only.
        if (!::mkdtemp(pattern.data())) throw kv::EFileError("无法创建临时目录：" + pattern);
        return pattern;
    } catch (const std::exception& e) {
        kv::LogMethodError("TBaseFuncs.NewTempFolder", e);
        return "";
    }
}

bool TBaseFuncs::CheckSaveFile(std::string& fileName) {
    try {
        const std::string t = kv::Trim(fileName);
        if (t.empty()) return false;
        const fs::path p = fs::absolute(t).lexically_normal();
        if (!p.has_filename()) return false;
        std::error_code ec;
        if (fs::is_directory(p, ec)) return false;
        const fs::path dir = p.parent_path();
        fs::create_directories(dir, ec);
        if (!fs::is_directory(dir, ec)) return false;
        if (fs::exists(p, ec) ? ::access(p.c_str(), W_OK) != 0 : ::access(dir.c_str(), W_OK | X_OK) != 0)
            return false;
        fileName = p.string();
        return true;
    } catch (const std::exception& e) {
        kv::LogMethodError("TBaseFuncs.CheckSaveFile", e);
        return false;
    }
}

bool TBaseFuncs::IsFileInUse(const std::string& fileName) {
    try {
        struct stat st;
        if (fileName.empty() || ::stat(fileName.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
        // LibreOffice keeps a document it has open marked by a lock file
        // beside it rather than an open handle.
        const fs::path p(fileName);
        std::error_code ec;
        if (fs::exists(p.parent_path() / (".~lock." + p.filename().string() + "#"), ec)) return true;
        return OpenInSomeProcess(st);
    } catch (const std::exception& e) {
        kv::LogMethodError("TBaseFuncs.IsFileInUse", e);
        return false;
    }
}

bool TBaseFuncs::CheckFilePath(const std::string& fileName) {
    try {
        if (kv::Trim(fileName).empty() || fileName.size() >= PATH_MAX) return false;
        for (unsigned char c : fileName)
            if (c < 0x20 || c == 0x7F) return false;
        const fs::path p = fs::absolute(fileName).lexically_normal();
        if (!p.has_filename() || p.filename().string().size() > NAME_MAX) return false;
        std::error_code ec;
        if (fs::is_directory(p, ec)) return false;
        const fs::path dir = p.parent_path();
        if (!fs::is_directory(dir, ec)) return false;
        return fs::exists(p, ec) ? ::access(p.c_str(), W_OK) == 0 : ::access(dir.c_str(), W_OK | X_OK) == 0;
    } catch (const std::exception& e) {
        kv::LogMethodError("TBaseFuncs.CheckFilePath", e);
        return false;
    }
}

bool TBaseFuncs::RemoveFolder(const std::string& folder) {
    try {
        // An empty name would be the working folder.
        const fs::path dir = fs::path(folder).lexically_normal();
        if (kv::Trim(folder).empty() || dir == dir.root_path() || dir == ".")
            throw kv::Exception(kv::Format("不能删除目录[%s]", {folder}));
        std::error_code ec;
        fs::remove_all(dir, ec);
        return !fs::exists(fs::symlink_status(dir, ec));
    } catch (const std::exception& e) {
        kv::LogMethodError("TBaseFuncs.RemoveFolder", e);
        return false;
    }
}

}  // namespace kvhost
