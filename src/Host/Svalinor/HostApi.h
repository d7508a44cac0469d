// What the host program (and tests standing in for it) call of the host's
// service library: the factory, the module loader and the log sink.
#pragma once

#include <string>
#include <thread>
#include <vector>

#include "PluginExports.h"
#include "f_ServiceIntf.h"

#define KVHOST_API __attribute__((visibility("default")))

namespace kvhost {

// The process-wide factory; created on first use and published under the
// service window class, so modules find it.
KVHOST_API kv::IServiceFactory* ServiceFactory();
KVHOST_API void SetAppName(const std::string& name);
// Drops every registered service and clears the module variables announced
// with AddReference.
KVHOST_API void DropServices();

// A host-side class that CreateService can make (host services).
KVHOST_API void RegisterHostClass(const std::string& name, kv::TClass cls);
// Registers a procedure under a window-class name, as RegisterClass does.
KVHOST_API void RegisterWindowClass(const std::string& className, const void* record);

struct TModuleInfo {
    std::string Name;
    std::string Path;
    std::vector<std::string> Services;  // GUID strings registered by the module
};

// Loads module libraries and drives their five exports.
class KVHOST_API TModuleLoader {
public:
    TModuleLoader();
    ~TModuleLoader();
    TModuleLoader(const TModuleLoader&) = delete;
    TModuleLoader& operator=(const TModuleLoader&) = delete;

    // dlopen and SetAppHandle/SetServiceFactory; false with the reason.
    bool Load(const std::string& path, std::string& error);
    // Every lib*.so of a folder, in name order; returns the number loaded.
    int LoadFolder(const std::string& folder, std::vector<std::string>& errors);
    // A module linked into the process itself (tests).
    void AddInProcess(const std::string& name, TGetServiceClassProc getClass,
                      TServicesInitProc init = nullptr, TServicesFinalProc final = nullptr);
    // ServicesInit of every module, in load order.
    void InitAll(const std::string& params);
    // ServicesFinal of every module, in reverse order.
    void FinalAll();
    void UnloadAll();
    std::vector<TModuleInfo> Modules() const;
    // The class registered under className in any module, through its export.
    kv::TClass FindClass(const std::string& className);
    // An export of that name of any loaded module.
    void* FindProc(const std::string& name);
    // The export of that name of the module named module; nullptr when the
    // module is not loaded or has no such export.
    void* FindModuleProc(const std::string& module, const std::string& name);

private:
    struct TImpl;
    TImpl* impl_;
};

// Opens the module libraries of a folder on a thread of its own while the
// caller goes on (a fresh installation is laid out meanwhile, its one key
// derivation on the other core): the loader then finds them open and only
// binds their exports. What fails to open is left to the loader to report.
class KVHOST_API TModulePreload {
public:
    explicit TModulePreload(const std::string& folder);
    // Waits for the thread and lets go of the libraries: those the loader
    // did not take are closed again.
    ~TModulePreload();
    // Waits for the thread (before the process starts another program).
    void Wait();
    TModulePreload(const TModulePreload&) = delete;
    TModulePreload& operator=(const TModulePreload&) = delete;

private:
    std::vector<void*> handles_;
    std::thread worker_;
};

// InitServiceFactory (C linkage, the export the main-view module calls):
// the size of its buffer, how often it ran and the product code it was given.
inline constexpr size_t kServiceFactoryBufferSize = 4096;
KVHOST_API int ServiceFactoryInitCount();
KVHOST_API std::string ServiceFactoryProduct();

// The loader whose modules CreateService and GetProcByName search.
KVHOST_API TModuleLoader* CurrentLoader();

// The log sink: day files in the folder; tests read the recent lines.
KVHOST_API void SetLogFolder(const std::string& folder);
KVHOST_API void SetDebugActive(bool active);
KVHOST_API std::vector<std::string> RecentLogLines();
KVHOST_API void ClearRecentLogLines();

}  // namespace kvhost
