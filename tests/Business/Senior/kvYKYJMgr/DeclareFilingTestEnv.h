// What the filing tests share: the loopback simulator as the tax office,
// the agent with two submitted employees, the month's wages calculated
// (their rows marked as the managers mark them), and the
// marks, requests and scripted answers the tests look at.
#pragma once

#include <string>

#include "NetTestUtil.h"
#include "TaxSimDeclare.h"
#include "f_ARU_YKYJ_DeclareImpl.h"
#include "f_ARU_YKYJ_MgrIntf.h"
#include "f_ARU_YKYJ_RecordMark.h"
#include "f_ARU_YKYJ_TaxCalcMgrIntf.h"
#include "f_ARU_YKYJ_TaxCalcPreTaxIntf.h"
#include "f_VarConstIntf.h"

namespace kv::test {

using taxsim::json;

constexpr int kAgent = 7;

class DeclareFiling : public NetTest {
protected:
    void SetUp() override {
        taxsim::RegisterDeclareHandlers(sim_);
        NetTest::SetUp();
        install_->InitHub();
        Cloud();
        hub_->GetKjywrInfo()->SetKJYWRID(kAgent);
        hub_->GetKjywrInfo()->SetBMBH("");
        Month("201910");
        install_->Exec(
            "INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, ZZLX, ZZHM, XM, GH, GJ, RZSGLX, NSRZT, RZSGRQ, SBZT, SFKCJCFY, "
            "ZRRDZDAH) VALUES (7, 'P1', '201', '110105194912310025', '张三', '001', '156', 10, 0, '2019-01-01', 2, 1, "
            "'A1'), (7, 'P2', '201', '110105194912310041', '李四', '002', '156', 10, 0, '2019-01-01', 2, 1, 'A2')");
        ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
        manager_ = GetYKYJCategoryManager()->GetDeclareManager();
        ASSERT_TRUE(manager_);
        manager_->SetSDYF("201910");
    }
    void TearDown() override {
        manager_ = nullptr;
        NetTest::TearDown();
    }

    static void Month(const std::string& month) {
        GetGlobalSystemBusinessInfo()->SetSDYF(month);
        GetGlobalSystemBusinessInfo()->SetKJYF(month);
    }
    // The month's wages, calculated: pay below the basic deduction gives
    // a return without tax to pay.
    void CalculatedWages(const char* pay) {
        for (const char* nsrid : {"P1", "P2"})
            install_->Exec(Format("INSERT INTO ARU_YKYJ_GZXJB (KJYWRID, NSRID, QSRQ, ZZRQ, SDYF, SDXM, KJYF, SRE, GXBZ, WYID) "
                                  "VALUES (7, '%s', '2019-10-01', '2019-10-31', '201910', '0101', '201910', %s, 1, '%s')",
                                  {nsrid, pay, NewMarkedWYID()}));
        YKYJPreviousTaxManager()->SetTaxBaseSource(TTaxBaseSource::tbsLocal);
        IPtr<IYKYJTaxCalcManager> calc = YKYJTaxCalcManager();
        ASSERT_TRUE(calc->Init(nullptr));
        ASSERT_EQ(calc->CalcTax(nullptr), 0) << calc->GetLastError()->GetErrorMsg();
    }
    IPtr<IARU_DeclareInfo> Record() {
        IPtr<IARU_DeclareInfo> r = manager_->GetDeclareInfo();
        EXPECT_TRUE(r) << manager_->GetLastError()->GetErrorMsg();
        return r;
    }
    std::string Error() { return manager_->GetLastError()->GetErrorMsg(); }
    // The stored marks of the month's current row.
    std::string Stored() {
        return install_->Value("SELECT SBBZ || '/' || SBFKBZ || '/' || KKFKBZ FROM ARU_YKYJ_SBZB WHERE KJYWRID = 7 AND "
                               "SDYF = '201910' ORDER BY SBCS DESC LIMIT 1");
    }
    static std::string Marks(IARU_DeclareInfo& r) {
        return std::to_string(r.GetSBBZ()) + "/" + std::to_string(r.GetSBFKBZ()) + "/" + std::to_string(r.GetKKFKBZ());
    }
    // The body of the last request of a business code.
    json LastBody(const std::string& code) {
        json body;
        for (const taxsim::TReceived& r : sim_.Received())
            if (r.Path.find(code) != std::string::npos) body = BodyOf(r);
        return body;
    }
    IPtr<IARU_DeclareInfo> Filed(const char* pay = "3000") {
        CalculatedWages(pay);
        IPtr<IARU_DeclareInfo> r = Record();
        EXPECT_EQ(manager_->Declare(r.get(), nullptr), 0) << Error();
        return r;
    }

    IPtr<IYKYJDeclareManager> manager_;
};

}  // namespace kv::test
