#include "f_ServiceIntf.h"

#include <dlfcn.h>

namespace kv {
namespace {

using TFactoryProc = void (*)(IServiceFactory** out);
TFactoryProc g_factoryProc = nullptr;  // once found, held for the module's life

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

IPtr<IDebugger> GetDebugger() {
    auto f = GetServiceFactory();
    return f ? f->GetDebugger() : nullptr;
}

void ResetServiceFactoryLookup() { g_factoryProc = nullptr; }

}  // namespace kv
