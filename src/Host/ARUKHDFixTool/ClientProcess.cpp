#include "ClientProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "Platform/InstallationGuard.h"

namespace fs = std::filesystem;

namespace kvfix {
namespace {

constexpr int kEndMilliseconds = 20000;   // a client asked to end has this long
constexpr int kKillMilliseconds = 5000;   // and one killed this long

// The NUL-separated texts of a file under /proc.
std::vector<std::string> ProcTexts(int pid, const char* name) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/" + name, std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> texts;
    for (size_t at = 0; at < all.size();) {
        const size_t end = all.find('\0', at);
        texts.push_back(all.substr(at, end == std::string::npos ? std::string::npos : end - at));
        at = end == std::string::npos ? all.size() : end + 1;
    }
    return texts;
}

TClientCommand CommandOf(int pid) {
    const std::string proc = "/proc/" + std::to_string(pid);
    TClientCommand c;
    std::error_code ec;
    c.Arguments = ProcTexts(pid, "cmdline");
    c.Environment = ProcTexts(pid, "environ");
    c.Folder = fs::read_symlink(proc + "/cwd", ec).string();
    c.Program = fs::read_symlink(proc + "/exe", ec).string();
    // A program rebuilt since it started is taken by the name it was started with.
    const std::string deleted = " (deleted)";
    if (c.Program.size() > deleted.size() && c.Program.compare(c.Program.size() - deleted.size(), deleted.size(), deleted) == 0 &&
        !c.Arguments.empty())
        c.Program = (fs::path(c.Folder) / c.Arguments[0]).lexically_normal().string();
    return c;
}

std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> p;
    for (std::string& t : texts) p.push_back(t.data());
    p.push_back(nullptr);
    return p;
}

}  // namespace

int TClientProcess::Find() {
    pid_ = kvhost::InstallationLockHolder(root_);
    if (pid_ > 0) command_ = CommandOf(pid_);
    return pid_;
}

bool TClientProcess::WaitForLock(int milliseconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    std::string ignored;
    do {
        if (kvhost::LockInstallation(root_, ignored)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    } while (std::chrono::steady_clock::now() < until);
    return false;
}

bool TClientProcess::EndAndLock(std::string& error) {
    if (pid_ < 0) return error = "安装目录被一个无法识别的进程占用，修复工具没有结束它。", false;
    if (pid_ > 0 && ::kill(pid_, SIGTERM) != 0 && errno != ESRCH)
        return error = "无法结束客户端进程[" + std::to_string(pid_) + "]。", false;
    if (WaitForLock(pid_ > 0 ? kEndMilliseconds : 0)) return true;
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        if (WaitForLock(kKillMilliseconds)) return true;
    }
    return error = "客户端没有结束，安装目录仍被占用。", false;
}

int TClientProcess::StartAgain(std::string& error) const {
    kvhost::UnlockInstallation();
    if (command_.Program.empty()) return error = "没有可重新启动的客户端。", -1;
    TClientCommand c = command_;
    std::vector<char*> args = Pointers(c.Arguments);
    std::vector<char*> env = c.Environment.empty() ? std::vector<char*>{} : Pointers(c.Environment);
    char** environment = env.empty() ? environ : env.data();
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return error = "无法启动客户端。", -1;
    const pid_t first = ::fork();
    if (first == 0) {
        // The client's session is its own: it outlives the tool. It tells
        // through the second pipe only when its program did not start.
        ::setsid();
        int started[2];
        pid_t client = -1;
        if (::pipe2(started, O_CLOEXEC) == 0 && (client = ::fork()) == 0) {
            const int null = ::open("/dev/null", O_RDWR);
            for (int fd : {0, 1, 2}) ::dup2(null, fd);
            if (c.Folder.empty() || ::chdir(c.Folder.c_str()) == 0) ::execve(c.Program.c_str(), args.data(), environment);
            const int why = errno;
            const ssize_t told = ::write(started[1], &why, sizeof why);
            ::_exit(told == sizeof why ? 127 : 126);
        }
        ::close(started[1]);
        int why = 0;
        if (client > 0 && ::read(started[0], &why, sizeof why) == sizeof why) client = -why;
        const ssize_t written = ::write(report[1], &client, sizeof client);
        ::_exit(written == sizeof client ? 0 : 1);
    }
    ::close(report[1]);
    pid_t client = -1;
    const bool told = first > 0 && ::read(report[0], &client, sizeof client) == sizeof client;
    ::close(report[0]);
    if (first > 0) ::waitpid(first, nullptr, 0);
    if (told && client > 0) return int(client);
    error = "无法启动客户端[" + c.Program + "]" + (told && client < 0 ? std::string("：") + std::strerror(-client) : "") + "。";
    return -1;
}

}  // namespace kvfix
