// The repair tool run as a program on an installation the host program
// made: with the client running in its window it ends it, restores a
// deleted template and a damaged formula file, empties the temporary
// folders, leaves the database as it was and starts the client again;
// without a client it starts none; a damaged database is named and left,
// and so is a lock held by a process it cannot tell.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Platform/InstallationGuard.h"
#include "ProgramRun.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kTemplate = "AppModules/ARUKHD/Misc/Template/综合所得预扣预缴.xlsx";
constexpr const char* kFormulas = "AppModules/ARUKHD/Configs/JSGSConfig.dat";
constexpr const char* kDatabase = "UserData/ARUKHD/Data/ARUKHDData.db";
constexpr const char* kToolInClient = "AppModules/ARUKHD/ARUKHDFixTool";

std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

bool WaitFor(const std::function<bool()>& done, int seconds = 60) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

// The client is at its login dialog: its modules are loaded, so it laid out
// the installation and emptied its temporary folder before.
bool ClientUp(const fs::path& install, pid_t pid) {
    return kvhost::InstallationLockHolder(install.string()) == pid &&
           Contents("/proc/" + std::to_string(pid) + "/maps").find("libkvAppMainView.so") != std::string::npos;
}

class FixTool : public ::testing::Test {
protected:
    // One installation made by the host program (headless, offline), with
    // its database; every test works on a copy.
    static void SetUpTestSuite() {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        std::string pattern = (fs::temp_directory_path() / "kvfix-XXXXXX").string();
        base_ = mkdtemp(pattern.data());
        const std::vector<std::string> headless = {KV_HOST_PROGRAM, "--install", (base_ / "made").string(), "--modules",
                                                   KV_MODULES_DIR};
        made_ = kv::test::RunProgram(headless, (base_ / "made.txt").string());
    }
    static void TearDownTestSuite() { fs::remove_all(base_); }

