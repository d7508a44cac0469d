#include "f_ARU_SCJY_DeclareSideIntf.h"

#include "f_ServiceIntf.h"

namespace kv {
namespace {
IHDXXManager* g_hdxxManager = nullptr;  // no counted reference: the factory keeps it
ISCJYDecFeedManager* g_decFeedManager = nullptr;
}  // namespace

IPtr<IHDXXManager> HDXXManager() {
    return TaggedSingletonService(g_hdxxManager, "创建核定信息系统管理接口失败！", "[HDXXManager]");
}
IPtr<ISCJYDecFeedManager> SCJYDecFeedManager() {
    return TaggedSingletonService(g_decFeedManager, "创建生产经营申报反馈接口失败！", "[SCJYDecFeedManager]");
}
IPtr<IHDXXSetUp> HDXXSetUp() { return Supports<IHDXXSetUp>(HDXXManager()); }

}  // namespace kv
