// The start asks after the filings of every return module left being
// processed, not only the YKYJ ones: here the one module this binary links
// (FLSD, FJM or XSGZR), against the loopback simulator.
#include "NetTestUtil.h"
#include "PendingFilings.h"
#include "TaxSimDeclare.h"
#include "f_ReturnModules.h"
#include "f_VarConstIntf.h"

namespace kv::test {
namespace {

#if defined(KV_RETURN_KIND_FLSD)
constexpr const char* kReportCode = kReportCodeFLSD;
#elif defined(KV_RETURN_KIND_FJM)
constexpr const char* kReportCode = kReportCodeFJM;
#else
constexpr const char* kReportCode = kReportCodeXSGZR;
#endif

class PendingReturnFilings : public NetTest {
protected:
    void SetUp() override {
        taxsim::RegisterDeclareHandlers(sim_);
        NetTest::SetUp();
        install_->InitHub();
        Cloud();
        hub_->GetKjywrInfo()->SetKJYWRID(7);
        GetGlobalSystemBusinessInfo()->SetSDYF("202103");
        GetGlobalSystemBusinessInfo()->SetKJYF("202103");
        manager_ = InstalledReturnManager(*ReturnModuleOf(kReportCode));
        ASSERT_TRUE(manager_);
    }
    void TearDown() override {
        manager_ = nullptr;
        NetTest::TearDown();
    }
    IPtr<IARU_DeclareManager> manager_;
};

TEST_F(PendingReturnFilings, AFilingLockedWhenTheRunWasKilledIsAskedAtStartAndLeftFileable) {
    // The month's return as it was locked for filing.
    IPtr<IARU_DeclareInfo> r = manager_->NewDeclareInfo();
    r->SetKJYWRID(7);
    r->SetSDYF("202103");
    r->SetKJYF("202103");
    r->SetSBCS(1);
    r->SetSBLX(0);
    r->SetSBRS(1);
    r->SetWYSBH(TGUID::NewGUID().ToString());
    r->SetSBBZ(2);
    r->SetSBFKBZ(5);
    r->SetYBLSH(TGUID::NewGUID().ToString());
    ASSERT_EQ(manager_->SaveDeclareInfo(r.get()), 0) << manager_->GetLastError()->GetErrorMsg();

    const std::vector<kvhost::TPendingFiling> asked = kvhost::ResolveAllPendingFilings(nullptr);
    ASSERT_EQ(asked.size(), 1u) << "the modules not installed are passed by";
    EXPECT_EQ(asked[0].Report, GetReportName(kReportCode));
    EXPECT_EQ(asked[0].Month, "202103");
    EXPECT_TRUE(asked[0].Resolved) << asked[0].Error;
    EXPECT_EQ(asked[0].State, kvhost::kNotFiledState);
    EXPECT_EQ(Sent("ND003"), 1);
    IPtr<IARU_DeclareInfo> now = manager_->LoadData("202103");
    ASSERT_TRUE(now);
    EXPECT_TRUE(now->GetAllowedActions().Contains(daDeclare));
    EXPECT_TRUE(kvhost::ResolveAllPendingFilings(nullptr).empty()) << "nothing is asked twice";
}

}  // namespace
}  // namespace kv::test
