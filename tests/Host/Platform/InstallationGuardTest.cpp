// One client at a time on an installation (the lock naming it), its own
// temporary folder emptied at start, and a database that vanished reported
// instead of silently made anew.
#include <gtest/gtest.h>
#include <sys/file.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

#include "Platform/InstallationGuard.h"
#include "TestInstallation.h"
#include "f_BaseFuncsIntf.h"
#include "f_SysUtils.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

TEST(InstallationGuard, ASecondClientOnTheInstallationIsRefused) {
    TTestInstallation install;
    // Another process's lock: a lock on a description of its own.
    const int other = ::open(install.File("Common/client.lock").c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    std::string error;
    EXPECT_FALSE(kvhost::LockInstallation(install.Root(), error));
    EXPECT_EQ(error, "安装目录[" + install.Root() + "]已有一个客户端在运行，同一安装目录一次只能运行一个客户端，请先退出它。");

    ::close(other);
    EXPECT_TRUE(kvhost::LockInstallation(install.Root(), error)) << error;
    EXPECT_TRUE(kvhost::LockInstallation(install.Root(), error)) << "this process holds it already";
    const int third = ::open(install.File("Common/client.lock").c_str(), O_RDWR);
    EXPECT_NE(::flock(third, LOCK_EX | LOCK_NB), 0) << "the lock is held for the life of the process";
    ::close(third);
    kvhost::UnlockInstallation();
}

// The lock names the process that holds it, and only while that process
// has the lock file open: a name left in the file by another is no holder.
TEST(InstallationGuard, TheLockNamesTheProcessHoldingIt) {
    TTestInstallation install;
    EXPECT_EQ(kvhost::InstallationLockHolder(install.Root()), 0) << "no lock file yet";
    std::string error;
    ASSERT_TRUE(kvhost::LockInstallation(install.Root(), error)) << error;
    EXPECT_EQ(LoadStringFromFile(install.File("Common/client.lock")), std::to_string(::getpid()) + "\n");
    EXPECT_EQ(kvhost::InstallationLockHolder(install.Root()), ::getpid());
    kvhost::UnlockInstallation();
    EXPECT_EQ(kvhost::InstallationLockHolder(install.Root()), 0) << "the name is still in the file";

    const int other = ::open(install.File("Common/client.lock").c_str(), O_RDWR);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    SaveStringToFile("1\n", install.File("Common/client.lock"));
    EXPECT_EQ(kvhost::InstallationLockHolder(install.Root()), -1) << "process 1 does not hold the file";
    ::close(other);
}

TEST(InstallationGuard, TemporaryFilesStayInTheInstallationAndAStartEmptiesThem) {
    TTestInstallation install;
    const std::string file = GetBaseFuncs()->NewTempFileName(".~tmp");
    EXPECT_EQ(fs::path(file).parent_path().string() + "/", install.File("temp/"));
    EXPECT_EQ(fs::status(file).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
    EXPECT_EQ(fs::status(install.File("temp")).permissions() & (fs::perms::group_all | fs::perms::others_all),
              fs::perms::none);
    fs::create_directories(install.File("temp/left-by-a-killed-run"));
    SaveStringToFile("张三 110105194912310025", install.File("temp/left-by-a-killed-run/TaxMLBd.xml"));

    kvhost::ClearInstallationTemp();
    EXPECT_TRUE(fs::is_directory(install.File("temp")));
    EXPECT_TRUE(fs::is_empty(install.File("temp")));
}

TEST(InstallationGuard, ADatabaseThatWasThereAndIsGoneIsReportedNotMadeAnew) {
    TTestInstallation install;
    const std::string db = kvhost::InstallationDatabaseFile();
    EXPECT_EQ(db, install.File("UserData/ARUKHD/Data/ARUKHDData.db"));
    std::error_code ec;
    fs::remove(db, ec);
    std::string error;
    EXPECT_TRUE(kvhost::CheckInstallationDatabase(error)) << "a new installation makes its database";

    SaveStringToFile("SQLite format 3", db);
    EXPECT_TRUE(kvhost::CheckInstallationDatabase(error)) << error;

    struct TCase {
        const char* Name;
        void (*Damage)(const std::string&);
        const char* Says;
    };
    const TCase cases[] = {
        {"deleted", [](const std::string& f) { fs::remove(f); }, "不存在"},
        {"emptied", [](const std::string& f) { SaveStringToFile("", f); }, "是空文件"},
    };
    for (const TCase& c : cases) {
        c.Damage(db);
        EXPECT_FALSE(kvhost::CheckInstallationDatabase(error)) << c.Name;
        EXPECT_NE(error.find("数据库文件[" + db + "]" + c.Says + "，而该安装目录此前已有数据库"), std::string::npos)
            << c.Name << ": " << error;
        EXPECT_FALSE(fs::exists(db) && fs::file_size(db) > 0) << c.Name << ": nothing is made in its place";
        SaveStringToFile("SQLite format 3", db);
        EXPECT_TRUE(kvhost::CheckInstallationDatabase(error)) << c.Name << " restored: " << error;
    }
}

}  // namespace
}  // namespace kv::test
