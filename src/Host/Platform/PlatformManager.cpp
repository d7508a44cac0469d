#include "PlatformManager.h"

#include <dlfcn.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "../BaseFuncs/BaseFuncs.h"
#include "../UI/HeadlessUI.h"
#include "Installation.h"
#include "f_BusinessIntf.h"
#include "f_IniFiles.h"

namespace kvhost {
namespace {

// Every answer comes from the installation as it stands; none while there is none.
template <class R, class F>
R Ask(const char* method, R none, F f) {
    try {
        auto installation = CurrentInstallation();
        return installation ? f(*installation) : none;
    } catch (const std::exception& e) {
        kv::LogError(std::string("[TPlatformManager.") + method + "]" + e.what());
        return none;
    }
}

// A section of Platform.ini other than [Platform] (the proxy, the server).
kv::TMemIniFile PlatformIni(const TInstallation& i) {
    kv::TMemIniFile ini;
    ini.SetText(kv::LoadStringFromFile(i.Root() + kPlatformFile));
    return ini;
}

class TProxyInfo : public kv::TInterfacedObject, public virtual kv::IProxyInfo {
public:
    KV_INTERFACES(kv::TInterfacedObject, kv::IProxyInfo)
    bool GetEnabled() override { return Enabled; }
    int GetKind() override { return Kind; }
    std::string GetPassword() override { return Password; }
    int GetPort() override { return Port; }
    std::string GetHost() override { return Host; }
    std::string GetUser() override { return User; }

