// The start of the shell: the service library, the company manager, the
// service centre, the login and the home page.
#include <dlfcn.h>

#include <filesystem>
#include <memory>
#include <mutex>

#include "f_AppMainEntries.h"
#include "f_AppMainFuncs.h"
#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_DayLog.h"
#include "f_NamedEvent.h"
#include "f_ParamText.h"
#include "f_ProgramStart.h"
#include "f_ShellViews.h"
#include "f_StartupRepairs.h"
#include "f_VarConstIntf.h"
#include "f_ViewMessages.h"

namespace kv::appmain {
namespace {

constexpr const char* kServiceLibrary = "libSvalinor.so";
constexpr size_t kFactoryBuffer = 4096;
constexpr uint32_t kMsgHomeReload = 1043;
constexpr uint32_t kMsgHomeLogined = 1044;
// Posted with the message: it must outlive the call.
constexpr const char* kSwitchTaxpayer = "Switch taxpayer.";

std::mutex g_mu;
void* g_serviceLib = nullptr;
std::unique_ptr<TNamedEvent> g_startEvent;

extern "C" typedef bool (*TInitServiceFactoryProc)(const char* buffer);

// At the module's unload the start event no longer says the host started.
struct TUnloadHook {
    ~TUnloadHook();
} g_unloadHook;

// The host program's name from its first argument: "DrovaneARU" or
// "DrovaneARU2", without regard to case.
bool StartedByHostProgram() {
    const std::string program = std::filesystem::path(GetBaseFuncs()->ParamStr(0)).filename().string();
    return SameText(program, "DrovaneARU") || SameText(program, "DrovaneARU2");
}

// The folder of the running program (not the working folder).
std::string ProgramFolder() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

void OpenStartEvent() {
    auto event = std::make_unique<TNamedEvent>(kStartEventName, StartEventFolder());
    if (!event->Create(false) || !event->Set()) {
        LogError("[InitSubApp]启动事件" + event->FileName() + "无法置位。");
        return;
    }
    std::lock_guard<std::mutex> g(g_mu);
    g_startEvent = std::move(event);
}

}  // namespace

std::string StartEventFolder() { return GetPlatformManager()->GetRootPath() + "Common/"; }

bool HoldsStartEvent() {
    std::lock_guard<std::mutex> g(g_mu);
    return g_startEvent != nullptr;
}

TUnloadHook::~TUnloadHook() { CloseStartEvent(); }

void CloseStartEvent() {
    std::unique_ptr<TNamedEvent> event;
    {
        std::lock_guard<std::mutex> g(g_mu);
        event.swap(g_startEvent);
    }
    // An installation removed while the module was loaded keeps no event to reset.
    if (event && event->Exists()) event->Reset();
}

bool InitServiceLib() {
    std::lock_guard<std::mutex> g(g_mu);
    if (g_serviceLib) return true;
    const std::string beside = GetModuleFolder() + "Common/" + kServiceLibrary;
    std::error_code ec;
    void* lib = dlopen(std::filesystem::exists(beside, ec) ? beside.c_str() : kServiceLibrary, RTLD_NOW);
    if (!lib) {
        const char* why = dlerror();
        LogError(std::string("[InitServiceLib]") + (why ? why : kServiceLibrary));
        return false;
    }
    auto init = reinterpret_cast<TInitServiceFactoryProc>(dlsym(lib, "InitServiceFactory"));
    if (!init) {
        const char* why = dlerror();
        LogError(std::string("[InitServiceLib]") + (why ? why : "InitServiceFactory"));
        return false;
    }
    std::string buffer(kFactoryBuffer, '\0');
    buffer.replace(0, std::strlen(kProductCode), kProductCode);
    if (!init(buffer.data())) return false;
    g_serviceLib = lib;  // kept for the life of the process
    return true;
}

void ExecuteKVFuWuZhongXin() {
    KV_TRACE("ExecuteKVFuWuZhongXin");
    try {
        if (GetGlobalVars()->IsHallEdition()) return;
        IPtr<IPlatformManager> platform = ShellPlatformManager();
        const std::string folder = platform->GetSubAppPath("M9");
        if (folder.empty()) return;
        const std::string program = IncludeTrailingPathDelimiter(folder) + "Startup/kvServiceCenter/kvfwzxDrainage";
        std::error_code ec;
        if (!std::filesystem::is_regular_file(program, ec)) return;
        const std::string area = platform->GetAreaCode();
        if (area.substr(0, 2) != "44" || area.substr(0, 4) == "4403") return;
        // The centre serves the whole province: the area sent is always 440000.
        StartProgram(program, {Format("ChannelId=dkdj;AreaCode=%s;Mode=start", {"440000"})}, "");
    } catch (const std::exception& e) {
        LogError(std::string("[ExecuteKVFuWuZhongXin]") + e.what());
    }
}

extern "C" int32_t OnLoginedEvent(int32_t) {
    KV_TRACE("OnLoginedEvent");
    try {
        QWidget* home = WidgetOf(GetGlobalSubAppInfo()->GetMainViewHandle());
        if (!home) return 0;
        PostViewMessage(home, kMsgHomeLogined, 0, 0);
        PostViewMessage(home, kMsgHomeReload, reinterpret_cast<intptr_t>(kSwitchTaxpayer), 0, kSwitchTaxpayer);
        return 0;
    } catch (const std::exception& e) {
        LogError(std::string("[OnLoginedEvent]") + e.what());
        return -1;
    }
}

}  // namespace kv::appmain

