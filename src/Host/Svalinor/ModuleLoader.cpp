// Loads module libraries and drives their plug-in exports.
#include <dlfcn.h>

#include <algorithm>
#include <filesystem>
#include <mutex>

#include "HostApi.h"
#include "Lists.h"
#include "f_SysUtils.h"

namespace kvhost {
namespace {

struct TModule {
    std::string name, path;
    void* handle = nullptr;  // nullptr for a module linked into the process
    TSetAppHandleProc setAppHandle = nullptr;
    TSetServiceFactoryProc setFactory = nullptr;
    TServicesInitProc init = nullptr;
    TServicesFinalProc final = nullptr;
    TGetServiceClassProc getClass = nullptr;
};

std::recursive_mutex g_loaderMu;
TModuleLoader* g_current = nullptr;

template <class F>
F Sym(void* h, const char* name) {
    return reinterpret_cast<F>(dlsym(h, name));
}

// A module's file by its absolute name: a module asks for its own file (its
// folder holds its programs), which the loader's name gives it, whatever
// the working folder is by then.
std::string ModuleFile(const std::string& path) {
    std::error_code ec;
    return path.find('/') == std::string::npos ? path
                                               : std::filesystem::absolute(path, ec).lexically_normal().string();
}

// Every lib*.so of a folder, in name order.
std::vector<std::string> ModuleFiles(const std::string& folder) {
    std::vector<std::string> paths;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
        const std::string n = e.path().filename().string();
        if (e.is_regular_file() && n.rfind("lib", 0) == 0 && e.path().extension() == ".so") paths.push_back(e.path());
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

}  // namespace

struct TModuleLoader::TImpl {
    std::vector<TModule> modules;
};

TModuleLoader::TModuleLoader() : impl_(new TImpl) {
    std::lock_guard<std::recursive_mutex> g(g_loaderMu);
    g_current = this;
}

TModuleLoader::~TModuleLoader() {
    UnloadAll();
    std::lock_guard<std::recursive_mutex> g(g_loaderMu);
    if (g_current == this) g_current = nullptr;
    delete impl_;
}

TModuleLoader* CurrentLoader() { return g_current; }

bool TModuleLoader::Load(const std::string& path, std::string& error) {
    ServiceFactory();  // the factory is published before any module runs
    const std::string file = ModuleFile(path);
    void* h = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        error = dlerror();
        return false;
    }
    TModule m;
    m.path = file;
    m.name = std::filesystem::path(path).stem().string();
    if (m.name.rfind("lib", 0) == 0) m.name = m.name.substr(3);
    m.handle = h;
    m.setAppHandle = Sym<TSetAppHandleProc>(h, kExportSetAppHandle);
    m.setFactory = Sym<TSetServiceFactoryProc>(h, kExportSetServiceFactory);
    m.init = Sym<TServicesInitProc>(h, kExportServicesInit);
    m.final = Sym<TServicesFinalProc>(h, kExportServicesFinal);
    m.getClass = Sym<TGetServiceClassProc>(h, kExportGetServiceClass);
    if (!m.setAppHandle || !m.setFactory || !m.init || !m.final || !m.getClass) {
        error = "[" + path + "] is not a module library: plug-in exports missing";
        dlclose(h);
        return false;
    }
    m.setAppHandle(1);
    m.setFactory(nullptr);
    std::lock_guard<std::recursive_mutex> g(g_loaderMu);
    impl_->modules.push_back(std::move(m));
    return true;
}

int TModuleLoader::LoadFolder(const std::string& folder, std::vector<std::string>& errors) {
    int loaded = 0;
    for (const auto& p : ModuleFiles(folder)) {
        std::string err;
        if (Load(p, err))
            ++loaded;
        else
            errors.push_back(err);
    }
    return loaded;
}

void TModuleLoader::AddInProcess(const std::string& name, TGetServiceClassProc getClass, TServicesInitProc init,
                                 TServicesFinalProc final) {
    TModule m;
    m.name = name;
    m.getClass = getClass;
    m.init = init;
    m.final = final;
    std::lock_guard<std::recursive_mutex> g(g_loaderMu);
    impl_->modules.push_back(std::move(m));
}

void TModuleLoader::InitAll(const std::string& params) {
    for (size_t i = 0; i < impl_->modules.size(); ++i) {
        TModule& m = impl_->modules[i];
        if (!m.init) continue;
        SetClassListOwner(m.name);
        m.init(params.c_str());
    }
    SetClassListOwner("");
}

void TModuleLoader::FinalAll() {
    for (size_t i = impl_->modules.size(); i-- > 0;)
        if (impl_->modules[i].final) impl_->modules[i].final();
}

void TModuleLoader::UnloadAll() {
    std::lock_guard<std::recursive_mutex> g(g_loaderMu);
    for (size_t i = impl_->modules.size(); i-- > 0;)
        if (impl_->modules[i].handle) dlclose(impl_->modules[i].handle);
    impl_->modules.clear();
}

std::vector<TModuleInfo> TModuleLoader::Modules() const {
    std::vector<TModuleInfo> r;
    const auto lists = LiveClassLists();
    for (const TModule& m : impl_->modules) {
        TModuleInfo info{m.name, m.path, {}};
        for (TNamedClassList* l : lists)
            if (l->Owner() == m.name)
                for (auto& n : l->Names()) info.Services.push_back(n);
        r.push_back(std::move(info));
    }
    return r;
}

kv::TClass TModuleLoader::FindClass(const std::string& className) {
    std::lock_guard<std::recursive_mutex> g(g_loaderMu);
    for (TModule& m : impl_->modules) {
        const char* err = nullptr;
        if (kv::TClass c = m.getClass ? m.getClass(className.c_str(), &err) : nullptr) return c;
    }
    return nullptr;
}

void* TModuleLoader::FindProc(const std::string& name) {
    std::lock_guard<std::recursive_mutex> g(g_loaderMu);
    for (TModule& m : impl_->modules)
        if (m.handle)
            if (void* p = dlsym(m.handle, name.c_str())) return p;
    return nullptr;
}

void* TModuleLoader::FindModuleProc(const std::string& module, const std::string& name) {
    std::lock_guard<std::recursive_mutex> g(g_loaderMu);
    for (TModule& m : impl_->modules)
        if (m.handle && m.name == module) return dlsym(m.handle, name.c_str());
    return nullptr;
}

kv::TClass FindModuleClass(const std::string& className) {
    std::lock_guard<std::recursive_mutex> g(g_loaderMu);
    return g_current ? g_current->FindClass(className) : nullptr;
}

void* FindModuleProc(const std::string& name) {
    {
        std::lock_guard<std::recursive_mutex> g(g_loaderMu);
        if (g_current)
            if (void* p = g_current->FindProc(name)) return p;
    }
    // Units linked into the process itself (tests carrying a module's units).
    return dlsym(RTLD_DEFAULT, name.c_str());
}

TModulePreload::TModulePreload(const std::string& folder) {
    worker_ = std::thread([this, folder] {
        for (const std::string& path : ModuleFiles(folder))
            if (void* h = dlopen(ModuleFile(path).c_str(), RTLD_NOW | RTLD_LOCAL)) handles_.push_back(h);
    });
}

TModulePreload::~TModulePreload() {
    Wait();
    for (void* h : handles_) dlclose(h);
}

void TModulePreload::Wait() {
    if (worker_.joinable()) worker_.join();
}

}  // namespace kvhost
