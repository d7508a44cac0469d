// The host's service factory: registered instances by GUID and by name,
// creation from the classes the modules (or the host) registered, the
// shared values, and procedures looked up by export name.
#include <dlfcn.h>

#include <atomic>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

#include "Debugger.h"
#include "HostApi.h"
#include "Lists.h"
#include "ServiceConfig.h"
#include "f_SysUtils.h"

namespace kvhost {
namespace {

std::string Key(const kv::TGUID& iid) { return iid.ToString(); }

class TServiceFactory : public kv::TInterfacedObject, public virtual kv::IServiceFactory {
public:
    KV_INTERFACES(kv::TInterfacedObject, kv::IServiceFactory)

    TServiceFactory()
        : shared_(kv::IPtr<kv::IStringList>::Adopt(new TStringList)),
          lists_(kv::IPtr<kv::IListService>::Adopt(new TListService)),
          debugger_(kv::IPtr<kv::IDebugger>::Adopt(new TDebugger)) {}

    kv::IPtr<kv::IStringList> GetSharedValues() override { return shared_; }
    kv::IPtr<kv::IListService> GetListService() override { return lists_; }
    kv::IPtr<kv::IDebugger> GetDebugger() override { return debugger_; }
    std::string GetAppName() override {
        std::lock_guard<std::recursive_mutex> g(mu_);
        return appName_;
    }
    void SetAppName(const std::string& n) override {
        std::lock_guard<std::recursive_mutex> g(mu_);
        appName_ = n;
    }
    bool LoadServiceConfig(const std::string& file, void*) override {
        std::string error;
        const bool ok = CheckServiceConfig(file, [this](const std::string& name) { return FindClass(name) != nullptr; },
                                           error);
        std::lock_guard<std::recursive_mutex> g(mu_);
        lastError_ = ok ? std::string() : error;
        return ok;
    }
    // Remembers why a creation failed, for the caller's message.
    bool Refused(const std::string& why) {
        std::lock_guard<std::recursive_mutex> g(mu_);
        lastError_ = why;
        return false;
    }
    std::string GetLastErrorText() override {
        std::lock_guard<std::recursive_mutex> g(mu_);
        return lastError_;
    }

    bool GetService(const kv::TGUID& iid, void** out) override { return Find(services_, Key(iid), iid, out); }
    bool GetNamedService(const kv::TGUID& iid, const std::string& name, void** out) override {
        return Find(named_, Key(iid) + "|" + kv::UpperCase(name), iid, out);
    }
    void RegisterService(const kv::TGUID& iid, kv::IInterface* intf) override {
        std::lock_guard<std::recursive_mutex> g(mu_);
        services_[Key(iid)] = kv::IPtr<kv::IInterface>(intf);
    }
    void RegisterNamedService(const kv::TGUID& iid, const std::string& name, kv::IInterface* intf) override {
        std::lock_guard<std::recursive_mutex> g(mu_);
        named_[Key(iid) + "|" + kv::UpperCase(name)] = kv::IPtr<kv::IInterface>(intf);
    }
    void AddReference(void** variable) override {
        std::lock_guard<std::recursive_mutex> g(mu_);
        if (variable && !HasReference(variable)) refs_.push_back(variable);
    }
    bool HasReference(void** variable) override {
        std::lock_guard<std::recursive_mutex> g(mu_);
        for (void** v : refs_)
            if (v == variable) return true;
        return false;
    }
    bool CreateService(const std::string& className, const kv::TGUID& iid, void** out) override {
        *out = nullptr;
        kv::TClass cls = FindClass(className);
        if (!cls || !cls->Create) return Refused(kv::Format("%s服务不存在或尚未注册！", {className}));
        kv::IInterface* obj = nullptr;
        try {
            obj = cls->Create();
        } catch (const std::exception& e) {
            return Refused(e.what());
        } catch (...) {
            return Refused(kv::Format("%s服务创建失败！", {className}));
        }
        if (!obj) return Refused(kv::Format("%s服务创建失败！", {className}));
        const int r = obj->QueryInterface(iid, out);
        obj->Release();
        if (r == kv::S_OK && *out) return true;
        return Refused(kv::Format("%s服务不支持所需接口！", {className}));
    }
    bool CreateNamedService(const std::string& className, const kv::TGUID& iid, void** out,
                            const std::string&) override {
        return CreateService(className, iid, out);
    }
    void* GetProcByName(const std::string& name) override;

    void RegisterHostClass(const std::string& name, kv::TClass cls) {
        std::lock_guard<std::recursive_mutex> g(mu_);
        hostClasses_[kv::UpperCase(name)] = cls;
    }

