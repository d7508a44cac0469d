// The plug-in protocol through the real dlopen path: a module library is
// loaded by the host's loader and driven through its five exports.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "HostApi.h"
#include "TestModuleIntf.h"

namespace {

class PluginProtocol : public ::testing::Test {
protected:
    // Each test loads a copy of its own: the library keeps thread-local
    // data, so the C library never unloads it, and a test that followed
    // another in the process would meet the state that one left.
    void SetUp() override {
        kvhost::ServiceFactory();
        kvhost::ClearRecentLogLines();
        std::string pattern = (std::filesystem::temp_directory_path() / "kvmodule-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        const std::filesystem::path copy = folder_ / std::filesystem::path(KV_TEST_MODULE).filename();
        std::filesystem::copy_file(KV_TEST_MODULE, copy);
        std::string err;
        ASSERT_TRUE(loader_.Load(copy.string(), err)) << err;
        handle_ = dlopen(copy.c_str(), RTLD_NOW | RTLD_NOLOAD);
        ASSERT_NE(handle_, nullptr);
    }
    void TearDown() override {
        loader_.FinalAll();  // the host's lists of the copy's services go with it
        kvhost::DropServices();
        if (handle_) dlclose(handle_);
        std::error_code ec;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
    }
    template <class F>
    F Proc(const char* name) {
        auto p = reinterpret_cast<F>(dlsym(handle_, name));
        EXPECT_NE(p, nullptr) << name;
        return p;
    }
    bool LogHas(const std::string& text) {
        auto lines = kvhost::RecentLogLines();
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }

    std::filesystem::path folder_;
    kvhost::TModuleLoader loader_;
    void* handle_ = nullptr;
};

TEST_F(PluginProtocol, UnregisteredNameGivesNilAndTheErrorText) {
    loader_.InitAll("");
    auto getClass = Proc<TGetServiceClassProc>(kExportGetServiceClass);
    const char* err = nullptr;
    EXPECT_EQ(getClass("{11111111-2222-3333-4444-555555555555}", &err), nullptr);
    EXPECT_STREQ(err, "{11111111-2222-3333-4444-555555555555}服务不存在或尚未注册！");

    EXPECT_NE(getClass(ITestCounter::IID.ToString().c_str(), &err), nullptr);
    EXPECT_STREQ(err, "");
}

TEST_F(PluginProtocol, ClassesAreFoundOnlyAfterInit) {
    auto getClass = Proc<TGetServiceClassProc>(kExportGetServiceClass);
    const char* err = nullptr;
    EXPECT_EQ(getClass(ITestCounter::IID.ToString().c_str(), &err), nullptr);
    loader_.InitAll("");
    EXPECT_NE(getClass(ITestCounter::IID.ToString().c_str(), &err), nullptr);
}

TEST_F(PluginProtocol, InitRunsInOrderGuardedAndFinalRunsReversed) {
    // Duplicate and nil procedures were not listed; the late procedure is.
    EXPECT_EQ(Proc<TTestInitCountProc>("TestInitCount")(), 3);
    loader_.InitAll("");
    EXPECT_EQ(Proc<TTestInitCountProc>("TestInitCount")(), 4);
    EXPECT_EQ(Proc<TTestLateCountProc>("TestLateCount")(), 0) << "added during the pass, not called in it";
    loader_.FinalAll();
    EXPECT_STREQ(Proc<TTestTraceProc>("TestTrace")(), "i1 i2 i3 f3 f2 f1");

    auto getClass = Proc<TGetServiceClassProc>(kExportGetServiceClass);
    const char* err = nullptr;
    EXPECT_EQ(getClass(ITestCounter::IID.ToString().c_str(), &err), nullptr) << "final procedures unregister";

    loader_.InitAll("");
    EXPECT_EQ(Proc<TTestLateCountProc>("TestLateCount")(), 1) << "the next pass runs it";
}

TEST_F(PluginProtocol, LoaderListsTheRegisteredServices) {
    loader_.InitAll("");
    auto mods = loader_.Modules();
    ASSERT_EQ(mods.size(), 1u);
    EXPECT_EQ(mods[0].Name, "kvTestModule");
    EXPECT_EQ(mods[0].Services, std::vector<std::string>{ITestCounter::IID.ToString()});
}

TEST_F(PluginProtocol, SingletonAccessorCreatesOnceAndKeepsItsObject) {
    loader_.InitAll("");
    auto counterProc = Proc<TTestCounterProc>("TestCounter");
    kv::IPtr<ITestCounter> a = kv::IPtr<ITestCounter>::Adopt(counterProc());
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Next(), 1);

    // The instance is registered with the factory.
    kv::IPtr<ITestCounter> registered;
    ASSERT_TRUE(kvhost::ServiceFactory()->GetService(ITestCounter::IID, registered.out()));
    EXPECT_EQ(registered.get(), a.get());