    bool Enabled = false;
    int Kind = 0, Port = 0;
    std::string Password, Host, User;
};

std::string AppText(const char* method, const std::string& code, std::string TAppEntry::*field) {
    return Ask<std::string>(method, {}, [&](const TInstallation& i) { return i.App(code).*field; });
}

}  // namespace

std::string TPlatformManager::GetProductType() {
    return Ask<std::string>("GetProductType", {}, [](const TInstallation& i) { return i.Value("ProductType"); });
}
std::string TPlatformManager::GetEdition() {
    return Ask<std::string>("GetEdition", {}, [](const TInstallation& i) { return i.Value("Edition"); });
}
bool TPlatformManager::IsNewEdition() {
    return Ask<bool>("IsNewEdition", false, [](const TInstallation& i) { return i.Value("NewEdition") == "1"; });
}
std::string TPlatformManager::GetAreaCode() {
    return Ask<std::string>("GetAreaCode", {}, [](const TInstallation& i) { return i.Value("AreaCode"); });
}
std::string TPlatformManager::GetAreaText() {
    return Ask<std::string>("GetAreaText", {}, [](const TInstallation& i) { return i.Value("AreaText"); });
}
std::string TPlatformManager::GetRegisterText() {
    return Ask<std::string>("GetRegisterText", {}, [](const TInstallation& i) { return i.Value("RegisterText"); });
}
std::string TPlatformManager::GetPlatformPath() {
    return Ask<std::string>("GetPlatformPath", {}, [](const TInstallation& i) { return i.Root(); });
}
std::string TPlatformManager::GetCommonFilesRoot() {
    return Ask<std::string>("GetCommonFilesRoot", {}, [](const TInstallation& i) { return i.Root() + "Common/"; });
}
// Not inlined, so that the return address is the caller's.
__attribute__((noinline)) bool TPlatformManager::GetModuleKey(std::string& key) {
    key.clear();
    void* const caller = __builtin_return_address(0);
    try {
        Dl_info info{};
        if (!dladdr(caller, &info) || !info.dli_fname) return false;
        std::error_code ec;
        std::filesystem::path file(info.dli_fname);
        // A library loaded by a relative name is named so, against the
        // working folder; the program itself may be named as it was started.
        if (!file.is_absolute()) {
            const std::filesystem::path loaded = std::filesystem::absolute(file, ec);
            file = !ec && std::filesystem::is_regular_file(loaded, ec) ? loaded
                                                                        : std::filesystem::read_symlink("/proc/self/exe", ec);
        }
        if (ec) return false;
        key = std::filesystem::weakly_canonical(file, ec).string();
        return !ec && !key.empty();
    } catch (const std::exception& e) {
        kv::LogMethodError("TPlatformManager.GetModuleKey", e);
        key.clear();
        return false;
    }
}

bool TPlatformManager::GetKeyFolder(const std::string& key, std::string& folder) {
    folder.clear();
    try {
        std::error_code ec;
        if (key.empty() || !std::filesystem::is_regular_file(key, ec)) return false;
        folder = std::filesystem::path(key).parent_path().string();
        return !folder.empty();
    } catch (const std::exception& e) {
        kv::LogMethodError("TPlatformManager.GetKeyFolder", e);
        return false;
    }
}

std::string TPlatformManager::GetDesktopPath() {
    return Ask<std::string>("GetDesktopPath", {}, [](const TInstallation&) {
        const char* homeVar = std::getenv("HOME");
        const std::string home = kv::IncludeTrailingPathDelimiter(homeVar ? homeVar : "");
        const char* configVar = std::getenv("XDG_CONFIG_HOME");
        const std::string config =
            configVar && *configVar ? kv::IncludeTrailingPathDelimiter(configVar) : home + ".config/";
        std::string userDirs;
        std::error_code ec;
        if (std::filesystem::is_regular_file(config + "user-dirs.dirs", ec))
            userDirs = kv::LoadStringFromFile(config + "user-dirs.dirs");
        return XdgDesktopDir(userDirs, home);
    });
}
std::string TPlatformManager::GetStartInfo() {
    return Ask<std::string>("GetStartInfo", {}, [](const TInstallation& i) { return i.Value("StartInfo"); });
}

// The host holds no database connection of its own; the hub opens it.
kv::IPtr<kv::IDBMechanism> TPlatformManager::GetDBConnection(const std::string&) { return nullptr; }

void TPlatformManager::GetInstalledApps(kv::IStringList* list) {
    Ask<int>("GetInstalledApps", 0, [list](const TInstallation& i) {
        if (list)
            for (const std::string& code : i.InstalledApps()) list->Add(code);
        return 0;
    });
}

std::string TPlatformManager::GetCurAppCode() {
    return Ask<std::string>("GetCurAppCode", {}, [](const TInstallation& i) { return i.Value("CurrentApp"); });
}

bool TPlatformManager::GetAppEnabled(const std::string& code) {
    return Ask<bool>("GetAppEnabled", false, [&](const TInstallation& i) { return i.App(code).Enabled; });
}
std::string TPlatformManager::GetAppName(const std::string& code) { return AppText("GetAppName", code, &TAppEntry::Name); }
std::string TPlatformManager::GetAppPath(const std::string& code) { return AppText("GetAppPath", code, &TAppEntry::Path); }
std::string TPlatformManager::GetAppUserDataPath(const std::string& code) {
    return AppText("GetAppUserDataPath", code, &TAppEntry::UserDataPath);
}
std::string TPlatformManager::GetAppProductCode(const std::string& code) {
    return AppText("GetAppProductCode", code, &TAppEntry::ProductCode);
}
std::string TPlatformManager::GetAppVersion(const std::string& code) {
    return AppText("GetAppVersion", code, &TAppEntry::Version);
}
std::string TPlatformManager::GetAppFrameLowVersion(const std::string& code) {
    return AppText("GetAppFrameLowVersion", code, &TAppEntry::FrameLowVersion);
}
std::string TPlatformManager::GetAppDbcFile(const std::string& code) {
    return Ask<std::string>("GetAppDbcFile", {},
                            [&](const TInstallation& i) { return i.App(code).Path + "AppComs/DB/ARUKHDDB.dbc"; });
}
std::string TPlatformManager::GetAppSysConfigFile(const std::string& code) {
    return Ask<std::string>("GetAppSysConfigFile", {},
                            [&](const TInstallation& i) { return i.App(code).Path + "AppConfig.ini"; });
}
std::string TPlatformManager::GetAppUserConfigFile(const std::string& code) {
    return Ask<std::string>("GetAppUserConfigFile", {},
                            [&](const TInstallation& i) { return i.App(code).UserDataPath + "UserConfig.ini"; });
}

void TPlatformManager::ShowWaitNotice(const std::string& text) { RecordUI("WaitNotice.Show", text); }
void TPlatformManager::HideWaitNotice() { RecordUI("WaitNotice.Hide", ""); }

void TPlatformManager::NotifyTableChanged(const std::string& table, const std::string& djxh, int kjywrid,
                                          const std::string& swdjzh, const std::string& mode, int flag) {
    RecordUI("Platform.TableChanged",
             table + "|" + djxh + "|" + kv::IntToStr(kjywrid) + "|" + swdjzh + "|" + mode + "|" + kv::IntToStr(flag));
}

void TPlatformManager::NotifyTableChanged(const std::string& table, const std::string& djxh,
                                          const std::string& keyValue, const std::string& keyName,
                                          const std::string& swdjzh, int kjywrid) {
    RecordUI("Platform.TableChanged",
             table + "|" + djxh + "|" + keyValue + "|" + keyName + "|" + swdjzh + "|" + kv::IntToStr(kjywrid));
}

bool TPlatformManager::GetSecret(const std::string& name, std::string& value) {
    return Ask<bool>("GetSecret", false, [&](const TInstallation& i) { return i.Secret(name, value); });
}

}  // namespace kvhost

