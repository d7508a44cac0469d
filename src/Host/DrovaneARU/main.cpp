// The host program: lays out or opens the installation, loads every module
// library, starts their services and the global-variables hub, and reports
// what they registered and how the hub started; the main-view module starts
// and logs in as the installation says, and is left at the end. With
// --taxsim it runs the loopback simulator of the tax services for the
// installation, whose login takes a token of this run, reports how the
// cloud channel reaches it and runs the demo company's month through to its
// filing.
// With --ui window it then opens the main window; with --screenshots it
// writes the pictures of the main window and the views instead. On screen
// the demo month stops once its staff and wages are entered: the clerk
// calculates and files it.
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DemoInvestors.h"
#include "ScjyPayScreenshots.h"
#include "DemoReturn.h"
#include "DemoSeeding.h"
#include "HostApi.h"
#include "Login/LoginManagers.h"
#include "HostOptions.h"
#include "ProcessGuard.h"
#include "Platform/Installation.h"
#include "Platform/InstallationGuard.h"
#include "Platform/LoopbackServices.h"
#include "Platform/PlatformManager.h"
#include "Schedule/DonationFileMigration.h"
#include "ShellRun.h"
#include "TaxSimProcess.h"
#include "UI/HeadlessUI.h"
#include "WindowedHost.h"
#include "f_DKDJCompanyManagerIntf.h"
#include "f_IniFiles.h"
#include "f_SharedValueNames.h"
#include "f_VarConstIntf.h"

namespace {

// How the client started (the installation, the modules and their
// services, the hub, the cloud) is printed only when asked (--verbose):
// the run's result comes first.
bool g_verbose = false;
template <class... A>
void Progress(const char* format, A... args) {
    if (g_verbose) std::printf(format, args...);
}

// The modules of the build lie beside the program's folder.
std::string DefaultModulesFolder() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string("modules") : (exe.parent_path().parent_path() / "modules").string();
}

bool ReportHub(const std::string& params) {
    try {
        kv::IPtr<kv::IGlobalVars> hub = kv::GetGlobalVars();
        const int rc = hub->Init(params);
        kv::IPtr<kv::IErrorInfo> error = hub->GetLastError();
        if (rc != 0) std::printf("全局访问接口初始化：%d [%d] %s\n", rc, error->GetErrorCode(), error->GetErrorMsg().c_str());
        else Progress("%s", "全局访问接口初始化：0\n");
        if (rc != 0) {
            std::fprintf(stderr, "全局访问接口初始化失败：%s\n", error->GetErrorMsg().c_str());
            return false;
        }
        kv::IPtr<kv::ISystemBusinessInfo> months = hub->GetSystemBusinessInfo();
        Progress("所得月份 SDYF=%s 扣缴月份 KJYF=%s\n", months->GetSDYF().c_str(), months->GetKJYF().c_str());
        return true;
    } catch (const std::exception& e) {
        std::printf("全局访问接口：%s\n", e.what());
        std::fprintf(stderr, "全局访问接口：%s\n", e.what());
        return false;
    }
}

// The donation schedules an earlier version kept in a file go into the
// database before anything reads them; a file that cannot is reported and
// the run goes on.
void ReportDonationFile() {
    const kvhost::TDonationFileOutcome outcome = kvhost::MoveDonationFileIntoDatabase();
    if (outcome.Message.empty()) return;
    std::printf("%s\n", outcome.Message.c_str());
    if (outcome.Failed || !outcome.KeptAs.empty()) std::fprintf(stderr, "%s\n", outcome.Message.c_str());
}

bool ReportCloud(int port) {
    try {
        kv::IPtr<kv::INetManager> cloud = kv::GetGlobalVars()->GetCloudNetManager();
        // A harmless query of code names: no usage data leaves without the user's consent.
        bool ok = cloud->Init() == 0;
        if (ok) {
            kv::IPtr<kv::INetInfo> request = cloud->NewNetInfo("NC002");
            ok = request != nullptr;
            if (ok) request->SetReqText("{\"codeType\":\"DM_GY_SWJG\",\"codes\":[]}");
            ok = ok && cloud->HttpPost(request.get()) == 0;
        }
        if (ok) Progress("云服务（模拟，127.0.0.1:%d）：连接成功\n", port);
        else std::printf("云服务（模拟，127.0.0.1:%d）：连接失败 %s\n", port, cloud->GetErrorInfo()->GetErrorMsg().c_str());
        if (!ok) std::fprintf(stderr, "云服务连接失败：%s\n", cloud->GetErrorInfo()->GetErrorMsg().c_str());
        return ok;
    } catch (const std::exception& e) {
        std::printf("云服务：%s\n", e.what());
        std::fprintf(stderr, "云服务：%s\n", e.what());
        return false;
    }
}

