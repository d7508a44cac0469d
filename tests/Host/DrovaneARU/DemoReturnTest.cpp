// The demo company's month through the managers, as `make run` does it.
#include <filesystem>

#include "DemoReturn.h"
#include "Platform/InstallationGuard.h"
#include "f_BusinessIntf.h"
#include "f_TaxNsrIntf.h"
#include "NetTestUtil.h"
#include "TaxSimDeclare.h"
#include "TaxSimPayment.h"
#include "TaxSimStaff.h"
#include "f_ARU_YKYJ_MgrIntf.h"
#include "f_ARU_YKYJ_TaxCalcMgrIntf.h"

namespace kv::test {
namespace {

class DemoReturn : public NetTest {
protected:
    void SetUp() override {
        taxsim::RegisterDeclareHandlers(sim_);
        taxsim::RegisterPaymentHandlers(sim_);
        taxsim::SeedDemoLedger(sim_, kDjxh);
        taxsim::RegisterStaffHandlers(sim_);
        NetTest::SetUp();
        install_->InitHub();
        Cloud();
        hub_->GetKjywrInfo()->SetKJYWRID(1);
    }
};

TEST_F(DemoReturn, FiftyEmployeesAreEnteredCalculatedFiledAcceptedAndPaid) {
    kvdemo::TDemoReport report;
    std::string error;
    ASSERT_TRUE(kvdemo::RunDemoReturn(report, error)) << error;
    EXPECT_EQ(report.Persons, kvdemo::kDemoEmployees);
    EXPECT_EQ(report.Wages, kvdemo::kDemoEmployees);
    EXPECT_EQ(install_->Count("ARU_NSRJCXXZB", "KJYWRID = 1 AND SBZT = 2 AND ZRRDZDAH <> ''"), kvdemo::kDemoEmployees)
        << "the employees were submitted before the month was calculated";
    EXPECT_EQ(sim_.Agent(kDjxh).Requests["NP001"], 1);
    EXPECT_EQ(install_->Value("SELECT COUNT(*) FROM ARU_YKYJ_GZXJJSB WHERE KJYWRID = 1"), "50");
    EXPECT_EQ(install_->Value("SELECT GH || ' ' || LXDH FROM ARU_NSRJCXXZB WHERE KJYWRID = 1 ORDER BY GH LIMIT 1"),
              "001 13800000001")
        << "staff numbers and phone numbers are zero-padded";
    const std::string tax = install_->Value("SELECT SUM(YBTSE) FROM ARU_YKYJ_GZXJJSB WHERE KJYWRID = 1");
    EXPECT_NE(tax, "0");
    Currency total;
    ASSERT_TRUE(Currency::TryParse(tax, total)) << tax;
    EXPECT_EQ(report.Tax, total.ToString(2)) << "the month's totals reach the return";
    EXPECT_EQ(report.State, "申报成功,缴款成功") << report.Lines.back();
    EXPECT_EQ(report.Payment, "缴款成功");
    EXPECT_EQ(install_->Value("SELECT KKFKBZ FROM ARU_YKYJ_SBZB WHERE KJYWRID = 1"), "1");
    EXPECT_EQ(install_->Value("SELECT KKFHDM FROM JKZB WHERE KJYWRID = 1"), "000");
    EXPECT_EQ(install_->Value("SELECT SJSE FROM JKZB WHERE KJYWRID = 1"), tax) << "the whole tax paid";
    // The ledger owes nothing more of it.
    for (const taxsim::json& line : taxsim::PaymentLedger(sim_, kDjxh)["lines"]) EXPECT_TRUE(line["paid"]);
    // The simulator kept the filing with every employee's wage row.
    const taxsim::json filed = taxsim::Filed(sim_, kDjxh, "skssqq", report.Month.substr(0, 4) + "-" +
                                                                      report.Month.substr(4, 2) + "-01");
    ASSERT_FALSE(filed.is_null());
    EXPECT_EQ(filed["mainForm"]["rows"].size(), size_t(kvdemo::kDemoEmployees));
    // and the donation schedule saved with the wages.
    std::vector<std::string> vouchers;
    for (const taxsim::json& row : filed["schedules"]["TaxMLBd_A061001059.xml"]["rows"])
        vouchers.push_back(row.value("jzpzh", ""));
    EXPECT_EQ(vouchers, std::vector<std::string>(std::begin(kvdemo::kDemoDonationVouchers),
                                                 std::end(kvdemo::kDemoDonationVouchers)));
    EXPECT_EQ(install_->Count("ARU_YKYJ_GZXJB", "KJYWRID = 1 AND ZYKCDJZE > 0"), 2);

    // A second run finds the month filed and leaves it as it is.
    kvdemo::TDemoReport again;
    ASSERT_TRUE(kvdemo::RunDemoReturn(again, error)) << error;
    EXPECT_EQ(again.Wages, 0);
    EXPECT_EQ(again.State, report.State);
    EXPECT_EQ(again.Payment, "缴款成功");
    EXPECT_EQ(again.Lines.back(), "缴款：" + report.Month.substr(0, 4) + "年" + report.Month.substr(4, 2) +
                                      "月缴款已经完成，暂无需缴款。");
}

// On screen the clerk finds the month entered and calculates and files it;
// what the clerk changed stays for the next run, which files it.
TEST_F(DemoReturn, OnScreenTheMonthStopsWithItsStaffAndWagesEntered) {
    kvdemo::TDemoReport report;
    std::string error;
    ASSERT_TRUE(kvdemo::RunDemoReturn(report, error, kvdemo::TDemoExtent::Entered)) << error;
    EXPECT_EQ(report.Persons, kvdemo::kDemoEmployees);
    EXPECT_EQ(report.Wages, kvdemo::kDemoEmployees);
    EXPECT_FALSE(report.Filed);
    EXPECT_EQ(install_->Count("ARU_NSRJCXXZB", "KJYWRID = 1 AND SBZT = 2"), kvdemo::kDemoEmployees);
    EXPECT_EQ(install_->Count("ARU_YKYJ_GZXJJSB", "KJYWRID = 1"), 0) << "nothing calculated";
    IPtr<INsrItems> uncalculated = YKYJTaxCalcManager()->UnCalcClerkList();
    ASSERT_TRUE(uncalculated);
    EXPECT_EQ(uncalculated->GetCount(), kvdemo::kDemoEmployees) << "the main view asks for a calculation";
    int filings = 0;
    for (const taxsim::TReceived& r : sim_.Received()) filings += r.Path.find("ND002") != std::string::npos;
    EXPECT_EQ(filings, 0);

    const std::string first = install_->Value("SELECT NSRID FROM ARU_YKYJ_GZXJB WHERE KJYWRID = 1 LIMIT 1");
    install_->Exec("UPDATE ARU_YKYJ_GZXJB SET SRE = 12345 WHERE NSRID = '" + first + "'");
    kvdemo::TDemoReport again;
    ASSERT_TRUE(kvdemo::RunDemoReturn(again, error, kvdemo::TDemoExtent::Entered)) << error;
    EXPECT_EQ(again.Wages, 0) << again.Lines.back();
    EXPECT_EQ(install_->Count("ARU_YKYJ_GZXJB", "KJYWRID = 1"), kvdemo::kDemoEmployees);
    const std::string income = "SELECT printf('%%.2f', SRE) FROM %s WHERE NSRID = '" + first + "'";
    EXPECT_EQ(install_->Value(Format(income, {"ARU_YKYJ_GZXJB"})), "12345.00") << "the clerk's change is kept";

    kvdemo::TDemoReport filed;
    ASSERT_TRUE(kvdemo::RunDemoReturn(filed, error)) << error;
    EXPECT_TRUE(filed.Filed) << filed.State;
    EXPECT_EQ(install_->Value(Format(income, {"ARU_YKYJ_GZXJJSB"})), "12345.00") << "filed as the clerk left it";
}

TEST_F(DemoReturn, AFilingWhoseAnswerWasLostIsSettledByTheNextRunNotFiledAgain) {
    sim_.InjectFault(taxsim::TFault::Delay, 1, 0);  // the staff submission goes through
    sim_.InjectFault(taxsim::TFault::Lost, 1);      // the filing's answer is lost
    kvdemo::TDemoReport report;
    std::string error;
    EXPECT_FALSE(kvdemo::RunDemoReturn(report, error));
    EXPECT_FALSE(error.empty());

    kvdemo::TDemoReport again;
    ASSERT_TRUE(kvdemo::RunDemoReturn(again, error)) << error;
    EXPECT_EQ(again.State, "申报成功,缴款成功") << "settled, then paid";
    EXPECT_EQ(again.Lines.front(), again.Month + "月申报（上次运行未取得结果）：申报成功,待缴款。");
    EXPECT_EQ(again.Wages, 0) << "the month the office holds is not entered again";
    int filings = 0;
    for (const taxsim::TReceived& r : sim_.Received()) filings += r.Path.find("ND002") != std::string::npos;
    EXPECT_EQ(filings, 1);
}

// What a run leaves in the installation holds no one's name or ID number in
// clear outside the sealed files, and whatever holds personal data is
// readable by the owner only.
TEST_F(DemoReturn, AFailedFilingLeavesNoNameOrIdNumberInClear) {
    sim_.InjectFault(taxsim::TFault::Delay, 1, 0);  // the staff submission goes through
    sim_.InjectFault(taxsim::TFault::Fail, 1);
    kvdemo::TDemoReport report;
    std::string error;
    EXPECT_FALSE(kvdemo::RunDemoReturn(report, error));
    // As the host program ends a run.
    kvhost::ClearInstallationTemp();

    std::vector<std::string> clues;
    IPtr<INsrItems> staff = GetTaxNsrManager()->GetNsrItems();
    ASSERT_EQ(staff->GetCount(), kvdemo::kDemoEmployees);
    for (int i = 0; i < staff->GetCount(); ++i) {
        clues.push_back(staff->GetNsrItem(i)->GetZZHM());
        if (Utf8Length(staff->GetNsrItem(i)->GetXM()) >= 3) clues.push_back(staff->GetNsrItem(i)->GetXM());
    }
    namespace fs = std::filesystem;
    const fs::path sealed = install_->File("AppModules/ARUKHD/Logs/Reports");
    int scanned = 0;
    for (auto it = fs::recursive_directory_iterator(install_->Root()); it != fs::recursive_directory_iterator(); ++it) {
        if (!it->is_regular_file() || it->path().string().rfind(sealed.string(), 0) == 0) continue;
        const std::string bytes = LoadStringFromFile(it->path().string());
        ++scanned;
        for (const std::string& clue : clues)
            EXPECT_EQ(bytes.find(clue), std::string::npos) << it->path() << " holds " << clue;
    }
    EXPECT_GT(scanned, 10);
    // The request log of the failed filing is kept for the clerk, owner-only.
    int logged = 0;
    for (auto it = fs::recursive_directory_iterator(install_->File("AppModules/ARUKHD/Logs/NetworkInteraction"));
         it != fs::recursive_directory_iterator(); ++it) {
        if (!it->is_regular_file()) continue;
        logged += it->path().string().find("ND002") != std::string::npos;
        EXPECT_EQ(it->status().permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none)
            << it->path();
    }
    EXPECT_GT(logged, 0);
}

}  // namespace
}  // namespace kv::test
