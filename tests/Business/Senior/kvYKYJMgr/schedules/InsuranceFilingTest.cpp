// The insurance schedules on their way to the tax office: a month whose wage
// rows carry both insurance amounts and whose saved policy and account
// explain them reaches the simulator with the rows of both schedules; a
// policy without its effective date stops the return before it is sent.
#include "DeclareFilingTestEnv.h"
#include "f_ARU_YKYJ_SYJKBXIntf.h"
#include "f_ARU_YKYJ_SYYLBXIntf.h"
#include "f_TaxNsrIntf.h"

namespace kv::test {
namespace {

class InsuranceFiling : public DeclareFiling {
protected:
    // P1's wages of October 2019 with 150.5 of health insurance and 200 of
    // pension insurance, calculated; the policy and the account saved.
    void MonthWithInsurance(TDateTime effective) {
        install_->Exec("UPDATE ARU_NSRJCXXZB SET SBFS = 1");
        GetTaxNsrManager()->ReSet();
        ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
        for (const char* nsrid : {"P1", "P2"}) {
            const bool insured = std::string(nsrid) == "P1";
            install_->Exec(Format("INSERT INTO ARU_YKYJ_GZXJB (KJYWRID, NSRID, QSRQ, ZZRQ, SDYF, SDXM, KJYF, SRE, SYJKBX, "
                                  "SYYLBX, BQQTKCHJ, GXBZ, WYID) VALUES (7, '%s', '2019-10-01', '2019-10-31', '201910', "
                                  "'0101', '201910', 12000, %s, %s, %s, 1, '%s')",
                                  {nsrid, insured ? "150.5" : "0", insured ? "200" : "0", insured ? "350.5" : "0",
                                   NewMarkedWYID()}));
        }
        YKYJPreviousTaxManager()->SetTaxBaseSource(TTaxBaseSource::tbsLocal);
        IPtr<IYKYJTaxCalcManager> calc = YKYJTaxCalcManager();
        ASSERT_TRUE(calc->Init(nullptr));
        ASSERT_EQ(calc->CalcTax(nullptr), 0) << calc->GetLastError()->GetErrorMsg();

        IPtr<IARU_YKYJ_SYJKBXManager> health = GetYKYJCategoryManager()->GetSYJKBXManager();
        ASSERT_EQ(health->Init("201910", 0, false), 0) << health->GetLastError()->GetErrorMsg();
        ASSERT_EQ(health->GetSummaryItems()->GetCount(), 1);
        IPtr<IARU_YKYJ_SYJKBXSummaryItem> hs = health->GetSummaryItems()->GetSYJKBXSummaryItem(0);
        IPtr<IARU_YKYJ_SYJKBXItem> policy = health->NewItem();
        policy->SetNsr(hs->GetNsr().get());
        policy->SetSYSBM("201812345678901231");
        policy->SetBDSXRQ(effective);
        policy->SetNDBF(Currency(2400));
        policy->SetYDBF(Currency(200));
        policy->SetBQKCJE(hs->GetBXHJ());
        hs->GetItems()->Add(policy.get());
        ASSERT_EQ(health->SaveObject(hs.get(), ""), 0) << health->GetLastError()->GetErrorMsg();

        IPtr<IARU_YKYJ_SYYLBXManager> pension = GetYKYJCategoryManager()->GetSYYLBXManager();
        ASSERT_EQ(pension->Init("201910", false), 0) << pension->GetLastError()->GetErrorMsg();
        ASSERT_EQ(pension->GetSummaryItems()->GetCount(), 1);
        IPtr<IARU_YKYJ_SYYLBXSummaryItem> ps = pension->GetSummaryItems()->GetSYYLBXSummaryItem(0);
        IPtr<IARU_YKYJ_SYYLBXItem> account = pension->NewItem();
        account->SetNsr(ps->GetNsr().get());
        account->SetSYYLZHBH("YL0001");
        account->SetBSJYM("0123");
        account->SetSBKCYF_Q("2019-10");
        account->SetSBKCYF_Z("2019-10");
        account->SetNDBF(Currency(12000));
        account->SetYDBF(Currency(1000));
        account->SetBQKCJE(ps->GetBXHJ());
        ps->GetItems()->Add(account.get());
        ASSERT_EQ(pension->SaveObject(ps.get(), ""), 0) << pension->GetLastError()->GetErrorMsg();
    }
};

TEST_F(InsuranceFiling, BothSchedulesReachTheTaxOffice) {
    MonthWithInsurance(EncodeDate(2019, 1, 15));
    IPtr<IARU_DeclareInfo> r = Record();
    ASSERT_EQ(manager_->Declare(r.get(), nullptr), 0) << Error();
    const json filed = taxsim::Filed(sim_, kDjxh, "yblsh", r->GetYBLSH());
    const json health = filed["schedules"]["TaxMLBd_BDA0610855.xml"]["rows"];
    ASSERT_EQ(health.size(), 1u) << filed.dump();
    EXPECT_EQ(health[0]["xm"], "张三");
    EXPECT_EQ(health[0]["sysbh"], "201812345678901231");
    EXPECT_EQ(health[0]["bdsxrq"], "2019-01-15");
    EXPECT_EQ(health[0]["bqkcje"], "150.5");
    const json pension = filed["schedules"]["TaxMLBd_A061001051.xml"]["rows"];
    ASSERT_EQ(pension.size(), 1u) << filed.dump();
    EXPECT_EQ(pension[0]["syylzhbh"], "YL0001");
    EXPECT_EQ(pension[0]["sbkcyfq"], "2019-10");
    EXPECT_EQ(pension[0]["bsjym"], "0123");
    EXPECT_EQ(pension[0]["bqkcje"], "200");
}

TEST_F(InsuranceFiling, APolicyWithoutItsEffectiveDateStopsTheReturn) {
    MonthWithInsurance(TDateTime());
    IPtr<IARU_DeclareInfo> r = Record();
    EXPECT_EQ(manager_->Declare(r.get(), nullptr), -1);
    EXPECT_NE(Error().find("保单生效日期不能为空，请补充。"), std::string::npos) << Error();
    EXPECT_NE(Error().find("张三"), std::string::npos) << Error();
    EXPECT_TRUE(LastBody("ND002").is_null()) << "the simulator saw no filing";
}

}  // namespace
}  // namespace kv::test
