// The host program's command line, and the exit code and reason of a run
// that cannot start.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "HostOptions.h"

namespace kvhost {
namespace {

struct TBadLine {
    const char* Name;
    std::vector<std::string> Args;
    const char* Error;
};
void PrintTo(const TBadLine& c, std::ostream* os) { *os << c.Name; }

class HostOptionsRefused : public ::testing::TestWithParam<TBadLine> {};

TEST_P(HostOptionsRefused, WithTheReason) {
    THostOptions o;
    std::string error;
    EXPECT_FALSE(ParseHostOptions(GetParam().Args, o, error));
    EXPECT_EQ(error, GetParam().Error);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, HostOptionsRefused,
    ::testing::Values(TBadLine{"unknown_option", {"--instal", "x"}, "未知的选项：--instal"},
                      TBadLine{"stray_argument", {"demo"}, "多余的参数：demo"},
                      TBadLine{"missing_value", {"--modules"}, "选项--modules缺少取值。"},
                      TBadLine{"missing_value_after_others", {"--logs", "l", "--install"}, "选项--install缺少取值。"},
                      TBadLine{"empty_install", {"--install", ""}, "选项--install的取值为空。"},
                      TBadLine{"empty_modules", {"--modules", ""}, "选项--modules的取值为空。"},
                      TBadLine{"unknown_ui", {"--ui", "gui"}, "选项--ui的取值应为headless或window：gui"},
                      TBadLine{"simulator_without_installation",
                               {"--taxsim", "bin/taxsim"},
                               "选项--taxsim需要同时给出--install（模拟服务只为一个安装目录运行）。"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(HostOptions, EveryOptionTakesItsValue) {
    THostOptions o;
    std::string error;
    ASSERT_TRUE(ParseHostOptions({"--install", "demo", "--modules", "m", "--params", "", "--logs", "l", "--taxsim", "t",
                                  "--ui", "window", "--screenshots", "s"},
                                 o, error))
        << error;
    EXPECT_EQ(o.Install, "demo");
    EXPECT_EQ(o.Modules, "m");
    EXPECT_EQ(o.Params, "") << "the start parameters may be empty";
    EXPECT_EQ(o.Logs, "l");
    EXPECT_EQ(o.TaxSim, "t");
    EXPECT_EQ(o.UI, "window");
    EXPECT_EQ(o.Screenshots, "s");
    EXPECT_FALSE(o.Help);

    ASSERT_TRUE(ParseHostOptions({}, o, error));
    EXPECT_EQ(o.Params, "STARTTYPE=1");
    EXPECT_EQ(o.UI, "headless");
    ASSERT_TRUE(ParseHostOptions({"--help"}, o, error));
    EXPECT_TRUE(o.Help);
}

// The program itself: the exit code and what it says on the error output.
struct TRun {
    int Code = -1;
    std::string Err;
};
TRun RunHost(const std::string& args) {
    TRun r;
    const std::string command = std::string(KV_HOST_PROGRAM) + " " + args + " 2>&1 >/dev/null";
    FILE* p = popen(command.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.Err.append(buf.data(), n);
    const int status = pclose(p);
    r.Code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

struct THostRun {
    const char* Name;
    const char* Args;
    int Code;
    const char* Says;
};
void PrintTo(const THostRun& c, std::ostream* os) { *os << c.Name; }

class HostProgram : public ::testing::TestWithParam<THostRun> {};

TEST_P(HostProgram, ExitsWithTheCodeAndTheReason) {
    const TRun r = RunHost(GetParam().Args);
    EXPECT_EQ(r.Code, GetParam().Code) << r.Err;
    EXPECT_NE(r.Err.find(GetParam().Says), std::string::npos) << r.Err;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, HostProgram,
    ::testing::Values(THostRun{"unknown_option", "--bogus", kExitUsage, "用法："},
                      THostRun{"empty_install", "--install ''", kExitUsage, "选项--install的取值为空。"},
                      THostRun{"missing_modules_folder", "--modules /nonexistent/modules", kExitFailed,
                               "模块目录[/nonexistent/modules]不存在或不是目录。"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(HostProgram, AFolderWithoutModulesIsAFailedRun) {
    const std::filesystem::path empty =
        std::filesystem::temp_directory_path() / ("kv-no-modules-" + std::to_string(getpid()));
    std::filesystem::create_directories(empty);
    const TRun r = RunHost("--modules " + empty.string());
    std::filesystem::remove_all(empty);
    EXPECT_EQ(r.Code, kExitFailed);
    EXPECT_NE(r.Err.find("中没有可加载的模块。"), std::string::npos) << r.Err;
}

}  // namespace
}  // namespace kvhost
