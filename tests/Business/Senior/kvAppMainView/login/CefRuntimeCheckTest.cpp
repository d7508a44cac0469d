// The browser-runtime check of the login dialog: started with the module's
// download list, it fetches a missing runtime from the simulator into the
// common files; the stop at exit waits for it, and a module started again
// in the same process checks anew.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "../ShellTestEnv.h"
#include "TaxSim.h"
#include "f_CefRuntimeCheck.h"
#include "f_DownloadApps.h"
#include "f_DownloadCef2623.h"
#include "f_PlatformManagerIntf.h"
#include "f_SubAppInfoIntf.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;
using namespace kv::appmain;

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class CefRuntimeCheckTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        install_->InitHub();
        ASSERT_GT(sim_.Start(0), 0);
        const fs::path src = fs::path(install_->Root()) / "cefsrc";
        MakeFile((src / "libcef.dll").string(), "library");
        MakeFile((src / "locales" / "zh-CN.pak").string(), "pak");
        MakeFile((src / "PepperFlash" / "manifest.json").string(), "{}");
        const fs::path zip = fs::path(install_->Root()) / "cef.zip";
        ASSERT_EQ(std::system(("cd " + src.string() + " && python3 -m zipfile -c " + zip.string() +
                               " libcef.dll locales PepperFlash")
                                  .c_str()),
                  0);
        sim_.Files().Put("cef.zip", ReadBytes(zip), 1700000000);
        list_ = IncludeTrailingPathDelimiter(GetGlobalSubAppInfo()->GetPath()) + "DownloadApps.cfg";
        const nlohmann::json cfg = {
            {"CEF2623",
             {{"Version", "3.2623"},
              {"appUrls", nlohmann::json::array({{{"id", "CEF2623"},
                                                  {"url", sim_.BaseUrl() + taxsim::kFilesPath + "cef.zip"},
                                                  {"md5", download::FileMd5Hex(zip.string())}}})}}}};
        MakeFile(list_, cfg.dump());
        runtime_ = fs::path(GetPlatformManager()->GetCommonFilesRoot()) / download::kCefRuntimeFolder;
    }
    void TearDown() override {
        StopCefRuntimeChecks();
        std::error_code ec;
        fs::remove(list_, ec);
        sim_.Stop();
        ShellTest::TearDown();
    }
    // The check runs on its own thread: wait (generously) for the library.
    bool RuntimeArrives() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < until) {
            if (fs::is_regular_file(runtime_ / "libcef.dll")) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    taxsim::TSimulator sim_;
    std::string list_;
    fs::path runtime_;
};

TEST_F(CefRuntimeCheckTest, MissingRuntimeIsFetchedAndEveryStartChecksAnew) {
    StartCefRuntimeCheck();
    ASSERT_TRUE(RuntimeArrives());
    StopCefRuntimeChecks();
    EXPECT_TRUE(fs::is_directory(runtime_ / "locales"));
    EXPECT_TRUE(fs::is_directory(runtime_ / "PepperFlash"));

    // The stop at exit is not for ever: the runtime lost, the next check
    // fetches it again.
    fs::remove(runtime_ / "libcef.dll");
    StartCefRuntimeCheck();
    EXPECT_TRUE(RuntimeArrives());
    StopCefRuntimeChecks();

    // Complete: the check asks the server nothing.
    sim_.Files().ClearRequests();
    StartCefRuntimeCheck();
    StopCefRuntimeChecks();
    EXPECT_TRUE(sim_.Files().Requests().empty());
}

}  // namespace
}  // namespace kv::test
