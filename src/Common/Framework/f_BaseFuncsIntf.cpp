#include "f_BaseFuncsIntf.h"

#include "f_ServiceIntf.h"

namespace kv {
namespace {
IBaseFuncs* g_baseFuncs = nullptr;  // no counted reference: the factory keeps it
}

IPtr<IBaseFuncs> GetBaseFuncs() { return DefaultNamedService(g_baseFuncs, "创建公共函数集组件接口失败！"); }

}  // namespace kv
