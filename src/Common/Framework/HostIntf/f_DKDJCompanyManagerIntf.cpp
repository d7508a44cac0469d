#include "f_DKDJCompanyManagerIntf.h"

#include "f_ServiceIntf.h"

namespace kv {
namespace {

IDKDJCompanyManager* g_companyManager = nullptr;  // no counted reference: the factory keeps them
IIdentityManager* g_identityManager = nullptr;
ISBMMManager* g_sbmmManager = nullptr;
ICZYManager* g_czyManager = nullptr;

constexpr const char* kManagerFailText = "创建代扣代缴系统管理接口失败！";

}  // namespace

IPtr<IDKDJCompanyManager> GetDKDJCompanyManager() { return SingletonService(g_companyManager, kManagerFailText); }
IPtr<IIdentityManager> GetIdentityManager() { return SingletonService(g_identityManager, kManagerFailText); }
IPtr<ISBMMManager> GetSBMMManager() { return SingletonService(g_sbmmManager, "创建申报密码管理接口失败！"); }
IPtr<ICZYManager> GetCZYManager() {
    return TaggedSingletonService(g_czyManager, "创建操作员信息管理单元出错。", "[ICZYManager]");
}

}  // namespace kv
