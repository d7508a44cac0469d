// The five exports through which the host drives a module library, with C
// linkage. Strings cross as UTF-8; the error text of GetServiceClass points
// into the module and stays valid until the module's next call.
#pragma once

#include <cstdint>

#include "f_ServiceIntf.h"

#define KV_EXPORT extern "C" __attribute__((visibility("default")))

extern "C" {
typedef void (*TSetAppHandleProc)(intptr_t handle);
typedef void (*TSetServiceFactoryProc)(void* factory);
typedef void (*TServicesInitProc)(const char* params);
typedef void (*TServicesFinalProc)();
typedef kv::TClass (*TGetServiceClassProc)(const char* name, const char** errorText);
}

inline constexpr const char* kExportSetAppHandle = "SetAppHandle_50F165E61988";
inline constexpr const char* kExportSetServiceFactory = "SetServiceFactory_50F165E61988";
inline constexpr const char* kExportServicesInit = "ServicesInit_50F165E61988";
inline constexpr const char* kExportServicesFinal = "ServicesFinal_50F165E61988";
inline constexpr const char* kExportGetServiceClass = "GetServiceClass_50F165E61988";
