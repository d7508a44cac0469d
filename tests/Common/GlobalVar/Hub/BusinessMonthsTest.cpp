// The business months: the withholding month follows the clock, the income
// month the start argument, and a switch of the income month resets the
// return modules in order.
#include <gtest/gtest.h>

#include "TestInstallation.h"
#include "f_ARU_FJM_CategoryMgrIntf.h"
#include "f_ARU_FLSD_MgrIntf.h"
#include "f_ARU_YKYJ_MgrIntf.h"
#include "f_BusinessIntf.h"
#include "f_ModuleClock.h"
#include "f_SystemBusinessInfoIntf.h"

namespace kv::test {
namespace {

TDateTime January2019() { return EncodeDate(2019, 1, 15); }
TDateTime June2023() { return EncodeDate(2023, 6, 20); }

class BusinessMonths : public ::testing::Test {
protected:
    void TearDown() override { SetModuleClock(nullptr); }
};

TEST_F(BusinessMonths, WithholdingMonthIsThePreviousMonthButNotBefore2019) {
    struct Case {
        TClockProc clock;
        const char *kjyf, *dqyf;
    };
    for (const Case c : {Case{&January2019, "201901", "201901"}, Case{&June2023, "202305", "202306"}}) {
        SetModuleClock(c.clock);
        TTestInstallation install;
        IPtr<ISystemBusinessInfo> months = install.Hub()->GetSystemBusinessInfo();
        EXPECT_EQ(months->GetKJYF(), c.kjyf);
        EXPECT_EQ(months->GetDQYF(), c.dqyf);
        EXPECT_EQ(months->GetSDYF(), c.kjyf) << "without an argument the income month is the withholding month";
    }
}

TEST_F(BusinessMonths, IncomeMonthComesFromTheStartArgument) {
    SetModuleClock(&June2023);
    TTestInstallation install({}, "STARTTYPE=1;SDYF=202003");
    IPtr<ISystemBusinessInfo> months = install.Hub()->GetSystemBusinessInfo();
    EXPECT_EQ(months->GetSDYF(), "202003");
    EXPECT_EQ(months->GetSDNF(), "2020");
}

// Stand-ins of the category facades of the three return modules; the
// classified-income one fails, which must not stop the others.
std::string g_resets;

#define KV_RESET_RECORDER(Class, Intf, Tag, Result)                  \
    class Class : public TBusinessObject, public virtual Intf {      \
        KV_BUSINESS_CLASS(Class, TBusinessObject)                    \
    public:                                                          \
        KV_INTERFACES(TBusinessObject, Intf)                         \
        KV_SERVICE_CLASS(Class)                                      \
        int ReSet() override {                                       \
            g_resets += Tag;                                         \
            return Result;                                           \
        }                                                            \
    };                                                               \
    KV_PUBLISH(Class) {}

KV_RESET_RECORDER(TYKYJRecorder, IARU_YKYJ_CategoryManager, "Y", 0)
KV_RESET_RECORDER(TFLSDRecorder, IARU_FLSD_CategoryManager, "L", -1)
KV_RESET_RECORDER(TFJMRecorder, IARU_FJM_CategoryManager, "J", 0)

TEST_F(BusinessMonths, SwitchResetsTheReturnModulesInOrder) {
    SetModuleClock(&June2023);
    TTestInstallation install;
    RegisterServiceClass(IARU_YKYJ_CategoryManager::IID, TYKYJRecorder::ClassRef());
    RegisterServiceClass(IARU_FLSD_CategoryManager::IID, TFLSDRecorder::ClassRef());
    RegisterServiceClass(IARU_FJM_CategoryManager::IID, TFJMRecorder::ClassRef());
    install.InitHub();
    g_resets.clear();
    IPtr<ISystemBusinessInfo> months = install.Hub()->GetSystemBusinessInfo();
    EXPECT_TRUE(months->SwitchSDYF("202212", nullptr));
    EXPECT_EQ(g_resets, "YLJ");
    EXPECT_EQ(months->GetSDYF(), "202212");
    EXPECT_EQ(months->GetSDNF(), "2022");
    UnregisterServiceClass(IARU_YKYJ_CategoryManager::IID);
    UnregisterServiceClass(IARU_FLSD_CategoryManager::IID);
    UnregisterServiceClass(IARU_FJM_CategoryManager::IID);
}

TEST_F(BusinessMonths, SwitchGoesOnWithoutTheReturnModules) {
    SetModuleClock(&June2023);
    TTestInstallation install;
    install.InitHub();
    IPtr<ISystemBusinessInfo> months = install.Hub()->GetSystemBusinessInfo();
    EXPECT_TRUE(months->SwitchSDYF("202101", nullptr));
    EXPECT_EQ(months->GetSDYF(), "202101");
    EXPECT_EQ(months->GetSDNF(), "2021");
}

}  // namespace
}  // namespace kv::test