    // The services' own threads finish first, while every service and cache
    // variable they may reach is still there. A service released may ask the
    // factory for another as it goes: what is made meanwhile is dropped in
    // turn, or it would outlive the drop with the installation of the
    // services dropped.
    void Drop() {
        constexpr int kRounds = 8;
        for (int round = 0; round < kRounds; ++round) {
            FinishBackgroundWork();
            std::map<std::string, kv::IPtr<kv::IInterface>> s, n;
            {
                std::lock_guard<std::recursive_mutex> g(mu_);
                for (void** v : refs_) *v = nullptr;
                refs_.clear();
                s.swap(services_);
                n.swap(named_);
            }
            if (s.empty() && n.empty()) return;
            // Released outside the lock: a service may call the factory as it goes.
        }
    }

private:
    // Outside the lock: a worker being waited for may call the factory.
    void FinishBackgroundWork() {
        std::vector<kv::IPtr<kv::IInterface>> registered;
        {
            std::lock_guard<std::recursive_mutex> g(mu_);
            for (const auto* m : {&services_, &named_})
                for (const auto& entry : *m) registered.push_back(entry.second);
        }
        for (const kv::IPtr<kv::IInterface>& service : registered)
            if (kv::IPtr<kv::IBackgroundWork> work = kv::Supports<kv::IBackgroundWork>(service))
                work->FinishBackgroundWork();
    }

    bool Find(std::map<std::string, kv::IPtr<kv::IInterface>>& m, const std::string& key, const kv::TGUID& iid,
              void** out) {
        *out = nullptr;
        kv::IPtr<kv::IInterface> obj;
        {
            std::lock_guard<std::recursive_mutex> g(mu_);
            auto it = m.find(key);
            if (it == m.end()) return false;
            obj = it->second;
        }
        return obj && obj->QueryInterface(iid, out) == kv::S_OK && *out;
    }
    kv::TClass FindClass(const std::string& className);

    std::recursive_mutex mu_;
    std::string appName_ = "DrovaneARU";
    std::string lastError_;
    kv::IPtr<kv::IStringList> shared_;
    kv::IPtr<kv::IListService> lists_;
    kv::IPtr<kv::IDebugger> debugger_;
    std::map<std::string, kv::IPtr<kv::IInterface>> services_, named_;
    std::vector<void**> refs_;
    std::map<std::string, kv::TClass> hostClasses_;
};

TServiceFactory* g_factory = nullptr;
TServiceFactory* Factory();

}  // namespace

// The host's own services, registered as host classes when the factory starts.
void RegisterBuiltinHostServices();

namespace {
std::mutex g_factoryMu;

void FactoryProc(kv::IServiceFactory** out) {
    *out = Factory();
    if (*out) (*out)->AddRef();
}
const kv::TServiceFactoryClassRec g_factoryClass{&FactoryProc};

std::mutex g_classMu;
std::map<std::string, const void*>& WindowClasses() {
    static auto* m = new std::map<std::string, const void*>;
    return *m;
}

}  // namespace

void RegisterWindowClass(const std::string& className, const void* record) {
    std::lock_guard<std::mutex> g(g_classMu);
    WindowClasses()[className] = record;
}

namespace {
TServiceFactory* Factory() {
    bool created = false;
    {
        std::lock_guard<std::mutex> g(g_factoryMu);
        if (!g_factory) {
            g_factory = new TServiceFactory;  // one reference, held for the process
            created = true;
        }
    }
    if (created) {
        RegisterBuiltinHostServices();
        RegisterWindowClass(kv::kServiceClassName, &g_factoryClass);
    }
    return g_factory;
}
}  // namespace

kv::IServiceFactory* ServiceFactory() { return Factory(); }
void SetAppName(const std::string& name) { Factory()->SetAppName(name); }
void DropServices() { Factory()->Drop(); }
void RegisterHostClass(const std::string& name, kv::TClass cls) { Factory()->RegisterHostClass(name, cls); }

// Defined with the loader.
kv::TClass FindModuleClass(const std::string& className);
void* FindModuleProc(const std::string& name);

kv::TClass TServiceFactory::FindClass(const std::string& className) {
    {
        std::lock_guard<std::recursive_mutex> g(mu_);
        auto it = hostClasses_.find(kv::UpperCase(className));
        if (it != hostClasses_.end()) return it->second;
    }
    return FindModuleClass(className);
}

void* TServiceFactory::GetProcByName(const std::string& name) { return FindModuleProc(name); }

}  // namespace kvhost

namespace kvhost {
namespace {
std::atomic<int> g_factoryInits{0};
std::mutex g_productMu;
std::string g_productCode;
}  // namespace

int ServiceFactoryInitCount() { return g_factoryInits.load(); }
std::string ServiceFactoryProduct() {
    std::lock_guard<std::mutex> g(g_productMu);
    return g_productCode;
}
}  // namespace kvhost

// The main-view module starts the service library through it: the buffer
// holds the product code (UTF-8, zero-ended within its 4096 bytes).
extern "C" KVHOST_API bool InitServiceFactory(const char* buffer) {
    try {
        if (!buffer) return false;
        const std::string product(buffer, strnlen(buffer, kvhost::kServiceFactoryBufferSize));
        if (product.empty()) return false;
        ++kvhost::g_factoryInits;
        {
            std::lock_guard<std::mutex> g(kvhost::g_productMu);
            kvhost::g_productCode = product;
        }
        return kvhost::ServiceFactory() != nullptr;
    } catch (...) {
        return false;
    }
}

// The process's registered window classes, looked up by the modules.
extern "C" KVHOST_API const void* KvGetClassInfo(const char* className) {
    try {
        std::lock_guard<std::mutex> g(kvhost::g_classMu);
        auto& m = kvhost::WindowClasses();
        auto it = m.find(className ? className : "");
        return it == m.end() ? nullptr : it->second;
    } catch (...) {
        return nullptr;
    }
}
