// The host program: lays out or opens the installation, loads every module
// library, starts their services and the global-variables hub, and reports
// what they registered and how the hub started; the main-view module starts
// and logs in as the installation says, and is left at the end. With
// --taxsim it runs the loopback simulator of the tax services for the
// installation, whose login takes a token of this run, reports how the
// cloud channel reaches it and runs the demo company's month through to its
// filing.
// With --ui window it then opens the main window; with --screenshots it
// writes the pictures of the main window and the views instead.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "DemoReturn.h"
#include "HostApi.h"
#include "Login/LoginManagers.h"
#include "Platform/Installation.h"
#include "Platform/LoopbackServices.h"
#include "ShellRun.h"
#include "TaxSimProcess.h"
#include "WindowedHost.h"
#include "f_DKDJCompanyManagerIntf.h"
#include "f_VarConstIntf.h"

namespace {

struct TOptions {
    std::string modules;
    std::string params = "STARTTYPE=1";
    std::string logs;
    std::string install;
    std::string taxsim;
    std::string ui = "headless";  // or "window"
    std::string screenshots;      // folder of the pictures
};

TOptions ParseArgs(int argc, char** argv) {
    TOptions o;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string k = argv[i];
        if (k == "--modules") o.modules = argv[i + 1];
        else if (k == "--params") o.params = argv[i + 1];
        else if (k == "--logs") o.logs = argv[i + 1];
        else if (k == "--install") o.install = argv[i + 1];
        else if (k == "--taxsim") o.taxsim = argv[i + 1];
        else if (k == "--ui") o.ui = argv[i + 1];
        else if (k == "--screenshots") o.screenshots = argv[i + 1];
    }
    return o;
}

// The modules of the build lie beside the program's folder.
std::string DefaultModulesFolder() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string("modules") : (exe.parent_path().parent_path() / "modules").string();
}

void ReportHub(const std::string& params) {
    try {
        kv::IPtr<kv::IGlobalVars> hub = kv::GetGlobalVars();
        const int rc = hub->Init(params);
        kv::IPtr<kv::IErrorInfo> error = hub->GetLastError();
        std::printf("全局访问接口初始化：%d", rc);
        if (rc != 0) std::printf(" [%d] %s", error->GetErrorCode(), error->GetErrorMsg().c_str());
        std::printf("\n");
        kv::IPtr<kv::ISystemBusinessInfo> months = hub->GetSystemBusinessInfo();
        std::printf("所得月份 SDYF=%s 扣缴月份 KJYF=%s\n", months->GetSDYF().c_str(), months->GetKJYF().c_str());
    } catch (const std::exception& e) {
        std::printf("全局访问接口：%s\n", e.what());
    }
}

void ReportCloud(int port) {
    try {
        kv::IPtr<kv::INetManager> cloud = kv::GetGlobalVars()->GetCloudNetManager();
        const bool ok = cloud->Init() == 0 && cloud->SendHotTrackData("{\"gnmc\":\"启动\"}");
        std::printf("云服务（模拟，127.0.0.1:%d）：%s", port, ok ? "连接成功" : "连接失败");
        if (!ok) std::printf(" %s", cloud->GetErrorInfo()->GetErrorMsg().c_str());
        std::printf("\n");
    } catch (const std::exception& e) {
        std::printf("云服务：%s\n", e.what());
    }
}

// The demo company's month, from staff to the filed return.
void ReportDemoReturn() {
    kvdemo::TDemoReport report;
    std::string error;
    const bool ok = kvdemo::RunDemoReturn(report, error);
    std::printf("演示企业 %s 月综合所得预扣预缴申报：\n", report.Month.c_str());
    for (const std::string& line : report.Lines) std::printf("  %s\n", line.c_str());
    if (!ok) {
        std::printf("  失败：%s\n", error.c_str());
        return;
    }
    std::printf("  人员 %d 名，应补（退）税额 %s 元，申报状态：%s\n", report.Persons, report.Tax.c_str(),
                report.State.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    const TOptions opt = ParseArgs(argc, argv);
    std::unique_ptr<kvhost::TWindowedHost> window;
    if (opt.ui == "window" || !opt.screenshots.empty())
        window = std::make_unique<kvhost::TWindowedHost>(argc, argv, opt.screenshots.empty());
    if (!opt.logs.empty()) kvhost::SetLogFolder(opt.logs);
    kvhost::SetAppName("DrovaneARU");
    // The start parameters are the program's first argument, as the modules read it.
    kvhost::SetStartArguments({argv[0], opt.params});
    std::string modules = opt.modules;
    if (!opt.install.empty()) {
        std::string error;
        if (!kvhost::CreateDemoInstallation(opt.install, KV_DATA_DIR, modules.empty() ? DefaultModulesFolder() : modules,
                                            KV_QUARRIN_LIBRARY, error)) {
            std::fprintf(stderr, "安装目录[%s]不可用：%s\n", opt.install.c_str(), error.c_str());
            return 1;
        }
        if (modules.empty()) modules = kvhost::InstallationModulesFolder();
        std::printf("安装目录：%s\n", kvhost::InstallationFolder().c_str());
    }
    kvhost::TTaxSimProcess taxsim;
    const std::string token = "demo-" + kv::TGUID::NewGUID().ToString();
    if (!opt.taxsim.empty() && !opt.install.empty()) {
        std::string error;
        if (!taxsim.Start(opt.taxsim, token, error) || !kvhost::UseLoopbackServices(taxsim.Port(), 10, error))
            std::fprintf(stderr, "%s\n", error.c_str());
        // The simulator accepts this run's token: the shell's login signs in with it.
        else kvhost::SetLoginCredential(token);
    }
    if (modules.empty()) modules = DefaultModulesFolder();
    kvhost::ServiceFactory();
    int rc = 0;
    {
        kvhost::TModuleLoader loader;
        std::vector<std::string> errors;
        const int n = loader.LoadFolder(modules, errors);
        for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
        loader.InitAll("SERVICEDLL=libSvalinor.so;" + opt.params);
        std::printf("已加载模块 %d 个\n", n);
        for (const auto& m : loader.Modules()) {
            if (m.Path.empty()) continue;
            std::printf("%s: %zu 个服务\n", m.Name.c_str(), m.Services.size());
            for (const auto& s : m.Services) std::printf("  %s\n", s.c_str());
        }
        if (n == 0) rc = 1;
        kvhost::TShellRun shell(loader);
        if (shell.Present() && !opt.install.empty()) {
            std::string result;
            const bool in = shell.Start(opt.params, result);
            std::printf("主界面模块：%s（%s）\n", in ? "已登录" : "未能登录", result.c_str());
        }
        if (!opt.install.empty() && n > 0) ReportHub(opt.params);
        if (taxsim.Port() > 0 && n > 0) {
            ReportCloud(taxsim.Port());
            ReportDemoReturn();
        }
        // The views go before the modules that made them.
        if (window && n > 0) rc = window->Run(opt.screenshots);
        window.reset();
        if (!shell.Exit()) std::fprintf(stderr, "主界面模块拒绝退出。\n");
        loader.FinalAll();
        kvhost::DropServices();
    }
    return rc;
}