    void SetUp() override {
        ASSERT_EQ(made_, 0) << Contents(base_ / "made.txt");
        ASSERT_TRUE(fs::is_regular_file(base_ / "made" / kDatabase));
        install_ = base_ / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::copy(base_ / "made", install_, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    }
    void TearDown() override {
        // Whatever client the tool started goes with the test.
        const int holder = kvhost::InstallationLockHolder(install_.string());
        if (holder > 0) ::kill(holder, SIGTERM);
        WaitFor([&] { return kvhost::InstallationLockHolder(install_.string()) == 0; }, 20);
    }

    // The tool as the repair page starts it (02, from the client's folder),
    // or with the installation named.
    int Repair(bool fromClientFolder = true) {
        return fromClientFolder ? kv::test::RunProgram({(install_ / kToolInClient).string(), "02"}, install_.string() + ".out")
                                : kv::test::RunProgram({KV_FIX_TOOL, "02", "--install", install_.string()}, install_.string() + ".out");
    }
    std::string Said() const { return Contents(install_.string() + ".out"); }
    bool Says(const std::string& text) const { return Said().find(text) != std::string::npos; }
    void Damage() {
        fs::remove(install_ / kTemplate);
        std::string formulas = Contents(install_ / kFormulas);
        ASSERT_GT(formulas.size(), 100u);
        formulas[formulas.size() / 2] ^= 0x10;
        Write(install_ / kFormulas, formulas);
        for (int i = 0; i < 30; ++i) Write(install_ / "temp" / ("run" + std::to_string(i)) / "left.xml", "<x/>");
        Write(install_ / "AppModules/ARUKHD/temp/TaxML.xml", "<x/>");
    }
    bool TempEmpty() const {
        return fs::is_empty(install_ / "temp") && fs::is_empty(install_ / "AppModules/ARUKHD/temp");
    }

    static fs::path base_;
    static int made_;
    fs::path install_;
};
fs::path FixTool::base_;
int FixTool::made_ = -1;

TEST_F(FixTool, ItEndsTheClientRepairsTheInstallationAndStartsTheClientAgain) {
    ASSERT_TRUE(fs::is_symlink(install_ / kToolInClient)) << "the host program puts the tool in the client's folder";
    const std::vector<std::string> window = {KV_HOST_PROGRAM, "--install", install_.string(), "--modules",
                                             KV_MODULES_DIR,  "--ui",      "window"};
    const pid_t client = kv::test::StartProgram(window, install_.string() + ".client");
    ASSERT_TRUE(WaitFor([&] { return ClientUp(install_, client); })) << Contents(install_.string() + ".client");
    Damage();
    const std::string database = Contents(install_ / kDatabase), damaged = Contents(install_ / kFormulas);

    ASSERT_EQ(Repair(), 0) << Said();
    int status = 0;
    ASSERT_EQ(::waitpid(client, &status, WNOHANG), client) << "the client ended first";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
    EXPECT_EQ(Contents(install_ / kTemplate), Contents(fs::path(KV_BUILT_DATA) / "Templates/综合所得预扣预缴.xlsx"));
    EXPECT_NE(Contents(install_ / kFormulas), damaged);
    EXPECT_TRUE(Says(std::string("已恢复文件：") + kTemplate)) << Said();
    EXPECT_TRUE(Says(std::string("已恢复文件：") + kFormulas)) << Said();
    EXPECT_TRUE(TempEmpty());
    EXPECT_EQ(Contents(install_ / kDatabase), database) << "the database is read, never written";
    EXPECT_TRUE(Says("数据库检查通过")) << Said();

    int again = 0;
    ASSERT_TRUE(WaitFor([&] { return (again = kvhost::InstallationLockHolder(install_.string())) > 0; }))
        << "the client starts again\n" << Said();
    EXPECT_NE(again, client);
    EXPECT_TRUE(Says("已重新启动客户端（进程 " + std::to_string(again) + "）")) << Said();
    EXPECT_EQ(fs::read_symlink("/proc/" + std::to_string(again) + "/exe").filename(), "DrovaneARU");
    // What it did is in its day log too.
    std::string log;
    for (const auto& entry : fs::directory_iterator(install_ / "AppModules/ARUKHD/Logs"))
        if (entry.path().filename().string().rfind("FixTool_", 0) == 0) log += Contents(entry.path());
    EXPECT_NE(log.find(std::string("]已恢复文件：") + kFormulas), std::string::npos) << log;
}

TEST_F(FixTool, WithoutAClientItRepairsAndStartsNoneAndASecondRunFindsNothingToDo) {
    Damage();
    ASSERT_EQ(Repair(false), 0) << Said();
    EXPECT_TRUE(Says(std::string("已恢复文件：") + kFormulas)) << Said();
    EXPECT_TRUE(Says("修复前没有运行的客户端，未启动客户端。")) << Said();
    EXPECT_TRUE(TempEmpty());
    EXPECT_EQ(kvhost::InstallationLockHolder(install_.string()), 0) << "nothing holds the installation";
    ASSERT_EQ(Repair(false), 0) << Said();
    EXPECT_TRUE(Says("安装文件完整，无需恢复。")) << "the restored files open: " << Said();
}

TEST_F(FixTool, ADamagedDatabaseIsNamedWithTheBackupFolderAndLeftAsItWas) {
    std::string database = Contents(install_ / kDatabase);
    for (size_t at = 4096; at < database.size(); at += 4096) database[at + 100] ^= 0x5A;
    Write(install_ / kDatabase, database);
    EXPECT_EQ(Repair(false), 1) << Said();
    EXPECT_EQ(Contents(install_ / kDatabase), database);
    EXPECT_TRUE(Says("已损坏或无法读取")) << Said();
    EXPECT_TRUE(Says("Tormavel/dataBackup/")) << "the backup folder is named: " << Said();
}

TEST_F(FixTool, KeysGoneWhileTheDatabaseIsThereAreNotMadeAnew) {
    fs::remove(install_ / "Common/secrets.ini");
    fs::remove(install_ / kTemplate);
    EXPECT_EQ(Repair(false), 1) << Said();
    EXPECT_FALSE(fs::exists(install_ / "Common/secrets.ini")) << "no new keys";
    EXPECT_FALSE(fs::exists(install_ / kTemplate)) << "nothing sealed or laid out without them";
    EXPECT_TRUE(Says("安装密钥文件")) << Said();
}

// A process holds the lock but the file names another: the tool ends no
// one and repairs nothing.
TEST_F(FixTool, ALockItCannotTellWhoHoldsIsLeftAlone) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        std::string error;
        kvhost::LockInstallation(install_.string(), error);
        Write(install_ / "Common/client.lock", "1\n");
        const char go = 'x';
        if (::write(ready[1], &go, 1) != 1) ::_exit(1);
        ::pause();
        ::_exit(0);
    }
    char go = 0;
    ASSERT_EQ(::read(ready[0], &go, 1), 1);
    Damage();
    EXPECT_EQ(Repair(false), 3) << Said();
    EXPECT_EQ(::waitpid(holder, nullptr, WNOHANG), 0) << "the holder lives";
    EXPECT_FALSE(fs::exists(install_ / kTemplate));
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
}

TEST_F(FixTool, ItRunsOnlyAsTheRepairToolOfAnInstallation) {
    EXPECT_EQ(kv::test::RunProgram({KV_FIX_TOOL}, install_.string() + ".out"), 2);
    EXPECT_EQ(kv::test::RunProgram({KV_FIX_TOOL, "01", "--install", install_.string()}, install_.string() + ".out"), 2);
    EXPECT_EQ(kv::test::RunProgram({KV_FIX_TOOL, "02", "--install", base_.string()}, install_.string() + ".out"), 2);
    EXPECT_TRUE(Says("不是客户端的安装目录")) << Said();
}

}  // namespace
