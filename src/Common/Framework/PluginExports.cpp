// Compiled into every module library: the plug-in exports.
#include "PluginExports.h"

#include <string>

#include "f_BusinessIntf.h"

KV_EXPORT kv::TClass GetServiceClass_50F165E61988(const char* name, const char** errorText) {
    static thread_local std::string lastError;
    try {
        kv::TClass cls = kv::LookupServiceClass(name ? name : "", lastError);
        if (errorText) *errorText = lastError.c_str();
        return cls;
    } catch (...) {
        lastError = "GetServiceClass failed";
        if (errorText) *errorText = lastError.c_str();
        return nullptr;
    }
}

KV_EXPORT void SetAppHandle_50F165E61988(intptr_t handle) {
    try {
        kv::SwapAppHandle(handle);
    } catch (...) {
    }
}

KV_EXPORT void SetServiceFactory_50F165E61988(void* /*factory*/) {}

KV_EXPORT void ServicesInit_50F165E61988(const char* params) {
    try {
        kv::RunServicesInit(params ? params : "");
    } catch (...) {
    }
}

KV_EXPORT void ServicesFinal_50F165E61988() {
    try {
        kv::RunServicesFinal();
    } catch (...) {
    }
}
