#include "f_VarConstIntf.h"

#include "f_BusinessIntf.h"

namespace kv {
namespace {
IGlobalVars* g_globalVars = nullptr;  // announced to the factory
}

IPtr<IGlobalVars> GetGlobalVars() { return SingletonService(g_globalVars, "创建全局访问接口失败！"); }

IPtr<IDBMechanism> GetGlobalDBMechanism() { return GetGlobalVars()->GetDBMechanism(); }
IPtr<IUIService> GetGlobalUIService() { return GetGlobalVars()->GetUIService(); }
IPtr<IExcelService> GetGlobalExcelService() { return GetGlobalVars()->GetExcelService(); }
IPtr<ITextService> GetGlobalTextService() { return GetGlobalVars()->GetTextService(); }
IPtr<IBaseFuncs> GetGlobalBaseFuncs() { return GetGlobalVars()->GetBaseFuncs(); }
IPtr<IPlatformManager> GetGlobalPlatformManager() { return GetGlobalVars()->GetPlatformManager(); }

IPtr<IKjywrInfo> GetGlobalKjywrInfo() {
    try {
        return GetGlobalVars()->GetKjywrInfo();
    } catch (const std::exception&) {
        return nullptr;
    }
}

int32_t GetGlobalAgentID() {
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    return agent ? agent->GetKJYWRID() : 0;
}

IPtr<ISubAppInfo> GetGlobalSubAppInfo() { return GetGlobalVars()->GetSubAppInfo(); }
IPtr<ISysConfig> GetGlobalSysConfig() { return GetGlobalVars()->GetSysConfig(); }
IPtr<IUserConfig> GetGlobalUserConfig() { return GetGlobalVars()->GetUserConfig(); }
IPtr<ISystemBusinessInfo> GetGlobalSystemBusinessInfo() { return GetGlobalVars()->GetSystemBusinessInfo(); }
IPtr<INetManager> GetGlobalSxfwNetManager() { return GetGlobalVars()->GetSxfwNetManager(); }
IPtr<IDBQuery> GetGlobalDBQuery() { return GetGlobalVars()->GetDBQuery(); }
IPtr<IHttpClient> GetGlobalCloudHttpClient() { return GetGlobalVars()->GetCloudHttpClient(); }
IPtr<INetManager> GetGlobalCloudNetManager() { return GetGlobalVars()->GetCloudNetManager(); }

IPtr<IShareDataInf> GetGlobalWorkState() {
    IPtr<IShareDataInf> state = GetGlobalBaseFuncs()->GetShareData();
    if (!state) throw Exception("创建公共函数集组件接口失败！");
    return state;
}

}  // namespace kv
