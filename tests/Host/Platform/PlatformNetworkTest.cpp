// The platform manager's network settings: the acceptance server, the
// proxy with its sealed password, the edition and the machine address.
#include <gtest/gtest.h>

#include "HostApi.h"
#include "TestInstallation.h"
#include "UI/HeadlessUI.h"
#include "f_BaseFuncsIntf.h"
#include "f_IniFiles.h"
#include "f_PlatformManagerIntf.h"

namespace kv::test {
namespace {

TEST(PlatformNetwork, ServerProxyAndAddressComeFromTheInstallation) {
    TTestInstallation install({{"EditionCode", "yqhs20"}, {"Mac", "AA-BB-CC-00-11-22"}});
    IPtr<IPlatformManager> p = GetPlatformManager();
    std::string address, action;
    int port = 0, timeout = 0;
    EXPECT_FALSE(p->GetServerInfo(address, action, port, timeout, "M9"));
    EXPECT_FALSE(p->GetProxy(0, 0));
    install.UseLoopbackServices(4321, 7);
    ASSERT_TRUE(p->GetServerInfo(address, action, port, timeout, "M9"));
    EXPECT_EQ(address, "http://127.0.0.1");
    EXPECT_EQ(action, "sbzx/taxml");
    EXPECT_EQ(port, 4321);
    EXPECT_EQ(timeout, 7);
    EXPECT_EQ(p->GetEditionCode(), "yqhs20");
    EXPECT_EQ(p->GetMac(), "AA-BB-CC-00-11-22");

    // The proxy password is kept sealed by the installation's own cipher.
    std::string sealed;
    ASSERT_TRUE(GetBaseFuncs()->EncryptShortText("proxy-pw", sealed));
    TMemIniFile ini;
    ini.SetText(LoadStringFromFile(install.File("Platform.ini")));
    ini.WriteString("Proxy", "Enabled", "1");
    ini.WriteString("Proxy", "Host", "proxy.example");
    ini.WriteString("Proxy", "Port", "3128");
    ini.WriteString("Proxy", "User", "u");
    ini.WriteString("Proxy", "Password", sealed);
    SaveStringToFile(ini.GetText(), install.File("Platform.ini"));
    IPtr<IProxyInfo> proxy = p->GetProxy(0, 0);
    ASSERT_TRUE(proxy);
    EXPECT_TRUE(proxy->GetEnabled());
    EXPECT_EQ(proxy->GetHost(), "proxy.example");
    EXPECT_EQ(proxy->GetPort(), 3128);
    EXPECT_EQ(proxy->GetUser(), "u");
    EXPECT_EQ(proxy->GetPassword(), "proxy-pw");
    EXPECT_EQ(ini.GetText().find("proxy-pw"), std::string::npos);

    kvhost::ClearUIRecords();
    p->Relogin();
    ASSERT_FALSE(kvhost::UIRecords().empty());
    EXPECT_EQ(kvhost::UIRecords().back().Kind, "Platform.Relogin");
}

}  // namespace
}  // namespace kv::test
