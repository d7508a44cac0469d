// The category facade: one object per manager for every facade instance,
// a new set for a new client, and the reset of the income-kind managers in
// their fixed order.
#include <gtest/gtest.h>

#include <memory>

#include "HostApi.h"
#include "TestInstallation.h"
#include "f_ARU_YKYJ_CategoryMgrImpl.h"
#include "f_ARU_YKYJ_MgrImpl.h"
#include "f_TaxNsrIntf.h"

namespace kv::test {
namespace {

IPtr<IARU_YKYJ_CategoryManager> NewFacade() {
    IPtr<IARU_YKYJ_CategoryManager> facade;
    GetServiceFactory()->CreateService(IARU_YKYJ_CategoryManager::IID.ToString(), IARU_YKYJ_CategoryManager::IID,
                                       facade.out());
    return facade;
}

// A labour manager whose records cannot be cleared.
class TStuckLabourManager : public TARU_YKYJ_TaxItemManagerLWBC {
public:
    int ClearMemItems() override { return -1; }
};

class YKYJCategory : public ::testing::Test {
protected:
    void SetUp() override {
        install_ = std::make_unique<TTestInstallation>(std::initializer_list<std::pair<std::string, std::string>>{},
                                                       "STARTTYPE=1;SDYF=202103");
        install_->InitHub();
    }
    void TearDown() override { install_.reset(); }

    // A manager's loaded list with one new record in it.
    static void HoldOneRecord(IARU_YKYJ_TaxItemManager& m, const std::string& sdxm) {
        ASSERT_EQ(m.Init(), 0) << m.GetLastError()->GetErrorMsg();
        IPtr<IARU_YKYJ_TaxItem> item;
        ASSERT_EQ(m.NewTaxItem(item, sdxm), 0) << m.GetLastError()->GetErrorMsg();
        m.GetTaxItems()->AddTaxItem(item.get());
    }

