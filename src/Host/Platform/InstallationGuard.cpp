#include "InstallationGuard.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>

#include "Installation.h"
#include "f_BusinessIntf.h"

namespace fs = std::filesystem;

namespace kvhost {
namespace {

constexpr const char* kLockFile = "Common/client.lock";
// Written once the installation's database has been seen.
constexpr const char* kDatabaseSeenFile = "Common/database.seen";
constexpr const char* kDatabaseFile = "UserData/ARUKHD/Data/ARUKHDData.db";

std::mutex g_lockMu;
int g_lockFd = -1;
std::string g_lockedRoot;

}  // namespace

bool LockInstallation(const std::string& folder, std::string& error) {
    if (folder.empty()) return error = "没有安装目录。", false;
    std::string root = fs::absolute(folder).lexically_normal().string();
    if (root.back() != '/') root += '/';
    std::lock_guard<std::mutex> g(g_lockMu);
    if (g_lockFd >= 0 && g_lockedRoot == root) return true;
    std::error_code ec;
    fs::create_directories(root + "Common", ec);
    const std::string file = root + kLockFile;
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return error = "无法打开安装目录的锁文件[" + file + "]：" + std::strerror(errno), false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        ::close(fd);
        error = why == EWOULDBLOCK ? "安装目录[" + root + "]已有一个客户端在运行，同一安装目录一次只能运行一个客户端，请先退出它。"
                                   : "无法锁定安装目录[" + root + "]：" + std::strerror(why);
        return false;
    }
    if (g_lockFd >= 0) ::close(g_lockFd);
    g_lockFd = fd;
    g_lockedRoot = root;
    // Who holds it, for the repair tool that ends the client first.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) != ssize_t(pid.size()))
        kv::LogError("[LockInstallation]无法写入锁文件[" + file + "]：" + std::strerror(errno));
    return true;
}

int InstallationLockHolder(const std::string& folder) {
    const fs::path file = (fs::absolute(folder).lexically_normal() / kLockFile).lexically_normal();
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    if (::flock(fd, LOCK_SH | LOCK_NB) == 0) {
        ::close(fd);
        return 0;
    }
    char text[32] = {};
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    ::close(fd);
    const int pid = n > 0 ? std::atoi(text) : 0;
    if (pid <= 0) return -1;
    // The process named still has the file open: the id is not an old one
    // some other process has taken since.
    std::error_code ec;
    const fs::path held = fs::weakly_canonical(file, ec);
    const fs::path fds = "/proc/" + std::to_string(pid) + "/fd";
    for (fs::directory_iterator it(fds, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code link;
        if (fs::read_symlink(it->path(), link) == held) return pid;
    }
    return -1;
}

void UnlockInstallation() {
    std::lock_guard<std::mutex> g(g_lockMu);
    if (g_lockFd >= 0) ::close(g_lockFd);
    g_lockFd = -1;
    g_lockedRoot.clear();
}

std::string InstallationTempFolder() {
    const std::string root = InstallationFolder();
    if (root.empty()) return {};
    const std::string folder = root + "temp/";
    std::error_code ec;
    if (fs::create_directories(folder, ec)) ::chmod(folder.c_str(), 0700);
    return folder;
}

void ClearInstallationTemp() {
    const std::string folder = InstallationTempFolder();
    if (folder.empty()) return;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code rm;
        fs::remove_all(it->path(), rm);
    }
}

std::string InstallationDatabaseFile() {
    const std::string root = InstallationFolder();
    return root.empty() ? std::string() : root + kDatabaseFile;
}

bool CheckInstallationDatabase(std::string& error) {
    const std::string root = InstallationFolder();
    if (root.empty()) return true;
    const std::string db = InstallationDatabaseFile(), seen = root + kDatabaseSeenFile;
    std::error_code ec;
    const bool present = fs::is_regular_file(db, ec) && fs::file_size(db, ec) > 0 && !ec;
    if (present) {
        if (!fs::exists(seen, ec)) kv::SaveStringToFile(db + "\n", seen);
        return true;
    }
    if (!fs::exists(seen, ec)) return true;  // a new installation: the database is made now
    error = "数据库文件[" + db + "]" + (fs::exists(db, ec) ? "是空文件" : "不存在") +
            "，而该安装目录此前已有数据库。为免已录入和已申报的数据被当作从未存在，客户端没有新建数据库：请从备份恢复该文件；"
            "确要从空数据库重新开始时，删除[" + seen + "]后再启动。";
    return false;
}

}  // namespace kvhost
