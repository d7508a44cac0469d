// Reads a legacy .xls workbook through the child program XlsCells, which
// runs the library with limits on its memory, time, files and core and
// hands the cells back over a pipe. The client's memory never meets the
// library: a crash, a hang or a stream that is no stream of the child's is
// a refused file, and nothing of it is imported.
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "ReadBudget.h"
#include "Workbook.h"
#include "XlsStream.h"
#include "f_BusinessIntf.h"

namespace kvhost::excel {
namespace {

constexpr const char* kChildProgram = "XlsCells";
constexpr const char* kBroken = "文件已损坏或格式不正确";

// Beside this library, where the build and an installation put it.
std::string ChildProgram() {
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&ChildProgram), &info) || !info.dli_fname) return {};
    return (std::filesystem::path(info.dli_fname).parent_path() / kChildProgram).string();
}

// Only what is safe between fork and exec in a process with threads.
[[noreturn]] void RunChild(const char* program, char* const argv[], int out, int null, const ReadLimits& limits) {
    ::dup2(null, STDIN_FILENO);
    ::dup2(out, STDOUT_FILENO);
    ::dup2(null, STDERR_FILENO);
    ::syscall(SYS_close_range, 3u, ~0u, 0u);
    const rlimit memory{limits.ChildMemory, limits.ChildMemory};
    const rlimit seconds{rlim_t(limits.ChildSeconds), rlim_t(limits.ChildSeconds)};
    const rlimit none{0, 0}, files{16, 16};
    ::setrlimit(RLIMIT_AS, &memory);
    ::setrlimit(RLIMIT_CPU, &seconds);
    ::setrlimit(RLIMIT_CORE, &none);
    ::setrlimit(RLIMIT_FSIZE, &none);
    ::setrlimit(RLIMIT_NOFILE, &files);
    ::execv(program, argv);
    ::_exit(127);
}

// How the child ended, for the log.
std::string EndOf(int status, bool timedOut) {
    if (timedOut) return "超时";
    if (WIFSIGNALED(status)) return "信号" + std::to_string(WTERMSIG(status));
    return "退出码" + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
}

class Child {
public:
    ~Child() {
        if (out_ >= 0) ::close(out_);
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    bool Start(const std::string& program, const std::string& path, const ReadLimits& limits) {
        std::string arg0 = program, arg1 = path;
        char* const argv[] = {arg0.data(), arg1.data(), nullptr};
        int pipeFds[2];
        const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
        if (null < 0 || ::pipe2(pipeFds, O_CLOEXEC) != 0) {
            if (null >= 0) ::close(null);
            return false;
        }
        pid_ = ::fork();
        if (pid_ == 0) RunChild(program.c_str(), argv, pipeFds[1], null, limits);
        ::close(pipeFds[1]);
        ::close(null);
        out_ = pipeFds[0];
        if (pid_ < 0) return false;
        return true;
    }
    // Reads until the child closes its output, the sink refuses or the
    // time is up; false for the time.
    bool Drain(int seconds, const std::function<bool(const char*, size_t)>& sink) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        std::string chunk(1 << 16, '\0');
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            pollfd p{out_, POLLIN, 0};
            const int ready = ::poll(&p, 1, int(left.count()));
            if (ready < 0 && errno == EINTR) continue;
            if (ready <= 0) return ready == 0 ? false : true;
            const ssize_t n = ::read(out_, chunk.data(), chunk.size());
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0 || !sink(chunk.data(), size_t(n))) return true;
        }
    }
    // The child's status once it ended, within the grace given; killed when
    // it runs on past it.
    int Stop(std::chrono::milliseconds grace) {
        const auto until = std::chrono::steady_clock::now() + grace;
        int status = 0;
        while (::waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() >= until) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, &status, 0);
                break;
            }
            ::usleep(1000);
        }
        pid_ = -1;
        return status;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
};

}  // namespace

bool ReadXlsThrough(const std::string& program, const std::string& path, Workbook& wb, std::string& fault,
                    ReadBudget& budget) {
    std::error_code ec;
    if (program.empty() || !std::filesystem::is_regular_file(program, ec)) {
        fault = std::string("缺少读取.xls文件的程序") + kChildProgram;
        kv::LogError("[ReadXls]缺少程序" + program);
        return false;
    }
    Child child;
    if (!child.Start(program, path, budget.Limits())) {
        fault = std::string("无法启动读取.xls文件的程序") + kChildProgram;
        return false;
    }
    xls::StreamDecoder decoder(wb, budget);
    std::string refused;
    bool stopped = false;
    const bool inTime = child.Drain(budget.Limits().ChildSeconds, [&](const char* p, size_t n) {
        stopped = !decoder.Feed(p, n, refused);
        return !stopped;
    });
    // A child that ended well closed its output as it exited; a refused
    // stream or a child out of time is stopped at once.
    const int status = child.Stop(std::chrono::milliseconds(stopped || !inTime ? 0 : 2000));
    if (stopped) {
        fault = refused;
        return false;
    }
    const bool clean = inTime && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!clean || !decoder.Ended()) {
        kv::LogError("[ReadXls]读取" + path + "的子进程异常结束：" + EndOf(status, !inTime));
        fault = kBroken;
        return false;
    }
    return true;
}

bool ReadXls(const std::string& path, Workbook& wb, std::string& fault, ReadBudget& budget) {
    return ReadXlsThrough(ChildProgram(), path, wb, fault, budget);
}

bool ReadXls(const std::string& path, Workbook& wb, std::string& fault) {
    ReadBudget budget;
    return ReadXls(path, wb, fault, budget);
}

}  // namespace kvhost::excel
