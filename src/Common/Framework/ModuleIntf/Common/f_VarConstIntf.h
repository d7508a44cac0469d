// The global-variables hub: the one place through which every module
// reaches the shared state of a running client (the main database
// connection, the settings, the business months, the current withholding
// agent, the sub-applications, the network managers, the host's services
// and the keys of the installation's sealed files), and the getters through
// which business code reaches it.
#pragma once

#include <cstdint>
#include <string>

#include "f_BaseFuncsIntf.h"
#include "f_BusinFuncsIntf.h"
#include "f_CommonIntf.h"
#include "f_DBIntf.h"
#include "f_ExcelServiceIntf.h"
#include "f_HttpClientIntf.h"
#include "f_KjywrInfoIntf.h"
#include "f_NetMgrIntf.h"
#include "f_PlatformManagerIntf.h"
#include "f_SubAppInfoIntf.h"
#include "f_SysConfigIntf.h"
#include "f_SystemBusinessInfoIntf.h"
#include "f_TextServiceIntf.h"
#include "f_UIIntf.h"
#include "f_UserConfigIntf.h"

namespace kv {

// Each object the hub hands out comes through two operations: Query...
// answers nil with the reason in failure; the one named as the operation
// raises that reason in the caller's module (and answers nil where nil is a
// regular answer, with no reason).
#define KV_HUB_OBJECT(Type, Name)                                   \
    virtual IPtr<Type> Query##Name(std::string& failure) = 0;      \
    IPtr<Type> Name() {                                             \
        std::string failure;                                        \
        IPtr<Type> r = Query##Name(failure);                        \
        if (!r && !failure.empty()) throw Exception(failure);       \
        return r;                                                   \
    }

struct IGlobalVars : virtual IInterface {
    KV_DECLARE_IID("{5C139B2E-E55D-406F-918F-31B4A9740291}");
    // The error of the last failing hub operation.
    virtual IPtr<IErrorInfo> GetLastError() = 0;
    // "0" while the start parameters gave none.
    virtual std::string GetStartType() = 0;
    KV_HUB_OBJECT(IDBMechanism, GetDBMechanism)
    // The main connection as it stands when the withholding sub-application
    // is the current one; nil otherwise and before it was opened.
    KV_HUB_OBJECT(IDBMechanism, GetCurDBMechanism)
    KV_HUB_OBJECT(IUIService, GetUIService)
    KV_HUB_OBJECT(IExcelService, GetExcelService)
    KV_HUB_OBJECT(ITextService, GetTextService)
    KV_HUB_OBJECT(IBaseFuncs, GetBaseFuncs)
    KV_HUB_OBJECT(IBusinFuncs, GetBusinFuncs)
    KV_HUB_OBJECT(IPlatformManager, GetPlatformManager)
    KV_HUB_OBJECT(IKjywrInfo, GetKjywrInfo)
    KV_HUB_OBJECT(ISubAppInfo, GetSubAppInfo)
    KV_HUB_OBJECT(ISubAppInfo, GetBrenquilAppInfo)
    KV_HUB_OBJECT(ISubAppInfo, GetAppInfo83)
    KV_HUB_OBJECT(ISubAppInfo, GetOstrevinAppInfo)
    KV_HUB_OBJECT(ISubAppInfo, GetAppInfo95)
    KV_HUB_OBJECT(ISubAppInfo, GetCurSubAppInfo)
    KV_HUB_OBJECT(ISysConfig, GetSysConfig)
    KV_HUB_OBJECT(IUserConfig, GetUserConfig)
    KV_HUB_OBJECT(INetManager, GetNetManager)
    KV_HUB_OBJECT(INetManager, GetNetManager2)
    KV_HUB_OBJECT(IHttpClient, GetHttpClient)
    KV_HUB_OBJECT(ISystemBusinessInfo, GetSystemBusinessInfo)
    virtual bool GetInitialized() = 0;
    virtual bool GetInitializing() = 0;
    virtual void SetKjywrInfo(IKjywrInfo* record) = 0;
    // Called once by the host with the start parameters: 0, or -1 with the
    // reason in GetLastError.
    virtual int Init(const std::string& startParams) = 0;
    // 0 registered, 3 not registered, -1 failed (see GetLastError).
    virtual int DoCheckDKDJReged(const std::string& nsrsbh) = 0;
    // One row of the operation log table RZB.
    virtual void WriteDKDJLog(const std::string& operation) = 0;
    // A new, empty record that is not temporary, on every call.
    KV_HUB_OBJECT(IKjywrInfo, NewKjywrInfo)
    // The keys of the installation's sealed files; empty when the
    // installation has none.
    virtual std::string GetDBConfigKey() = 0;
    virtual std::string GetDataFileKey() = 0;
    KV_HUB_OBJECT(ISubAppInfo, GetAppInfoB2)
    // "1" when the platform was started with a ticket, else "0".
    virtual std::string GetIsTicketLogin() = 0;
    KV_HUB_OBJECT(IHttpClient, GetNetHttpClient)
    KV_HUB_OBJECT(INetManager, GetJsonNetManager)
    KV_HUB_OBJECT(IUserDBConfig, GetUserDBConfig)
    // Opens the main connection from a sealed configuration file.
    virtual bool TryOpenDBConfig(const std::string& appFolder, const std::string& configFile,
                                 std::string& failure) = 0;
    virtual uint8_t GetStateCode() = 0;
    virtual void SetStateCode(uint8_t code) = 0;
    virtual std::string GetStateText() = 0;
    virtual void SetStateText(const std::string& text) = 0;
    // A new empty list on every call.
    KV_HUB_OBJECT(IKjywrInfos, NewKjywrInfos)
    KV_HUB_OBJECT(IHttpClient, GetSxfwHttpClient)
    KV_HUB_OBJECT(INetManager, GetSxfwNetManager)
    KV_HUB_OBJECT(IDBQuery, GetDBQuery)
    // The tax-hall edition carries its set-up program in the withholding
    // client's folder.
    virtual bool IsHallEdition() = 0;
    virtual std::string GetQueryFileKey() = 0;
    KV_HUB_OBJECT(IHttpClient, GetCloudHttpClient)
    KV_HUB_OBJECT(INetManager, GetCloudNetManager)
    // The business-operation income sub-application ("95", "生产经营所得").
    KV_HUB_OBJECT(ISubAppInfo, GetSCJYSubAppInfo)

