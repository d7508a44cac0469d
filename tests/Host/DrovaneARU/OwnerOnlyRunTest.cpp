// The host program as `make run` starts it, on a fresh installation and
// with the loopback simulator: afterwards nothing of the installation is
// readable or writable by group or others, whatever the caller's umask.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string BuildDir() {
    const char* dir = std::getenv("KV_BUILD_DIR");
    return dir ? dir : "";
}

// The program's exit status, its output in the file out.
int RunProgram(const std::vector<std::string>& args, const fs::path& out) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::umask(022);
        const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd >= 0) {
            ::dup2(fd, STDOUT_FILENO);
            ::dup2(fd, STDERR_FILENO);
        }
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(OwnerOnlyRun, NothingOfTheInstallationIsForGroupOrOthers) {
    const std::string build = BuildDir();
    ASSERT_FALSE(build.empty());
    std::string pattern = (fs::temp_directory_path() / "kvrun-XXXXXX").string();
    const fs::path base = mkdtemp(pattern.data());
    const fs::path install = base / "demo", logs = base / "Logs";
    const int rc = RunProgram({build + "/bin/DrovaneARU", "--install", install.string(), "--modules", build + "/modules",
                        "--logs", logs.string(), "--taxsim", build + "/bin/taxsim"},
                       base / "out.txt");
    EXPECT_EQ(rc, 0);
    std::vector<std::string> open;
    size_t files = 0;
    for (const fs::path& root : {install, logs}) {
        ASSERT_TRUE(fs::is_directory(root)) << root;
        const auto check = [&](const fs::path& p) {
            const fs::file_status st = fs::symlink_status(p);
            if (fs::is_symlink(st)) return;
            files += fs::is_regular_file(st);
            if ((st.permissions() & (fs::perms::group_all | fs::perms::others_all)) != fs::perms::none)
                open.push_back(p.string());
        };
        check(root);
        for (const auto& e : fs::recursive_directory_iterator(root)) check(e.path());
    }
    EXPECT_GT(files, 20u) << "the run made the installation and its database";
    EXPECT_TRUE(fs::is_regular_file(install / "UserData/ARUKHD/Data/ARUKHDData.db"));
    EXPECT_EQ(open, std::vector<std::string>{});
    fs::remove_all(base);
}

}  // namespace
