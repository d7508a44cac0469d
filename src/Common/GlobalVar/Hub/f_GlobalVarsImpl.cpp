#include "f_GlobalVarsImpl.h"

#include <dlfcn.h>

#include <filesystem>

#include "f_BusinFuncsImpl.h"
#include "f_CommonImpl.h"
#include "f_KjywrInfoImpl.h"
#include "f_ModuleClock.h"
#include "f_NetMgrCloudImpl.h"
#include "f_NetMgrImpl.h"
#include "f_SubAppInfoImpl.h"
#include "f_SysConfigImpl.h"
#include "f_SystemBusinessInfoImpl.h"
#include "f_UserConfigImpl.h"

namespace kv {
namespace {

ITextService* g_textService = nullptr;  // no counted reference: the factory keeps them
IHttpClient* g_httpClient = nullptr;

IPtr<ITextService> TextServiceOfHost() {
    return DefaultNamedService(g_textService, "创建文本文件管理组件接口失败！");
}
IPtr<IHttpClient> GetDefaultHttpClient() {
    return DefaultNamedService(g_httpClient, "创建基础网络通信组件接口失败！");
}

// The sibling sub-applications: code and the display name the hub gives them.
struct TSibling {
    const char* Code;
    const char* Name;
};
constexpr TSibling kBrenquil{"14", "Brenquil"};
constexpr TSibling kApp83{"83", "Aldermoor"};
constexpr TSibling kOstrevin{"13", "Ostrevin(汇总端)"};
constexpr TSibling kApp95{"95", "Corvessa"};
constexpr TSibling kAppB2{"B2", "Thalmyr"};

}  // namespace

KV_PUBLISH(TGlobalVars) {}

TGlobalVars::TGlobalVars() : error_(New<TErrorInfo>()), self_(std::make_shared<IGlobalVars*>(this)) {}

TGlobalVars::~TGlobalVars() {
    *self_ = nullptr;
    for (THubPart* part : parts_) part->DetachHub();
    agent_ = nullptr;
    subApp_ = nullptr;
    brenquil_ = nullptr;
    ostrevin_ = nullptr;
    curSubApp_ = nullptr;
    sysConfig_ = nullptr;
    userConfig_ = nullptr;
    taxml_ = nullptr;
    httpClient_ = nullptr;
    error_ = nullptr;
    // The connection belongs to the database service of the host registry.
    main_ = nullptr;
    lastCurrent_ = nullptr;
    ui_ = nullptr;
    excel_ = nullptr;
    text_ = nullptr;
    baseFuncs_ = nullptr;
    businFuncs_ = nullptr;
    platform_ = nullptr;
    userDBConfig_ = nullptr;
}

template <class T, class F>
IPtr<T> TGlobalVars::Guarded(const char* method, std::string& failure, F make) {
    try {
        return make();
    } catch (const std::exception& e) {
        failure = e.what();
        LogError(std::string("[TGlobalVars.") + method + "]" + failure);
        return nullptr;
    }
}

// ---- the database -------------------------------------------------------------------

TSecretDBOptions TGlobalVars::SecretDBOptions() {
    IPtr<IPlatformManager> platform = GetPlatformManager();
    IPtr<ISubAppInfo> subApp = GetSubAppInfo();
    TSecretDBOptions o;
    o.AppFolder = subApp->GetPath();
    o.LibraryPath = SubAppDBLibrary(o.AppFolder);
    o.DataFolder = DBDataFolder(platform->IsNewEdition(), platform->GetAppUserDataPath("M9"), o.AppFolder);
    o.CurrentKey = ShortTextSecret(kSecretDBKey);
    o.PreviousKey = ShortTextSecret(kSecretDBKeyPrevious);
    o.Buffer = {Secret(kSecretDataBufferText), Secret(kSecretDataBufferKey), Secret(kSecretDataBufferBlob)};
    o.NeedResetPwd = GetSysConfig()->GetDbNeedResetPwd();
    o.WaitNotice = [platform](bool shown, const std::string& text) {
        if (shown) platform->ShowWaitNotice(text);
        else platform->HideWaitNotice();
    };
    return o;
}

TSealedConfigOptions TGlobalVars::SealedConfigOptions() {
    IPtr<ISubAppInfo> subApp = GetSubAppInfo();
    TSealedConfigOptions o;
    o.PlatformFolder = GetPlatformManager()->GetPlatformPath();
    o.LibraryPath = PlatformDBLibrary(o.PlatformFolder);
    o.AppFolder = subApp->GetPath();
    o.DKDJPath = subApp->GetDKDJPath();
    o.ConfigKey = GetDBConfigKey();
    o.BaseFuncs = GetBaseFuncs();
    return o;
}

IPtr<IDBMechanism> TGlobalVars::MainConnection() {
    if (seamDB_) return seamDB_;
    // Asked for every statement a manager runs: an open connection is given
    // out as it is, without gathering the options that would open one.
    const IPtr<IDBMechanism> open = db_.Main();
    switch (ChooseDBOpenWay(GetSysConfig()->GetDBConnectType(), GetStartType())) {
        case TDBOpenWay::Secret:
            main_ = open ? open : db_.OpenSecret(SecretDBOptions());
            break;
        case TDBOpenWay::SealedConfig:
            main_ = open ? open : db_.OpenSealedConfig(SealedConfigOptions());
            break;
        case TDBOpenWay::Platform:
            db_.KeepPlatformConnection(GetPlatformManager()->GetDBConnection(kMainConnectionName));
            main_ = db_.Main();
            break;
    }
    if (!main_) throw Exception(kDBConnectFailed);
    return main_;
}

IPtr<IDBMechanism> TGlobalVars::QueryGetDBMechanism(std::string& failure) {
    return Guarded<IDBMechanism>("GetDBMechanism", failure, [&] { return MainConnection(); });
}

IPtr<IDBMechanism> TGlobalVars::QueryGetCurDBMechanism(std::string&) {
    if (!withholdingIsCurrent_) return nullptr;
    lastCurrent_ = main_;
    return main_;
}

bool TGlobalVars::TryOpenDBConfig(const std::string& appFolder, const std::string& configFile, std::string& failure) {
    try {
        main_ = db_.OpenDBConfig(SealedConfigOptions(), appFolder, configFile);
        dbQuery_ = nullptr;
        return true;
    } catch (const std::exception& e) {
        failure = e.what();
        LogError("[TGlobalVars.OpenDBConfig]" + failure);
        return false;
    }
}

IPtr<IDBQuery> TGlobalVars::QueryGetDBQuery(std::string& failure) {
    return Guarded<IDBQuery>("GetDBQuery", failure, [&] {
        if (!dbQuery_) dbQuery_ = MainConnection()->NewQuery();
        return dbQuery_;
    });
}

// ---- host services ---------------------------------------------------------------

IPtr<IUIService> TGlobalVars::QueryGetUIService(std::string& failure) {
    return Guarded<IUIService>("GetUIService", failure, [&] {
        if (!ui_) ui_ = ::kv::GetUIService();
        return ui_;
    });
}

IPtr<IExcelService> TGlobalVars::QueryGetExcelService(std::string& failure) {
    return Guarded<IExcelService>("GetExcelService", failure, [&] {
        if (!excel_) excel_ = ::kv::GetExcelService();
        return excel_;
    });
}

IPtr<ITextService> TGlobalVars::QueryGetTextService(std::string& failure) {
    return Guarded<ITextService>("GetTextService", failure, [&] {
        if (!text_) text_ = TextServiceOfHost();
        return text_;
    });
}

IPtr<IBaseFuncs> TGlobalVars::QueryGetBaseFuncs(std::string& failure) {
    return Guarded<IBaseFuncs>("GetBaseFuncs", failure, [&] {
        if (!baseFuncs_) baseFuncs_ = ::kv::GetBaseFuncs();
        return baseFuncs_;
    });
}

IPtr<IPlatformManager> TGlobalVars::QueryGetPlatformManager(std::string& failure) {
    return Guarded<IPlatformManager>("GetPlatformManager", failure, [&] {
        if (!platform_) platform_ = ::kv::GetPlatformManager();
        return platform_;
    });
}

IPtr<IHttpClient> TGlobalVars::QueryGetHttpClient(std::string& failure) {
    return Guarded<IHttpClient>("GetHttpClient", failure, [&] {
        if (!httpClient_) httpClient_ = GetDefaultHttpClient();
        return httpClient_;
    });
}

// A fresh client of the hub's own, neither registered nor shared.
IPtr<IHttpClient> TGlobalVars::NewHttpClient(const char* failText) {
    IPtr<IServiceFactory> factory = GetServiceFactory();
    IPtr<IHttpClient> client;
    if (!factory || !factory->CreateService(IHttpClient::IID.ToString(), IHttpClient::IID, client.out()) || !client)
        throw Exception(failText);
    return client;
}

IPtr<IHttpClient> TGlobalVars::QueryGetNetHttpClient(std::string& failure) {
    return Guarded<IHttpClient>("GetNetHttpClient", failure, [&] {
        if (!netHttpClient_) netHttpClient_ = NewHttpClient("创建网络通信接口失败！");
        return netHttpClient_;
    });
}

IPtr<IHttpClient> TGlobalVars::QueryGetSxfwHttpClient(std::string& failure) {
    return Guarded<IHttpClient>("GetSxfwHttpClient", failure, [&] {
        if (!sxfwHttpClient_) sxfwHttpClient_ = NewHttpClient("创建税险服务平台网络通信接口失败！");
        return sxfwHttpClient_;
    });
}

IPtr<IHttpClient> TGlobalVars::QueryGetCloudHttpClient(std::string& failure) {
    return Guarded<IHttpClient>("GetCloudHttpClient", failure, [&] {
        if (!cloudHttpClient_) cloudHttpClient_ = NewHttpClient("创建网络通信接口失败！");
        return cloudHttpClient_;
    });
}

// ---- network managers --------------------------------------------------------------

template <class T>
IPtr<INetManager> TGlobalVars::NetManager(IPtr<INetManager>& cache) {
    if (!cache) cache = New<T>();
    return cache;
}

IPtr<INetManager> TGlobalVars::QueryGetNetManager(std::string& failure) {
    return Guarded<INetManager>("GetNetManager", failure, [&] { return NetManager<TNetManager>(taxml_); });
}
IPtr<INetManager> TGlobalVars::QueryGetNetManager2(std::string& failure) {
    return Guarded<INetManager>("GetNetManager2", failure, [&] { return NetManager<TNetManager>(taxml2_); });
}
IPtr<INetManager> TGlobalVars::QueryGetJsonNetManager(std::string& failure) {
    return Guarded<INetManager>("GetJsonNetManager", failure, [&] { return NetManager<TNetManagerJson>(json_); });
}
IPtr<INetManager> TGlobalVars::QueryGetSxfwNetManager(std::string& failure) {
    return Guarded<INetManager>("GetSxfwNetManager", failure, [&] { return NetManager<TNetManagerSxfw>(sxfw_); });
}
IPtr<INetManager> TGlobalVars::QueryGetCloudNetManager(std::string& failure) {
    return Guarded<INetManager>("GetCloudNetManager", failure, [&] { return NetManager<TNetManagerCloud>(cloud_); });
}

// ---- the business functions -----------------------------------------------------------

IPtr<IBusinFuncs> TGlobalVars::QueryGetBusinFuncs(std::string& failure) {
    return Guarded<IBusinFuncs>("GetBusinFuncs", failure, [&] {
        if (businFuncs_) return businFuncs_;
        const std::shared_ptr<IGlobalVars*> self = self_;
        const auto hub = [self]() -> IGlobalVars& {
            if (!*self) throw Exception("全局访问接口已释放！");
            return **self;
        };
        TBusinFuncsContext context;
        context.DBMechanism = [hub] { return hub().GetDBMechanism(); };
        context.KjywrInfo = [hub] { return IPtr<IBusinessObject>(hub().GetKjywrInfo()); };
        context.TempPath = [hub] { return hub().GetSubAppInfo()->GetTempPath(); };
        context.BlockSize = [hub] { return hub().GetSysConfig()->GetBlockSize(); };
        businFuncs_ = New<TBusinFuncs>(std::move(context));
        return businFuncs_;
    });
}

// ---- the withholding agent ---------------------------------------------------------

IPtr<IKjywrInfo> TGlobalVars::QueryGetKjywrInfo(std::string& failure) {
    return Guarded<IKjywrInfo>("GetKjywrInfo", failure, [&] {
        if (!agent_) {
            auto agent = New<TKjywrInfo>(false);
            agent->SetBZ("UnLocalInit");
            agent_ = agent;
        }
        return agent_;
    });
}

IPtr<IKjywrInfo> TGlobalVars::QueryNewKjywrInfo(std::string& failure) {
    return Guarded<IKjywrInfo>("NewKjywrInfo", failure, [] { return IPtr<IKjywrInfo>(New<TKjywrInfo>(false)); });
}

IPtr<IKjywrInfos> TGlobalVars::QueryNewKjywrInfos(std::string& failure) {
    return Guarded<IKjywrInfos>("NewKjywrInfos", failure, [] { return IPtr<IKjywrInfos>(New<TKjywrInfos>()); });
}

// ---- sub-applications --------------------------------------------------------------

IPtr<ISubAppInfo> TGlobalVars::SubApp(IPtr<ISubAppInfo>& cache, const std::string& code, const std::string& name,
                                      const char* failText) {
    if (cache) return cache;
    auto info = New<TSubAppInfo>(this);
    parts_.push_back(info.get());
    cache = info;
    if (info->Init() != 0 || info->UpdateByAppCode(code, name) != 0) throw Exception(Format(failText, {name}));
    return cache;
}

IPtr<ISubAppInfo> TGlobalVars::QueryGetSubAppInfo(std::string& failure) {
    return Guarded<ISubAppInfo>("GetSubAppInfo", failure, [&] {
        if (subApp_) return subApp_;
        IPtr<IStringList> installed = GetListService() ? GetListService()->NewStringList() : nullptr;
        if (!installed) throw Exception(kNoWithholdingApp);
        GetPlatformManager()->GetInstalledApps(installed.get());
        std::string code;
        for (const char* c : {"03", "57", "M9"})
            if (installed->IndexOf(c) >= 0) {
                code = c;
                break;
            }
        if (code.empty()) throw Exception(kNoWithholdingApp);
        return SubApp(subApp_, code, kWithholdingName, "初始化%s系统信息出错！");
    });
}

IPtr<ISubAppInfo> TGlobalVars::QueryGetBrenquilAppInfo(std::string& failure) {
    return Guarded<ISubAppInfo>("GetBrenquilAppInfo", failure,
                                [&] { return SubApp(brenquil_, kBrenquil.Code, kBrenquil.Name, "初始化%s信息出错！"); });
}
IPtr<ISubAppInfo> TGlobalVars::QueryGetAppInfo83(std::string& failure) {
    return Guarded<ISubAppInfo>("GetAppInfo83", failure,
                                [&] { return SubApp(app83_, kApp83.Code, kApp83.Name, "初始化%s信息出错！"); });
}
IPtr<ISubAppInfo> TGlobalVars::QueryGetOstrevinAppInfo(std::string& failure) {
    return Guarded<ISubAppInfo>("GetOstrevinAppInfo", failure,
                                [&] { return SubApp(ostrevin_, kOstrevin.Code, kOstrevin.Name, "初始化%s信息出错！"); });
}
IPtr<ISubAppInfo> TGlobalVars::QueryGetAppInfo95(std::string& failure) {
    return Guarded<ISubAppInfo>("GetAppInfo95", failure,
                                [&] { return SubApp(app95_, kApp95.Code, kApp95.Name, "初始化%s信息出错！"); });
}
IPtr<ISubAppInfo> TGlobalVars::QueryGetSCJYSubAppInfo(std::string& failure) {
    return Guarded<ISubAppInfo>("GetSCJYSubAppInfo", failure,
                                [&] { return SubApp(scjy_, "95", "生产经营所得", "初始化%s信息出错！"); });
}
IPtr<ISubAppInfo> TGlobalVars::QueryGetAppInfoB2(std::string& failure) {
    return Guarded<ISubAppInfo>("GetAppInfoB2", failure,
                                [&] { return SubApp(appB2_, kAppB2.Code, kAppB2.Name, "初始化%s信息出错！"); });
}

IPtr<ISubAppInfo> TGlobalVars::QueryGetCurSubAppInfo(std::string& failure) {
    return Guarded<ISubAppInfo>("GetCurSubAppInfo", failure, [&] {
        if (curSubApp_) return curSubApp_;
        const std::string code = GetPlatformManager()->GetCurAppCode();
        IPtr<ISubAppInfo> withholding = GetSubAppInfo();
        if (code == withholding->GetCode()) {
            curSubApp_ = withholding;
            return curSubApp_;
        }
        return SubApp(curSubApp_, code, "", "初始化系统信息出错！");
    });
}

// ---- settings -------------------------------------------------------------------------

// Made, kept and initialised once: a failed initialisation raises this time
// and leaves the object for the next request. One that failed for a reason
// it gives (a damaged settings file) raises that again at every request, so
// that nothing goes on as if the settings had been read.
template <class T, class I>
IPtr<I> TGlobalVars::Settings(IPtr<I>& cache, const char* failText) {
    if (cache) {
        const auto failed = settingsFailures_.find(&cache);
        if (failed != settingsFailures_.end()) throw Exception(failed->second);
        return cache;
    }
    auto object = New<T>(this);
    parts_.push_back(object.get());
    cache = object;
    if (object->Init() != 0) {
        std::string reason = failText;
        if constexpr (requires { object->GetLastError()->GetErrorMsg(); }) {
            const std::string cause = object->GetLastError()->GetErrorMsg();
            if (!cause.empty() && cause.find("[TSysConfig.Init]") != 0) {
                reason += cause;
                settingsFailures_[&cache] = reason;
            }
        }
        throw Exception(reason);
    }
    return cache;
}

IPtr<ISysConfig> TGlobalVars::QueryGetSysConfig(std::string& failure) {
    return Guarded<ISysConfig>("GetSysConfig", failure,
                               [&] { return Settings<TSysConfig>(sysConfig_, "初始化系统配置信息出错！"); });
}
IPtr<IUserConfig> TGlobalVars::QueryGetUserConfig(std::string& failure) {
    return Guarded<IUserConfig>("GetUserConfig", failure,
                                [&] { return Settings<TUserConfig>(userConfig_, "初始化用户配置信息出错！"); });
}
IPtr<IUserDBConfig> TGlobalVars::QueryGetUserDBConfig(std::string& failure) {
    return Guarded<IUserDBConfig>("GetUserDBConfig", failure, [&] {
        return Settings<TUserDBConfig>(userDBConfig_, "初始化用户数据库配置信息出错！");
    });
}
IPtr<ISystemBusinessInfo> TGlobalVars::QueryGetSystemBusinessInfo(std::string& failure) {
    return Guarded<ISystemBusinessInfo>("GetSystemBusinessInfo", failure, [&] {
        return Settings<TSystemBusinessInfo>(months_, "初始化系统参数异常！");
    });
}

// ---- keys and platform facts -----------------------------------------------------------

std::string TGlobalVars::Secret(const char* name) {
    for (const auto& s : secrets_)
        if (s.first == name) return s.second;
    try {
        std::string value;
        if (!GetPlatformManager()->GetSecret(name, value)) {
            LogError(Format("[TGlobalVars.Secret]当前安装缺少密钥%s", {name}));
            return {};
        }
        secrets_.emplace_back(name, value);
        return value;
    } catch (const std::exception& e) {
        LogMethodError("TGlobalVars.Secret", e);
        return {};
    }
}

// A key kept sealed as a short text in the installation secrets.
std::string TGlobalVars::ShortTextSecret(const char* name) {
    const std::string sealed = Secret(name);
    std::string plain;
    if (sealed.empty() || !GetBaseFuncs()->DecryptShortText(sealed, plain)) return {};
    return plain;
}

std::string TGlobalVars::GetIsTicketLogin() {
    try {
        return GetPlatformManager()->GetStartInfo().find("TICKET") != std::string::npos ? "1" : "0";
    } catch (const std::exception& e) {
        LogMethodError("TGlobalVars.GetIsTicketLogin", e);
        return "0";
    }
}

bool TGlobalVars::IsHallEdition() {
    try {
        std::error_code ec;
        return std::filesystem::exists(GetSubAppInfo()->GetPath() + "Data/Tessmarin", ec);
    } catch (const std::exception& e) {
        LogMethodError("TGlobalVars.IsHallEdition", e);
        return false;
    }
}

// ---- start-up -----------------------------------------------------------------------

bool TGlobalVars::StartNetManagers() {
    IPtr<INetManager> taxml = GetNetManager();
    if (taxml->Init() != 0) {
        error_->Assign(taxml->GetErrorInfo().get());
        return false;
    }
    // The JSON and cloud channels may fail to start without stopping the start.
    IPtr<INetManager> json = GetJsonNetManager();
    if (json->Init() != 0) error_->Assign(json->GetErrorInfo().get());
    IPtr<INetManager> cloud = GetCloudNetManager();
    if (cloud->Init() != 0) error_->Assign(cloud->GetErrorInfo().get());
    return true;
}

void TGlobalVars::LogCurrentSubApp() {
    IPtr<ISubAppInfo> cur = GetCurSubAppInfo();
    LogDebug("------------------------------------------------------------");
    LogDebug("当前子系统信息:");
    LogDebugFmt("子系统简码：%s", {cur->GetCode()});
    LogDebugFmt("子系统产品代码：%s", {cur->GetProductCode()});
    LogDebugFmt("子系统名称：%s", {cur->GetName()});
    LogDebugFmt("子系统简称：%s", {cur->GetShortName()});
    LogDebugFmt("子系统版本：%s", {cur->GetVersion()});
    LogDebugFmt("子系统路径：%s", {cur->GetPath()});
    LogDebugFmt("子系统用户目录：%s", {cur->GetUserDataPath()});
    LogDebug("------------------------------------------------------------");
}

int TGlobalVars::Init(const std::string& startParams) {
    KV_TRACE("TGlobalVars.Init");
    int result = -1;
    initialized_ = false;
    initializing_ = true;
    struct TDone {
        bool& flag;
        ~TDone() { flag = false; }
    } done{initializing_};
    try {
        startType_ = GetBaseFuncs()->GetParamValue(startParams, "STARTTYPE");
        if (startType_.empty()) startType_ = "0";
        try {
            IPtr<IDBConnection> connection = GetDBMechanism()->GetConnection();
            if (!connection) throw Exception(kDBConnectFailed);
            // An open connection has shown the database opens: closing it
            // would only write its log back and open it again.
            const bool open = connection->Connected();
            if (!connection->SetConnected(true)) throw Exception(connection->GetLastError());
            if (!open) connection->SetConnected(false);
        } catch (const std::exception& e) {
            LogError(std::string("[TGlobalVars.DoInit]") + e.what());
            // The cause goes with the text: a settings file or a damaged
            // database is not something the tax office can help with.
            const std::string cause = e.what();
            error_->SetError(2000001, cause.empty() || cause == kDBConnectFailed
                                          ? std::string(kDBConnectFailed)
                                          : std::string(kDBConnectFailed) + "原因：" + cause);
            return -1;
        }
        withholdingIsCurrent_ = GetSubAppInfo()->GetCode() == GetCurSubAppInfo()->GetCode();
        if (startType_ == "0" || GetPlatformManager()->GetProductType() == "XSB2") {
            if (!StartNetManagers()) return -1;
            LogCurrentSubApp();
        }
        stateCode_ = 3;
        stateText_.clear();
        initialized_ = true;
        result = 0;
    } catch (const std::exception& e) {
        const std::string line = std::string("[TGlobalVars.Init]") + e.what();
        LogError(line);
        error_->SetError(-1, line);
    }
    return result;
}

// ---- registration check and the operation log -----------------------------------------

int TGlobalVars::DoCheckDKDJReged(const std::string& nsrsbh) {
    KV_TRACE("TGlobalVars.DoCheckDKDJReged");
    try {
        // No number, no registration to confirm.
        if (Trim(nsrsbh).empty()) {
            error_->SetError(2000003, kNotRegistered);
            return 3;
        }
        IPtr<IDBQuery> query = MainConnection()->NewQuery();
        query->SetSQL(FormatSQL("SELECT KJYWRID FROM KJYWRXXB WHERE nsrsbh=%q", {nsrsbh}));
        if (!query->Open()) {
            LogError(query->GetLastError());
            error_->SetError(2000002, "查询当前企业信息出错，请检查代扣代缴安装是否正确！");
            return -1;
        }
        if (query->Eof()) {
            error_->SetError(2000003, kNotRegistered);
            return 3;
        }
        return 0;
    } catch (const std::exception& e) {
        const std::string line = std::string("[TGlobalVars.DoCheckDKDJReged]") + e.what();
        LogError(line);
        error_->SetError(-1, line);
        return -1;
    }
}

void TGlobalVars::WriteDKDJLog(const std::string& operation) {
    KV_TRACE("TGlobalVars.WriteDKDJLog");
    try {
        const int kjywrid = GetKjywrInfo()->GetKJYWRID();
        IPtr<IDBCommand> command = MainConnection()->NewCommand();
        command->ExecuteSQL(FormatSQL("INSERT INTO RZB (KJYWRID, YHM, CZSJ, CZNR) VALUES(%d, 'Test', %q, %q)",
                                      {kjywrid, FormatDateTime("yyyy-mm-dd hh:nn:ss", ModuleNow()), operation}));
    } catch (const std::exception& e) {
        LogMethodError("TGlobalVars.WriteDKDJLog", e);
    }
}

// ---- registration -----------------------------------------------------------------------

namespace {

void LogModuleLoaded() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&LogModuleLoaded), &info) && info.dli_fname)
        LogError(Format("加载模块：%s 基址：%s",
                        {info.dli_fname, UpperCase(Format("%p", {info.dli_fbase}))}));
}

void RegisterHub() {
    LogModuleLoaded();
    RegisterServiceClass(IGlobalVars::IID, TGlobalVars::ClassRef());
}
void UnregisterHub() { UnregisterServiceClass(IGlobalVars::IID); }

const TServiceUnit g_hubUnit(&RegisterHub, &UnregisterHub);

}  // namespace

}  // namespace kv
