#include "f_PlatformManagerIntf.h"

namespace kv {
namespace {
IPlatformManager* g_platformManager = nullptr;  // no counted reference: the factory keeps it
}

IPtr<IPlatformManager> GetPlatformManager() {
    return DefaultNamedService(g_platformManager, "创建门户代理平台组件接口失败！");
}

}  // namespace kv
