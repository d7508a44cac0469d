// The module loader library: written down when headless, served by a host.
#include <gtest/gtest.h>

#include "HostApi.h"
#include "Kestrune.h"
#include "TestInstallation.h"
#include "UI/HeadlessUI.h"
#include "f_PlatformManagerIntf.h"
#include "f_VarConstIntf.h"

namespace kv::test {
namespace {

class Kestrune : public ::testing::Test {
protected:
    void SetUp() override {
        kestrune::ClearRecordedCalls();
        kvhost::ClearUIRecords();
    }
    void TearDown() override { kestrune::SetKestruneHost({}); }
    TTestInstallation install_;
};

TEST_F(Kestrune, WithoutAHostEveryCallIsWrittenDown) {
    kestrune::SplashStatus("正在初始化系统...");
    kestrune::CloseSplash();
    kestrune::InfoMsgBox("初始化基础服务组件异常，请联系主管税务机关。", 0);
    EXPECT_FALSE(kestrune::ModuleFormShowProc(nullptr, nullptr, "x", 0, 0, 0, 1)) << "no form";
    EXPECT_FALSE(kestrune::SwitchCompanyContext("", "UseCache=0"));
    EXPECT_TRUE(kestrune::SwitchCompanyContext("A1", "UseCache=0"));
    EXPECT_EQ(kestrune::GetMainFrameHandle(), nullptr);
    EXPECT_EQ(kestrune::RecordedCalls(),
              (std::vector<std::string>{"SplashStatus|正在初始化系统...", "CloseSplash",
                                        "InfoMsgBox|初始化基础服务组件异常，请联系主管税务机关。",
                                        "SwitchCompanyContext|A1|UseCache=0"}));
    // The message reaches the user through the host's UI service.
    const auto records = kvhost::UIRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].Kind, "ShowInfo");
}

TEST_F(Kestrune, AHostServesWhatItOffers) {
    std::vector<std::string> splash;
    kestrune::THost host;
    host.Splash = [&](const std::string& t) { splash.push_back(t); };
    host.ShowForm = [](QWidget*, QWidget*, const std::string& params) { return params == "ok"; };
    host.CurFuncCode = [] { return std::string("M9300-06-01-00-00"); };
    kestrune::SetKestruneHost(host);
    kestrune::SplashStatus("a");
    kestrune::CloseSplash();  // not served: written down
    auto* form = reinterpret_cast<QWidget*>(&splash);  // any address: the host decides
    EXPECT_TRUE(kestrune::ModuleFormShowProc(nullptr, form, "ok", 0, 0, 0, 1));
    EXPECT_FALSE(kestrune::ModuleFormShowProc(nullptr, form, "no", 0, 0, 0, 1));
    EXPECT_EQ(splash, (std::vector<std::string>{"a"}));
    EXPECT_EQ(kestrune::RecordedCalls(), (std::vector<std::string>{"CloseSplash"}));
    EXPECT_EQ(kestrune::GetCurFuncCode(), "M9300-06-01-00-00");
}

TEST_F(Kestrune, AModuleFileBelongsToTheSubApplicationThatHoldsIt) {
    const std::string app = GetPlatformManager()->GetAppPath("M9");
    ASSERT_FALSE(app.empty());
    kestrune::TSubAppRecord record;
    ASSERT_TRUE(kestrune::GetSubAppMoudleByPath(app + "KVCORE/libkvAppMainView.so", record));
    EXPECT_EQ(record.Code, "M9");
    EXPECT_EQ(record.Path, app);
    EXPECT_FALSE(kestrune::GetSubAppMoudleByPath("/usr/lib/libother.so", record));
    EXPECT_EQ(record.Code, "");
    EXPECT_EQ(kestrune::GetCurSubAppCode(), GetPlatformManager()->GetCurAppCode());
    EXPECT_FALSE(kestrune::GetpSubAppInfo("", record));
    install_.SetPlatformValue("AppVerTypeCode", "10");
    EXPECT_EQ(kestrune::AppVerTypeCode(), "10");
}

TEST_F(Kestrune, TheUserAndTheCompanyAreThoseOfThePlatformAndTheHub) {
    install_.InitHub();
    install_.WriteFile("Platform.ini", LoadStringFromFile(install_.File("Platform.ini")) +
                                           "\n[User]\nId=u-1\nName=王会计\nMobile=13800000000\n");
    const kestrune::TUserInfo user = kestrune::GetUserInfoVO();
    EXPECT_EQ(user.Id, "u-1");
    EXPECT_EQ(user.Name, "王会计");
    EXPECT_EQ(user.Mobile, "13800000000");
    EXPECT_EQ(kestrune::GetCompanyInfoVO().Code, "");
    GetGlobalKjywrInfo()->SetKJYWRBM("A1");
    GetGlobalKjywrInfo()->SetKJYWRMC("单位一");
    EXPECT_EQ(kestrune::GetCompanyInfoVO().Code, "A1");
    EXPECT_EQ(kestrune::GetCompanyInfoVO().Name, "单位一");
}

}  // namespace
}  // namespace kv::test
