// The demo company's month through the managers, as `make run` does it.
#include "DemoReturn.h"
#include "NetTestUtil.h"
#include "TaxSimDeclare.h"
#include "f_ARU_YKYJ_MgrIntf.h"

namespace kv::test {
namespace {

class DemoReturn : public NetTest {
protected:
    void SetUp() override {
        taxsim::RegisterDeclareHandlers(sim_);
        NetTest::SetUp();
        install_->InitHub();
        hub_->GetKjywrInfo()->SetKJYWRID(1);
    }
};

TEST_F(DemoReturn, FiftyEmployeesAreEnteredCalculatedAndCounted) {
    kvdemo::TDemoReport report;
    std::string error;
    ASSERT_TRUE(kvdemo::RunDemoReturn(report, error)) << error;
    EXPECT_EQ(report.Persons, kvdemo::kDemoEmployees);
    EXPECT_EQ(report.Wages, kvdemo::kDemoEmployees);
    EXPECT_EQ(install_->Value("SELECT COUNT(*) FROM ARU_YKYJ_GZXJJSB WHERE KJYWRID = 1"), "50");
    EXPECT_NE(install_->Value("SELECT SUM(YBTSE) FROM ARU_YKYJ_GZXJJSB WHERE KJYWRID = 1"), "0");
}

}  // namespace
}  // namespace kv::test
