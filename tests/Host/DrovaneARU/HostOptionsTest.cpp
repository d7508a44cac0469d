// The host program's command line, and the exit code and reason of a run
// that cannot start.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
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
                               "选项--taxsim需要同时给出--install（模拟服务只为一个安装目录运行）。"},
                      TBadLine{"walk_without_driver",
                               {"--install", "i", "--taxsim", "t", "--walk", "w"},
                               "选项--walk和--walk-driver须一同给出，并需要--taxsim，不能与--screenshots同用。"},
                      TBadLine{"walk_without_simulator",
                               {"--install", "i", "--walk", "w", "--walk-driver", "d"},
                               "选项--walk和--walk-driver须一同给出，并需要--taxsim，不能与--screenshots同用。"},
                      TBadLine{"walk_with_screenshots",
                               {"--install", "i", "--taxsim", "t", "--walk", "w", "--walk-driver", "d",
                                "--screenshots", "s"},
                               "选项--walk和--walk-driver须一同给出，并需要--taxsim，不能与--screenshots同用。"}),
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
// Err holds the error output, with the standard output too when asked.
TRun RunHost(const std::string& args, bool withOutput = false) {
    TRun r;
    const std::string command = std::string(KV_HOST_PROGRAM) + " " + args + (withOutput ? " 2>&1" : " 2>&1 >/dev/null");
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

// A scratch folder for an installation the program is pointed at.
class HostInstallation : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = std::filesystem::temp_directory_path() / ("kv-host-" + std::to_string(getpid()));
        std::filesystem::create_directories(root_ / "Common");
    }
    void TearDown() override { std::filesystem::remove_all(root_); }
    std::filesystem::path root_;
};

TEST_F(HostInstallation, ASecondClientOnTheInstallationIsRefusedWithTheReason) {
    const int held = ::open((root_ / "Common/client.lock").c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    const TRun r = RunHost("--install " + root_.string());
    ::close(held);
    EXPECT_EQ(r.Code, kExitFailed);
    EXPECT_NE(r.Err.find("已有一个客户端在运行"), std::string::npos) << r.Err;
    EXPECT_FALSE(std::filesystem::exists(root_ / "Platform.ini")) << "nothing is written while the other runs";
}

// Paths are bytes, but the client writes its folder into UTF-8 texts: a
// folder whose path is no UTF-8 is refused before anything is made there.
TEST(HostInstallationPath, BytesThatAreNoUtf8AreRefusedAndShown) {
    std::string error;
    EXPECT_TRUE(CheckInstallationPath("/tmp/演示安装", error)) << error;
    EXPECT_TRUE(CheckInstallationPath("relative/dir", error)) << error;
    EXPECT_FALSE(CheckInstallationPath("/tmp/dir/bad\xff\xfename", error));
    EXPECT_NE(error.find("[/tmp/dir/bad\\xFF\\xFEname]"), std::string::npos) << error;
    EXPECT_NE(error.find("非UTF-8"), std::string::npos) << error;
    EXPECT_FALSE(CheckInstallationPath("/tmp/演示\xe6\xbc", error)) << "a character cut short";
    EXPECT_NE(error.find("演示\\xE6\\xBC]"), std::string::npos) << error;
}

TEST_F(HostInstallation, AFolderWhosePathIsNoUtf8IsRefusedBeforeAnythingIsMade) {
    const std::filesystem::path bad = root_ / "dir" / "bad\xff\xfename";
    const TRun r = RunHost("--install '" + bad.string() + "'");
    EXPECT_EQ(r.Code, kExitFailed);
    EXPECT_NE(r.Err.find("路径含有非UTF-8编码的字节"), std::string::npos) << r.Err;
    EXPECT_FALSE(std::filesystem::exists(bad)) << "nothing is made there";
}

// A damaged settings file of the installation names itself and what to do,
// and nothing goes on as if it had been read.
TEST_F(HostInstallation, ADamagedPlatformFileIsNamedWithWhatToDo) {
    std::ofstream(root_ / "Platform.ini") << "; The host's settings of this installation.\n[Platform]\nProductType=AR";
    const TRun r = RunHost("--install " + root_.string());
    EXPECT_EQ(r.Code, kExitFailed);
    EXPECT_NE(r.Err.find("平台配置文件[" + (root_ / "Platform.ini").string() + "]不完整或已损坏"), std::string::npos)
        << r.Err;
    EXPECT_NE(r.Err.find("请重新安装客户端，或从备份恢复该文件。"), std::string::npos) << r.Err;
    EXPECT_EQ(r.Err.find("代缴代缴"), std::string::npos) << r.Err;
}

TEST_F(HostInstallation, GarbageSystemSettingsAreNamedAndNeitherLoginNorHubGoesOn) {
    ASSERT_EQ(RunHost("--install " + root_.string()).Code, kExitDone) << "a working installation first";
    std::ofstream(root_ / "AppModules/ARUKHD/SysConfig.cfg") << "garbage \x01 not json";
    const TRun r = RunHost("--install " + root_.string(), true);
    EXPECT_EQ(r.Code, kExitFailed);
    const std::string named = "系统配置文件[" + (root_ / "AppModules/ARUKHD/SysConfig.cfg").string() + "]不是有效的JSON";
    EXPECT_NE(r.Err.find("主界面模块：未能登录（"), std::string::npos) << r.Err;
    EXPECT_EQ(r.Err.find("未能登录（）"), std::string::npos) << "the login says why: " << r.Err;
    EXPECT_NE(r.Err.find("全局访问接口初始化失败："), std::string::npos) << r.Err;
    EXPECT_NE(r.Err.find(named), std::string::npos) << r.Err;
    EXPECT_EQ(r.Err.find("离线登录模式"), std::string::npos) << r.Err;
}

TEST_F(HostInstallation, ADatabaseThatVanishedStopsTheRunBeforeANewOneIsMade) {
    std::ofstream(root_ / "Common/database.seen") << "seen\n";
    const TRun r = RunHost("--install " + root_.string());
    EXPECT_EQ(r.Code, kExitFailed);
    EXPECT_NE(r.Err.find("不存在，而该安装目录此前已有数据库"), std::string::npos) << r.Err;
    EXPECT_FALSE(std::filesystem::exists(root_ / "UserData/ARUKHD/Data/ARUKHDData.db"));
}

}  // namespace
}  // namespace kvhost
