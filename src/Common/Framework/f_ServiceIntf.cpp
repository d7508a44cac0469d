#include "f_ServiceIntf.h"

#include <dlfcn.h>

#include <atomic>

namespace kv {
namespace {

using TFactoryProc = void (*)(IServiceFactory** out);
// Once found, held for the module's life. Until then every call looks again
// (the host's library may come later); threads that look at once find the
// same procedure, so whichever stores last stores what the others did.
std::atomic<TFactoryProc> g_factoryProc{nullptr};
// The factory's debugger, found once: the factory keeps it for as long as
// the factory lives, which is the process.
std::atomic<IDebugger*> g_debugger{nullptr};

TFactoryProc FindFactoryProc() {
    auto lookup = reinterpret_cast<TClassLookupProc>(dlsym(RTLD_DEFAULT, kClassLookupProc));
    if (!lookup) return nullptr;
    auto rec = static_cast<const TServiceFactoryClassRec*>(lookup(kServiceClassName));
    return rec ? rec->GetFactory : nullptr;
}

}  // namespace

IPtr<IServiceFactory> GetServiceFactory() {
    TFactoryProc proc = g_factoryProc.load(std::memory_order_acquire);
    if (!proc) {
        proc = FindFactoryProc();
        if (!proc) return nullptr;
        g_factoryProc.store(proc, std::memory_order_release);
    }
    IServiceFactory* raw = nullptr;
    proc(&raw);
    return IPtr<IServiceFactory>::Adopt(raw);
}

bool IsServiceFactoryReady() { return static_cast<bool>(GetServiceFactory()); }

IPtr<IListService> GetListService() {
    auto f = GetServiceFactory();
    return f ? f->GetListService() : nullptr;
}

IDebugger* FactoryDebugger() {
    if (IDebugger* d = g_debugger.load(std::memory_order_acquire)) return d;
    auto f = GetServiceFactory();
    if (!f) return nullptr;
    IPtr<IDebugger> d = f->GetDebugger();
    g_debugger.store(d.get(), std::memory_order_release);
    return d.get();
}

IPtr<IDebugger> GetDebugger() { return IPtr<IDebugger>(FactoryDebugger()); }

void ResetServiceFactoryLookup() {
    g_factoryProc.store(nullptr, std::memory_order_release);
    g_debugger.store(nullptr, std::memory_order_release);
}

}  // namespace kv
