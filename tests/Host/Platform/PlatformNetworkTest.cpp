// The platform manager's network settings: the acceptance server, the
// proxy with its sealed password, the edition and the machine address.
#include <gtest/gtest.h>

#include <filesystem>

#include "HostApi.h"
#include "Platform/PlatformManager.h"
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

TEST(PlatformNetwork, AdapterAddressesLeaveOutLoopbackAndEmptyOnes) {
    namespace fs = std::filesystem;
    const fs::path net = fs::temp_directory_path() / ("kv_net_" + TGUID::NewGUID().ToString());
    const auto adapter = [&](const char* name, const char* address, const char* type) {
        fs::create_directories(net / name);
        SaveStringToFile(std::string(address) + "\n", (net / name / "address").string());
        SaveStringToFile(std::string(type) + "\n", (net / name / "type").string());
    };
    adapter("wlan0", "AA:BB:CC:00:11:22", "1");
    adapter("lo", "00:00:00:00:00:00", "772");
    adapter("eth0", "02:42:ac:11:00:02", "1");
    adapter("tun0", "00:00:00:00:00:00", "65534");
    adapter("lo2", "12:34:56:78:9a:bc", "772");
    EXPECT_EQ(kvhost::ReadAdapterAddresses(net.string()),
              (std::vector<std::string>{"02:42:ac:11:00:02", "aa:bb:cc:00:11:22"}));
    EXPECT_TRUE(kvhost::ReadAdapterAddresses((net / "none").string()).empty());
    fs::remove_all(net);

    // The machine's own list holds no loopback adapter either.
    TTestInstallation install;
    IPtr<IStringList> list = GetListService()->NewStringList();
    GetPlatformManager()->GetAdapterAddresses(list.get());
    for (int i = 0; i < list->Count(); ++i) EXPECT_NE(list->Get(i), "00:00:00:00:00:00");
}

TEST(PlatformNetwork, TheTwoStatusFlagsComeFromTheInstallation) {
    TTestInstallation install({{"XSBStart", "1"}});
    IPtr<IPlatformManager> p = GetPlatformManager();
    EXPECT_FALSE(p->GetXSBEditionFlag());
    EXPECT_TRUE(p->GetXSBStartFlag());
    install.SetPlatformValue("XSBEdition", "1");
    install.SetPlatformValue("XSBStart", "0");
    EXPECT_TRUE(p->GetXSBEditionFlag());
    EXPECT_FALSE(p->GetXSBStartFlag());
}

}  // namespace
}  // namespace kv::test