// The demo company's business-operation investors, for the payment views.
bool ReportDemoInvestors() {
    kvdemo::TDemoReport report;
    std::string error;
    if (!kvdemo::AddDemoInvestors(report, error)) {
        std::fprintf(stderr, "演示企业的生产经营投资者未能建立：%s\n", error.c_str());
        return false;
    }
    for (const std::string& line : report.Lines) std::printf("  %s\n", line.c_str());
    return true;
}

// The demo company's month, from staff to the filed and paid return: true
// when the tax office accepted it. On screen the month stops once its
// staff and wages are entered, for the clerk to calculate and file.
bool ReportDemoReturn(kvdemo::TDemoExtent extent) {
    kvdemo::TDemoReport report;
    std::string error;
    const bool ok = kvdemo::RunDemoReturn(report, error, extent);
    std::printf("演示企业 %s 月综合所得预扣预缴申报：\n", report.Month.c_str());
    // The result first, then the steps that led to it.
    if (ok)
        std::printf("  人员 %d 名，应补（退）税额 %s 元，申报状态：%s，缴款状态：%s\n", report.Persons, report.Tax.c_str(),
                    report.State.c_str(), report.Payment.c_str());
    else
        std::printf("  失败：%s\n", error.c_str());
    for (const std::string& line : report.Lines) std::printf("  %s\n", line.c_str());
    if (!ok) {
        std::fprintf(stderr, "演示企业的申报失败：%s\n", error.c_str());
        return false;
    }
    if (extent == kvdemo::TDemoExtent::Entered) return true;
    if (!report.Filed) std::fprintf(stderr, "演示企业本月的申报没有申报成功（%s）。\n", report.State.c_str());
    return report.Filed;
}

// What the loopback office holds lies beside the installation it serves,
// so that it outlives a run as the real office does; an installation made
// afresh meets a fresh office.
std::string OfficeStateFile(const std::string& install, bool freshInstallation) {
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::absolute(install, ec).lexically_normal();
    if (!folder.has_filename()) folder = folder.parent_path();
    const std::string file = folder.string() + ".taxsim.json";
    if (freshInstallation) std::filesystem::remove(file, ec);
    return file;
}

// A shell that did not log in told the user why through the UI service:
// the last message it showed since the start, else what the login said.
std::string WhyNotLoggedIn(const std::string& result, size_t shownBefore) {
    const std::vector<kvhost::TUIRecord> shown = kvhost::UIRecords();
    for (size_t i = shown.size(); i-- > shownBefore;)
        if (shown[i].Kind == "ShowInfo" || shown[i].Kind == "ShowWarning" || shown[i].Kind == "ShowError")
            return shown[i].Text;
    return result;
}

int Fail(const std::string& reason) {
    std::fprintf(stderr, "%s\n", reason.c_str());
    return kvhost::kExitFailed;
}

// Without a window a printed report stays in the installation's output
// folder; its path goes to the standard output.
void UsePrintedFilesOnOutput() {
    kvhost::TPlatformHooks hooks;
    hooks.ShowDocument = [](const std::string& file) {
        std::printf("打印文件：%s\n", file.c_str());
        return true;
    };
    kvhost::SetPlatformHooks(std::move(hooks));
}

// The walk's driver library: its start and its result.
using TWalkStartProc = bool (*)(const char* folder, int port, const char* secret, const char* account,
                                const char* password, const char* declarePassword);
using TWalkResultProc = int (*)();
TWalkResultProc g_walkResult = nullptr;

bool StartWalk(const kvhost::THostOptions& opt, const kvhost::TTaxSimProcess& taxsim, const kvdemo::TDemoLogin& login,
               std::string& error) {
    void* driver = ::dlopen(opt.WalkDriver.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!driver) {
        const char* why = ::dlerror();
        error = why ? why : opt.WalkDriver;
        return false;
    }
    auto start = reinterpret_cast<TWalkStartProc>(::dlsym(driver, "KvWalkStart"));
    g_walkResult = reinterpret_cast<TWalkResultProc>(::dlsym(driver, "KvWalkResult"));
    if (!start || !g_walkResult) {
        error = "[" + opt.WalkDriver + "]不是走查的步骤库。";
        return false;
    }
    return start(opt.Walk.c_str(), taxsim.Port(), taxsim.ControlSecret().c_str(), login.Account.c_str(),
                 login.Password.c_str(), login.DeclarePassword.c_str()) ||
           (error = "走查的步骤库拒绝开始。", false);
}

int WalkResult() { return g_walkResult ? g_walkResult() : 1; }