    std::unique_ptr<TTestInstallation> install_;
};

TEST_F(YKYJCategory, EveryGetterHandsOutOneObjectToAllFacades) {
    IPtr<IARU_YKYJ_CategoryManager> a = NewFacade(), b = NewFacade();
    ASSERT_TRUE(a && b);
    ASSERT_NE(a.get(), b.get());
    auto same = [&](auto getter) {
        auto first = ((*a).*getter)();
        EXPECT_TRUE(first);
        EXPECT_EQ(first.get(), ((*a).*getter)().get());
        EXPECT_EQ(first.get(), ((*b).*getter)().get());
    };
    using F = IARU_YKYJ_CategoryManager;
    same(&F::GetTaxItemManagerGZXJ), same(&F::GetTaxItemManagerLWBC), same(&F::GetTaxItemManagerGCSD);
    same(&F::GetTaxItemManagerTXQSYFSD), same(&F::GetJMXXManager), same(&F::GetSYJKBXManager);
    same(&F::GetSYYLBXManager), same(&F::GetZBXZDDKManager), same(&F::GetZBXSYJKBXManager);
    same(&F::GetZBXSYYLBXManager), same(&F::GetDeclareManager), same(&F::GetQueryManager);
    same(&F::GetTaxItemManagerQNJ), same(&F::GetTaxItemManagerNJLQ), same(&F::GetTaxItemManagerTQTX);
    same(&F::GetTaxItemManagerJCLDHTYCXBC), same(&F::GetTaxItemManagerGQJL);
    same(&F::GetTaxItemManagerAccumulateLWBC), same(&F::GetTaxItemManagerHZXM), same(&F::GetTaxItemManagerYQFZRSR);
    same(&F::GetTaxItemManagerDWDJXZGSF), same(&F::GetTaxItemManagerNTBC), same(&F::GetExportMgr);
    same(&F::GetTaxItemManagerSSDYXSYYLJ);
    EXPECT_EQ(a->GetTaxItemManagerNTBC()->GetTableName(), "ARU_YKYJ_NTBCMXB");
    EXPECT_TRUE(Supports<IARU_YKYJ_TaxItemManagerLWBC>(a->GetTaxItemManagerAccumulateLWBC()));
    EXPECT_EQ(a->GetDeclareManager()->GetSDYF(), "202103");
}

TEST_F(YKYJCategory, TheRegistrysWageManagerIsNotTheFacades) {
    IPtr<IARU_YKYJ_TaxItemManagerGZXJ> registered;
    ASSERT_TRUE(GetServiceFactory()->CreateService(IARU_YKYJ_TaxItemManagerGZXJ::IID.ToString(),
                                                   IARU_YKYJ_TaxItemManagerGZXJ::IID, registered.out()));
    EXPECT_NE(registered.get(), GetYKYJCategoryManager()->GetTaxItemManagerGZXJ().get());
}

TEST_F(YKYJCategory, ANewClientGetsNewManagers) {
    IPtr<IARU_YKYJ_TaxItemManagerQNJ> before = GetYKYJCategoryManager()->GetTaxItemManagerQNJ();
    install_->Restart();
    install_->InitHub();
    IPtr<IARU_YKYJ_TaxItemManagerQNJ> after = GetYKYJCategoryManager()->GetTaxItemManagerQNJ();
    ASSERT_TRUE(after);
    EXPECT_NE(before.get(), after.get());
}

TEST_F(YKYJCategory, ResetRightAfterTheStartMakesTheManagersAndSucceeds) {
    EXPECT_EQ(NewFacade()->ReSet(), 0);
    for (TFacadeSlot slot : {TFacadeSlot::GZXJ, TFacadeSlot::QNJ, TFacadeSlot::LWBC, TFacadeSlot::GCSD,
                             TFacadeSlot::TXQSYFSD, TFacadeSlot::NJLQ, TFacadeSlot::JCLDHTYCXBC, TFacadeSlot::YQFZRSR,
                             TFacadeSlot::DWDJXZGSF, TFacadeSlot::NTBC, TFacadeSlot::SSDYXSYYLJ, TFacadeSlot::Declare})
        EXPECT_TRUE(FacadeEntry(slot)) << int(slot);
    EXPECT_FALSE(FacadeEntry(TFacadeSlot::GQJL)) << "the equity incentive is not reset";
}

TEST_F(YKYJCategory, ResetClearsTheListedKindsAndKeepsTheOthers) {
    IPtr<IARU_YKYJ_CategoryManager> facade = GetYKYJCategoryManager();
    HoldOneRecord(*facade->GetTaxItemManagerQNJ(), "0103");
    HoldOneRecord(*facade->GetTaxItemManagerGQJL(), "0109");
    HoldOneRecord(*facade->GetTaxItemManagerAccumulateLWBC(), "0402");
    ASSERT_EQ(facade->ReSet(), 0);
    EXPECT_EQ(facade->GetTaxItemManagerQNJ()->GetTaxItems()->GetCount(), 0);
    EXPECT_EQ(facade->GetTaxItemManagerGQJL()->GetTaxItems()->GetCount(), 1);
    EXPECT_EQ(facade->GetTaxItemManagerAccumulateLWBC()->GetTaxItems()->GetCount(), 1);
}

TEST_F(YKYJCategory, ResetStopsAtTheFirstManagerThatFails) {
    IPtr<IARU_YKYJ_CategoryManager> facade = GetYKYJCategoryManager();
    IPtr<TStuckLabourManager> stuck = New<TStuckLabourManager>();
    FacadeEntry(TFacadeSlot::LWBC) = IPtr<IARU_YKYJ_TaxItemManagerLWBC>(stuck);
    HoldOneRecord(*facade->GetTaxItemManagerQNJ(), "0103");
    HoldOneRecord(*facade->GetTaxItemManagerGCSD(), "0500");
    kvhost::ClearRecentLogLines();
    EXPECT_EQ(facade->ReSet(), -1);
    bool logged = false;
    for (const std::string& line : kvhost::RecentLogLines())
        logged = logged || line.find("[TARU_YKYJ_CategoryManager.ReSet]劳务报酬清除失败") != std::string::npos;
    EXPECT_TRUE(logged);
    EXPECT_EQ(facade->GetTaxItemManagerQNJ()->GetTaxItems()->GetCount(), 0) << "before the labour manager";
    EXPECT_EQ(facade->GetTaxItemManagerGCSD()->GetTaxItems()->GetCount(), 1) << "after it";
}

}  // namespace
}  // namespace kv::test
