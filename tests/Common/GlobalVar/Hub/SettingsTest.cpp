// The settings the hub hands out, over a scratch installation: defaults of
// missing keys, writes that survive a restart in the sealed data file, and
// the per-agent settings in the database.
#include <gtest/gtest.h>

#include "TestInstallation.h"
#include "f_BusinessIntf.h"
#include "f_SysConfigIntf.h"
#include "f_ModuleClock.h"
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

// The next installation the process opens keeps its own settings, and a
// setting written before any is read is kept (it was refused while the
// installation's settings file did not exist yet).
TEST(SysConfig, TheNextInstallationOfTheProcessWritesItsOwnSettings) {
    {
        TTestInstallation first;
        EXPECT_EQ(first.Hub()->GetSysConfig()->GetBlockSize(), 2000);
    }
    TTestInstallation second;
    second.Hub()->GetSysConfig()->SetBlockSize(700);
    second.Restart();
    EXPECT_EQ(second.Hub()->GetSysConfig()->GetBlockSize(), 700);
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

namespace kv::test {
namespace {

TDateTime June20th2023() { return EncodeDate(2023, 6, 20); }

// Settings read from what the data file holds.
class StoredSetting : public ::testing::Test {
protected:
    void SetUp() override {
        SetModuleClock(&June20th2023);
        // The first read makes the data file, which writes need.
        install_.Hub()->GetSubAppInfo()->ReadSysConfigValue("SysConfig", "PageSize", "");
    }
    void TearDown() override { SetModuleClock(nullptr); }
    IPtr<ISysConfig> With(const char* key, const char* value) {
        EXPECT_TRUE(install_.Hub()->GetSubAppInfo()->WriteSysConfigValue("SysConfig", key, value));
        return install_.Hub()->GetSysConfig();
    }
    TTestInstallation install_;
};

TEST_F(StoredSetting, EmptyValuesAreNotTheDefault) {
    EXPECT_FALSE(With("CheckLXDH", "")->GetCheckLXDH()) << "a present empty flag is false";
    EXPECT_TRUE(With("CheckLXDH", "1")->GetCheckLXDH());
    EXPECT_EQ(install_.Hub()->GetSysConfig()->GetMaxCompanyCount(), 30);
}

TEST_F(StoredSetting, FlagsTrueOnlyForTheirOwnText) {
    EXPECT_FALSE(install_.Hub()->GetSysConfig()->GetHideSBExport());
    EXPECT_TRUE(With("HideSBExport", "0")->GetHideSBExport());
    EXPECT_FALSE(With("HideSBExport", "1")->GetHideSBExport());
    EXPECT_FALSE(With("SBCheck15SFZ", "1")->GetSBCheck15SFZ());
    IPtr<ISysConfig> config = With("SBCheck15SFZ", "2");
    EXPECT_FALSE(config->GetSBCheck15SFZ()) << "the first read is held until the next Init";
    ASSERT_EQ(config->Init("", ""), 0);
    EXPECT_TRUE(config->GetSBCheck15SFZ());
}

TEST_F(StoredSetting, EarliestUsableMonth) {
    const struct {
        const char *stored, *month;
    } cases[] = {
        {"201901", "201901"}, {"000000", ""},          {"2019", ""},
        {"000000|-3", "202303"}, {"202001|-3", "202303"}, {"202305|-3", "202305"},
        {"202001|5", "202306"}, {"202401|0", "202401"},
    };
    for (const auto& c : cases) EXPECT_EQ(With("XTZXKYYF", c.stored)->GetXTZXKYNY(), c.month) << c.stored;
}

TEST_F(StoredSetting, HintAfterFilingHoldsWithinItsMonths) {
    const struct {
        const char *stored, *hint;
    } cases[] = {
        {"请及时缴款", "请及时缴款"},
        {"000000|000000| 请及时缴款 ", "请及时缴款"},
        {"202301|202307|请及时缴款", "请及时缴款"},
        {"202301|202306|请及时缴款", ""},  // the end month's first day has passed
        {"202307|000000|请及时缴款", ""},
        {"2023|000000|请及时缴款", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(With("HintAfterWLSBSuccess", c.stored)->GetHintAfterWLSBSuccess(), c.hint)
                                    << c.stored;
}

TEST_F(StoredSetting, CentralisedFilingHintIsShownOncePerAgentAndDepartment) {
    IPtr<ISysConfig> config = install_.Hub()->GetSysConfig();
    IPtr<IKjywrInfo> agent = install_.Hub()->GetKjywrInfo();
    agent->SetKJYWRBM("91330200MA2AAAAA1X");
    With("JZSBHint", "集中申报提示");
    EXPECT_EQ(config->GetJZSBFirstHint(), "集中申报提示");
    EXPECT_EQ(config->GetJZSBFirstHint(), "");
    agent->SetBMBH("02");
    EXPECT_EQ(config->GetJZSBFirstHint(), "集中申报提示");
    EXPECT_EQ(install_.Hub()->GetSubAppInfo()->ReadUserIniValue("SysConfig", "JZSBHintQY", ""),
              "|91330200MA2AAAAA1X_~|91330200MA2AAAAA1X_02");
}

TEST_F(StoredSetting, WritesGoToTheirOwnStore) {
    IPtr<ISysConfig> config = install_.Hub()->GetSysConfig();
    config->SetPageSize(200);
    EXPECT_EQ(config->GetPageSize(), 200);
    config->SetFkIntervalDtmm(240);
    EXPECT_EQ(config->GetFkIntervalDtmm(), 180) << "read from the data file, written to the sub-application file";
    EXPECT_EQ(install_.Hub()->GetSubAppInfo()->ReadAppIniValue("SysConfig", "FkIntervalDtmm", ""), "240");
}

TEST(UserConfig, LastFeedbackTimeWithoutAKeyIsTheLatestDate) {
    TTestInstallation install;
    TDateTime value;
    std::string failure;
    ASSERT_TRUE(install.Hub()->GetUserConfig()->TryGetLastSBFKTime(value, failure)) << failure;
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn:ss", value), "9999-12-31 23:59:59");
}

TEST(UserConfig, NavigationPositionLivesInTheSubApplicationFile) {
    TTestInstallation install;
    install.Hub()->GetUserConfig()->SetNavBtnPosition("Left");
    EXPECT_EQ(install.Hub()->GetUserConfig()->GetNavBtnPosition(), "Left");
    EXPECT_EQ(install.Hub()->GetSubAppInfo()->ReadAppIniValue("SysConfig", "NavBtnPosition", ""), "Left");
    EXPECT_FALSE(install.Hub()->GetSubAppInfo()->UserSectionExists("SysConfig"));
}

TEST_F(UserDBConfig, OnlyValidRowsCountAndQuotesRoundTrip) {
    ASSERT_TRUE(config_->SetConfigParam(7, "O'Brien", "it's", "5", "说明"));
    EXPECT_EQ(config_->GetConfigParam(7, "O'Brien", "none", "5"), "it's");
    install_.Exec("UPDATE USERPZB SET YXBZ = 0 WHERE KJYWRID = 7");
    EXPECT_EQ(config_->GetConfigParam(7, "O'Brien", "none", "5"), "none");
}

}  // namespace
}  // namespace kv::test