// The system edition the installation names ([Platform] XTBB) becomes the
// host-wide value "XTBB" the modules read.
void ShareEdition() {
    const std::string folder = kvhost::InstallationFolder();
    std::error_code ec;
    const std::string file = (std::filesystem::path(folder) / kvhost::kPlatformFile).string();
    if (folder.empty() || !std::filesystem::is_regular_file(file, ec)) return;
    kv::TMemIniFile platform;
    platform.SetText(kv::LoadStringFromFile(file));
    const std::string edition = kv::Trim(platform.ReadString("Platform", "XTBB", ""));
    if (!edition.empty()) kvhost::ServiceFactory()->GetSharedValues()->SetValue("XTBB", edition);
}

}  // namespace

int main(int argc, char** argv) {
    std::string guardError;
    if (!kvhost::GuardProcess(guardError)) return Fail(guardError);
    kvhost::THostOptions opt;
    std::string optionError;
    if (!kvhost::ParseHostOptions(std::vector<std::string>(argv + 1, argv + argc), opt, optionError)) {
        std::fprintf(stderr, "%s\n%s", optionError.c_str(), kvhost::HostUsage(argv[0]).c_str());
        return kvhost::kExitUsage;
    }
    g_verbose = opt.Verbose;
    if (opt.Help) {
        std::printf("%s", kvhost::HostUsage(argv[0]).c_str());
        return kvhost::kExitDone;
    }
    std::error_code ec;
    if (!opt.Modules.empty() && !std::filesystem::is_directory(opt.Modules, ec))
        return Fail("模块目录[" + opt.Modules + "]不存在或不是目录。");
    std::unique_ptr<kvhost::TWindowedHost> window;
    const bool walking = !opt.Walk.empty();
    if (opt.UI == "window" || !opt.Screenshots.empty() || walking)
        window = std::make_unique<kvhost::TWindowedHost>(argc, argv, opt.Screenshots.empty());
    else UsePrintedFilesOnOutput();
    if (!opt.Logs.empty()) kvhost::SetLogFolder(opt.Logs);
    kvhost::SetAppName("DrovaneARU");
    // The start parameters are the program's first argument, as the modules read it.
    kvhost::SetStartArguments({argv[0], opt.Params});
    std::string modules = opt.Modules;
    bool freshInstallation = !opt.Install.empty() && !std::filesystem::exists(opt.Install, ec);
    // The demo is seeded where the simulator runs: made all or nothing.
    const bool demo = !opt.Install.empty() && !opt.TaxSim.empty();
    // A new installation takes the default folder, an existing one names its own.
    std::optional<kvhost::TModulePreload> preload;
    if (!modules.empty() || freshInstallation) preload.emplace(modules.empty() ? DefaultModulesFolder() : modules);
    if (!opt.Install.empty()) {
        std::string error;
        if (!kvhost::CheckInstallationPath(opt.Install, error)) return Fail(error);
        if (!kvhost::LockInstallation(opt.Install, error)) return Fail(error);
        if (demo && !freshInstallation && kvdemo::HalfMadeDemo(opt.Install)) {
            if (!kvdemo::ClearHalfMadeDemo(opt.Install, error)) return Fail(error);
            std::printf("上次未建完的演示安装已清除，重新建立。\n");
            freshInstallation = true;
        }
        if (demo && freshInstallation && !kvdemo::MarkDemoBeingMade(opt.Install, error)) return Fail(error);
        if (!kvhost::CreateDemoInstallation(opt.Install, KV_DATA_DIR, modules.empty() ? DefaultModulesFolder() : modules,
                                            KV_QUARRIN_LIBRARY, error))
            return Fail("安装目录[" + opt.Install + "]不可用：" + error);
        if (modules.empty()) modules = kvhost::InstallationModulesFolder();
        kvhost::LinkRepairTool(KV_FIX_TOOL);
        Progress("安装目录：%s\n", kvhost::InstallationFolder().c_str());
        kvhost::ClearInstallationTemp();
        if (!kvhost::CheckInstallationDatabase(error)) return Fail(error);
    }
    if (preload) preload->Wait();
    kvhost::TTaxSimProcess taxsim;
    const std::string token = "demo-" + kv::TGUID::NewGUID().ToString();
    const kvdemo::TDemoLogin demoLogin = kvdemo::DemoLogin();
    if (!opt.TaxSim.empty()) {
        std::string error;
        const kvhost::TDemoOffice demo{kvdemo::kDemoDjxh, kvdemo::kDemoTaxNumber, demoLogin.Account,
                                       demoLogin.Password, demoLogin.DeclarePassword, demoLogin.Name};
        if (!taxsim.Start(opt.TaxSim, token, error, demo, OfficeStateFile(opt.Install, freshInstallation)) ||
            !kvhost::UseLoopbackServices(taxsim.Port(), 10, error))
            return Fail("模拟服务[" + opt.TaxSim + "]未能启动：" + error);
        // The simulator accepts this run's token: the shell's login signs in with it.
        kvhost::SetLoginCredential(token);
    }
    // The demo's own login: for the clerk at the window before it, after the month without one.
    const auto sayDemoLogin = [&] {
        if (taxsim.Port() > 0)
            std::printf("演示账号：%s  密码：%s  申报密码：%s\n", demoLogin.Account.c_str(), demoLogin.Password.c_str(),
                        demoLogin.DeclarePassword.c_str());
    };
    if (window) sayDemoLogin();
    // The walk drives the window from its login on.
    if (walking) {
        std::string error;
        if (!StartWalk(opt, taxsim, demoLogin, error)) return Fail("走查未能开始：" + error);
    }
    if (modules.empty()) modules = DefaultModulesFolder();
    kvhost::ServiceFactory();
    ShareEdition();
    // The window's own notices wait for an answer only where someone gives one.
    if (window && opt.Screenshots.empty()) kvhost::ServiceFactory()->GetSharedValues()->SetValue(kv::kSharedInteractive, "1");
    int rc = kvhost::kExitDone;
    {
        kvhost::TModuleLoader loader;
        std::vector<std::string> errors;
        const int n = loader.LoadFolder(modules, errors);
        preload.reset();
        for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
        loader.InitAll("SERVICEDLL=libSvalinor.so;" + opt.Params);
        Progress("已加载模块 %d 个\n", n);
        for (const auto& m : loader.Modules()) {
            if (m.Path.empty()) continue;
            Progress("%s: %zu 个服务\n", m.Name.c_str(), m.Services.size());
            for (const auto& s : m.Services) Progress("  %s\n", s.c_str());
        }
        bool ok = n > 0;
        if (!ok) rc = Fail("模块目录[" + modules + "]中没有可加载的模块。");
        kvhost::TShellRun shell(loader);
        bool loggedIn = true;
        if (ok && shell.Present() && !opt.Install.empty()) {
            std::string result;
            const size_t shown = kvhost::UIRecords().size();
            bool in = shell.Init();
            // The demo company is registered over the network before anyone signs in.
            if (std::string error; in && taxsim.Port() > 0 && !kvdemo::RegisterDemoCompany(token, error)) {
                std::fprintf(stderr, "%s\n", error.c_str());
                ok = false;
                rc = kvhost::kExitFailed;
            }
            in = in && ok && shell.Login(opt.Params, result);
            loggedIn = in;
            if (in) Progress("主界面模块：已登录（%s）\n", result.c_str());
            else std::printf("主界面模块：未能登录（%s）\n", WhyNotLoggedIn(result, shown).c_str());
        }
        // A clerk who closed the login dialog leaves the program.
        const bool givenUp = window && opt.Screenshots.empty() && !loggedIn;
        if (givenUp) {
            std::printf("未登录，程序退出。\n");
            ok = false;
        }
        if (ok && !opt.Install.empty()) ok = ReportHub(opt.Params);
        if (ok && !opt.Install.empty()) ReportDonationFile();
        if (ok && taxsim.Port() > 0)
            ok = ReportCloud(taxsim.Port()) &&
                 ReportDemoReturn(window ? kvdemo::TDemoExtent::Entered : kvdemo::TDemoExtent::Filed);
        // The business-operation investors join the register on screen; the
        // pictures of the month's views are taken without them, the payment
        // views' last, with them.
        if (ok && window && taxsim.Port() > 0) {
            if (!opt.Screenshots.empty()) kvhost::SetScjyPayDemoData(ReportDemoInvestors);
            else ok = ReportDemoInvestors();
        }
        if (std::string error; ok && demo && !kvdemo::MarkDemoMade(opt.Install, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            ok = false;
        }
        if (!ok && !givenUp) rc = kvhost::kExitFailed;
        if (!window) sayDemoLogin();
        // The views go before the modules that made them.
        if (window && n > 0 && !givenUp) {
            const int shown = window->Run(
                opt.Screenshots,
                [&shell](QWidget* area) {
                    if (!shell.ShowHome(area)) std::fprintf(stderr, "主界面模块没有显示首页。\n");
                },
                [&shell] { return shell.Exit(); });
            if (rc == kvhost::kExitDone) rc = shown;
        }
        if (walking && WalkResult() != 0) rc = kvhost::kExitFailed;
        window.reset();
        if (!shell.Exit()) std::fprintf(stderr, "主界面模块拒绝退出。\n");
        loader.FinalAll();
        kvhost::DropServices();
    }
    if (!opt.Install.empty()) {
        // The run's message files name people: they go with it. The
        // database this run made is expected at the next start.
        kvhost::ClearInstallationTemp();
        std::string unused;
        kvhost::CheckInstallationDatabase(unused);
    }
    return rc;
}
