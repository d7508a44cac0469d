#include "f_ServiceIntf.h"

#include <dlfcn.h>

#include <atomic>

namespace kv {
namespace {

using TFactoryProc = void (*)(IServiceFactory** out);
TFactoryProc g_factoryProc = nullptr;  // once found, held for the module's life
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
    if (!g_factoryProc) g_factoryProc = FindFactoryProc();
    if (!g_factoryProc) return nullptr;
    IServiceFactory* raw = nullptr;
    g_factoryProc(&raw);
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
    g_factoryProc = nullptr;
    g_debugger.store(nullptr, std::memory_order_release);
}

}  // namespace kv