namespace kvhost {

std::string TPlatformManager::GetEditionCode() {
    return Ask<std::string>("GetEditionCode", {}, [](const TInstallation& i) { return i.Value("EditionCode"); });
}

std::string TPlatformManager::GetMac() {
    return Ask<std::string>("GetMac", {}, [](const TInstallation& i) {
        const std::string mac = i.Value("Mac");
        return mac.empty() ? i.Value("RegisterText") : mac;
    });
}

// [Proxy] of Platform.ini: Enabled, Kind, Host, Port, User and Password,
// the password sealed with the installation's short-text cipher.
kv::IPtr<kv::IProxyInfo> TPlatformManager::GetProxy(int, int) {
    return Ask<kv::IPtr<kv::IProxyInfo>>("GetProxy", nullptr, [](const TInstallation& i) -> kv::IPtr<kv::IProxyInfo> {
        const kv::TMemIniFile ini = PlatformIni(i);
        if (!ini.SectionExists("Proxy")) return nullptr;
        auto proxy = kv::New<TProxyInfo>();
        proxy->Enabled = ini.ReadString("Proxy", "Enabled", "0") == "1";
        proxy->Kind = kv::StrToIntDef(ini.ReadString("Proxy", "Kind", "0"), 0);
        proxy->Host = ini.ReadString("Proxy", "Host", "");
        proxy->Port = kv::StrToIntDef(ini.ReadString("Proxy", "Port", "0"), 0);
        proxy->User = ini.ReadString("Proxy", "User", "");
        const std::string sealed = ini.ReadString("Proxy", "Password", "");
        if (!sealed.empty() && !TBaseFuncs().DecryptShortText(sealed, proxy->Password))
            kv::LogError("[TPlatformManager.GetProxy]代理服务器密码无法解密");
        return proxy;
    });
}


// [Server] of Platform.ini: ServerIP, ServerAction, Port and Timeout.
bool TPlatformManager::GetServerInfo(std::string& address, std::string& action, int& port, int& timeoutSeconds,
                                     const std::string&) {
    return Ask<bool>("GetServerInfo", false, [&](const TInstallation& i) {
        const kv::TMemIniFile ini = PlatformIni(i);
        address = kv::Trim(ini.ReadString("Server", "ServerIP", ""));
        if (address.empty()) return false;
        action = kv::Trim(ini.ReadString("Server", "ServerAction", ""));
        port = kv::StrToIntDef(ini.ReadString("Server", "Port", "0"), 0);
        timeoutSeconds = kv::StrToIntDef(ini.ReadString("Server", "Timeout", "120"), 120);
        return true;
    });
}

bool TPlatformManager::GetXSBEditionFlag() {
    return Ask<bool>("GetXSBEditionFlag", false, [](const TInstallation& i) { return i.Value("XSBEdition") == "1"; });
}

bool TPlatformManager::GetXSBStartFlag() {
    return Ask<bool>("GetXSBStartFlag", false, [](const TInstallation& i) { return i.Value("XSBStart") == "1"; });
}

std::string XdgDesktopDir(const std::string& userDirs, const std::string& home) {
    std::string folder = home + "Desktop";
    for (const std::string& raw : kv::SplitString(userDirs, '\n')) {
        const std::string line = kv::Trim(raw);
        constexpr std::string_view key = "XDG_DESKTOP_DIR=";
        if (line.rfind(key, 0) != 0) continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        if (value.rfind("$HOME", 0) == 0) {
            std::string rest = value.substr(5);
            if (!rest.empty() && rest.front() == '/') rest.erase(0, 1);
            value = home + rest;
        }
        if (!value.empty() && value.front() == '/') folder = value;
    }
    return kv::IncludeTrailingPathDelimiter(folder);
}

std::vector<std::string> ReadAdapterAddresses(const std::string& netFolder) {
    namespace fs = std::filesystem;
    constexpr const char* kLoopbackType = "772";
    std::vector<std::pair<std::string, std::string>> found;
    std::error_code ec;
    for (const fs::directory_entry& adapter : fs::directory_iterator(netFolder, ec)) {
        const auto read = [&](const char* file) {
            std::ifstream in(adapter.path() / file);
            std::string line;
            std::getline(in, line);
            return kv::Trim(line);
        };
        const std::string address = kv::LowerCase(read("address"));
        if (address.empty() || read("type") == kLoopbackType) continue;
        if (address.find_first_not_of("0:") == std::string::npos) continue;
        found.emplace_back(adapter.path().filename().string(), address);
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> addresses;
    for (const auto& [name, address] : found) addresses.push_back(address);
    return addresses;
}

void TPlatformManager::GetAdapterAddresses(kv::IStringList* list) {
    try {
        if (!list) return;
        for (const std::string& a : ReadAdapterAddresses("/sys/class/net")) list->Add(a);
    } catch (const std::exception& e) {
        kv::LogError(std::string("[TPlatformManager.GetAdapterAddresses]") + e.what());
    }
}

bool TPlatformManager::CheckCode(const std::string& code) {
    return Ask<bool>("CheckCode", false, [&](const TInstallation& i) {
        return !code.empty() && i.Value(("Check" + code).c_str()) == "1";
    });
}

std::string TPlatformManager::GetDivisionText() {
    return Ask<std::string>("GetDivisionText", {}, [](const TInstallation& i) {
        const std::string division = i.Value("Division");
        return division.empty() ? i.Value("AreaText") : division;
    });
}

std::string TPlatformManager::GetOSText() {
    utsname u{};
    return ::uname(&u) == 0 ? std::string(u.sysname) : std::string();
}

std::string TPlatformManager::GetWindowsVersionText() {
    utsname u{};
    return ::uname(&u) == 0 ? std::string(u.release) : std::string();
}

}  // namespace kvhost