    void OpenDBConfig(const std::string& appFolder, const std::string& configFile) {
        std::string failure;
        if (!TryOpenDBConfig(appFolder, configFile, failure)) throw Exception(failure);
    }
};

#undef KV_HUB_OBJECT

// ---- accessors ------------------------------------------------------------
// Raises "创建全局访问接口失败！" when the factory cannot give the hub.
IPtr<IGlobalVars> GetGlobalVars();

// Each asks the hub again and lets its failure pass, except
// GetGlobalKjywrInfo, which answers nil when the hub fails.
IPtr<IDBMechanism> GetGlobalDBMechanism();
IPtr<IUIService> GetGlobalUIService();
IPtr<IExcelService> GetGlobalExcelService();
IPtr<ITextService> GetGlobalTextService();
IPtr<IBaseFuncs> GetGlobalBaseFuncs();
IPtr<IPlatformManager> GetGlobalPlatformManager();
IPtr<IKjywrInfo> GetGlobalKjywrInfo();
// The current withholding agent's id; 0 when there is none.
int32_t GetGlobalAgentID();
IPtr<ISubAppInfo> GetGlobalSubAppInfo();
IPtr<ISysConfig> GetGlobalSysConfig();
IPtr<IUserConfig> GetGlobalUserConfig();
IPtr<ISystemBusinessInfo> GetGlobalSystemBusinessInfo();
IPtr<INetManager> GetGlobalSxfwNetManager();
IPtr<IDBQuery> GetGlobalDBQuery();
IPtr<IHttpClient> GetGlobalCloudHttpClient();
IPtr<INetManager> GetGlobalCloudNetManager();
// The host's shared-data object, asked of the common functions anew on every
// call: the current modules, the modal bracket, the trace and the work state
// (4 while a long operation runs, 5 when it ended).
IPtr<IShareDataInf> GetGlobalWorkState();

}  // namespace kv
