// The browser runtime: an incomplete runtime folder is fetched again from
// the download list and unpacked over; an archive whose MD5 differs from
// the list is deleted and nothing is unpacked.
#include <cstdlib>

#include "JsonAppUrls.h"

#include "DownloadTestUtil.h"
#include "f_DownloadApps.h"
#include "f_DownloadCef2623.h"
#include "HttpClientImpl.h"
#include "f_IniFiles.h"

namespace kv::download::test {
namespace {

class DownloadCefTest : public DownloadTest {
protected:
    void SetUp() override {
        DownloadTest::SetUp();
        const fs::path src = dir_ / "src";
        WriteFile(src / "libcef.dll", RandomBytes(50000, 5));
        WriteFile(src / "locales" / "zh-CN.pak", "pak");
        WriteFile(src / "PepperFlash" / "manifest.json", "{}");
        zip_ = dir_ / "cef.zip";
        ASSERT_EQ(std::system(("cd " + src.string() + " && python3 -m zipfile -c " + zip_.string() + " libcef.dll locales PepperFlash").c_str()), 0);
        sim_.Files().Put("cef.zip", ReadFile(zip_), 1700000000);
        paths_.ModuleFolder = (dir_ / "module").string();
        paths_.CommonFilesRoot = (dir_ / "root").string();
        paths_.TempFolder = (dir_ / "temp").string();
        // An older runtime without its library.
        fs::create_directories(dir_ / "root" / kCefRuntimeFolder / "locales");
        fs::create_directories(dir_ / "root" / kCefRuntimeFolder / "PepperFlash");
    }
    // The installation's list, pointed at the simulator.
    void WriteList(const std::string& md5) {
        auto doc = std::make_shared<json>(json::parse(ReadFile(fs::path(KV_SOURCE_DATA) / "AppModules/ARUKHD/DownloadApps.cfg")));
        TJsonPredownloadUrlsType cef(doc, json::json_pointer("/CEF2623"));
        auto entry = cef.GetAppUrls()->FindItem("id", kCefListKey);
        ASSERT_TRUE(entry);
        entry->SetUrl(Url("cef.zip"));
        entry->SetMd5(md5);
        WriteFile(fs::path(paths_.ModuleFolder) / "DownloadApps.cfg", doc->dump());
    }
    fs::path Runtime() const { return dir_ / "root" / kCefRuntimeFolder; }

    fs::path zip_;
    TCefPaths paths_;
};

TEST_F(DownloadCefTest, IncompleteRuntimeIsFetchedAgain) {
    WriteList(FileMd5Hex(zip_.string()));
    TDownloadCef2623 cef(paths_);
    EXPECT_FALSE(cef.CheckCef2623Exist());
    DownloadCefProc(paths_);
    EXPECT_TRUE(cef.CheckCef2623Exist());
    EXPECT_TRUE(ReadFile(Runtime() / "libcef.dll") == ReadFile(dir_ / "src" / "libcef.dll"));
    ASSERT_EQ(TDownLoadAppMgr::Instance().Items().size(), 1u);
    EXPECT_EQ(TDownLoadAppMgr::Instance().Items()[0].Id, "CEF2623");
    // Complete now: nothing is fetched.
    sim_.Files().ClearRequests();
    DownloadCefProc(paths_);
    EXPECT_TRUE(sim_.Files().Requests().empty());
}

TEST_F(DownloadCefTest, WrongDigestUnpacksNothing) {
    WriteList("00000000000000000000000000000000");
    TDownloadCef2623 cef(paths_);
    EXPECT_FALSE(cef.DownLoadCEF2623());
    EXPECT_FALSE(fs::exists(Runtime() / "libcef.dll"));
    EXPECT_EQ(TDownLoadAppMgr::Instance().LastError(), "DownloadFile [" + Url("cef.zip") + "] Fail!");
    EXPECT_TRUE(TDownLoadAppMgr::Instance().Items().empty());
    for (const auto& e : fs::recursive_directory_iterator(paths_.TempFolder))
        EXPECT_FALSE(e.is_regular_file()) << e.path();
}

// The proxy of a download: the platform's settings when they enable an
// HTTP proxy, else the environment's, unless its bypass list names the host.
TEST_F(DownloadTest, TaskClientTakesThePlatformProxyFirst) {
    IPtr<IDownloadHttpClient> base = NewHttpClient();
    const auto platformProxy = [&](const char* enabled, const char* kind) {
        TMemIniFile ini;
        ini.SetText(ReadFile(install_->File("Platform.ini")));
        ini.WriteString("Proxy", "Enabled", enabled);
        ini.WriteString("Proxy", "Kind", kind);
        ini.WriteString("Proxy", "Host", "proxy.example");
        ini.WriteString("Proxy", "Port", "3128");
        ini.WriteString("Proxy", "User", "u");
        WriteFile(install_->File("Platform.ini"), ini.GetText());
    };
    ::setenv("http_proxy", "env.example:8080", 1);
    ::setenv("no_proxy", ".inside.test", 1);
    struct TCase {
        const char* Enabled;
        const char* Kind;
        const char* Url;
        int Mode;
        const char* Server;
    } cases[] = {
        {"1", "0", "http://files.test/a.zip", 2, "HTTP=proxy.example:3128"},
        {"0", "0", "http://files.test/a.zip", 2, "HTTP=env.example:8080"},
        {"1", "1", "http://files.test/a.zip", 2, "HTTP=env.example:8080"},  // SOCKS: not for this client
        {"0", "0", "http://cdn.inside.test/a.zip", 1, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Enabled) + c.Kind + c.Url);
        platformProxy(c.Enabled, c.Kind);
        IPtr<IDownloadHttpClient> client = TaskHttpClient(*base, c.Url);
        EXPECT_EQ(client->GetProxyMode(), c.Mode);
        EXPECT_EQ(client->GetProxyServer(), c.Server);
        EXPECT_EQ(client->GetProxyUser(), c.Mode == 2 && std::string(c.Server).find("proxy.example") != std::string::npos ? "u" : "");
        EXPECT_TRUE(client->GetResumeEnabled());
        EXPECT_EQ(client->GetTimeOut(), 25000);
        EXPECT_EQ(client->GetBufferSize(), 131072);
    }
    ::unsetenv("http_proxy");
    ::unsetenv("no_proxy");
}

}  // namespace
}  // namespace kv::download::test
