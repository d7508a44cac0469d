// The global-variables hub: mostly a cache of the objects it hands out, each
// made on first request, and the start-up sequence, the choice of the
// withholding sub-application, the registration check and the operation log.
#pragma once

#include <map>

#include <memory>
#include <vector>

#include "f_DBOpenImpl.h"
#include "f_HubPart.h"

namespace kv {

// Stands in for the opening of the local database where a test brings a
// connection of its own.
struct IGlobalVarsDBSeam : virtual IInterface {
    KV_DECLARE_IID("{8E2B41D6-7C3A-4F1E-B95D-2A6C0E7F4D18}");
    virtual void UseDBMechanism(IDBMechanism* db) = 0;
};

// Code and display name of the sub-applications the hub fills.
inline constexpr const char* kWithholdingName = "代扣代缴";
inline constexpr const char* kNoWithholdingApp = "当前系统代扣代缴系统(或采集端)不可用。";
inline constexpr const char* kDBConnectFailed = "连接代扣代缴数据库失败！";
inline constexpr const char* kNotRegistered = "当前企业尚未在代扣代缴系统中注册！";

class TGlobalVars : public TBusinessObject, public virtual IGlobalVars, public virtual IGlobalVarsDBSeam {
    KV_BUSINESS_CLASS(TGlobalVars, TBusinessObject)
public:
    TGlobalVars();
    ~TGlobalVars() override;
    KV_INTERFACES(TBusinessObject, IGlobalVars, IGlobalVarsDBSeam)
    KV_SERVICE_CLASS(TGlobalVars)

    IPtr<IErrorInfo> GetLastError() override { return error_; }
    std::string GetStartType() override { return startType_.empty() ? "0" : startType_; }
    IPtr<IDBMechanism> QueryGetDBMechanism(std::string& failure) override;
    IPtr<IDBMechanism> QueryGetCurDBMechanism(std::string& failure) override;
    IPtr<IUIService> QueryGetUIService(std::string& failure) override;
    IPtr<IExcelService> QueryGetExcelService(std::string& failure) override;
    IPtr<ITextService> QueryGetTextService(std::string& failure) override;
    IPtr<IBaseFuncs> QueryGetBaseFuncs(std::string& failure) override;
    IPtr<IBusinFuncs> QueryGetBusinFuncs(std::string& failure) override;
    IPtr<IPlatformManager> QueryGetPlatformManager(std::string& failure) override;
    IPtr<IKjywrInfo> QueryGetKjywrInfo(std::string& failure) override;
    IPtr<ISubAppInfo> QueryGetSubAppInfo(std::string& failure) override;
    IPtr<ISubAppInfo> QueryGetBrenquilAppInfo(std::string& failure) override;
    IPtr<ISubAppInfo> QueryGetAppInfo83(std::string& failure) override;
    IPtr<ISubAppInfo> QueryGetOstrevinAppInfo(std::string& failure) override;
    IPtr<ISubAppInfo> QueryGetAppInfo95(std::string& failure) override;
    IPtr<ISubAppInfo> QueryGetCurSubAppInfo(std::string& failure) override;
    IPtr<ISysConfig> QueryGetSysConfig(std::string& failure) override;
    IPtr<IUserConfig> QueryGetUserConfig(std::string& failure) override;
    IPtr<INetManager> QueryGetNetManager(std::string& failure) override;
    IPtr<INetManager> QueryGetNetManager2(std::string& failure) override;
    IPtr<IHttpClient> QueryGetHttpClient(std::string& failure) override;
    IPtr<ISystemBusinessInfo> QueryGetSystemBusinessInfo(std::string& failure) override;
    bool GetInitialized() override { return initialized_; }
    bool GetInitializing() override { return initializing_; }
    void SetKjywrInfo(IKjywrInfo* record) override { agent_ = record; }
    int Init(const std::string& startParams) override;
    int DoCheckDKDJReged(const std::string& nsrsbh) override;
    void WriteDKDJLog(const std::string& operation) override;
    IPtr<IKjywrInfo> QueryNewKjywrInfo(std::string& failure) override;
    std::string GetDBConfigKey() override { return Secret(kSecretDBConfigKey); }
    std::string GetDataFileKey() override { return Secret(kSecretDataFileKey); }
    IPtr<ISubAppInfo> QueryGetAppInfoB2(std::string& failure) override;
    std::string GetIsTicketLogin() override;
    IPtr<IHttpClient> QueryGetNetHttpClient(std::string& failure) override;
    IPtr<INetManager> QueryGetJsonNetManager(std::string& failure) override;
    IPtr<IUserDBConfig> QueryGetUserDBConfig(std::string& failure) override;
    bool TryOpenDBConfig(const std::string& appFolder, const std::string& configFile, std::string& failure) override;
    uint8_t GetStateCode() override { return stateCode_; }
    void SetStateCode(uint8_t code) override { stateCode_ = code; }
    std::string GetStateText() override { return stateText_; }
    void SetStateText(const std::string& text) override { stateText_ = text; }
    IPtr<IKjywrInfos> QueryNewKjywrInfos(std::string& failure) override;
    IPtr<IHttpClient> QueryGetSxfwHttpClient(std::string& failure) override;
    IPtr<INetManager> QueryGetSxfwNetManager(std::string& failure) override;
    IPtr<IDBQuery> QueryGetDBQuery(std::string& failure) override;
    bool IsHallEdition() override;
    std::string GetQueryFileKey() override { return Secret(kSecretQueryFileKey); }
    IPtr<IHttpClient> QueryGetCloudHttpClient(std::string& failure) override;
    IPtr<INetManager> QueryGetCloudNetManager(std::string& failure) override;
    IPtr<ISubAppInfo> QueryGetSCJYSubAppInfo(std::string& failure) override;

