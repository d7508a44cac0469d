// The host's service registry as the modules see it, and how a module finds
// it: the host's service library publishes a class record under a well-known
// name; the module looks the record up at run time and calls the factory
// procedure that the record carries.
#pragma once

#include <string>

#include "f_Interface.h"
#include "f_SysUtils.h"

namespace kv {

// A class reference: what a module hands the host so that the host can make
// an object of a class registered in that module.
struct TServiceClassRec {
    const char* ClassName;
    // A new object; the pointer carries one reference for the caller.
    IInterface* (*Create)();
};
using TClass = const TServiceClassRec*;

struct IStringList : virtual IInterface {
    KV_DECLARE_IID("{DBC68D88-251C-4907-AD2F-C62FB2E13328}");
    virtual int Count() = 0;
    virtual std::string Get(int index) = 0;
    virtual void Put(int index, const std::string& s) = 0;
    virtual int Add(const std::string& s) = 0;
    virtual void Insert(int index, const std::string& s) = 0;
    virtual void Delete(int index) = 0;
    virtual void Clear() = 0;
    virtual int IndexOf(const std::string& s) = 0;
    // name=value lines
    virtual int IndexOfName(const std::string& name) = 0;
    virtual std::string GetName(int index) = 0;
    virtual std::string GetValue(const std::string& name) = 0;
    virtual std::string GetValueDef(const std::string& name, const std::string& def) = 0;
    virtual void SetValue(const std::string& name, const std::string& value) = 0;
    // Lines joined by CR LF (each line ended), and the reverse.
    virtual std::string GetText() = 0;
    virtual void SetText(const std::string& text) = 0;
};

struct INamedClassList : virtual IInterface {
    KV_DECLARE_IID("{48F523B4-3FE6-4274-A7C1-BE4EC9CF6FF4}");
    virtual int Count() = 0;
    virtual std::string GetName(int index) = 0;
    virtual TClass GetClass(int index) = 0;
    virtual void SetClass(int index, TClass cls) = 0;
    virtual int Add(const std::string& name, TClass cls) = 0;
    virtual int IndexOf(const std::string& name) = 0;
    virtual void Delete(int index) = 0;
};

// A name-keyed list whose entries carry interface values, in insertion order.
struct INamedList : virtual IInterface {
    KV_DECLARE_IID("{1E0B7C1A-5E53-4B55-9B8B-3C1F8D6E2A41}");
    virtual int Count() = 0;
    virtual std::string GetName(int index) = 0;
    virtual IPtr<IInterface> GetItem(int index) = 0;
    virtual int Add(const std::string& name, IInterface* item) = 0;
    virtual int IndexOf(const std::string& name) = 0;
    virtual void Delete(int index) = 0;
};

struct IListService : virtual IInterface {
    KV_DECLARE_IID("{5674C3D3-36FB-4541-8F42-73A32ABB45AC}");
    virtual IPtr<INamedClassList> NewNamedClassList(int hashSize) = 0;
    virtual IPtr<INamedList> NewNamedList(int hashSize) = 0;
    virtual IPtr<IStringList> NewStringList() = 0;
};

struct IDebugger : virtual IInterface {
    KV_DECLARE_IID("{58D16229-D65F-4693-BEA3-29BD8E9ECAD9}");
    virtual bool Active() = 0;
    virtual void EnterProc(const std::string& name, const std::string& category) = 0;
    virtual void ExitProc(const std::string& name, const std::string& category) = 0;
    virtual void WriteLog(const std::string& text, const std::string& category, int level) = 0;
    virtual void WriteText(const std::string& text, const std::string& category, int level) = 0;
    virtual void WriteTitled(const std::string& text, const std::string& category, int level) = 0;
    virtual void WriteError(const std::string& text, const std::string& category, int level) = 0;
};

struct IServiceFactory : virtual IInterface {
    KV_DECLARE_IID("{B822F3A3-8EEF-4176-A790-35A9112982E5}");
    virtual IPtr<IStringList> GetSharedValues() = 0;
    virtual IPtr<IListService> GetListService() = 0;
    virtual IPtr<IDebugger> GetDebugger() = 0;
    virtual std::string GetAppName() = 0;
    // Instance registered for iid, as iid in *out (with a reference); false when none.
    virtual bool GetService(const TGUID& iid, void** out) = 0;
    virtual bool GetNamedService(const TGUID& iid, const std::string& name, void** out) = 0;
    virtual void RegisterService(const TGUID& iid, IInterface* intf) = 0;
    virtual void RegisterNamedService(const TGUID& iid, const std::string& name, IInterface* intf) = 0;
    // A module variable that caches a service without a reference; the
    // factory sets it to nil when it drops its services.
    virtual void AddReference(void** variable) = 0;
    virtual bool HasReference(void** variable) = 0;
    // New object of the class registered under className in any module (or
    // in the host), as iid in *out.
    virtual bool CreateService(const std::string& className, const TGUID& iid, void** out) = 0;
    virtual bool CreateNamedService(const std::string& className, const TGUID& iid, void** out,
                                    const std::string& name) = 0;
    // Address of an export of that name of a loaded module, nullptr when none.
    virtual void* GetProcByName(const std::string& name) = 0;
    // Reads the service configuration (the modules and host services the
    // product needs) and checks that each is there; reserved is nil. False
    // with the reason in GetLastErrorText.
    virtual bool LoadServiceConfig(const std::string& file, void* reserved) = 0;
    virtual void SetAppName(const std::string& name) = 0;
    virtual std::string GetLastErrorText() = 0;
};

// A service that runs work on threads of its own. The factory asks each one
// to finish that work, and to start no more, before it empties the cache
// variables and releases the services: a worker still running then would
// reach for a service the drop is freeing.
struct IBackgroundWork : virtual IInterface {
    KV_DECLARE_IID("{35A9286C-3808-4492-9718-A0505CE2B31A}");
    // Returns when no worker of the service runs any more.
    virtual void FinishBackgroundWork() = 0;
};

// ---- discovery ------------------------------------------------------------

// The window-class name under which the host's service library publishes
// the record that carries its factory procedure.
inline constexpr const char* kServiceClassName = "_com.quendal.servcie.aru.svalinorclass";
// The host's lookup of registered classes, found in the process at run time.
inline constexpr const char* kClassLookupProc = "KvGetClassInfo";

// The record a registered class carries: its first field is the procedure.
struct TServiceFactoryClassRec {
    void (*GetFactory)(IServiceFactory** out);
};
extern "C" {
typedef const void* (*TClassLookupProc)(const char* className);
}

// nullptr while the host has not published the factory; looked up again on
// every call until found.
IPtr<IServiceFactory> GetServiceFactory();
bool IsServiceFactoryReady();
IPtr<IListService> GetListService();
IPtr<IDebugger> GetDebugger();
// The same without a reference, for the hot paths that only ask whether
// tracing is on: nil while the host has no factory.
IDebugger* FactoryDebugger();

// Forgets the cached factory procedure and debugger (tests that replace
// the host).
void ResetServiceFactoryLookup();

// ---- accessors ------------------------------------------------------------
// Each accessor keeps one cache variable that holds no counted reference: the
// factory's registration keeps the object alive.

void LogError(const std::string& msg, const std::string& category = "", int level = 0);

// Shape S: the one instance of a service; created from the registered class
// and registered when the factory has none. Raises failText on failure.
template <class I>
IPtr<I> SingletonService(I*& cache, const char* failText) {
    if (cache) return IPtr<I>(cache);
    IPtr<IServiceFactory> factory = GetServiceFactory();
    if (!factory) throw Exception(failText);
    IPtr<I> obj;
    if (!factory->GetService(I::IID, obj.out())) {
        if (!factory->CreateService(I::IID.ToString(), I::IID, obj.out()) || !obj) throw Exception(failText);
        factory->RegisterService(I::IID, obj.get());
    }
    cache = obj.get();
    void** slot = reinterpret_cast<void**>(&cache);
    if (!factory->HasReference(slot)) factory->AddReference(slot);
    return obj;
}

// Shape S with a tag: a failure is logged as the tag and the message, and the
// result is nil.
template <class I>
IPtr<I> TaggedSingletonService(I*& cache, const char* failText, const char* tag) {
    try {
        return SingletonService(cache, failText);
    } catch (const std::exception& e) {
        LogError(std::string(tag) + e.what());
        return nullptr;
    }
}

// Shape N: the host's instance named "Default".
template <class I>
IPtr<I> DefaultNamedService(I*& cache, const char* failText) {
    if (cache) return IPtr<I>(cache);
    IPtr<IServiceFactory> factory = GetServiceFactory();
    if (!factory) throw Exception(failText);
    IPtr<I> obj;
    if (!factory->GetNamedService(I::IID, "Default", obj.out())) {
        if (!factory->CreateNamedService(I::IID.ToString(), I::IID, obj.out(), "Default") || !obj)
            throw Exception(failText);
        factory->RegisterNamedService(I::IID, "Default", obj.get());
    }
    cache = obj.get();
    void** slot = reinterpret_cast<void**>(&cache);
    if (!factory->HasReference(slot)) factory->AddReference(slot);
    return obj;
}

}  // namespace kv
