// The engine's services as the host finds them: registered in the module's
// order, one instance each, the declaration side's stand-ins beside them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

#include "HostApi.h"
#include "ScjyTestEnv.h"
#include "f_ARU_SCJY_CYQYXTZQKBGIntf.h"
#include "f_ARU_SCJY_DeclareSideIntf.h"
#include "f_ARU_SCJY_JMXXIntf.h"
#include "f_ARU_SCJY_NDSBMgrIntf.h"
#include "f_ARU_SCJY_SYJKBXIntf.h"
#include "f_ARU_SCJY_SYYLBXIntf.h"
#include "f_ARU_SCJY_YJSBMgrIntf.h"
#include "f_BusinessIntf.h"

namespace kv::test {
namespace {

TEST_F(ScjyTest, ServicesRegisterInTheModulesOrderAndAreFoundOnce) {
    IPtr<INamedClassList> classes = GetServiceClassList();
    ASSERT_TRUE(classes);
    const int prepayment = classes->IndexOf(IYJSBManager::IID.ToString());
    const int annual = classes->IndexOf(INDSBManager::IID.ToString());
    const int reliefs = classes->IndexOf(IJMSXManager::IID.ToString());
    const int health = classes->IndexOf(ISYJKBXManager::IID.ToString());
    const int pension = classes->IndexOf(ISYYLBXManager::IID.ToString());
    EXPECT_GE(prepayment, 0);
    EXPECT_LT(prepayment, annual);
    EXPECT_LT(annual, reliefs);
    EXPECT_LT(reliefs, health);
    EXPECT_LT(health, pension);
    EXPECT_LT(pension, classes->IndexOf(ICYQYXTZQKBGManager::IID.ToString()));
    EXPECT_EQ(CYQYXTZQKBGManager().get(), CYQYXTZQKBGManager().get());
    EXPECT_EQ(JMSXManager().get(), JMSXManager().get());
    EXPECT_TRUE(SYJKBXManager());
    EXPECT_TRUE(SYYLBXManager());
    EXPECT_EQ(YJSBManager().get(), YJSBManager().get());
    EXPECT_TRUE(YJSBManager());
    EXPECT_EQ(NDSBManager().get(), NDSBManager().get());
    EXPECT_TRUE(NDSBManager());
    EXPECT_TRUE(HDXXManager());
    EXPECT_TRUE(SCJYDecFeedManager());
}

TEST_F(ScjyTest, TheInsuranceListIsNotTakenForTheReliefList) {
    IPtr<ISYJKBXItems> health = SYJKBXManager()->NewSYJKBXItems();
    EXPECT_FALSE(Supports<IJMSXItems>(health));
    EXPECT_FALSE(Supports<ISYJKBXItems>(JMSXManager()->NewJMSXItems()));
}

// The module library as the host loads it: the six services in the order
// of the module's units, all gone after the final pass. A loader of its own
// replaces the process's current one, so it runs in a child process.
std::string LoadedModuleFaults() {
    kvhost::TModuleLoader loader;
    std::string error;
    if (!loader.Load(KV_SCJY_MODULE, error)) return error;
    const std::vector<std::string> six = {IYJSBManager::IID.ToString(),   INDSBManager::IID.ToString(),
                                          IJMSXManager::IID.ToString(),   ISYJKBXManager::IID.ToString(),
                                          ISYYLBXManager::IID.ToString(), ICYQYXTZQKBGManager::IID.ToString()};
    std::string faults;
    for (int pass = 1; pass <= 2; ++pass) {
        loader.InitAll("");
        const auto modules = loader.Modules();
        if (modules.size() != 1 || modules[0].Name != "kvScjyTaxMgr" || modules[0].Services != six)
            faults += Format("pass %d: the registered services differ; ", {pass});
    }
    loader.FinalAll();
    if (!loader.Modules()[0].Services.empty()) faults += "services left after the final pass; ";
    if (loader.FindClass(ICYQYXTZQKBGManager::IID.ToString())) faults += "a class is still found; ";
    loader.UnloadAll();
    return faults;
}

TEST(ScjyModule, LoadingRegistersTheSixServicesInOrderAndTheFinalPassRemovesThem) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const std::string faults = LoadedModuleFaults();
            fprintf(stderr, "%s\n", faults.empty() ? "ok" : faults.c_str());
            _exit(faults.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "ok");
}

}  // namespace
}  // namespace kv::test