    void UseDBMechanism(IDBMechanism* db) override { seamDB_ = main_ = db; }

private:
    // Runs make, turning an exception into nil, the reason and an error line.
    template <class T, class F>
    IPtr<T> Guarded(const char* method, std::string& failure, F make);
    // The main connection, opened the way the settings and the start type choose.
    IPtr<IDBMechanism> MainConnection();
    TSecretDBOptions SecretDBOptions();
    TSealedConfigOptions SealedConfigOptions();
    std::string ShortTextSecret(const char* name);
    IPtr<ISubAppInfo> SubApp(IPtr<ISubAppInfo>& cache, const std::string& code, const std::string& name,
                             const char* failText);
    template <class T, class I>
    IPtr<I> Settings(IPtr<I>& cache, const char* failText);
    // The reason a settings object's initialisation gave, by its cache: it
    // is raised again by every later request.
    std::map<const void*, std::string> settingsFailures_;
    IPtr<IHttpClient> NewHttpClient(const char* failText);
    template <class T>
    IPtr<INetManager> NetManager(IPtr<INetManager>& cache);
    std::string Secret(const char* name);
    // False when the TaxML channel would not start (its error is the hub's).
    bool StartNetManagers();
    void LogCurrentSubApp();

    IPtr<IErrorInfo> error_;
    bool withholdingIsCurrent_ = false, initialized_ = false, initializing_ = false;
    std::string startType_;
    uint8_t stateCode_ = 0;
    std::string stateText_;
    TDBOpener db_;
    IPtr<IDBMechanism> main_, lastCurrent_, seamDB_;
    IPtr<IUIService> ui_;
    IPtr<IExcelService> excel_;
    IPtr<ITextService> text_;
    IPtr<IBaseFuncs> baseFuncs_;
    IPtr<IBusinFuncs> businFuncs_;
    IPtr<IPlatformManager> platform_;
    IPtr<IKjywrInfo> agent_;
    IPtr<ISubAppInfo> subApp_, brenquil_, app83_, ostrevin_, app95_, appB2_, curSubApp_, scjy_;
    IPtr<ISysConfig> sysConfig_;
    IPtr<IUserConfig> userConfig_;
    IPtr<IUserDBConfig> userDBConfig_;
    IPtr<ISystemBusinessInfo> months_;
    IPtr<IHttpClient> httpClient_, netHttpClient_, sxfwHttpClient_, cloudHttpClient_;
    IPtr<IDBQuery> dbQuery_;
    IPtr<INetManager> taxml_, taxml2_, json_, sxfw_, cloud_;
    std::vector<THubPart*> parts_;
    // Read once from the installation.
    std::vector<std::pair<std::string, std::string>> secrets_;
    // What the business functions are given to reach the hub; cleared when
    // the hub goes, so that a kept object fails instead of reaching a dead hub.
    std::shared_ptr<IGlobalVars*> self_;
};

}  // namespace kv
