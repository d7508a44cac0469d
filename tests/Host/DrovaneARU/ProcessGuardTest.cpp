// What the host program sets for its whole process before anything else:
// the owner-only umask, no dumps of its memory.
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "ProcessGuard.h"
#include "SourceWalk.h"

namespace kvhost {
namespace {

namespace fs = std::filesystem;

// The child's wait status after body ran in it (its exit code is body's).
int InChild(int (*body)()) {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(body());
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

TEST(ProcessGuard, SetsTheUmaskAndForbidsDumps) {
    const int status = InChild([] {
        ::umask(022);
        std::string error;
        if (!GuardProcess(error)) return 1;
        int faults = 0;
        if (::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0) != 0) faults |= 2;
        rlimit core{};
        if (::getrlimit(RLIMIT_CORE, &core) != 0 || core.rlim_cur != 0 || core.rlim_max != 0) faults |= 4;
        if (::umask(077) != 077) faults |= 8;
        return faults;
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1 refused, 2 dumpable, 4 core size, 8 umask";
}

TEST(ProcessGuard, ACrashWritesNoCore) {
    const fs::path dir = fs::temp_directory_path() / ("kv_guard_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path before = fs::current_path();
    fs::current_path(dir);
    const int status = InChild([] {
        // A core size the crash could use, were the guard not there.
        const rlimit some{RLIM_INFINITY, RLIM_INFINITY};
        ::setrlimit(RLIMIT_CORE, &some);
        std::string error;
        if (!GuardProcess(error)) return 1;
        std::signal(SIGABRT, SIG_DFL);
        std::raise(SIGABRT);
        return 2;
    });
    fs::current_path(before);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), SIGABRT);
    EXPECT_FALSE(WCOREDUMP(status));
    EXPECT_TRUE(fs::is_empty(dir));
    fs::remove_all(dir);
}

// Changed anywhere else, even when put back, the umask would apply to the
// files other threads make meanwhile.
TEST(ProcessGuard, NoOtherSourceChangesTheUmask) {
    std::vector<std::string> elsewhere;
    int here = 0;
    for (const auto& l : kvtest::SourceLinesWith({"umask("})) {
        if (l.File == "ProcessGuard.cpp") ++here;
        else elsewhere.push_back(l.Path + ":" + std::to_string(l.Line));
    }
    EXPECT_EQ(here, 1) << "the walk finds the guard's own";
    EXPECT_EQ(elsewhere, std::vector<std::string>{});
}

}  // namespace
}  // namespace kvhost
