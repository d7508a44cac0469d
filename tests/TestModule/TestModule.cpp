#include <string>

#include "PluginExports.h"
#include "TestModuleIntf.h"

namespace {

std::string g_trace;
int g_lateCalls = 0;

class TTestCounter : public kv::TBusinessObject, public virtual ITestCounter {
    KV_BUSINESS_CLASS(TTestCounter, kv::TBusinessObject)
    KV_SERVICE_CLASS(TTestCounter)
    KV_INTERFACES(kv::TBusinessObject, ITestCounter)
    int Next() override { return ++count_; }
    int count_ = 0;
};
KV_PUBLISH(TTestCounter) {}

void Trace(const char* s) { g_trace += g_trace.empty() ? s : std::string(" ") + s; }
void LateProc() { ++g_lateCalls; }

void Init1() {
    Trace("i1");
    kv::RegisterServiceClass(ITestCounter::IID, TTestCounter::ClassRef());
}
void Final1() {
    Trace("f1");
    kv::UnregisterServiceClass(ITestCounter::IID);
}
void Init2() {
    Trace("i2");
    kv::AddServiceInitProc(&LateProc);  // must wait for the next pass
    throw kv::Exception("a failing unit does not stop the others");
}
void Final2() { Trace("f2"); }
void Init3() { Trace("i3"); }
void Final3() { Trace("f3"); }

const kv::TServiceUnit unit1(&Init1, &Final1);
const kv::TServiceUnit unit2(&Init2, &Final2);
const kv::TServiceUnit unit3(&Init3, &Final3);
// Listing a procedure twice, or nil, leaves the list as it is.
const kv::TServiceUnit again(&Init1, &Final1);
const kv::TServiceUnit none(nullptr, nullptr);

ITestCounter* g_counter = nullptr;
ITestMissing* g_missing = nullptr;

}  // namespace

KV_EXPORT const char* TestTrace() { return g_trace.c_str(); }
KV_EXPORT int TestLateCount() { return g_lateCalls; }
KV_EXPORT int TestInitCount() { return int(kv::GetServiceInitProcs().size()); }

KV_EXPORT ITestCounter* TestCounter() {
    try {
        return kv::SingletonService(g_counter, "创建测试计数接口失败！").detach();
    } catch (const std::exception& e) {
        kv::LogError(e.what());
        return nullptr;
    }
}

KV_EXPORT kv::IInterface* TestMissing() {
    return kv::TaggedSingletonService(g_missing, "创建测试缺失接口失败！", "[TestMissing]").detach();
}
