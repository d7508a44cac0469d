// The declaration-security setting: the listed types, the agent's type and
// the forced verification, the count-down across openings; and the release
// notes and the repair tool.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "FakeSettingsServices.h"
#include "ViewTestSupport.h"
#include "f_FrmDeclareSecuritySet.h"

namespace kv::test {
namespace {

using namespace kv::appmain;

const std::string kAgent = "91440300MA5F000001";

class DeclareSecurity : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() / ("kvsec-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        s.cryptFile = (folder_ / "cryptConfig.xml").string();
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    void Write(const std::string& xml) { std::ofstream(s.cryptFile) << xml; }
    std::filesystem::path folder_;
    TFakeSettingsServices s;
};

TEST_F(DeclareSecurity, FileProblemsSayWhy) {
    TDeclareSecurityLogic page(s);
    std::string message;
    EXPECT_FALSE(page.LoadTypes(message));
    EXPECT_EQ(message, "申报设置文件不存在");
    Write("<CRYPTS><CRYPT NAME=");
    EXPECT_FALSE(page.LoadTypes(message));
    EXPECT_EQ(message, "配置CryptConfig.xml文件非法，请检查！");
    Write("<CRYPTS><CRYPT NAME='0006' DESC='申报密码'/><OTHER/></CRYPTS>");
    EXPECT_FALSE(page.LoadTypes(message));
    EXPECT_EQ(message, "配置CryptConfig.xml文件非法，请检查！");
    EXPECT_TRUE(page.Items().empty()) << "nothing of a file it refused";
}

TEST_F(DeclareSecurity, OnlyOtherTypesLeaveTheComboEmptyAndModifyHidden) {
    Write("<CRYPTS><!-- CA --><CRYPT NAME='0001' DESC='CA证书'/></CRYPTS>");
    TDeclareSecurityLogic page(s);
    std::string message;
    ASSERT_TRUE(page.LoadTypes(message));
    EXPECT_TRUE(page.Items().empty());
    EXPECT_FALSE(page.ModifyVisible());
    EXPECT_EQ(s.cryptType, 6);  // the agent's setting was not 0006
}

TEST_F(DeclareSecurity, SaveStoresTheForcedVerificationAndLogsTheType) {
    Write("<CRYPTS><CRYPT NAME='0001' DESC='CA证书'/><CRYPT NAME='0006' DESC='申报密码'/></CRYPTS>");
    s.user[{kAgent, "cryptType"}] = "0006";
    s.user[{kAgent, "qzaqyz"}] = "1";
    s.cryptType = 1;
    TDeclareSecurityLogic page(s);
    std::string message;
    ASSERT_TRUE(page.LoadTypes(message));
    ASSERT_EQ(page.Items().size(), 1u);
    EXPECT_EQ(page.Items()[0].Desc, "申报密码");
    EXPECT_TRUE(page.ModifyVisible());
    EXPECT_TRUE(page.Forced());
    EXPECT_TRUE(s.splashes.empty());
    page.SetForced(false);
    page.Save();
    EXPECT_EQ((s.user[{kAgent, "qzaqyz"}]), "0");
    EXPECT_EQ(s.splashes, std::vector<std::string>{"正在保存申报安全类型设置。"});
    EXPECT_EQ(s.infos.back(), "申报安全设置保存成功。");
    EXPECT_EQ(s.logs.back(), "用户设置申报安全类型为[0006]");
}

TEST_F(DeclareSecurity, TheCountDownSurvivesTheOpenings) {
    s.user[{"PassWordWait", kAgent + "SBMMWaitSecond"}] = "120";
    s.user[{"PassWordWait", kAgent + "SBMMLastWrongTime"}] = "2024-03-15 09:59:00";
    TDeclareSecurityLogic page(s);
    ASSERT_TRUE(page.CountingDown());
    EXPECT_EQ(page.SecondsLeft(), 60);
    EXPECT_EQ(page.CountDownText(), "1分0秒");
    EXPECT_TRUE(page.Tick());
    page.StoreCountDown();
    EXPECT_EQ((s.user[{"PassWordWait", kAgent + "SBMMWaitSecond"}]), "59");
    for (int i = 0; i < 58; ++i) EXPECT_TRUE(page.Tick());
    EXPECT_FALSE(page.Tick());
    EXPECT_FALSE(page.CountingDown());
    EXPECT_EQ((s.user[{"PassWordWait", kAgent + "SBMMWaitSecond"}]), "0");
    // Long past: no count-down.
    s.now = EncodeDateTime(2024, 3, 16, 10, 0, 0);
    s.user[{"PassWordWait", kAgent + "SBMMWaitSecond"}] = "120";
    EXPECT_FALSE(TDeclareSecurityLogic(s).CountingDown());
}

TEST(UpdateInfo, EachOpeningAsksAFreshAddress) {
    TFakeSettingsServices s;
    TUpdateInfoLogic notes(s);
    int next = 0;
    notes.Random = [&] { return next; };
    ASSERT_TRUE(notes.ShowNotes());
    next = 9999;
    ASSERT_TRUE(notes.ShowNotes());
    EXPECT_EQ(s.opened, (std::vector<std::string>{"https://download.example.test/bbxzdownload/dorvekt/updatenotes.html?id=0",
                                                  "https://download.example.test/bbxzdownload/dorvekt/updatenotes.html?id=9999"}));
    // The real numbers stay within 0..9999.
    TUpdateInfoLogic random(s);
    for (int i = 0; i < 50; ++i) {
        ASSERT_TRUE(random.ShowNotes());
        const int n = std::stoi(random.LastAddress().substr(random.LastAddress().find("id=") + 3));
        EXPECT_GE(n, 0);
        EXPECT_LE(n, 9999);
    }
    s.downloadHost.clear();
    EXPECT_FALSE(notes.ShowNotes());
    EXPECT_EQ(s.infos.size(), 1u);
}

TEST(FixMgr, NoStartsNothingAndAMissingToolIsReported) {
    TFakeSettingsServices s;
    const auto folder = std::filesystem::temp_directory_path() / ("kvfix-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    s.installFolder = folder.string() + "/";
    TFixMgrLogic fix(s);
    s.answer = false;
    EXPECT_FALSE(fix.Repair());
    EXPECT_EQ(s.asked, std::vector<std::string>{"是否确认对系统进行修复？"});
    EXPECT_TRUE(s.started.empty());
    EXPECT_TRUE(s.infos.empty());
    s.answer = true;
    EXPECT_FALSE(fix.Repair());
    ASSERT_EQ(s.infos.size(), 1u);
    EXPECT_NE(s.infos[0].find("ARUKHDFixTool"), std::string::npos);
    std::ofstream(folder / "ARUKHDFixTool") << "#!/bin/sh\n";
    EXPECT_TRUE(fix.Repair());
    EXPECT_EQ(s.started, (std::vector<std::string>{s.installFolder + "ARUKHDFixTool", "02"}));
    EXPECT_TRUE(fix.OpenInstallPackage());
    EXPECT_EQ(s.opened.back(), "https://www.example.test/webstatic/download-service/100001");
    std::filesystem::remove_all(folder);
}

using SecurityPage = SettingsViewTest;

TEST_F(SecurityPage, ACountDownKeepsSaveOffAndNoFileSaysSo) {
    s.user[{"PassWordWait", kAgent + "SBMMWaitSecond"}] = "300";
    s.user[{"PassWordWait", kAgent + "SBMMLastWrongTime"}] = "2024-03-15 09:59:00";
    Tfrm_DeclareSecuritySet page;
    page.show();
    EXPECT_FALSE(page.btnSave->isEnabled());
    EXPECT_TRUE(page.pnlTime->isVisible());
    EXPECT_EQ(page.lblTime->text(), "4分0秒");
    EXPECT_EQ(s.infos, std::vector<std::string>{"申报设置文件不存在"});
    EXPECT_FALSE(page.btnModify->isVisible());
    page.TickCountDown();
    EXPECT_EQ(page.lblTime->text(), "3分59秒");
}

}  // namespace
}  // namespace kv::test
