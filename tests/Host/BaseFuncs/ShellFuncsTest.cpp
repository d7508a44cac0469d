// The common functions of the shell: names and months, the exit backup's
// packing and database copies, the helper processes and the run state.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <vector>

#include "HostApi.h"
#include "TestInstallation.h"
#include "f_BaseFuncsIntf.h"
#include "f_PlatformManagerIntf.h"
#include "f_DBIntf.h"
#include "f_VarConstIntf.h"

extern char** environ;

namespace kv::test {
namespace {

namespace fs = std::filesystem;

mode_t ModeOf(const std::string& file) {
    struct stat st {};
    return stat(file.c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
}

std::string Head(const std::string& file, size_t n) { return LoadStringFromFile(file).substr(0, n); }

TEST(ShellFuncs, GuidTextsAndUniqueNamesDoNotRepeat) {
    TTestInstallation install;
    IPtr<IBaseFuncs> funcs = GetBaseFuncs();
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string guid = funcs->NewGuidText();
        EXPECT_TRUE(std::regex_match(guid, std::regex(R"(\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\})")))
            << guid;
        EXPECT_TRUE(seen.insert(guid).second);
        const std::string name = funcs->NewUniqueName("bak_");
        EXPECT_EQ(name.rfind("bak_", 0), 0u);
        EXPECT_TRUE(seen.insert(name).second) << name;
    }
}

TEST(ShellFuncs, TimeStampsAreDigitsThatGrowWithTime) {
    TTestInstallation install;
    IPtr<IBaseFuncs> funcs = GetBaseFuncs();
    std::string last = funcs->NewTimeStamp();
    EXPECT_TRUE(std::regex_match(last, std::regex(R"(20\d{15})"))) << last;
    EXPECT_EQ(last.substr(0, 8), FormatDateTime("yyyymmdd", Now()));
    for (int i = 0; i < 50; ++i) {
        usleep(1000);
        const std::string next = funcs->NewTimeStamp();
        EXPECT_GT(next, last);
        last = next;
    }
}

TEST(ShellFuncs, MonthTexts) {
    TTestInstallation install;
    IPtr<IBaseFuncs> funcs = GetBaseFuncs();
    struct TCase {
        const char* Text;
        bool Valid;
    };
    for (const TCase c : {TCase{"202601", true}, TCase{"202612", true}, TCase{"202600", false}, TCase{"202613", false},
                          TCase{"189912", false}, TCase{"2026-01", false}, TCase{"20261", false}, TCase{"", false},
                          TCase{"2026ab", false}}) {
        EXPECT_EQ(funcs->IsValidMonth(c.Text), c.Valid) << c.Text;
        EXPECT_EQ(funcs->MapCurrentMonth(c.Text), c.Valid ? c.Text : funcs->DateToMonthText(Now())) << c.Text;
    }
}

TEST(ShellFuncs, TaxpayerAndDepartmentNumbers) {
    TTestInstallation install;
    IPtr<IBaseFuncs> funcs = GetBaseFuncs();
    struct TCase {
        const char* Text;
        bool Valid;
    };
    for (const TCase c : {TCase{"91330200MA2H8DEM0T", true}, TCase{"91330200MA2H8DEM0X", false},  // wrong check
                          TCase{"91330200ma2h8dem0t", false}, TCase{"330203123456789", true},
                          TCase{"33020312345678901", true}, TCase{"33020319900101123401", true},
                          TCase{"3302031234567890", false}, TCase{"91330200MA2H8DEM0TX", false},
                          TCase{"91330200MA2H8DEM0I", false}, TCase{"", false}})
        EXPECT_EQ(funcs->CheckNSRSBH(c.Text), c.Valid) << c.Text;
    for (const TCase c : {TCase{"1", true}, TCase{"101", true}, TCase{"0001", false}, TCase{"", false},
                          TCase{"1a", false}, TCase{" 1", false}})
        EXPECT_EQ(funcs->CheckBMBH(c.Text), c.Valid) << c.Text;
}

class DatabaseCopy : public ::testing::Test {
protected:
    void SetUp() override { install_.InitHub(); }
    // A plain database made through the installation's database layer.
    IPtr<IDBMechanism> PlainDatabase(const std::string& file, const std::string& name) {
        void* lib = dlopen(install_.File("libQuarrin.so").c_str(), RTLD_NOW | RTLD_LOCAL);
        EXPECT_TRUE(lib) << dlerror();
        auto proc = reinterpret_cast<TNewDBServiceProc>(dlsym(lib, kExportNewDBService));
        IPtr<IDBService> service;
        proc(reinterpret_cast<IDBService**>(service.out()));
        EXPECT_TRUE(service->LoadConfigText("", "<DBCONFIG><DATABASES><DATABASE><NAME>" + name +
                                                    "</NAME><CONTYPE>SQLITE</CONTYPE><LOCALDB>" + file +
                                                    "</LOCALDB></DATABASE></DATABASES></DBCONFIG>",
                                            0, 0));
        return service->GetDBMechanism(name);
    }

