// The settings the hub hands out, over a scratch installation: defaults of
// missing keys, writes that survive a restart in the sealed data file, and
// the per-agent settings in the database.
#include <gtest/gtest.h>

#include "TestInstallation.h"
#include "f_BusinessIntf.h"
#include "f_SysConfigIntf.h"
#include "f_UserConfigIntf.h"

namespace kv::test {
namespace {

TEST(SysConfig, MissingKeysGiveTheDefaultsOfTheTable) {
    TTestInstallation install;
    IPtr<ISysConfig> config = install.Hub()->GetSysConfig();
    EXPECT_EQ(config->GetAutoGetFeedbackWaittingTime(), 30);
    EXPECT_FALSE(config->GetHideSBExport());
    EXPECT_EQ(config->GetChannelID(), "GDDS.ZJNB.GSQD");
    EXPECT_EQ(config->GetBlockSize(), 2000);
    EXPECT_EQ(config->GetMaxPrompt(), 10000);
    EXPECT_EQ(config->GetDBConnectType(), 0);
}

TEST(SysConfig, AWrittenValueSurvivesARestartAndTheFileIsSealed) {
    TTestInstallation install;
    install.Hub()->GetSysConfig()->SetBlockSize(500);
    install.Restart();
    IPtr<ISysConfig> config = install.Hub()->GetSysConfig();
    EXPECT_EQ(config->GetBlockSize(), 500);
    EXPECT_EQ(config->GetMaxPrompt(), 10000) << "each setting keeps its own key";
    const std::string raw = LoadStringFromFile(install.AppFolder() + "SysConfig.dat");
    EXPECT_EQ(raw.find("BlockSize"), std::string::npos);
    EXPECT_EQ(raw.find("[SysConfig]"), std::string::npos);
}

class UserDBConfig : public ::testing::Test {
protected:
    void SetUp() override {
        install_.InitHub();
        install_.Hub()->GetKjywrInfo()->SetKJYWRID(7);
        config_ = install_.Hub()->GetUserDBConfig();
    }
    TTestInstallation install_;
    IPtr<IUserDBConfig> config_;
};

TEST_F(UserDBConfig, RememberingThePasswordLeavesOneRow) {
    config_->SetSFJZSBMM(true);
    config_->SetSFJZSBMM(true);
    EXPECT_EQ(install_.Count("USERPZB", "KJYWRID = 7"), 1);
    EXPECT_EQ(install_.Value("SELECT PZMC || ',' || PZLX || ',' || PZVALUE || ',' || YXBZ FROM USERPZB WHERE KJYWRID = 7"),
              "SFJZSBMM,0,1,1");
    EXPECT_TRUE(config_->GetSFJZSBMM());
}

TEST_F(UserDBConfig, TheFilingPasswordIsStoredSealed) {
    config_->SetSBMMPWD("Pa'ss123");
    const std::string stored = install_.Value("SELECT PZVALUE FROM USERPZB WHERE KJYWRID = 7 AND PZMC = 'SBMMPWD'");
    EXPECT_FALSE(stored.empty());
    EXPECT_EQ(stored.find("Pa'ss123"), std::string::npos);
    EXPECT_EQ(config_->GetSBMMPWD(), "Pa'ss123");
}

}  // namespace
}  // namespace kv::test
