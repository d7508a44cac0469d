// The returns of a fresh installation start from the assessment the tax
// office gives (the loopback simulator over real HTTP): the prepayment
// return of a quarter and the annual return of a year ask for it once,
// build their investors with its shares and levy, and compute from it;
// offline a period never asked for cannot be opened.
#include <gtest/gtest.h>

#include "NetTestUtil.h"
#include "PrepaymentEnv.h"
#include "TaxSimAssessment.h"
#include "f_ARU_SCJY_NDSBMgrImpl.h"

namespace kv::test {
namespace {

using taxsim::json;

json OfficeInvestor(const char* number, const char* fpbl) {
    return {{"xm", std::string("投资者") + number}, {"zjlxDm", "201"},
            {"zjhm", Format("1101051949%08d", {StrToIntDef(number, 0)})}, {"fpbl", fpbl}};
}

class ReturnFromTheOffice : public NetTest {
protected:
    void SetUp() override {
        taxsim::RegisterAssessmentHandlers(sim_);
        NetTest::SetUp();
        install_->InitHub();
        Cloud();
        SeedInvestors(*install_, 3);
        UseAgent(*hub_, kScjyAgent);
        // A business levied on a rate of its income, investors 1 and 2.
        std::string error;
        ASSERT_TRUE(taxsim::SeedAssessments(
            sim_, kDjxh,
            json::array({{{"yxqq", "2021-01-01"}, {"yxqz", "2021-12-31"}, {"jsbs", "2"}, {"nsqxDm", "08"},
                          {"qylx", "1"}, {"yssdl", "0.10"}, {"yynssde", "0"}, {"jbzsbz", "0"}, {"yxqyxtzbz", "N"},
                          {"tzzxxList", json::array({OfficeInvestor("1", "60"), OfficeInvestor("2", "40")})}}}),
            &error))
            << error;
    }
    static std::string Shares(IItems& items) {
        std::string out;
        for (int i = 0; i < items.GetCount(); ++i) {
            IPtr<IBusinessObject> item = Supports<IBusinessObject>(items.GetItem(i));
            out += (i ? "," : "") + item->GetPropAsTextByName("NSRID") + ":" +
                   Yuan(item->GetPropAsTextByName("FPBL").c_str()).ToShortString();
        }
        return out;
    }
};

TEST_F(ReturnFromTheOffice, AQuartersPrepaymentIsBuiltFromTheAssessmentAskedForOnce) {
    IPtr<scjy::TYJSBManager> manager = New<scjy::TYJSBManager>();
    ASSERT_EQ(manager->Init(kQ1From, kQ1To), 0) << "nothing stored yet";
    ASSERT_EQ(manager->InitByHDXX(kQ1From, kQ1To), 0) << manager->GetLastError()->GetErrorMsg();
    IPtr<IYJSBQYItem> qy = manager->GetYJSBQYItem();
    EXPECT_EQ(qy->GetSBFS(), 3) << "levy code 2: a rate on the income";
    EXPECT_EQ(qy->GetYSSDL(), Yuan("0.10"));
    EXPECT_EQ(Shares(*manager->GetYJSBTZZItems()), "T1:60,T2:40");
    EXPECT_EQ(manager->GetYJSBTZZItems()->GetYJSBTZZItem(0)->GetHDXXTZZItem()->GetXM(), "投资者1");

    // The quarter's income filled in: each investor's share of a tenth of it.
    qy->SetSRZE(Yuan("500000"));
    ASSERT_EQ(manager->CalculateTax(), 0) << manager->GetLastError()->GetErrorMsg();
    const struct {
        int i;
        const char *ynssde, *ynse;
    } taxes[] = {{0, "30000", "1500"}, {1, "20000", "1000"}};
    for (const auto& t : taxes) {
        IPtr<IYJSBTZZItem> item = manager->GetYJSBTZZItems()->GetYJSBTZZItem(t.i);
        EXPECT_EQ(item->GetYNSSDE(), Yuan(t.ynssde)) << t.i;
        EXPECT_EQ(item->GetYNSE(), Yuan(t.ynse)) << t.i;
        EXPECT_EQ(item->GetYNSE(), TaxBySlices(item->GetYNSSDE())) << t.i;
    }
    ASSERT_EQ(manager->SaveObject(), 0) << manager->GetLastError()->GetErrorMsg();

    // Opened again: the stored return matched with the kept assessment.
    IPtr<scjy::TYJSBManager> again = New<scjy::TYJSBManager>();
    ASSERT_EQ(again->Init(kQ1From, kQ1To), 0) << again->GetLastError()->GetErrorMsg();
    EXPECT_EQ(Shares(*again->GetYJSBTZZItems()), "T1:60,T2:40");
    IPtr<IYJSBTZZItems> removable, kept;
    EXPECT_EQ(again->MatchWithHDXX(kQ1From, kQ1To, removable, kept), 0) << again->GetLastError()->GetErrorMsg();
    EXPECT_EQ(Sent("NR022"), 1);
}

TEST_F(ReturnFromTheOffice, TheYearsAnnualReturnIsBuiltAndStoredFromTheAssessment) {
    IPtr<scjy::TNDSBManager> manager = New<scjy::TNDSBManager>();
    ASSERT_EQ(manager->Init("2021-01-01", "2021-12-31"), 0) << manager->GetLastError()->GetErrorMsg();
    EXPECT_EQ(Shares(*manager->GetNDSBTZZItems()), "T1:60,T2:40");
    EXPECT_EQ(install_->Count("ARU_SCJY_NDSB_TZZXX", "KJYWRID = 7 AND SKSSQZ = '2021-12-31'"), 2);
    EXPECT_EQ(Sent("NR022"), 1);
}

TEST_F(ReturnFromTheOffice, OfflineAPeriodNeverAskedForCannotBeBuiltAndSaysWhy) {
    GetDKDJCompanyManager()->SetLoginState(kLoginOffline);
    IPtr<scjy::TYJSBManager> manager = New<scjy::TYJSBManager>();
    EXPECT_EQ(manager->InitByHDXX(kQ1From, kQ1To), -1);
    EXPECT_EQ(manager->GetLastError()->GetErrorMsg(), "未获取到2021-01-01至2021-03-31的核定信息，请在线登录后重试。");
    EXPECT_EQ(manager->GetYJSBTZZItems()->GetCount(), 0);
    EXPECT_EQ(Sent("NR022"), 0);
}

}  // namespace
}  // namespace kv::test
