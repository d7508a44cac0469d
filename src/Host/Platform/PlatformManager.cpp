#include "PlatformManager.h"

#include "../UI/HeadlessUI.h"
#include "Installation.h"
#include "f_BusinessIntf.h"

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

bool TPlatformManager::GetSecret(const std::string& name, std::string& value) {
    return Ask<bool>("GetSecret", false, [&](const TInstallation& i) { return i.Secret(name, value); });
}

}  // namespace kvhost
