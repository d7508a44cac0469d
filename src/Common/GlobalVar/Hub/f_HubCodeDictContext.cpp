// The code dictionaries of a running client reach the database, the agent,
// the months and the installation through the global-variables hub; the
// unit also registers the dictionary service of this module.
#include "f_BusinFuncsIntf.h"
#include "f_CodeDictContext.h"
#include "f_CodeDictServiceImpl.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

class THubCodeDictContext : public ICodeDictContext {
public:
    IPtr<IDBMechanism> GetDBMechanism() override {
        try {
            return GetGlobalVars()->GetDBMechanism();
        } catch (const std::exception&) {
            return nullptr;
        }
    }
    int GetKJYWRID() override { return Agent()->GetKJYWRID(); }
    std::string GetKJYWRBM() override { return Agent()->GetKJYWRBM(); }
    std::string GetAgentRegionCode() override { return GetGlobalVars()->GetBusinFuncs()->GetRegionCode(nullptr); }
    std::string GetRegionCode(const std::string& taxOfficeCode) override {
        IPtr<IKjywrInfo> agent = GetGlobalVars()->NewKjywrInfo();
        agent->SetZGSWJG(taxOfficeCode);
        return GetGlobalVars()->GetBusinFuncs()->GetRegionCode(agent.get());
    }
    std::string GetSDYF() override { return GetGlobalVars()->GetSystemBusinessInfo()->GetSDYF(); }
    std::string GetConfigsPath() override { return GetGlobalVars()->GetSubAppInfo()->GetConfigsPath(); }
    std::string GetDataFileKey() override { return GetGlobalVars()->GetDataFileKey(); }
    IPtr<IBaseFuncs> GetBaseFuncs() override { return GetGlobalVars()->GetBaseFuncs(); }

private:
    static IPtr<IKjywrInfo> Agent() {
        IPtr<IKjywrInfo> agent = GetGlobalVars()->GetKjywrInfo();
        if (!agent) throw Exception("获取当前扣缴义务人信息失败！");
        return agent;
    }
};

void RegisterCodeDicts() {
    SetCodeDictContext(std::make_shared<THubCodeDictContext>());
    RegisterServiceClass(ICodeDictService::IID, TCodeDictService::ClassRef());
}
void UnregisterCodeDicts() {
    UnregisterServiceClass(ICodeDictService::IID);
    SetCodeDictContext(nullptr);
}

const TServiceUnit g_codeDictUnit(&RegisterCodeDicts, &UnregisterCodeDicts);

}  // namespace
}  // namespace kv
