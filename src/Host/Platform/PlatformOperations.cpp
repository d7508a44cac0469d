// The platform manager's operations for the main window shell: running a
// host function, the user and the sub-applications, the web page and the
// platform's own settings in Platform.ini.
#include <algorithm>
#include <mutex>

#include "../BaseFuncs/BaseFuncs.h"
#include "../Menu/MenuManager.h"
#include "../Report/ReportPrinter.h"
#include "../ShareData/ShareData.h"
#include "../UI/HeadlessUI.h"
#include "Installation.h"
#include "PlatformManager.h"
#include "f_BusinessIntf.h"
#include "f_IniFiles.h"

namespace kvhost {
namespace {

std::mutex g_hooksMu;
TPlatformHooks& Hooks() {
    static auto* h = new TPlatformHooks;
    return *h;
}

TPlatformHooks CurrentHooks() {
    std::lock_guard<std::mutex> g(g_hooksMu);
    return Hooks();
}

std::mutex g_iniMu;

std::string IniValue(const std::string& section, const std::string& key, const std::string& def) {
    auto installation = CurrentInstallation();
    if (!installation) return def;
    return kv::GetBaseFuncs()->ReadIniString(installation->Root() + kPlatformFile, section, key, def);
}

bool WriteIniValue(const std::string& section, const std::string& key, const std::string& value) {
    auto installation = CurrentInstallation();
    if (!installation) return false;
    std::lock_guard<std::mutex> g(g_iniMu);
    return kv::GetBaseFuncs()->WriteIniString(installation->Root() + kPlatformFile, section, key, value);
}

// A function code the host's menus or functions carry.
bool IsMenuFunction(const std::string& funcCode) {
    for (const TMenuInfo& menu : HostMenus())
        for (const TMenuItemInfo& item : menu.Items)
            if (item.Code == funcCode) return true;
    for (const TMenuItemInfo& function : HostFunctions())
        if (function.Code == funcCode) return true;
    return false;
}

}  // namespace

void SetPlatformHooks(TPlatformHooks hooks) {
    std::lock_guard<std::mutex> g(g_hooksMu);
    Hooks() = std::move(hooks);
}

bool TPlatformManager::PrintReport(const std::string& templateFile, const std::string& dataFile,
                                   const std::string& printerFile, int copies, int flags, QWidget* window,
                                   kv::IMemTable* table, kv::IStringList* params, std::string& error,
                                   kv::IStringList* pictures) {
    try {
        error.clear();
        if (auto print = CurrentHooks().PrintReport)
            return print({templateFile, dataFile, printerFile, copies, flags, window, table, params, pictures}, error);
        const std::string pdf = NewReportFileName(templateFile);
        if (pdf.empty()) {
            error = "无法创建报表文件。";
            return false;
        }
        if (!RenderReport({templateFile, table, params, pictures}, pdf, error)) return false;
        auto show = CurrentHooks().ShowDocument;
        if (!show) {
            RecordUI("Platform.PrintReport", pdf);
            return true;
        }
        if (show(pdf)) return true;
        error = "无法打开报表文件：" + pdf;
        return false;
    } catch (const std::exception& e) {
        kv::LogMethodError("TPlatformManager.PrintReport", e);
        error = e.what();
        return false;
    }
}

bool TPlatformManager::CallFunction(int, const std::string& funcCode, std::string& params) {
    try {
        if (funcCode.empty()) return false;
        if (auto run = CurrentHooks().CallFunction) return run(funcCode, params);
        RecordUI("Platform.CallFunction", funcCode + "|" + params);
        return IsMenuFunction(funcCode);
    } catch (const std::exception& e) {
        kv::LogMethodError("TPlatformManager.CallFunction", e);
        return false;
    }
}

void TPlatformManager::FunctionOpened(const std::string& funcCode) {
    try {
        kv::LogDebug("TPlatformManager.FunctionOpened " + funcCode);
        RecordUI("Platform.FunctionOpened", funcCode);
    } catch (const std::exception& e) {
        kv::LogMethodError("TPlatformManager.FunctionOpened", e);
    }
}

std::string TPlatformManager::GetSubAppCode() {
    try {
        const std::string code = IniValue("Platform", "SubAppCode", "");
        return code.empty() ? GetCurAppCode() : code;
    } catch (const std::exception& e) {
        kv::LogMethodError("TPlatformManager.GetSubAppCode", e);
        return {};
    }
}

std::string TPlatformManager::GetAppId(const std::string& appCode) {
    try {
        const std::string id = IniValue("App." + appCode, "AppId", "");
        return id.empty() ? appCode : id;
    } catch (const std::exception& e) {
        kv::LogMethodError("TPlatformManager.GetAppId", e);
        return {};
    }
}

std::string TPlatformManager::GetPlatformVersion() {
    try {
        return IniValue("Platform", "PlatformVersion", "");
    } catch (const std::exception& e) {
        kv::LogMethodError("TPlatformManager.GetPlatformVersion", e);
        return {};
    }
}

void TPlatformManager::GetCurrentUser(std::string& id, std::string& name, std::string& account, std::string& mobile,
                                      std::string& role) {
    try {
        id = IniValue("User", "Id", "");
        name = IniValue("User", "Name", "");
        account = IniValue("User", "Account", "");
        mobile = IniValue("User", "Mobile", "");
        role = IniValue("User", "Role", "");
    } catch (const std::exception& e) {
        kv::LogMethodError("TPlatformManager.GetCurrentUser", e);
    }
}

bool TPlatformManager::SwitchSubApp(const std::string& code, const std::string& agentCode) {
    try {
        if (code.empty()) return false;
        auto installation = CurrentInstallation();
        if (!installation) return false;
        const auto& apps = installation->InstalledApps();
        if (std::find(apps.begin(), apps.end(), code) == apps.end()) {
            kv::LogError(kv::Format("[TPlatformManager.SwitchSubApp]子应用[%s]未安装。", {code}));
            return false;
        }
        RecordUI("Platform.SwitchSubApp", code + "|" + agentCode);
        return true;
    } catch (const std::exception& e) {
        kv::LogMethodError("TPlatformManager.SwitchSubApp", e);
        return false;
    }
}

void TPlatformManager::Relogin() {
    if (auto relogin = CurrentHooks().Relogin) relogin();
    else RecordUI("Platform.Relogin", "");
}

void TPlatformManager::ShowNetworkSettings() {
    if (auto show = CurrentHooks().ShowNetworkSettings) show();
    else RecordUI("Platform.ShowNetworkSettings", "");
}

bool TPlatformManager::ShowWebPage(QWidget* parent, const std::string& url, int, int) {
    try {
        const std::string lower = kv::LowerCase(url);
        if (lower.rfind("https://", 0) != 0 && lower.rfind("http://", 0) != 0) {
            kv::LogError(kv::Format("[TPlatformManager.ShowWebPage]地址[%s]不是网页地址。", {url}));
            return false;
        }
        if (auto show = CurrentHooks().ShowWebPage) return show(parent, url);
        RecordUI("Platform.ShowWebPage", url);
        return true;
    } catch (const std::exception& e) {
        kv::LogMethodError("TPlatformManager.ShowWebPage", e);
        return false;
    }
}

void TPlatformManager::SetBadge(const std::string& name, int count) {
    RecordUI("Platform.SetBadge", name + "|" + kv::IntToStr(count));
}
void TPlatformManager::SetNavIcon(const std::string& item, const std::string& params) {
    RecordUI("Platform.SetNavIcon", item + "|" + params);
}
void TPlatformManager::PrepareDialog() { RecordUI("Platform.PrepareDialog", ""); }
void TPlatformManager::BeforeBackup() { RecordUI("Platform.BeforeBackup", ""); }

bool TPlatformManager::AddUser(const std::string& params) {
    try {
        kv::IPtr<kv::IBaseFuncs> funcs = kv::GetBaseFuncs();
        const std::string id = funcs->GetParamValue(params, "UserId");
        if (id.empty()) return false;
        for (const char* key : {"Name", "Mobile"})
            if (!WriteIniValue("User." + id, key, funcs->GetParamValue(params, key))) return false;
        RecordUI("Platform.AddUser", id);
        return true;
    } catch (const std::exception& e) {
        kv::LogMethodError("TPlatformManager.AddUser", e);
        return false;
    }
}

bool TPlatformManager::UpdateUser(const std::string& params) { return AddUser(params); }

bool TPlatformManager::DecryptText(const std::string& text, std::string& plain) {
    plain.clear();
    return !text.empty() && kv::GetBaseFuncs()->DecryptShortText(text, plain);
}

int TPlatformManager::GetCryptType(const std::string& appCode) {
    try {
        return kv::StrToIntDef(IniValue("CryptType", appCode, "0"), 0);
    } catch (const std::exception& e) {
        kv::LogMethodError("TPlatformManager.GetCryptType", e);
        return 0;
    }
}

void TPlatformManager::SetCryptType(const std::string& appCode, int type) {
    try {
        if (!appCode.empty() && !WriteIniValue("CryptType", appCode, kv::IntToStr(type)))
            throw kv::Exception("写入平台设置失败。");
    } catch (const std::exception& e) {
        kv::LogMethodError("TPlatformManager.SetCryptType", e);
    }
}

std::string TPlatformManager::GetCurModuleText() { return ViewModuleState().Code; }

std::string TPlatformManager::GetCurPositionText() { return DialogModuleState().Code; }

}  // namespace kvhost
