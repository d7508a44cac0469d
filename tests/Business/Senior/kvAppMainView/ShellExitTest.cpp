// The shell's exit: the hall edition's backup offer, the hall tool and the
// database.
#include <dlfcn.h>
#include <sys/stat.h>

#include <regex>

#include "ShellTestEnv.h"
#include "f_BaseFuncsIntf.h"
#include "f_DBIntf.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

// A plain database of the platform, made through the installation's
// database layer.
void MakePlatformDatabase(const std::string& file) {
    fs::create_directories(fs::path(file).parent_path());
    void* lib = dlopen((GetPlatformManager()->GetRootPath() + "libQuarrin.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_TRUE(lib) << dlerror();
    auto proc = reinterpret_cast<TNewDBServiceProc>(dlsym(lib, kExportNewDBService));
    ASSERT_TRUE(proc);
    IPtr<IDBService> service;
    proc(reinterpret_cast<IDBService**>(service.out()));
    ASSERT_TRUE(service->LoadConfigText("", "<DBCONFIG><DATABASES><DATABASE><NAME>P</NAME><CONTYPE>SQLITE</CONTYPE>"
                                            "<LOCALDB>" + file + "</LOCALDB></DATABASE></DATABASES></DBCONFIG>",
                                        0, 0))
        << service->GetLastError();
    ASSERT_TRUE(service->GetDBMechanism("P")->NewCommand()->ExecuteSQL("CREATE TABLE T(X); INSERT INTO T VALUES(1);"));
}

class HallExitTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        home_ = install_->Root() + "home/";
        fs::remove_all(home_);  // no desktop of an earlier case
        fs::create_directories(home_);
        setenv("HOME", home_.c_str(), 1);
        unsetenv("XDG_CONFIG_HOME");
        ASSERT_TRUE(InitSubApp(0, 0));
        MakeFile(AppFolder() + "Data/Tessmarin");
        ASSERT_TRUE(GetGlobalVars()->IsHallEdition());
    }
    std::string Desktop() const { return home_ + "Desktop/"; }
    std::vector<std::string> Backups() const {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(Desktop(), ec)) names.push_back(e.path().filename().string());
        return names;
    }
    bool DatabaseOpen() { return GetGlobalDBMechanism()->NewQuery()->OpenSQL("SELECT COUNT(*) FROM KJYWRXXB"); }
    void ExpectHallToolStarted() {
        ASSERT_EQ(started_.size(), 1u);
        EXPECT_EQ(started_[0].Program, AppFolder() + "Data/Tessmarin");
        EXPECT_EQ(started_[0].Args, (std::vector<std::string>{"Event=OnExit"}));
        EXPECT_EQ(IncludeTrailingPathDelimiter(started_[0].Folder), AppFolder() + "Data/");
    }

    std::string home_;
};

TEST_F(HallExitTest, LeavingWithoutABackupStartsTheHallTool) {
    kvhost::QueueUIAnswer("2");
    EXPECT_TRUE(FreeDLLProc(0, 0));
    ExpectHallToolStarted();
    EXPECT_TRUE(Backups().empty());
    EXPECT_FALSE(GetGlobalDBMechanism()->GetConnection()->Connected());
    const std::vector<std::string> asked = UIShown("ShowChoice");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].find("提醒|退出后，系统中的数据将自动清空。"), std::string::npos) << asked[0];
    EXPECT_NE(asked[0].find("|我要备份;我要退出;"), std::string::npos) << asked[0];
}

TEST_F(HallExitTest, TheBackupLeavesTheWholeDataOnTheDesktop) {
    const std::string root = GetPlatformManager()->GetRootPath();
    MakePlatformDatabase(root + "Data/AppData.db");
    MakePlatformDatabase(root + "Data/DVAccount.db");
    install_->Exec("INSERT INTO KJYWRXXB (KJYWRID, KJYWRBM) VALUES (7, 'BACKUPCHECK')");
    kvhost::QueueUIAnswer("1");
    EXPECT_TRUE(FreeDLLProc(0, 0));
    const std::vector<std::string> backups = Backups();
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_TRUE(std::regex_match(backups[0], std::regex(R"(Backup_ALL_ALLDBFILE_\d{14}\.dat)"))) << backups[0];
    struct stat st {};
    ASSERT_EQ(stat((Desktop() + backups[0]).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    std::string entries;
    ASSERT_TRUE(GetBaseFuncs()->UnzipFile(Desktop() + backups[0], home_ + "unpacked", entries));
    const std::vector<std::string> files = SplitString(Trim(entries), '\n');
    ASSERT_EQ(files.size(), 3u) << entries;
    EXPECT_NE(entries.find("ARUKHDData_M9_"), std::string::npos);
    EXPECT_NE(entries.find("AppData_01_"), std::string::npos);
    EXPECT_NE(entries.find("DvAccount_01_"), std::string::npos);
    EXPECT_EQ(UIShown("ShowInfo"), (std::vector<std::string>{"备份成功，文件保存在桌面的 " + backups[0] +
                                                             "，拷贝后请记得删除文件。"}));
    ExpectHallToolStarted();
    // No copy of the data stays behind but the one on the desktop.
    for (const auto& e : fs::directory_iterator(root))
        EXPECT_EQ(e.path().filename().string().find("_01_"), std::string::npos) << e.path();
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(GetGlobalSubAppInfo()->GetTempPath(), ec))
        EXPECT_EQ(e.path().filename().string().find("Backup_ALL"), std::string::npos) << e.path();
}

TEST_F(HallExitTest, AFailedBackupKeepsTheClientOpen) {
    const std::string root = GetPlatformManager()->GetRootPath();
    fs::remove(root + "Data/AppData.db");  // the platform's databases are not there
    fs::remove(root + "Data/DVAccount.db");
    kvhost::QueueUIAnswer("1");
    EXPECT_FALSE(FreeDLLProc(0, 0));
    EXPECT_EQ(UIShown("ShowInfo"), (std::vector<std::string>{"备份出错，打包文件失败。"}));
    EXPECT_TRUE(started_.empty());
    EXPECT_TRUE(Backups().empty());
    EXPECT_TRUE(DatabaseOpen());
}

TEST_F(ShellTest, OutsideTheHallEditionTheExitNeverAsks) {
    ASSERT_TRUE(InitSubApp(0, 0));
    EXPECT_TRUE(FreeDLLProc(0, 0));
    EXPECT_TRUE(UIShown("ShowChoice").empty());
    EXPECT_TRUE(started_.empty());
    EXPECT_EQ(GetBaseFuncs()->RunState()->GetValue("app.state"), "3");
    GetGlobalDBMechanism()->GetConnection()->SetConnected(true);
}

}  // namespace
}  // namespace kv::test
