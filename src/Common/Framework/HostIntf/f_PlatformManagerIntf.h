// The host's platform manager: which product and edition runs, in which
// area, where the platform and its sub-applications are installed and what
// files they keep, how the platform was started, and the installation's
// secrets. Folder texts end with "/". No method raises.
#pragma once

#include <cstdlib>
#include <string>

#include "f_DBIntf.h"
#include "f_ServiceIntf.h"

class QWidget;

namespace kv {

// The proxy the platform is set to use.
struct IProxyInfo : virtual IInterface {
    KV_DECLARE_IID("{0B7E4D2A-93C1-4F5E-8A6B-2D1C7E9F3A54}");
    virtual bool GetEnabled() = 0;
    // 0 HTTP, 1 SOCKS5.
    virtual int GetKind() = 0;
    virtual std::string GetPassword() = 0;
    virtual int GetPort() = 0;
    virtual std::string GetHost() = 0;
    virtual std::string GetUser() = 0;
};

struct IMemTable;

struct IPlatformManager : virtual IInterface {
    KV_DECLARE_IID("{644D3FE1-3F3E-47E4-A51C-8FC1179C5494}");

    virtual std::string GetProductType() = 0;
    virtual std::string GetEdition() = 0;
    virtual bool IsNewEdition() = 0;
    virtual std::string GetAreaCode() = 0;
    virtual std::string GetAreaText() = 0;
    // The registration text of the machine (its network address).
    virtual std::string GetRegisterText() = 0;
    // The platform's installation folder; empty while there is none.
    virtual std::string GetPlatformPath() = 0;
    virtual std::string GetRootPath() = 0;
    virtual std::string GetCommonFilesRoot() = 0;
    // The user's desktop folder; it need not exist.
    virtual std::string GetDesktopPath() = 0;
    // The text the platform was started with.
    virtual std::string GetStartInfo() = 0;
    // An open connection the platform holds under that name; nil when none.
    virtual IPtr<IDBMechanism> GetDBConnection(const std::string& name) = 0;

    // Codes of the installed sub-applications, appended to the list.
    virtual void GetInstalledApps(IStringList* list) = 0;
    virtual std::string GetCurAppCode() = 0;
    virtual bool GetAppEnabled(const std::string& code) = 0;
    virtual std::string GetAppName(const std::string& code) = 0;
    virtual std::string GetAppPath(const std::string& code) = 0;
    virtual std::string GetAppUserDataPath(const std::string& code) = 0;
    virtual std::string GetAppProductCode(const std::string& code) = 0;
    virtual std::string GetAppVersion(const std::string& code) = 0;
    virtual std::string GetAppFrameLowVersion(const std::string& code) = 0;
    virtual std::string GetAppDbcFile(const std::string& code) = 0;
    // The plain settings file of the sub-application and of its user.
    virtual std::string GetAppSysConfigFile(const std::string& code) = 0;
    virtual std::string GetAppUserConfigFile(const std::string& code) = 0;

    // A notice the user sees while a long step runs; headless hosts keep it.
    virtual void ShowWaitNotice(const std::string& text) = 0;
    virtual void HideWaitNotice() = 0;

    // A secret of the installation (keys of its sealed files); false when the
    // installation has none of that name. Never written to a log.
    virtual bool GetSecret(const std::string& name, std::string& value) = 0;

    // Tells the platform that a module changed the rows of a table of the
    // agent (mode "FULL": any rows).
    virtual void NotifyTableChanged(const std::string& table, const std::string& djxh, int kjywrid,
                                    const std::string& swdjzh, const std::string& mode, int flag) = 0;
    // The same for the rows of one key value, such as the returns of a
    // period (key name "SDYF").
    virtual void NotifyTableChanged(const std::string& table, const std::string& djxh, const std::string& keyValue,
                                    const std::string& keyName, const std::string& swdjzh, int kjywrid) = 0;
    // What the network channels ask of the platform.
    virtual std::string GetEditionCode() = 0;
    // The machine's network address as the services take it.
    virtual std::string GetMac() = 0;
    // nil when no proxy is set; both arguments are reserved (0).
    virtual IPtr<IProxyInfo> GetProxy(int kind, int flags) = 0;
    // Starts a new login of the user.
    virtual void Relogin() = 0;
    // The acceptance server of the sub-application: address with scheme,
    // server action (path), port and time-out in seconds; false when the
    // platform has none.
    virtual bool GetServerInfo(std::string& address, std::string& action, int& port, int& timeoutSeconds,
                               const std::string& appCode) = 0;

    // The two yes/no marks of the platform that a declaration status
    // broadcast reports as one (either makes it "1").
    virtual bool GetXSBEditionFlag() = 0;
    virtual bool GetXSBStartFlag() = 0;
    // The hardware addresses of the machine's network adapters, loopback
    // left out, appended to the list one a line ("aa:bb:cc:dd:ee:ff").
    virtual void GetAdapterAddresses(IStringList* list) = 0;

