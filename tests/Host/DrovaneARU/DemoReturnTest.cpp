// The demo company's month through the managers, as `make run` does it.
#include "DemoReturn.h"
#include "NetTestUtil.h"
#include "TaxSimDeclare.h"
#include "TaxSimStaff.h"
#include "f_ARU_YKYJ_MgrIntf.h"

namespace kv::test {
namespace {

class DemoReturn : public NetTest {
protected:
    void SetUp() override {
        taxsim::RegisterDeclareHandlers(sim_);
        taxsim::RegisterStaffHandlers(sim_);
        NetTest::SetUp();
        install_->InitHub();
        Cloud();
        hub_->GetKjywrInfo()->SetKJYWRID(1);
    }
};

TEST_F(DemoReturn, FiftyEmployeesAreEnteredCalculatedFiledAndAccepted) {
    kvdemo::TDemoReport report;
    std::string error;
    ASSERT_TRUE(kvdemo::RunDemoReturn(report, error)) << error;
    EXPECT_EQ(report.Persons, kvdemo::kDemoEmployees);
    EXPECT_EQ(report.Wages, kvdemo::kDemoEmployees);
    EXPECT_EQ(install_->Count("ARU_NSRJCXXZB", "KJYWRID = 1 AND SBZT = 2 AND ZRRDZDAH <> ''"), kvdemo::kDemoEmployees)
        << "the employees were submitted before the month was calculated";
    EXPECT_EQ(sim_.Agent(kDjxh).Requests["NP001"], 1);
    EXPECT_EQ(install_->Value("SELECT COUNT(*) FROM ARU_YKYJ_GZXJJSB WHERE KJYWRID = 1"), "50");
    const std::string tax = install_->Value("SELECT SUM(YBTSE) FROM ARU_YKYJ_GZXJJSB WHERE KJYWRID = 1");
    EXPECT_NE(tax, "0");
    Currency total;
    ASSERT_TRUE(Currency::TryParse(tax, total)) << tax;
    EXPECT_EQ(report.Tax, total.ToString(2)) << "the month's totals reach the return";
    EXPECT_EQ(report.State, "申报成功,待缴款") << report.Lines.back();
    // The simulator kept the filing with every employee's wage row.
    const taxsim::json filed = taxsim::Filed(sim_, kDjxh, "skssqq", report.Month.substr(0, 4) + "-" +
                                                                      report.Month.substr(4, 2) + "-01");
    ASSERT_FALSE(filed.is_null());
    EXPECT_EQ(filed["mainForm"]["rows"].size(), size_t(kvdemo::kDemoEmployees));

    // A second run finds the month filed and leaves it as it is.
    kvdemo::TDemoReport again;
    ASSERT_TRUE(kvdemo::RunDemoReturn(again, error)) << error;
    EXPECT_EQ(again.Wages, 0);
    EXPECT_EQ(again.State, report.State);
}

}  // namespace
}  // namespace kv::test
