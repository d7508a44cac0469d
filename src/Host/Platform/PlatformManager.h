// The host's platform manager over the current installation.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "HostApi.h"
#include "f_PlatformFunctionIntf.h"

namespace kvhost {

// The addresses of the adapters under a folder laid out as /sys/class/net
// (one sub-folder per adapter with its "address" and "type" files), sorted by
// adapter name; loopback adapters (type 772) and all-zero addresses are left
// out.
KVHOST_API std::vector<std::string> ReadAdapterAddresses(const std::string& netFolder);

// The desktop folder that an XDG user-dirs.dirs text names (XDG_DESKTOP_DIR,
// "$HOME/..." or absolute), home + "Desktop" when it names none; with a
// trailing "/".
KVHOST_API std::string XdgDesktopDir(const std::string& userDirs, const std::string& home);

// A report to print: PrintReport's arguments.
struct TPrintJob {
    std::string TemplateFile, DataFile, PrinterFile;
    int Copies = 0, Flags = 0;
    QWidget* Window = nullptr;
    kv::IMemTable* Table = nullptr;
    kv::IStringList* Params = nullptr;
    kv::IStringList* Pictures = nullptr;
};

// What the windowed host does for the platform; unset parts are written
// down as "Platform.<operation>" (headless).
struct TPlatformHooks {
    // True when the function ran.
    std::function<bool(const std::string& funcCode, std::string& params)> CallFunction;
    std::function<bool(QWidget* parent, const std::string& url)> ShowWebPage;
    std::function<void()> ShowNetworkSettings;
    // Signs in anew (a session that expired, a switch from offline).
    std::function<void()> Relogin;
    // Shows a produced document (a printed report's PDF) to the user.
    std::function<bool(const std::string& file)> ShowDocument;
    // Takes the place of the report engine (a print recorded by a test);
    // false with the reason.
    std::function<bool(const struct TPrintJob& job, std::string& error)> PrintReport;
};
KVHOST_API void SetPlatformHooks(TPlatformHooks hooks);

class TPlatformManager : public kv::TInterfacedObject,
                         public virtual kv::IPlatformManager,
                         public virtual kv::IPlatformFunctionNotice {
public:
    KV_INTERFACES(kv::TInterfacedObject, kv::IPlatformManager, kv::IPlatformFunctionNotice)

    std::string GetProductType() override;
    std::string GetEdition() override;
    bool IsNewEdition() override;
    std::string GetAreaCode() override;
    std::string GetAreaText() override;
    std::string GetRegisterText() override;
    std::string GetPlatformPath() override;
    std::string GetRootPath() override { return GetPlatformPath(); }
    std::string GetCommonFilesRoot() override;
    // From $XDG_CONFIG_HOME/user-dirs.dirs (default ~/.config).
    std::string GetDesktopPath() override;
    std::string GetStartInfo() override;
    kv::IPtr<kv::IDBMechanism> GetDBConnection(const std::string& name) override;
    void GetInstalledApps(kv::IStringList* list) override;
    std::string GetCurAppCode() override;
    bool GetAppEnabled(const std::string& code) override;
    std::string GetAppName(const std::string& code) override;
    std::string GetAppPath(const std::string& code) override;
    std::string GetAppUserDataPath(const std::string& code) override;
    std::string GetAppProductCode(const std::string& code) override;
    std::string GetAppVersion(const std::string& code) override;
    std::string GetAppFrameLowVersion(const std::string& code) override;
    std::string GetAppDbcFile(const std::string& code) override;
    std::string GetAppSysConfigFile(const std::string& code) override;
    std::string GetAppUserConfigFile(const std::string& code) override;
    // The library of the calling code, found by its return address.
    bool GetModuleKey(std::string& key) override;
    bool GetKeyFolder(const std::string& key, std::string& folder) override;
    void ShowWaitNotice(const std::string& text) override;
    void HideWaitNotice() override;
    // Written down as "Platform.TableChanged" with the values joined by "|".
    void NotifyTableChanged(const std::string& table, const std::string& djxh, int kjywrid, const std::string& swdjzh,
                            const std::string& mode, int flag) override;
    void NotifyTableChanged(const std::string& table, const std::string& djxh, const std::string& keyValue,
                            const std::string& keyName, const std::string& swdjzh, int kjywrid) override;
    bool GetSecret(const std::string& name, std::string& value) override;
    std::string GetEditionCode() override;
    std::string GetMac() override;
    kv::IPtr<kv::IProxyInfo> GetProxy(int kind, int flags) override;
    void Relogin() override;
    bool GetServerInfo(std::string& address, std::string& action, int& port, int& timeoutSeconds,
                       const std::string& appCode) override;
    // [Platform] XSBEdition and XSBStart of Platform.ini, "1" for yes.
    bool GetXSBEditionFlag() override;
    bool GetXSBStartFlag() override;
    // Those of /sys/class/net.
    void GetAdapterAddresses(kv::IStringList* list) override;

    // PlatformOperations.cpp
    bool CallFunction(int reserved, const std::string& funcCode, std::string& params) override;
    std::string GetSubAppPath(const std::string& code) override { return GetAppPath(code); }
    std::string GetSubAppName(const std::string& code) override { return GetAppName(code); }
    // [Platform] SubAppCode, else the current one.
    std::string GetSubAppCode() override;
    std::string GetCurSubApp() override { return GetCurAppCode(); }
    // [App.<code>] AppId, else the code.
    std::string GetAppId(const std::string& appCode) override;
    // [Platform] PlatformVersion.
    std::string GetPlatformVersion() override;
    // [User] of Platform.ini: Id, Name, Account, Mobile, Role.
    void GetCurrentUser(std::string& id, std::string& name, std::string& account, std::string& mobile,
                        std::string& role) override;
    bool SwitchSubApp(const std::string& code, const std::string& agentCode) override;
    void ShowNetworkSettings() override;
    bool ShowWebPage(QWidget* parent, const std::string& url, int reserved, int flags) override;
    void SetBadge(const std::string& name, int count) override;
    void SetNavIcon(const std::string& item, const std::string& params) override;
    void PrepareDialog() override;
    void BeforeBackup() override;
    bool AddUser(const std::string& params) override;
    bool UpdateUser(const std::string& params) override;
    bool DecryptText(const std::string& text, std::string& plain) override;
    // [CryptType] of Platform.ini, 0 when unset.
    int GetCryptType(const std::string& appCode) override;
    void SetCryptType(const std::string& appCode, int type) override;
    std::string GetCurModuleText() override;
    std::string GetCurPositionText() override;
    bool GetEmbeddedViewFlag() override { return false; }
    bool GetEmbeddedWebFlag() override { return false; }
    // [Platform] Check<code> of Platform.ini, "1" for yes.
    bool CheckCode(const std::string& code) override;
    void FunctionOpened(const std::string& funcCode) override;
    // [Platform] Division, else the area text.
    std::string GetDivisionText() override;
    // From uname: the system's name, nothing, its release.
    std::string GetOSText() override;
    std::string GetServicePackText() override { return {}; }
    std::string GetWindowsVersionText() override;
    // Draws the report to a new PDF in the installation's output folder and shows it
    // (headless: written down as "Platform.PrintReport" with the file).
    bool PrintReport(const std::string& templateFile, const std::string& dataFile, const std::string& printerFile,
                     int copies, int flags, QWidget* window, kv::IMemTable* table, kv::IStringList* params,
                     std::string& error, kv::IStringList* pictures) override;

    static kv::TClass ClassRef() {
        static const kv::TServiceClassRec rec{"TPlatformManager", []() -> kv::IInterface* {
                                                  return static_cast<kv::IPlatformManager*>(new TPlatformManager);
                                              }};
        return &rec;
    }
};

}  // namespace kvhost