    TTestInstallation install_;
};

TEST_F(DatabaseCopy, TheMainDatabaseIsCopiedEncipheredAsItIs) {
    install_.Exec("INSERT INTO RZB (KJYWRID, CZNR) VALUES (1, 'kept in the copy')");
    const std::string main = GetGlobalSubAppInfo()->GetDataPath() + "ARUKHDData.db";
    const std::string copy = install_.File("copies/main.dat");
    ASSERT_TRUE(GetBaseFuncs()->TransformFile(main, copy));
    EXPECT_EQ(ModeOf(copy), 0600u);
    EXPECT_NE(Head(copy, 15), "SQLite format 3") << "enciphered";
    EXPECT_EQ(LoadStringFromFile(copy).find("kept in the copy"), std::string::npos);
    EXPECT_EQ(install_.Value("SELECT CZNR FROM RZB"), "kept in the copy") << "the source is untouched";
}

TEST_F(DatabaseCopy, AnotherDatabaseIsOpenedForTheCopy) {
    const std::string source = install_.File("Data/AppData.db");
    fs::create_directories(fs::path(source).parent_path());
    ASSERT_TRUE(PlainDatabase(source, "S")->NewCommand()->ExecuteSQL("CREATE TABLE T(X); INSERT INTO T VALUES(42);"));
    const std::string copy = install_.File("AppData_01.dat");
    ASSERT_TRUE(GetBaseFuncs()->TransformFile(source, copy));
    IPtr<IDBQuery> q = PlainDatabase(copy, "C")->NewQuery();
    ASSERT_TRUE(q->OpenSQL("SELECT X FROM T"));
    EXPECT_EQ(q->GetFields()->GetField(0)->AsInteger(), 42);
}

TEST_F(DatabaseCopy, AFailureLeavesNoCopy) {
    IPtr<IBaseFuncs> funcs = GetBaseFuncs();
    const std::string copy = install_.File("none.dat");
    SaveStringToFile("an earlier file", copy);
    EXPECT_FALSE(funcs->TransformFile(install_.File("Data/Missing.db"), copy));
    EXPECT_FALSE(fs::exists(copy));
    const std::string notADatabase = install_.File("text.db");
    SaveStringToFile("plain words, no database at all", notADatabase);
    EXPECT_FALSE(funcs->TransformFile(notADatabase, copy));
    EXPECT_FALSE(fs::exists(copy));
    EXPECT_FALSE(funcs->TransformFile(notADatabase, notADatabase)) << "onto itself";
    EXPECT_TRUE(fs::exists(notADatabase));
}

TEST(ShellFuncs, PackedArchivesAreTheOwnersOnly) {
    TTestInstallation install;
    IPtr<IBaseFuncs> funcs = GetBaseFuncs();
    SaveStringToFile("a", install.File("a.txt"));
    SaveStringToFile("b", install.File("b.txt"));
    const std::string archive = install.File("out/pack.dat");
    ASSERT_TRUE(funcs->PackFiles(install.File("a.txt") + "\n" + install.File("b.txt"), archive));
    EXPECT_EQ(ModeOf(archive), 0600u);
    std::string files;
    ASSERT_TRUE(funcs->UnzipFile(archive, install.File("unpacked"), files));
    EXPECT_EQ(SplitString(Trim(files), '\n').size(), 2u);
    EXPECT_FALSE(funcs->PackFiles(install.File("a.txt") + "\n" + install.File("missing.txt"), archive + "2"));
    EXPECT_FALSE(fs::exists(archive + "2"));
}

pid_t Spawn(const std::string& program, std::vector<std::string> args = {"600"}) {
    pid_t pid = 0;
    std::vector<char*> argv = {const_cast<char*>(program.c_str())};
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    return pid;
}

TEST(ShellFuncs, OnlyTheInstallationsOwnProcessesOfThatNameAreEnded) {
    TTestInstallation install;
    const std::string inside = install.File("bin/secARU");
    const std::string outsideFolder = fs::temp_directory_path() / ("kvkill-" + std::to_string(getpid()));
    const std::string outside = outsideFolder + "/secARU";
    const std::string otherName = install.File("bin/secARU2");
    // A sibling folder whose name begins with the installation's.
    const fs::path root = fs::path(install.Root()).parent_path();
    const std::string sibling = root.string() + "-old/bin/secARU";
    fs::create_directories(fs::path(inside).parent_path());
    fs::create_directories(outsideFolder);
    fs::create_directories(fs::path(sibling).parent_path());
    for (const std::string& copy : {inside, outside, otherName, sibling}) fs::copy_file("/bin/sleep", copy);
    const pid_t a = Spawn(inside), b = Spawn(outside), c = Spawn(otherName), d = Spawn(sibling);
    for (pid_t p : {a, b, c, d}) ASSERT_GT(p, 0);
    // The children are running the copies once their executable reads as one.
    for (pid_t p : {a, b, c, d})
        while (fs::read_symlink("/proc/" + std::to_string(p) + "/exe").filename() == "ShellFuncsTest") sched_yield();
    EXPECT_EQ(GetBaseFuncs()->KillProcess("secARU"), 1);
    int status = 0;
    ASSERT_EQ(waitpid(a, &status, 0), a);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
    EXPECT_EQ(waitpid(b, &status, WNOHANG), 0) << "outside the installation";
    EXPECT_EQ(waitpid(c, &status, WNOHANG), 0) << "another name";
    EXPECT_EQ(waitpid(d, &status, WNOHANG), 0) << "a folder whose name only begins with the installation's";
    EXPECT_EQ(GetBaseFuncs()->KillProcess("../bin/secARU2"), 0) << "a name, not a path";
    for (pid_t p : {b, c, d}) {
        kill(p, SIGKILL);
        waitpid(p, &status, 0);
    }
    fs::remove_all(outsideFolder);
    fs::remove_all(root.string() + "-old");
}

// Given a program file, only this user's processes of that very file that
// work for the installation (an argument names a path in its folder) are
// ended: not the same file working for another, nor another file of the
// name. Stand-ins that wait on their file stand for the programs.
TEST(ShellFuncs, GivenAProgramFileOnlyItsProcessesForTheInstallationAreEnded) {
    TTestInstallation install;
    const fs::path folder = fs::temp_directory_path() / ("kvkillfile-" + std::to_string(getpid()));
    const std::string ours = (folder / "modules/Corvella").string(), theirs = (folder / "other/Corvella").string();
    for (const std::string& copy : {ours, theirs}) {
        fs::create_directories(fs::path(copy).parent_path());
        fs::copy_file("/usr/bin/tail", copy);
    }
    const std::string inside = install.File("temp/run-1/Files1.txt"), outside = (folder / "run-1/Files1.txt").string();
    for (const std::string& list : {inside, outside}) {
        fs::create_directories(fs::path(list).parent_path());
        std::ofstream(list) << "list";
    }
    const pid_t a = Spawn(ours, {"-f", inside}), b = Spawn(ours, {"-f", outside}), c = Spawn(theirs, {"-f", inside});
    for (pid_t p : {a, b, c})
        while (fs::read_symlink("/proc/" + std::to_string(p) + "/exe").filename() == "ShellFuncsTest") sched_yield();
    const int ended = GetBaseFuncs()->KillProcess((folder / "modules/../modules/Corvella").string());
    EXPECT_EQ(ended, 1);
    if (ended != 1) kill(a, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(a, &status, 0), a);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
    EXPECT_EQ(waitpid(b, &status, WNOHANG), 0) << "the same file working for another installation";
    EXPECT_EQ(waitpid(c, &status, WNOHANG), 0) << "the same name elsewhere";
    EXPECT_EQ(GetBaseFuncs()->KillProcess((folder / "missing/Corvella").string()), 0);
    for (pid_t p : {b, c}) {
        kill(p, SIGKILL);
        waitpid(p, &status, 0);
    }
    fs::remove_all(folder);
}

TEST(ShellFuncs, TheModuleKeyNamesTheCallersOwnFile) {
    TTestInstallation install;
    IPtr<IPlatformManager> platform = GetPlatformManager();
    std::string key, folder;
    ASSERT_TRUE(platform->GetModuleKey(key));
    EXPECT_EQ(key, fs::weakly_canonical(fs::read_symlink("/proc/self/exe")).string());
    ASSERT_TRUE(platform->GetKeyFolder(key, folder));
    EXPECT_EQ(folder, fs::path(key).parent_path().string());
    EXPECT_NE(folder.back(), '/');
    EXPECT_FALSE(platform->GetKeyFolder("/nonexistent/lib.so", folder));
    EXPECT_TRUE(folder.empty());
}

TEST(ShellFuncs, TheRunStateSavedByOneProcessIsReadByAnother) {
    TTestInstallation install;
    IPtr<IRunState> state = GetBaseFuncs()->RunState();
    ASSERT_FALSE(state->IsDisabled());
    EXPECT_FALSE(state->LoadFromShareMem()) << "nothing saved yet";
    const pid_t child = fork();
    if (child == 0) {
        IPtr<IRunState> theirs = GetBaseFuncs()->RunState();
        theirs->SetValue("app.state", "3");
        theirs->SetValue("company.nsrsbh", "91330200MA2H8DEM0X");
        _exit(theirs->SaveToShareMem() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(state->LoadFromShareMem());
    EXPECT_EQ(state->GetValue("app.state"), "3");
    EXPECT_EQ(state->GetValue("company.nsrsbh"), "91330200MA2H8DEM0X");
    EXPECT_EQ(ModeOf(install.File("Common/Data/RunState.ini")), 0600u);
    install.SetPlatformValue("RunStateDisabled", "1");
    EXPECT_TRUE(state->IsDisabled());
}

}  // namespace
}  // namespace kv::test
