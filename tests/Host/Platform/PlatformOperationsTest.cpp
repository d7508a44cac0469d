// The platform manager's operations for the shell, headless and served.
#include <gtest/gtest.h>

#include "HostApi.h"
#include "Menu/MenuManager.h"
#include "Platform/PlatformManager.h"
#include "TestInstallation.h"
#include "UI/HeadlessUI.h"
#include "f_BaseFuncsIntf.h"
#include "f_MenuManagerIntf.h"
#include "f_PlatformManagerIntf.h"

namespace kv::test {
namespace {

std::vector<std::string> Recorded(const std::string& kind) {
    std::vector<std::string> texts;
    for (const kvhost::TUIRecord& r : kvhost::UIRecords())
        if (r.Kind == kind) texts.push_back(r.Text);
    return texts;
}

class PlatformOperations : public ::testing::Test {
protected:
    void SetUp() override {
        kvhost::ClearUIRecords();
        ASSERT_EQ(GetMenuManager()->InitMenus("00"), 0);
    }
    void TearDown() override { kvhost::SetPlatformHooks({}); }
    TTestInstallation install_;
};

TEST_F(PlatformOperations, AFunctionRunsWhenTheHostKnowsItsCode) {
    IPtr<IPlatformManager> platform = GetPlatformManager();
    std::string params = "a=1";
    EXPECT_TRUE(platform->CallFunction(0, "M9300-06-01-00-00", params));
    EXPECT_FALSE(platform->CallFunction(0, "M9300-99-99-00-00", params));
    EXPECT_FALSE(platform->CallFunction(0, "", params));
    EXPECT_EQ(Recorded("Platform.CallFunction"),
              (std::vector<std::string>{"M9300-06-01-00-00|a=1", "M9300-99-99-00-00|a=1"}));
    std::string ran;
    kvhost::TPlatformHooks hooks;
    hooks.CallFunction = [&](const std::string& code, std::string&) {
        ran = code;
        return true;
    };
    kvhost::SetPlatformHooks(hooks);
    EXPECT_TRUE(platform->CallFunction(0, "01010-01-09", params));
    EXPECT_EQ(ran, "01010-01-09");
}

TEST_F(PlatformOperations, OnlyWebAddressesOpenAsWebPages) {
    IPtr<IPlatformManager> platform = GetPlatformManager();
    struct TCase {
        const char* Url;
        bool Opens;
    };
    for (const TCase c : {TCase{"https://etax.example.cn/pay?x=1", true}, TCase{"HTTP://example.cn", true},
                          TCase{"file:///etc/passwd", false}, TCase{"javascript:alert(1)", false},
                          TCase{"/usr/bin/xterm", false}, TCase{"", false}})
        EXPECT_EQ(platform->ShowWebPage(nullptr, c.Url, 0, 1), c.Opens) << c.Url;
    EXPECT_EQ(Recorded("Platform.ShowWebPage").size(), 2u);
}

TEST_F(PlatformOperations, SettingsOfThePlatformFile) {
    IPtr<IPlatformManager> platform = GetPlatformManager();
    EXPECT_EQ(platform->GetCryptType("M9"), 0);
    platform->SetCryptType("M9", 2);
    EXPECT_EQ(platform->GetCryptType("M9"), 2);
    EXPECT_EQ(platform->GetCryptType("57"), 0);
    EXPECT_EQ(platform->GetAppId("M9"), "M9") << "the code without an id of its own";
    EXPECT_EQ(platform->GetSubAppCode(), platform->GetCurAppCode());
    install_.SetPlatformValue("SubAppCode", "M7");
    install_.SetPlatformValue("PlatformVersion", "V3.0.181");
    EXPECT_EQ(platform->GetSubAppCode(), "M7");
    EXPECT_EQ(platform->GetPlatformVersion(), "V3.0.181");
    EXPECT_EQ(platform->GetSubAppPath("M9"), platform->GetAppPath("M9"));
    EXPECT_TRUE(platform->AddUser("SyncType=2;UserId=u1;Name=王会计;Mobile=13800000000"));
    EXPECT_FALSE(platform->AddUser("SyncType=2;Name=无标识"));
    EXPECT_TRUE(platform->SwitchSubApp("57", "A1"));
    EXPECT_FALSE(platform->SwitchSubApp("93", "A1")) << "not installed";
    std::string plain;
    EXPECT_FALSE(platform->DecryptText("not sealed", plain));
    std::string sealed;
    ASSERT_TRUE(GetBaseFuncs()->EncryptShortText("open me", sealed));
    EXPECT_TRUE(platform->DecryptText(sealed, plain));
    EXPECT_EQ(plain, "open me");
}

TEST_F(PlatformOperations, TheShellFindsFunctionsByRole) {
    IPtr<IMenuManager> menus = GetMenuManager();
    std::string code;
    EXPECT_TRUE(menus->GetStaffFuncCode(code));
    EXPECT_EQ(code, "M9300-04-00-00-00");
    EXPECT_TRUE(menus->GetPayTaxFuncCode(code));
    EXPECT_EQ(code, "M9300-07-01-00-00");
    EXPECT_TRUE(menus->GetPayMenuCode(code));
    EXPECT_EQ(code, "M9300-07-00-00-00");
    install_.WriteFile("roles.json", R"({"menus": [{"caption": "x", "items": [{"caption": "y", "code": "C1"}]}]})");
    std::string error;
    ASSERT_TRUE(kvhost::LoadMenuFile(install_.File("roles.json"), error)) << error;
    EXPECT_FALSE(menus->GetStaffFuncCode(code));
    EXPECT_EQ(code, "");
    EXPECT_FALSE(menus->GetPayMenuCode(code));
}

TEST(PlatformChecks, ACheckCodeIsOnlyWhatTheInstallationSays) {
    {
        TTestInstallation install({{"Check22", "1"}});
        EXPECT_TRUE(GetPlatformManager()->CheckCode("22"));
        EXPECT_FALSE(GetPlatformManager()->CheckCode("23"));
        EXPECT_FALSE(GetPlatformManager()->CheckCode(""));
    }
    TTestInstallation plain({{"AreaText", "北京市"}});
    IPtr<IPlatformManager> platform = GetPlatformManager();
    EXPECT_FALSE(platform->CheckCode("22"));
    EXPECT_EQ(platform->GetDivisionText(), "北京市") << "the area when no division is set";
    EXPECT_EQ(platform->GetOSText(), "Linux");
    EXPECT_FALSE(platform->GetWindowsVersionText().empty());
    EXPECT_EQ(platform->GetServicePackText(), "");
}

TEST_F(PlatformOperations, AModuleFunctionOfTheMenuFileRunsHeadless) {
    std::string params = "SDXM=0101";
    EXPECT_TRUE(GetPlatformManager()->CallFunction(0, "M9300-06-02-01-00", params));
}

}  // namespace
}  // namespace kv::test
