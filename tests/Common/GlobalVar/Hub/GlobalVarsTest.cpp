// The hub over a scratch installation: the choice of the withholding
// sub-application, the start-up, the database it opens, the registration
// check and the operation log.
#include <gtest/gtest.h>

#include <filesystem>

#include "HostApi.h"
#include "TestInstallation.h"
#include "f_CodeDictIntf.h"
#include "f_GlobalVarsImpl.h"
#include "f_UIIntf.h"
#include "f_SubAppInfoIntf.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

struct SubAppCase {
    const char* installed;
    const char* code;  // empty: none is available
};

void PrintTo(const SubAppCase& c, std::ostream* os) { *os << '"' << c.installed << '"'; }

class WithholdingSubApp : public ::testing::TestWithParam<SubAppCase> {};

TEST_P(WithholdingSubApp, IsTheFirstOf03_57_M9ThatIsInstalled) {
    TTestInstallation install({{"InstalledApps", GetParam().installed}});
    std::string failure;
    IPtr<ISubAppInfo> app = install.Hub()->QueryGetSubAppInfo(failure);
    if (*GetParam().code == 0) {
        EXPECT_FALSE(app);
        EXPECT_EQ(failure, "当前系统代扣代缴系统(或采集端)不可用。");
        return;
    }
    ASSERT_TRUE(app) << failure;
    EXPECT_EQ(app->GetCode(), GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(Installed, WithholdingSubApp,
                         ::testing::Values(SubAppCase{"57,M9", "57"}, SubAppCase{"03,57,M9", "03"},
                                           SubAppCase{"M9", "M9"}, SubAppCase{"14", ""}, SubAppCase{"", ""}),
                         [](const auto& info) {
                             std::string name = info.param.installed;
                             for (char& c : name)
                                 if (c == ',') c = '_';
                             return name.empty() ? std::string("none") : "apps_" + name;
                         });

TEST(GlobalVars, CurrentSubAppIsTheWithholdingObjectWhenItIsCurrent) {
    TTestInstallation install({{"InstalledApps", "M9,57"}, {"CurrentApp", "57"}});
    IPtr<IGlobalVars> hub = install.Hub();
    EXPECT_EQ(hub->GetCurSubAppInfo().get(), hub->GetSubAppInfo().get());
}

TEST(GlobalVars, SiblingsAreSeparateObjects) {
    TTestInstallation install;
    IPtr<IGlobalVars> hub = install.Hub();
    IPtr<ISubAppInfo> a95 = hub->GetAppInfo95(), b2 = hub->GetAppInfoB2();
    EXPECT_NE(a95.get(), b2.get());
    EXPECT_EQ(a95->GetCode(), "95");
    EXPECT_EQ(b2->GetCode(), "B2");
    EXPECT_EQ(hub->GetAppInfo95().get(), a95.get());
}

TEST(GlobalVars, InitWithStartType1OpensTheDatabaseAndStartsNoChannel) {
    TTestInstallation install;
    IPtr<IGlobalVars> hub = install.Hub();
    EXPECT_FALSE(hub->GetInitialized());
    install.InitHub();
    EXPECT_TRUE(hub->GetInitialized());
    EXPECT_FALSE(hub->GetInitializing());
    EXPECT_EQ(hub->GetStartType(), "1");
    EXPECT_EQ(hub->GetStateCode(), 3);
    // The schema is in place in the database of the installation.
    EXPECT_TRUE(install.DB()->TableExists("RZB"));
    EXPECT_TRUE(fs::exists(install.File("UserData/ARUKHD/Data/ARUKHDData.db")));
}

TEST(GlobalVars, InitWithoutADatabaseConfigurationReports2000001) {
    TTestInstallation install;
    fs::remove(install.AppFolder() + "AppComs/DB/ARUKHDDB.dbc");
    IPtr<IGlobalVars> hub = install.Hub();
    EXPECT_EQ(hub->Init("STARTTYPE=1"), -1);
    EXPECT_EQ(hub->GetLastError()->GetErrorCode(), 2000001);
    EXPECT_EQ(hub->GetLastError()->GetErrorMsg(), "连接代扣代缴数据库失败！原因：数据库配置文件[" + install.Root() +
                                                      "AppModules/KVCJD/AppComs/DB/KVCJDDB.dbc]不存在！")
        << "the second place looked in is named last";
    EXPECT_FALSE(hub->GetInitialized());
}

TEST(GlobalVars, GarbageInTheSystemSettingsIsNamedNotTakenForTheDatabase) {
    TTestInstallation install;
    install.WriteFile("AppModules/ARUKHD/SysConfig.cfg", "this is { not json");
    IPtr<IGlobalVars> hub = install.Hub();
    EXPECT_EQ(hub->Init("STARTTYPE=1"), -1);
    EXPECT_EQ(hub->GetLastError()->GetErrorCode(), 2000001);
    const std::string named = "连接代扣代缴数据库失败！原因：初始化系统配置信息出错！系统配置文件[" + install.AppFolder() +
                              "SysConfig.cfg]不是有效的JSON（第2个字节附近），文件可能已损坏。"
                              "请重新安装客户端，或从备份恢复该文件。";
    EXPECT_EQ(hub->GetLastError()->GetErrorMsg(), named);
    EXPECT_FALSE(hub->GetInitialized());
    // Asked again, the hub does not take the unread settings for read.
    EXPECT_EQ(hub->Init("STARTTYPE=1"), -1);
    EXPECT_EQ(hub->GetLastError()->GetErrorMsg(), named);
    EXPECT_FALSE(hub->GetInitialized());
    std::string failure;
    EXPECT_FALSE(hub->QueryGetSysConfig(failure));
    EXPECT_NE(failure.find("SysConfig.cfg]不是有效的JSON"), std::string::npos) << failure;
}

TEST(GlobalVars, CurrentConnectionIsNilUntilTheDatabaseIsOpened) {
    TTestInstallation install({{"InstalledApps", "M9"}, {"CurrentApp", "M9"}});
    IPtr<IGlobalVars> hub = install.Hub();
    std::string failure;
    EXPECT_FALSE(hub->QueryGetCurDBMechanism(failure));
    install.InitHub();
    IPtr<IDBMechanism> current = hub->QueryGetCurDBMechanism(failure);
    EXPECT_TRUE(current);
    EXPECT_EQ(current.get(), hub->GetDBMechanism().get());
}

TEST(GlobalVars, NoCurrentConnectionWhenAnotherSubAppIsCurrent) {
    TTestInstallation install({{"InstalledApps", "M9,14"}, {"CurrentApp", "14"}});
    install.InitHub();
    std::string failure;
    EXPECT_FALSE(install.Hub()->QueryGetCurDBMechanism(failure));
}

TEST(GlobalVars, TheDatabaseReopensAfterARestartWithItsRows) {
    TTestInstallation install;
    install.InitHub();
    install.Hub()->GetKjywrInfo()->SetKJYWRID(5);
    install.Hub()->WriteDKDJLog("通过网络下载更新办税信息。");
    install.Restart();
    install.InitHub();
    EXPECT_EQ(install.Count("RZB", "KJYWRID = 5"), 1);
}

TEST(GlobalVars, DBConnectType1OpensTheEncipheredDatabaseItself) {
    TTestInstallation install;
    install.InitHub();
    install.Hub()->GetKjywrInfo()->SetKJYWRID(3);
    install.Hub()->WriteDKDJLog("before");
    ASSERT_TRUE(install.Hub()->GetSubAppInfo()->WriteSysConfigValue("SysConfig", "DBConnectType", "1"));
    install.Restart();
    install.InitHub();
    EXPECT_EQ(install.Hub()->GetSysConfig()->GetDBConnectType(), 1);
    // The same database, under the installation's current key, with the buffer file beside it.
    EXPECT_EQ(install.Count("RZB", "KJYWRID = 3"), 1);
    EXPECT_TRUE(fs::exists(install.File("UserData/ARUKHD/Data/dataBuffer.dat")));
}

TEST(GlobalVars, OperationLogKeepsQuotesAndTheUser) {
    TTestInstallation install;
    install.InitHub();
    install.Hub()->GetKjywrInfo()->SetKJYWRID(7);
    install.Hub()->WriteDKDJLog("删除人员'张三'");
    EXPECT_EQ(install.Value("SELECT CZNR FROM RZB WHERE KJYWRID = 7"), "删除人员'张三'");
    EXPECT_EQ(install.Value("SELECT YHM FROM RZB WHERE KJYWRID = 7"), "Test");
    EXPECT_EQ(install.Value("SELECT length(CZSJ) FROM RZB WHERE KJYWRID = 7"), "19");
}

TEST(GlobalVars, RegistrationCheckFindsTheAgentByNumber) {
    TTestInstallation install;
    install.InitHub();
    IPtr<IGlobalVars> hub = install.Hub();
    EXPECT_EQ(hub->DoCheckDKDJReged("91330200MA2AAAAA1X"), 3);
    EXPECT_EQ(hub->GetLastError()->GetErrorCode(), 2000003);
    install.Exec("INSERT INTO KJYWRXXB (KJYWRID, KJYWRBM, NSRSBH) VALUES (1, '91330200MA2AAAAA1X', '91330200MA2AAAAA1X')");
    EXPECT_EQ(hub->DoCheckDKDJReged("91330200MA2AAAAA1X"), 0);
    // A number with a quote stays a value.
    EXPECT_EQ(hub->DoCheckDKDJReged("x' OR '1'='1"), 3);
}

TEST(GlobalVars, KeysComeFromTheInstallationWithTheirLengths) {
    TTestInstallation install;
    IPtr<IGlobalVars> hub = install.Hub();
    EXPECT_EQ(hub->GetDBConfigKey().size(), 14u);
    EXPECT_EQ(hub->GetDataFileKey().size(), 8u);
    EXPECT_EQ(hub->GetQueryFileKey().size(), 22u);
    EXPECT_EQ(fs::status(install.File("Common/secrets.ini")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST(GlobalVars, DictionariesReachTheShippedDataThroughTheHub) {
    TTestInstallation install;
    install.InitHub();
    IPtr<ICodeDictService> dicts = GetCodeDictService();
    ASSERT_TRUE(dicts);
    Currency tax, rate, qd;
    IPtr<IJSGSCodeDict> jsgs = dicts->GetJSGSCodeDict();
    ASSERT_TRUE(jsgs);
    ASSERT_EQ(jsgs->GetSeSlSskcs("0401", tax, Currency(30000), rate, qd, "202306", "", ""), 0)
        << jsgs->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(tax.ToShortString(), "7000");
    EXPECT_EQ(qd.ToShortString(), "2000");
}

TEST(Accessors, GiveTheHubsCachedObjects) {
    TTestInstallation install;
    EXPECT_EQ(GetGlobalSysConfig().get(), GetGlobalSysConfig().get());
    EXPECT_EQ(GetGlobalSysConfig().get(), install.Hub()->GetSysConfig().get());
    EXPECT_EQ(GetGlobalUIService().get(), GetUIService().get());
    EXPECT_EQ(GetGlobalKjywrInfo()->GetBZ(), "UnLocalInit");
}

TEST(Accessors, DictionaryGettersGiveTheServicesDictionaries) {
    TTestInstallation install;
    install.InitHub();
#define KV_CHECK_GETTER(Code) EXPECT_EQ(Get##Code##CodeDict().get(), GetCodeDictService()->Get##Code##CodeDict().get()) << #Code;
    KV_CODE_DICT_GETTERS(KV_CHECK_GETTER)
#undef KV_CHECK_GETTER
}

TEST(Accessors, AgentIsNilWithoutAHub) {
    StartLinkedModules();
    kvhost::DropServices();
    UnregisterServiceClass(IGlobalVars::IID);
    EXPECT_FALSE(GetGlobalKjywrInfo());
    RegisterServiceClass(IGlobalVars::IID, TGlobalVars::ClassRef());
    EXPECT_TRUE(GetGlobalKjywrInfo());
    kvhost::DropServices();
}

}  // namespace
}  // namespace kv::test
