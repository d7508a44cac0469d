#include <dlfcn.h>
#include <gtest/gtest.h>

#include "QuarrinTestUtil.h"
#include "f_DBIntf.h"

namespace quarrin::test {
namespace {

TEST(QuarrinExport, TheLibraryHandsOutAWorkingService) {
    void* lib = dlopen(QUARRIN_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_TRUE(lib) << dlerror();
    auto newService = reinterpret_cast<kv::TNewDBServiceProc>(dlsym(lib, kv::kExportNewDBService));
    ASSERT_TRUE(newService);

    {
        kv::IPtr<kv::IDBService> service;
        newService(reinterpret_cast<kv::IDBService**>(service.out()));
        ASSERT_TRUE(service);
        TempFolder folder;
        ASSERT_TRUE(service->LoadConfigText("", HubConfig(folder.File("x.db"), "k"), 0, 0));
        auto q = service->GetDBMechanism("ARUKHDMainCon")->NewQuery();
        ASSERT_TRUE(q->OpenSQL("SELECT 1 + 1"));
        EXPECT_EQ(q->GetFields()->GetField(0)->AsInteger(), 2);
    }
    dlclose(lib);
}

}  // namespace
}  // namespace quarrin::test