using namespace kv;
using namespace kv::appmain;

bool InitSubApp(intptr_t, intptr_t) {
    bool result = false;
    bool splashOpen = false;
    try {
        KV_TRACE("InitSubApp");
        WriteDayLog("InitSubApp");
        if (StartedByHostProgram()) OpenStartEvent();
        if (!InitServiceLib()) {
            WriteDayLog("init failed!");
            kestrune::InfoMsgBox("初始化基础服务组件异常，请联系主管税务机关。", 0);
        } else if (IPtr<IServiceFactory> factory = GetServiceFactory();
                   !factory || !factory->LoadServiceConfig(GetModuleFolder() + "ServiceConfig.app", nullptr)) {
            WriteDayLog("basic init failed!");
            kestrune::InfoMsgBox(factory ? factory->GetLastErrorText() : "服务工厂不可用。", 0);
        } else {
            factory->SetAppName(kProductCode);
            kestrune::SplashStatus("正在初始化系统...");
            splashOpen = true;
            IPtr<IDKDJCompanyManager> manager = GetDKDJCompanyManager();
            if (!manager->Init()) {
                GetUIService()->ShowInfo(manager->GetErrorInfo()->GetErrorMsg());
                kestrune::CloseSplash();
                splashOpen = false;
            } else {
                kestrune::CloseSplash();
                splashOpen = false;
                RunStartupRepairs();
                result = true;
                ExecuteKVFuWuZhongXin();
                ClearEnvironment(ProgramFolder());
            }
        }
    } catch (const std::exception& e) {
        LogError(std::string("[InitSubApp]") + e.what());
        if (splashOpen) kestrune::CloseSplash();
    }
    SetCurrentState(0);
    return result;
}

void ExtraInit(intptr_t, intptr_t, TParamBuffer* params) {
    bool ok = false;
    try {
        KV_TRACE("ExtraInit");
        kestrune::SplashStatus("正在初始化，请稍后...");
        LogError("ExtraInit 参数：" + ReadParamBuffer(params));
        IPtr<IDKDJCompanyManager> manager = GetDKDJCompanyManager();
        HandViewsTo(*manager);
        manager->SetOnLogined(&OnLoginedEvent);
        manager->SetWelcomeView(WelcomeView());
        manager->GetErrorInfo()->Clear();
        const bool loggedIn = manager->Login(GetUIService()->GetProgressView().get());
        const std::string why = manager->GetErrorInfo()->GetErrorMsg();
        if (!why.empty()) GetUIService()->ShowInfo(why);
        ok = loggedIn ||
             (GetGlobalSysConfig()->GetIsLogInByDVEvenue() && GetGlobalSubAppInfo()->GetSFNSGLRJ());
        if (ok) LogError("进入系统!");
    } catch (const std::exception& e) {
        LogError(std::string("[ExtraInit]") + e.what());
    }
    try {
        std::string text = ReadParamBuffer(params);
        text = SetParamValue(text, "ExecuteRet", ok ? "True" : "False");
        if (!ok) text = SetParamValue(text, "returncode", "1");
        WriteParamBuffer(params, text, "ExtraInit");
        kestrune::CloseSplash();
    } catch (const std::exception& e) {
        LogError(std::string("[ExtraInit]") + e.what());
    }
}

void AirInit(intptr_t, intptr_t, TParamBuffer*) {}

bool ShowFrmView(intptr_t, QWidget* parent, TParamBuffer* params) {
    try {
        KV_TRACE("ShowFrmView");
        QWidget* home = HomePage(parent);
        if (!home) throw Exception("首页尚未提供。");
        kestrune::ModuleFormShowProc(parent, home, ReadParamBuffer(params), 0, 0, 0, 1);
        return true;
    } catch (const std::exception& e) {
        LogError(std::string("[ShowFrmView]") + e.what());
        return false;
    }
}