    // A second call answers from the cache, without asking the factory: it
    // keeps its object even when the factory's registration changes.
    kv::IPtr<ITestCounter> other;
    ASSERT_TRUE(kvhost::ServiceFactory()->CreateService(ITestCounter::IID.ToString(), ITestCounter::IID, other.out()));
    kvhost::ServiceFactory()->RegisterService(ITestCounter::IID, other.get());
    kv::IPtr<ITestCounter> b = kv::IPtr<ITestCounter>::Adopt(counterProc());
    EXPECT_EQ(b.get(), a.get());
    EXPECT_EQ(b->Next(), 2);

    // Dropping the services clears the announced cache variable: the next
    // call takes the factory's current instance.
    kvhost::DropServices();
    kvhost::ServiceFactory()->RegisterService(ITestCounter::IID, other.get());
    kv::IPtr<ITestCounter> c = kv::IPtr<ITestCounter>::Adopt(counterProc());
    EXPECT_EQ(c.get(), other.get());
}

TEST_F(PluginProtocol, TaggedAccessorLogsTheFailureAndGivesNil) {
    loader_.InitAll("");
    EXPECT_EQ(Proc<TTestMissingProc>("TestMissing")(), nullptr);
    EXPECT_TRUE(LogHas("[TestMissing]创建测试缺失接口失败！"));
}

TEST_F(PluginProtocol, GetProcByNameFindsExportsOfLoadedModules) {
    EXPECT_NE(kvhost::ServiceFactory()->GetProcByName("TestTrace"), nullptr);
    EXPECT_EQ(kvhost::ServiceFactory()->GetProcByName("NoSuchExport_50F165E61988"), nullptr);
}

// A folder named relatively (as `make run` names the modules) is loaded by
// its absolute names, which the modules' own file lookups rely on.
TEST(ModuleLoader, AFolderNamedRelativelyIsLoadedByAbsoluteNames) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("kv_loader_" + std::to_string(::getpid()));
    fs::create_directories(root / "mods");
    fs::copy_file(KV_TEST_MODULE, root / "mods" / fs::path(KV_TEST_MODULE).filename());
    const fs::path was = fs::current_path();
    fs::current_path(root);
    kvhost::TModuleLoader loader;
    std::vector<std::string> errors;
    EXPECT_EQ(loader.LoadFolder("mods", errors), 1) << (errors.empty() ? "" : errors[0]);
    fs::current_path(was);
    ASSERT_EQ(loader.Modules().size(), 1u);
    EXPECT_EQ(loader.Modules()[0].Path, (root / "mods" / fs::path(KV_TEST_MODULE).filename()).string());
    loader.FinalAll();
    fs::remove_all(root);
}

// The file of a library the process has loaded.
std::string LoadedFile(const char* soname) {
    void* h = dlopen(soname, RTLD_NOW | RTLD_NOLOAD);
    link_map* map = nullptr;
    const std::string file = h && dlinfo(h, RTLD_DI_LINKMAP, &map) == 0 && map ? map->l_name : "";
    if (h) dlclose(h);
    return file;
}

// A folder opened ahead on a thread of its own is loaded as before: the
// loader takes its modules and reports what it refuses, and a library it
// refused is closed again once the preload lets go.
TEST(ModuleLoader, APreloadedFolderLoadsAsBeforeAndLeavesNothingOpen) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("kv_preload_" + std::to_string(::getpid()));
    fs::create_directories(root);
    const fs::path module = root / fs::path(KV_TEST_MODULE).filename();
    const fs::path other = root / "libkvNotAModule.so";  // a library of its own file, without the exports
    fs::copy_file(KV_TEST_MODULE, module);
    fs::copy_file(LoadedFile("libz.so.1"), other);
    kvhost::TModuleLoader loader;
    std::vector<std::string> errors;
    {
        kvhost::TModulePreload preload(root.string());
        preload.Wait();
        void* ahead = dlopen(other.c_str(), RTLD_NOW | RTLD_NOLOAD);
        EXPECT_NE(ahead, nullptr) << "the preload opened the folder's libraries";
        if (ahead) dlclose(ahead);
        EXPECT_EQ(loader.LoadFolder(root.string(), errors), 1);
    }
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("libkvNotAModule.so"), std::string::npos) << errors[0];
    EXPECT_EQ(dlopen(other.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr) << "a refused library left open";
    void* kept = dlopen(module.c_str(), RTLD_NOW | RTLD_NOLOAD);
    EXPECT_NE(kept, nullptr) << "the loader's module closed with the preload";
    if (kept) dlclose(kept);
    ASSERT_EQ(loader.Modules().size(), 1u);
    loader.FinalAll();
    fs::remove_all(root);
}

TEST(ModuleLoader, RefusesALibraryWithoutThePluginExports) {
    kvhost::TModuleLoader loader;
    std::string err;
    EXPECT_FALSE(loader.Load(KV_NON_MODULE, err));
    EXPECT_NE(err.find("plug-in exports missing"), std::string::npos) << err;
    EXPECT_FALSE(loader.Load("/nonexistent/libkvNothing.so", err));
    EXPECT_FALSE(err.empty());
}

}  // namespace
