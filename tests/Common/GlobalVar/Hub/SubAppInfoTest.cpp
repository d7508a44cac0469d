// The module information of a sub-application: names and folders from the
// platform, and its three settings stores.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "TestInstallation.h"
#include "f_BusinessIntf.h"
#include "f_SubAppInfoIntf.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

TEST(SubAppInfo, ShortNameIsTheHostNameUnlessOneIsGiven) {
    TTestInstallation install({{"InstalledApps", "57"}, {"App.57", ""}});
    IPtr<ISubAppInfo> app = install.Hub()->GetSubAppInfo();
    EXPECT_EQ(app->GetShortName(), "代扣代缴");
    ASSERT_EQ(app->UpdateByAppCode("57", ""), 0);
    EXPECT_EQ(app->GetShortName(), app->GetName());
    EXPECT_EQ(app->GetName(), "代扣代缴客户端");
}

TEST(SubAppInfo, FoldersDeriveFromTheirOwnRoots) {
    TTestInstallation install;
    IPtr<ISubAppInfo> app = install.Hub()->GetSubAppInfo();
    const std::string path = install.AppFolder();
    EXPECT_EQ(app->GetPath(), path);
    EXPECT_EQ(app->GetDKDJPath(), path);
    EXPECT_EQ(app->GetConfigsPath(), path + "Configs/");
    EXPECT_EQ(app->GetColumnInfoPath(), path + "Configs/ColumnInfos/");
    EXPECT_EQ(app->GetTemplatesPath(), path + "Misc/Template/");
    EXPECT_EQ(app->GetQueryDataPath(), path + "QueryData/");
    EXPECT_EQ(app->GetTempPath(), path + "temp/");
    EXPECT_TRUE(fs::is_directory(app->GetTempPath()));
    EXPECT_EQ(app->GetDataPath(), app->GetUserDataPath() + "Data/");
    EXPECT_NE(app->GetUserDataPath(), path);
}

TEST(SubAppInfo, ASiblingTakesTheBaseModulesOfTheWithholdingClient) {
    TTestInstallation install;
    IPtr<ISubAppInfo> sibling = install.Hub()->GetBrenquilAppInfo();
    EXPECT_EQ(sibling->GetCode(), "14");
    EXPECT_EQ(sibling->GetPath(), install.Root() + "AppModules/Brenquil/");
    EXPECT_EQ(sibling->GetDKDJPath(), install.AppFolder());
    EXPECT_EQ(sibling->GetBaseModulesPath(), install.AppFolder() + "KVCORE/Base/");
}

TEST(SubAppInfo, AMissingDataFileIsCreatedSealedAndReadsGiveTheDefault) {
    TTestInstallation install;
    const std::string dat = install.AppFolder() + "SysConfig.dat";
    fs::remove(dat);
    IPtr<ISubAppInfo> app = install.Hub()->GetSubAppInfo();
    EXPECT_EQ(app->ReadSysConfigValue("SysConfig", "PageSize", "1000"), "1000");
    ASSERT_TRUE(fs::exists(dat));
    EXPECT_GT(fs::file_size(dat), 0u) << "an empty settings file is still sealed";
    EXPECT_TRUE(app->WriteSysConfigValue("SysConfig", "PageSize", "500"));
    EXPECT_EQ(app->ReadSysConfigValue("sysconfig", "pagesize", "1000"), "500");
    for (const auto& entry : fs::directory_iterator(app->GetTempPath()))
        ADD_FAILURE() << "left in the temporary folder: " << entry.path();
}

TEST(SubAppInfo, PlainStoresAreReadAndWrittenKeyByKey) {
    TTestInstallation install;
    IPtr<ISubAppInfo> app = install.Hub()->GetSubAppInfo();
    EXPECT_EQ(app->ReadAppIniValue("SysConfig", "FkInterval", "60"), "60");
    EXPECT_TRUE(app->WriteAppIniValue("SysConfig", "FkInterval", "90"));
    EXPECT_EQ(app->ReadAppIniValue("SysConfig", "FkInterval", "60"), "90");
    EXPECT_FALSE(app->UserSectionExists("Grid"));
    EXPECT_TRUE(app->WriteUserIniValue("Grid", "Width", "120"));
    EXPECT_TRUE(app->UserSectionExists("Grid"));
    EXPECT_EQ(app->ReadUserIniValue("Grid", "Width", ""), "120");
    app->EraseUserSection("Grid");
    EXPECT_FALSE(app->UserSectionExists("Grid"));
}

TEST(SubAppInfo, TemporaryNamesNeverRepeat) {
    TTestInstallation install;
    IPtr<ISubAppInfo> app = install.Hub()->GetSubAppInfo();
    std::set<std::string> names;
    for (int i = 0; i < 50; ++i) names.insert(app->NewTempFileName(".xml", "sub"));
    EXPECT_EQ(names.size(), 50u);
    const std::string one = *names.begin();
    EXPECT_EQ(one.rfind(app->GetTempPath() + "sub/{", 0), 0u) << one;
    EXPECT_TRUE(EndsText(".xml", one));
    EXPECT_TRUE(fs::is_directory(app->GetTempPath() + "sub"));
}

}  // namespace
}  // namespace kv::test
