#include "f_ARU_SCJY_TaxCommonIntf.h"

#include "f_ARU_SCJY_CYQYXTZQKBGIntf.h"
#include "f_ARU_SCJY_JMXXIntf.h"
#include "f_ARU_SCJY_NDSBMgrIntf.h"
#include "f_ARU_SCJY_SYJKBXIntf.h"
#include "f_ARU_SCJY_SYYLBXIntf.h"
#include "f_ARU_SCJY_TaxPayMgrIntf.h"
#include "f_ARU_SCJY_YJSBMgrIntf.h"
#include "f_ServiceIntf.h"

namespace kv {
namespace {
// No counted references: the factory keeps the services.
IJMSXManager* g_jmsxManager = nullptr;
ISYJKBXManager* g_syjkbxManager = nullptr;
ISYYLBXManager* g_syylbxManager = nullptr;
IYJSBManager* g_yjsbManager = nullptr;
INDSBManager* g_ndsbManager = nullptr;
ISCJYTaxPayManager* g_scjyTaxPayManager = nullptr;
ICYQYXTZQKBGManager* g_cyqyxtzqkbgManager = nullptr;
}  // namespace

IPtr<IJMSXManager> JMSXManager() {
    return TaggedSingletonService(g_jmsxManager, "创建生产经营减免事项接口失败！", "[JMSXManager]");
}
IPtr<ISYJKBXManager> SYJKBXManager() {
    return TaggedSingletonService(g_syjkbxManager, "创建生产经营商业健康保险接口失败！", "[SYJKBXManager]");
}
IPtr<IYJSBManager> YJSBManager() {
    return TaggedSingletonService(g_yjsbManager, "创建生产经营预缴申报接口失败！", "[YJSBManager]");
}
IPtr<INDSBManager> NDSBManager() {
    return TaggedSingletonService(g_ndsbManager, "创建生产经营年度申报接口失败！", "[NDSBManager]");
}
IPtr<ISCJYTaxPayManager> SCJYTaxPayManager() {
    return TaggedSingletonService(g_scjyTaxPayManager, "创建生产经营网上缴款接口失败！", "[SCJYTaxPayManager]");
}
IPtr<ISYYLBXManager> SYYLBXManager() {
    return TaggedSingletonService(g_syylbxManager, "创建生产经营税延养老保险接口失败！", "[SYYLBXManager]");
}

IPtr<ICYQYXTZQKBGManager> CYQYXTZQKBGManager() {
    return TaggedSingletonService(g_cyqyxtzqkbgManager, "创建持有权益性投资情况报告接口失败！", "[CYQYXTZQKBGManager]");
}

}  // namespace kv