    // ---- what the main window shell asks of the platform
    // Runs a host function or a module's view by its code (the
    // sub-application code and "300-..." or a host code such as
    // "01010-01-09"); params may be changed. False when nothing runs it.
    virtual bool CallFunction(int reserved, const std::string& funcCode, std::string& params) = 0;
    // GetAppPath and GetAppName under the shell's names.
    virtual std::string GetSubAppPath(const std::string& code) = 0;
    virtual std::string GetSubAppName(const std::string& code) = 0;
    // The code of the client the platform runs ("M7" the sibling client).
    virtual std::string GetSubAppCode() = 0;
    // The sub-application the user works in now.
    virtual std::string GetCurSubApp() = 0;
    virtual std::string GetAppId(const std::string& appCode) = 0;
    // "V3.0.181" and the like.
    virtual std::string GetPlatformVersion() = 0;
    // The platform user: identifier, name, account, mobile number, role.
    virtual void GetCurrentUser(std::string& id, std::string& name, std::string& account, std::string& mobile,
                                std::string& role) = 0;
    // Leaves for another sub-application with the agent's code.
    virtual bool SwitchSubApp(const std::string& code, const std::string& agentCode) = 0;
    virtual void ShowNetworkSettings() = 0;
    // Opens an http(s) address in the system browser; false for any other.
    virtual bool ShowWebPage(QWidget* parent, const std::string& url, int reserved, int flags) = 0;
    virtual void SetBadge(const std::string& name, int count) = 0;
    virtual void SetNavIcon(const std::string& item, const std::string& params) = 0;
    virtual void PrepareDialog() = 0;
    // Before a backup of the platform's databases: they are closed.
    virtual void BeforeBackup() = 0;
    // The platform user of a tax declarer ("SyncType=2;..."); false on failure.
    virtual bool AddUser(const std::string& params) = 0;
    virtual bool UpdateUser(const std::string& params) = 0;
    // A text sealed by the platform (the short-text cipher); false when it is none.
    virtual bool DecryptText(const std::string& text, std::string& plain) = 0;
    virtual int GetCryptType(const std::string& appCode) = 0;
    virtual void SetCryptType(const std::string& appCode, int type) = 0;
    // Where the user is in the platform's window: the current view module and
    // the dialog open in it; empty when there is none.
    virtual std::string GetCurModuleText() = 0;
    virtual std::string GetCurPositionText() = 0;
    // Whether the window shows a view of another client or a web page
    // embedded (this host opens web pages in the system browser).
    virtual bool GetEmbeddedViewFlag() = 0;
    virtual bool GetEmbeddedWebFlag() = 0;

    // ---- what the return views ask of the platform
    // The platform's answer for a check code ("22": the installation files
    // no return itself, so the views leave the filing step out).
    virtual bool CheckCode(const std::string& code) = 0;
    // The administrative division of the installation, and the machine's
    // operating system, its service pack and its version, as texts for the
    // usage reports.
    virtual std::string GetDivisionText() = 0;
    virtual std::string GetOSText() = 0;
    virtual std::string GetServicePackText() = 0;
    virtual std::string GetWindowsVersionText() = 0;

    // ---- the report print engine
    // Produces the report of the template (its layout is the engine's) from
    // the rows of the table, the text parameters (name=value) and the
    // pictures (name=path of a bitmap; may be nil), and shows it to the
    // user. The data description and printer settings files, copies and
    // flags are the engine's. False with the reason in error.
    virtual bool PrintReport(const std::string& templateFile, const std::string& dataFile,
                             const std::string& printerFile, int copies, int flags, QWidget* window,
                             IMemTable* table, IStringList* params, std::string& error, IStringList* pictures) {
        (void)templateFile, (void)dataFile, (void)printerFile, (void)copies, (void)flags, (void)window;
        (void)table, (void)params, (void)pictures;
        error = "报表打印引擎不可用。";
        return false;
    }

    // ---- the module's own folder
    // The key of the module library that calls (the library that holds
    // the calling code) and the folder of a key, without a trailing "/";
    // false when there is none.
    virtual bool GetModuleKey(std::string& key) = 0;
    virtual bool GetKeyFolder(const std::string& key, std::string& folder) = 0;
};

// Names of the installation's secrets.
inline constexpr const char* kSecretDataFileKey = "DataFileKey";
inline constexpr const char* kSecretQueryFileKey = "QueryFileKey";
inline constexpr const char* kSecretDBConfigKey = "DBConfigKey";
// Held enciphered by the short-text cipher of the common functions.
inline constexpr const char* kSecretDBKey = "DBKey";
inline constexpr const char* kSecretDBKeyPrevious = "DBKeyPrevious";
inline constexpr const char* kSecretDataBufferText = "DataBufferText";
inline constexpr const char* kSecretDataBufferKey = "DataBufferKey";
inline constexpr const char* kSecretDataBufferBlob = "DataBufferBlob";
// The key of the integrity mark of the income rows' identifiers.
inline constexpr const char* kSecretRecordKey = "RecordKey";
// The key text of the sealed texts (AppComs/Main/ARUKHDAppComs.app), with
// the value the installations always had.
inline constexpr const char* kSecretSealedTextKey = "SealedTextKey";
inline constexpr const char* kDefaultSealedTextKey = "PtreWK85VALUEZ";
// The installation's master key, from which the file cipher expands the key
// of every file it seals.
inline constexpr const char* kSecretMasterKey = "MasterKey";

// The repair tool in the withholding client's folder, which the repair
// page starts with "02"; the folder the data backups go to by default.
inline constexpr const char* kRepairToolProgram = "ARUKHDFixTool";
inline std::string DefaultDataBackupFolder() {
    const char* home = std::getenv("HOME");
    std::string folder = home && *home ? home : "/tmp";
    if (folder.back() != '/') folder += '/';
    return folder + "Tormavel/dataBackup/";
}

// The host's instance "Default"; raises "创建门户代理平台组件接口失败！".
IPtr<IPlatformManager> GetPlatformManager();

}  // namespace kv
