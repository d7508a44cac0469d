// The host program as `make run` starts it, once, on a fresh installation
// and with the loopback simulator: afterwards nothing of the installation
// is readable or writable by group or others, whatever the caller's umask,
// and no file of it or of its logs holds a donation certificate number of
// the filed month in clear.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "DemoClassifiedSchedules.h"
#include "DemoReturn.h"
#include "ProgramRun.h"

namespace {

namespace fs = std::filesystem;

std::string BuildDir() {
    const char* dir = std::getenv("KV_BUILD_DIR");
    return dir ? dir : "";
}

// The program's exit status, its output in the file out: its files are
// made under a umask that would let others read them.
int RunProgram(const std::vector<std::string>& args, const fs::path& out) {
    return kv::test::RunProgram(args, out.string(), 022);
}

std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class DemoRun : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const std::string build = BuildDir();
        ASSERT_FALSE(build.empty());
        std::string pattern = (fs::temp_directory_path() / "kvrun-XXXXXX").string();
        base_ = mkdtemp(pattern.data());
        rc_ = RunProgram({build + "/bin/DrovaneARU", "--install", Install().string(), "--modules", build + "/modules",
                          "--logs", Logs().string(), "--taxsim", build + "/bin/taxsim"},
                         base_ / "out.txt");
    }
    static void TearDownTestSuite() { fs::remove_all(base_); }

    static fs::path Install() { return base_ / "demo"; }
    static fs::path Logs() { return base_ / "Logs"; }
    static std::string Output() { return Contents(base_ / "out.txt"); }
    // Every file and folder the run left, the roots first.
    static std::vector<fs::path> Left() {
        std::vector<fs::path> all;
        for (const fs::path& root : {Install(), Logs()}) {
            if (!fs::is_directory(root)) continue;
            all.push_back(root);
            for (const auto& e : fs::recursive_directory_iterator(root))
                if (!fs::is_symlink(fs::symlink_status(e.path()))) all.push_back(e.path());
        }
        return all;
    }

    static inline fs::path base_;
    static inline int rc_ = -1;
};

TEST_F(DemoRun, NothingOfTheInstallationIsForGroupOrOthers) {
    EXPECT_EQ(rc_, 0) << Output();
    std::vector<std::string> open;
    size_t files = 0;
    for (const fs::path& p : Left()) {
        const fs::file_status st = fs::status(p);
        files += fs::is_regular_file(st);
        if ((st.permissions() & (fs::perms::group_all | fs::perms::others_all)) != fs::perms::none)
            open.push_back(p.string());
    }
    EXPECT_GT(files, 20u) << "the run made the installation and its database";
    EXPECT_TRUE(fs::is_regular_file(Install() / "UserData/ARUKHD/Data/ARUKHDData.db"));
    EXPECT_EQ(open, std::vector<std::string>{});
}

// The month's donations went into the encrypted database and were filed;
// no file holds their certificate numbers.
TEST_F(DemoRun, NoFileHoldsADonationCertificateNumber) {
    EXPECT_EQ(rc_, 0) << Output();
    ASSERT_NE(Output().find("公益慈善捐赠附表：填写捐赠 2 条。"), std::string::npos) << Output();
    ASSERT_NE(Output().find("申报状态：申报成功"), std::string::npos) << Output();
    size_t scanned = 0;
    for (const fs::path& p : Left()) {
        if (!fs::is_regular_file(p)) continue;
        ++scanned;
        const std::string bytes = Contents(p);
        for (const char* voucher : kvdemo::kDemoDonationVouchers)
            EXPECT_EQ(bytes.find(voucher), std::string::npos) << p << " holds " << voucher;
        EXPECT_EQ(bytes.find(kvdemo::kDemoClassifiedVoucher), std::string::npos) << p << " holds the prize's voucher";
        // A plain zip (the filing package) would hide them from the scan:
        // none is left but the workbook templates.
        if (bytes.rfind("PK\x03\x04", 0) == 0) {
            EXPECT_EQ(p.extension(), ".xlsx") << p;
        }
    }
    EXPECT_GT(scanned, 20u);
    EXPECT_FALSE(fs::exists(Install() / "UserData/ARUKHD/Schedules"));
}

// The first run made the demo whole and cleared its mark. An installation
// a first run left half made (killed while seeding: its mark still there)
// is made afresh at the next start, with the office beside it: nothing of
// the half-made one stays.
TEST_F(DemoRun, AHalfMadeDemoIsMadeAfreshAtTheNextStart) {
    ASSERT_EQ(rc_, 0) << Output();
    EXPECT_FALSE(fs::exists(Install() / "Common/demo.being-made")) << "the whole demo is made";
    std::ofstream(Install() / "Common/demo.being-made") << "killed while seeding\n";
    std::ofstream(Install() / "left-by-the-killed-run.txt") << "half made\n";
    const fs::path office = base_ / "demo.taxsim.json";
    ASSERT_TRUE(fs::exists(office)) << "the office's state beside the installation";
    const std::string build = BuildDir();
    const int rc = RunProgram({build + "/bin/DrovaneARU", "--install", Install().string(), "--modules",
                               build + "/modules", "--logs", Logs().string(), "--taxsim", build + "/bin/taxsim"},
                              base_ / "again.txt");
    const std::string again = Contents(base_ / "again.txt");
    EXPECT_EQ(rc, 0) << again;
    EXPECT_NE(again.find("上次未建完的演示安装已清除，重新建立。"), std::string::npos) << again;
    EXPECT_NE(again.find("人员信息采集：新增人员 50 名。"), std::string::npos) << "made afresh: " << again;
    EXPECT_NE(again.find("申报状态：申报成功"), std::string::npos) << again;
    EXPECT_FALSE(fs::exists(Install() / "left-by-the-killed-run.txt"));
    EXPECT_FALSE(fs::exists(Install() / "Common/demo.being-made"));
}

}  // namespace
