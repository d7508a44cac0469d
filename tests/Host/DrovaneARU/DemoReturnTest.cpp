// The demo company's month through the managers, as `make run` does it.
#include <filesystem>
#include <fstream>

#include "DemoInvestors.h"
#include "DemoReturn.h"
#include "Platform/InstallationGuard.h"
#include "f_ARU_SCJY_DeclareSideIntf.h"
#include "f_BusinessIntf.h"
#include "f_CodeDictIntf.h"
#include "f_TaxNsrIntf.h"
#include "f_DKDJCompanyManagerIntf.h"
#include "f_VarConstIntf.h"
#include "NetTestUtil.h"
#include "TaxSimAssessment.h"
#include "TaxSimCompanies.h"
#include "TaxSimDeclare.h"
#include "TaxSimDeduction.h"
#include "TaxSimPayment.h"
#include "TaxSimStaff.h"
#include "f_ARU_YKYJ_MgrIntf.h"
#include "f_ARU_YKYJ_TaxCalcMgrIntf.h"

namespace kv::test {
namespace {

// The demo month alone: January, with no earlier month in its year, so
// that the month's own exchanges and their mishaps are what is seen.
class DemoReturn : public NetTest {
protected:
    // The payment batch of the month, as the payment texts name it.
    static std::string PeriodBatch(const std::string& month) {
        return "【" + month.substr(0, 4) + "年" + month.substr(4, 2) + "月】[综合所得预扣预缴表]";
    }
    void SetUp() override {
        taxsim::RegisterDeclareHandlers(sim_);
        taxsim::RegisterPaymentHandlers(sim_);
        taxsim::SeedDemoLedger(sim_, kDjxh);
        taxsim::RegisterStaffHandlers(sim_);
        // The employees' deductions reach the office: only what it holds is pre-filled.
        taxsim::RegisterDeductionHandlers(sim_);
        taxsim::RegisterAssessmentHandlers(sim_);
        taxsim::SeedDemoAssessment(sim_, kDjxh);
        NetTest::SetUp();
        install_->InitHub();
        Cloud();
        hub_->GetKjywrInfo()->SetKJYWRID(1);
        ShowMonth("01");
    }
    // The income month the demo shows, of the current income year.
    void ShowMonth(const std::string& month) {
        IPtr<ISystemBusinessInfo> months = hub_->GetSystemBusinessInfo();
        months->SetSDYF(months->GetSDYF().substr(0, 4) + month);
    }
};

// Before anyone signs in, the demo company is registered as a clerk's
// registration does it: over the network, with the unit the tax office
// keeps under its number; once.
class DemoRegistration : public NetTest {
protected:
    void SetUp() override {
        taxsim::RegisterCompanyHandlers(sim_);
        taxsim::SeedDemoCompany(sim_, kvdemo::kDemoTaxNumber, kvdemo::kDemoDjxh);
        NetTest::SetUp();
        install_->InitHub();
        GetDKDJCompanyManager()->SetLoginState(kLoginOffline);
        GetSBMMManager()->ClearToken();
    }
};

TEST_F(DemoRegistration, TheDemoCompanyIsRegisteredOverTheNetworkOnce) {
    std::string error;
    ASSERT_TRUE(kvdemo::RegisterDemoCompany(kSbmmToken, error)) << error;
    IPtr<IKjywrInfo> company = GetDKDJCompanyManager()->GetCompanies()->FindByKJYWRBM(kvdemo::kDemoTaxNumber);
    ASSERT_TRUE(company);
    EXPECT_EQ(company->GetDJXH(), kvdemo::kDemoDjxh) << "registered, so its staff can be submitted";
    EXPECT_EQ(company->GetKJYWRMC(), "宁波演示科技有限公司");
    EXPECT_EQ(GetDKDJCompanyManager()->GetLoginState(), kLoginOffline) << "the sign-in is the login's";
    EXPECT_TRUE(GetSBMMManager()->GetToken().empty()) << "the credential is not kept";
    ASSERT_TRUE(kvdemo::RegisterDemoCompany(kSbmmToken, error)) << error;
    EXPECT_EQ(sim_.Control("companies", taxsim::json::object(), false)["qy001"], 1) << "registered once";
}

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
    // Every page of the deduction editor has a demo employee's data, saved and sent.
    for (const std::string& line : report.Lines) EXPECT_NE(line.rfind("专项附加扣除", 0), 0u) << line;
    for (const char* rows : {"ARU_ZXFJKC_ZNJYMXB", "ARU_ZXFJKC_JXJYMXB", "ARU_ZXFJKC_ZFDKZCMXB", "ARU_ZXFJKC_ZFZJZCMXB",
                             "ARU_ZXFJKC_SYLRMXB"})
        EXPECT_EQ(install_->Count(rows), 1) << rows;
    EXPECT_EQ(install_->Count("ARU_ZXFJKC_ZRRXXB", "KJYWRID = 1 AND SBBZ IN (1, 2)"), 3) << "taken by the office";
    EXPECT_EQ(install_->Value("SELECT KKFKBZ FROM ARU_YKYJ_SBZB WHERE KJYWRID = 1"), "1");
    EXPECT_EQ(install_->Value("SELECT KKFHDM FROM JKZB WHERE KJYWRID = 1"), "000");
    EXPECT_EQ(install_->Value("SELECT SJSE FROM JKZB WHERE KJYWRID = 1"), tax) << "the whole tax paid";
    // The ledger owes nothing more of it.
    const taxsim::json ledger = taxsim::PaymentLedger(sim_, kDjxh);
    for (const taxsim::json& line : ledger["lines"]) EXPECT_TRUE(line["paid"]);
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

    // A second run finds the month filed and leaves it as it is, and gives
    // the deductions to no person the clerk added since (listed first now).
    IPtr<ITaxNsrManager> staff = GetTaxNsrManager();
    IPtr<INsrItem> clerks = staff->NewNsrItem();
    clerks->SetZZLX("201");
    clerks->SetZZHM(GetGlobalBaseFuncs()->IDNumber15To18("330203900307003"));
    clerks->SetXM("张小明");
    clerks->SetGH("099");
    clerks->SetGJ("156");
    clerks->SetXB(1);
    clerks->SetRZSGLX(10);
    clerks->SetLXDH("13900001234");
    IPtr<INsrItems> added = staff->NewNsrItems();
    added->AddNsr(clerks.get());
    ASSERT_EQ(staff->SaveObjects(added.get(), "SAVETYPE=INSERT;", false, nullptr), 0)
        << staff->GetLastError()->GetErrorMsg();
    // The register as a new start reads it: the last changed first.
    install_->Exec("UPDATE ARU_NSRJCXXZB SET GXSJ = (SELECT MAX(GXSJ) FROM ARU_NSRJCXXZB) || 'Z' WHERE GH = '099'");
    staff->ClearData();
    kvdemo::TDemoReport again;
    ASSERT_TRUE(kvdemo::RunDemoReturn(again, error)) << error;
    for (const char* rows : {"ARU_ZXFJKC_ZNJYMXB", "ARU_ZXFJKC_JXJYMXB", "ARU_ZXFJKC_ZFDKZCMXB", "ARU_ZXFJKC_ZFZJZCMXB",
                             "ARU_ZXFJKC_SYLRMXB"})
        EXPECT_EQ(install_->Count(rows), 1) << rows << ": the clerk's person got the demo's deductions";
    EXPECT_EQ(again.Wages, 0);
    EXPECT_EQ(again.State, report.State);
    EXPECT_EQ(again.Payment, "缴款成功");
    EXPECT_EQ(again.Lines.back(), "缴款：" + report.Month.substr(0, 4) + "年" + report.Month.substr(4, 2) +
                                      "月缴款已经完成，暂无需缴款。");
}

// The demo shows a month with its year before it: January on, every month
// the employees on the staff by then were paid, their deductions pre-filled,
// the month filed and paid, locally and at the office; the month shown then
// counts its figures from them, and only its own hires joined in it.
TEST_F(DemoReturn, TheMonthShownHasItsYearFiledAndPaidBeforeIt) {
    ShowMonth("04");
    const std::string year = hub_->GetSystemBusinessInfo()->GetSDYF().substr(0, 4);
    kvdemo::TDemoReport report;
    std::string error;
    ASSERT_TRUE(kvdemo::RunDemoReturn(report, error)) << error;
    EXPECT_EQ(report.Month, year + "04");
    EXPECT_EQ(hub_->GetSystemBusinessInfo()->GetSDYF(), year + "04") << "the month shown is the current one again";
    EXPECT_TRUE(report.Filed) << report.State;
    const char* const earlier[] = {"01", "02", "03"};
    for (const char* m : earlier) {
        const std::string month = year + m, where = "KJYWRID = 1 AND SDYF = '" + month + "'";
        EXPECT_EQ(install_->Count("ARU_YKYJ_GZXJB", where), kvdemo::kDemoEmployees - 5) << month << ": its hires' wages";
        EXPECT_EQ(install_->Count("ARU_YKYJ_GZXJB", where + " AND ZXFJKCHJLJ > 0"), 3) << month << ": deductions pre-filled";
        EXPECT_EQ(install_->Value("SELECT SBBZ || ',' || SBFKBZ || ',' || KKFKBZ FROM ARU_YKYJ_SBZB WHERE " + where), "2,3,1")
            << month << ": filed, accepted and paid";
        const taxsim::json filed = taxsim::Filed(sim_, kDjxh, "skssqq", year + "-" + m + "-01");
        ASSERT_FALSE(filed.is_null()) << month << " at the office";
        EXPECT_EQ(filed["state"], "accepted");
    }
    for (const taxsim::json& line : taxsim::PaymentLedger(sim_, kDjxh)["lines"]) EXPECT_TRUE(line["paid"]);
    const std::string shown = "KJYWRID = 1 AND SDYF = '" + year + "04'";
    EXPECT_EQ(install_->Count("ARU_YKYJ_GZXJB", shown), kvdemo::kDemoEmployees);
    EXPECT_EQ(install_->Count("ARU_YKYJ_GZXJB", shown + " AND ZXFJKCHJLJ > 0"), 3);
    EXPECT_EQ(install_->Count("ARU_YKYJ_GZXJB", shown + " AND JCFY = 5000"), kvdemo::kDemoEmployees)
        << "each row deducts the month's 5000 yuan";
    // The cumulative basic deduction: four months for the year's staff, one for a new hire.
    const std::string deducted = "SELECT printf('%.2f', R.JCFY) FROM ARU_YKYJ_GZXJJSB R JOIN ARU_NSRJCXXZB N ON "
                                 "N.NSRID = R.NSRID WHERE R.KJYWRID = 1 AND R.SDYF = '" + year + "04' AND N.GH = ";
    EXPECT_EQ(install_->Value(deducted + "'001'"), "20000.00");
    EXPECT_EQ(install_->Value(deducted + "'050'"), "5000.00");
    IPtr<ITaxNsrManager> staff = GetTaxNsrManager();
    EXPECT_EQ(staff->GetHiredThisMonthCount(), 5) << "hired in the month shown";
    for (int i = 0; i < staff->GetNsrItems()->GetCount(); ++i) {
        IPtr<INsrItem> n = staff->GetNsrItems()->GetNsrItem(i);
        EXPECT_EQ(n->GetXB(), GetGlobalBaseFuncs()->SexOfIDNumber(n->GetZZHM())) << n->GetXM() << ": sex of the number";
    }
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

// The demo clerk pays on the payment platform's page (the home page then
// shows 第三方支付); a clerk who switched back keeps the earlier payment.
TEST_F(DemoReturn, TheDemoPaysOnThePaymentPlatformUntilTheClerkSwitchesBack) {
    kvdemo::TDemoReport report;
    std::string error;
    ASSERT_TRUE(kvdemo::RunDemoReturn(report, error, kvdemo::TDemoExtent::Entered)) << error;
    EXPECT_EQ(GetGlobalSysConfig()->GetPayType(), 1);
    GetGlobalSysConfig()->SetPayType(0);
    kvdemo::TDemoReport again;
    ASSERT_TRUE(kvdemo::RunDemoReturn(again, error, kvdemo::TDemoExtent::Entered)) << error;
    EXPECT_EQ(GetGlobalSysConfig()->GetPayType(), 0) << "the clerk's choice is kept";
}

// The business-operation investors the window's demo adds are no
// employees: the month's check of the whole register leaves them out, so
// the clerk's filing of the month goes through.
TEST_F(DemoReturn, TheDemoInvestorsDoNotHoldTheMonthsFilingBack) {
    kvdemo::TDemoReport report;
    std::string error;
    ASSERT_TRUE(kvdemo::RunDemoReturn(report, error, kvdemo::TDemoExtent::Entered)) << error;
    ASSERT_TRUE(kvdemo::AddDemoInvestors(report, error)) << error;
    ASSERT_EQ(install_->Count("ARU_NSRJCXXZB", "KJYWRID = 1 AND SBZT = 2 AND ZRRDZDAH LIKE 'DEMOTZZ%'"), 3)
        << "in the register, known to the office";
    IPtr<IYKYJDeclareManager> declare = GetYKYJCategoryManager()->GetDeclareManager();
    EXPECT_EQ(declare->CanDeclare(nullptr, "Check=WholeClerk;"), 0) << declare->GetLastError()->GetErrorMsg();
    ASSERT_TRUE(kvdemo::AddDemoInvestors(report, error)) << error;
    EXPECT_EQ(install_->Count("ARU_NSRJCXXZB", "KJYWRID = 1 AND ZRRDZDAH LIKE 'DEMOTZZ%'"), 3) << "added once";
}

// The investors' assessment is the office's: the demo sets none up, the
// first opening of their returns' quarter fetches it, with their shares.
TEST_F(DemoReturn, TheDemoInvestorsAssessmentIsFetchedAtTheFirstOpeningNotSetUp) {
    kvdemo::TDemoReport report;
    std::string error;
    ASSERT_TRUE(kvdemo::RunDemoReturn(report, error, kvdemo::TDemoExtent::Entered)) << error;
    ASSERT_TRUE(kvdemo::AddDemoInvestors(report, error)) << error;
    EXPECT_EQ(install_->Count("ARU_SCJY_HDXX_QYXX"), 0);
    EXPECT_EQ(Sent("NR022"), 0);
    const std::string from = install_->Value("SELECT SKSSQQ FROM ARU_SCJY_SBZB WHERE KJYWRID = 1 LIMIT 1");
    const std::string to = install_->Value("SELECT SKSSQZ FROM ARU_SCJY_SBZB WHERE KJYWRID = 1 LIMIT 1");
    IPtr<IHDXXTZZItems> investors;
    ASSERT_EQ(HDXXManager()->LoadHDXXTZZItems(from, to, 1, 1, investors), 0)
        << HDXXManager()->GetLastError()->GetErrorMsg();
    std::string shares;
    for (int i = 0; i < investors->GetCount(); ++i) {
        IPtr<IHDXXTZZItem> t = investors->GetHDXXTZZItem(i);
        EXPECT_EQ(install_->Count("ARU_SCJY_SBZB", "KJYWRID = 1 AND SBZT = 4 AND NSRID = '" + t->GetNSRID() + "'"), 1)
            << t->GetXM() << ": the filed return's investor";
        shares += t->GetXM() + t->GetFPBL().ToShortString() + " ";
    }
    EXPECT_EQ(shares, "钱进50 孙立30 李晓梅20 ");
    EXPECT_EQ(Sent("NR022"), 1);
}

// The month entered, then an employee's wage row deleted in the window: the
// headless run's filing is refused, and the run says why in words, not by the name
// of the temporary file that holds them.
TEST_F(DemoReturn, ARefusedFilingIsToldInWordsNotByItsFile) {
    {
        kvdemo::TDemoReport entered;
        std::string error;
        ASSERT_TRUE(kvdemo::RunDemoReturn(entered, error, kvdemo::TDemoExtent::Entered)) << error;
    }
    install_->Exec("DELETE FROM ARU_YKYJ_GZXJB WHERE NSRID = (SELECT NSRID FROM ARU_YKYJ_GZXJB WHERE KJYWRID = 1 "
                   "LIMIT 1)");
    kvdemo::TDemoReport report;
    std::string error;
    EXPECT_FALSE(kvdemo::RunDemoReturn(report, error));
    EXPECT_NE(error.find("未填写正常工资薪金所得"), std::string::npos) << error;
    EXPECT_EQ(error.find(".~tmp"), std::string::npos) << error;
    EXPECT_EQ(Sent("ND002"), 0) << "refused before anything was sent";
}

TEST_F(DemoReturn, AFilingWhoseAnswerWasLostIsSettledByTheNextRunNotFiledAgain) {
    sim_.InjectFault(taxsim::TFault::Lost, 1, 0, "ND002");  // the filing's answer is lost
    kvdemo::TDemoReport report;
    std::string error;
    EXPECT_FALSE(kvdemo::RunDemoReturn(report, error));
    EXPECT_FALSE(error.empty());

    kvdemo::TDemoReport again;
    ASSERT_TRUE(kvdemo::RunDemoReturn(again, error)) << error;
    EXPECT_EQ(again.State, "申报成功,缴款成功") << "settled, then paid";
    EXPECT_EQ(again.Lines.front(), again.Month + "月综合所得预扣预缴表申报（上次运行未取得结果）：申报成功,待缴款。");
    EXPECT_EQ(again.Wages, 0) << "the month the office holds is not entered again";
    int filings = 0;
    for (const taxsim::TReceived& r : sim_.Received()) filings += r.Path.find("ND002") != std::string::npos;
    EXPECT_EQ(filings, 1);
}

// A filing the office never received is not filed: the next run says so,
// and files it.
TEST_F(DemoReturn, AFilingTheOfficeNeverGotIsNotFiledAndIsFiledByTheNextRun) {
    sim_.InjectFault(taxsim::TFault::Fail, 1, 0, "ND002");
    kvdemo::TDemoReport report;
    std::string error;
    EXPECT_FALSE(kvdemo::RunDemoReturn(report, error));
    // As a run killed while the filing was on its way leaves it.
    install_->Exec("UPDATE ARU_YKYJ_SBZB SET SBBZ = 2, SBFKBZ = 5, YBLSH = 'LOST-ON-THE-WAY' WHERE KJYWRID = 1");

    kvdemo::TDemoReport again;
    ASSERT_TRUE(kvdemo::RunDemoReturn(again, error)) << error;
    EXPECT_EQ(again.Lines.front(), again.Month + "月综合所得预扣预缴表申报（上次运行未取得结果）：未申报。");
    EXPECT_EQ(again.State, "申报成功,缴款成功");
    EXPECT_EQ(Sent("ND002"), 2);
}

// A payment by agreement whose outcome was lost on the way (the run killed
// inside it, or its answer and the result asked after it lost) is settled
// at the next start by the office's payment result: paid when the office
// took it, offered and paid again only when it did not. The office is paid
// once.
struct TPaymentMishap {
    const char* Name;
    taxsim::TFault OnPayment;  // what NM004 met
    bool OfficePaid;           // the payment reached the office
};
void PrintTo(const TPaymentMishap& c, std::ostream* os) { *os << c.Name; }

class DemoPayment : public DemoReturn, public ::testing::WithParamInterface<TPaymentMishap> {};

TEST_P(DemoPayment, TheNextRunSettlesThePaymentAndTheOfficeIsPaidOnce) {
    const TPaymentMishap& c = GetParam();
    sim_.InjectFault(c.OnPayment, 1, 0, "NM004");
    sim_.InjectFault(taxsim::TFault::Drop, 2, 0, "NM002");  // asked at once and in the feedback
    kvdemo::TDemoReport report;
    std::string error;
    ASSERT_TRUE(kvdemo::RunDemoReturn(report, error)) << error << " -- an unknown payment is no failure";
    EXPECT_EQ(report.Payment, "处理中");
    EXPECT_EQ(report.Lines.back().rfind("缴款反馈：缴款结果未知，请稍后更新状态。\r\n" + PeriodBatch(report.Month) +
                                            "，缴款结果未知",
                                        0),
              0u)
        << report.Lines.back();
    EXPECT_EQ(install_->Value("SELECT KKFHDM FROM JKZB WHERE KJYWRID = 1"), "003");

    kvdemo::TDemoReport again;
    ASSERT_TRUE(kvdemo::RunDemoReturn(again, error)) << error;
    if (!c.OfficePaid) {
        // Within the office's working time its "unpaid" says nothing yet:
        // the payment stays in processing and nothing is paid again.
        EXPECT_EQ(again.Lines.front().rfind("缴款（上次运行未取得结果）：缴款结果未知，请稍后更新状态。", 0), 0u)
            << again.Lines.front();
        EXPECT_EQ(again.Payment, "处理中");
        EXPECT_EQ(Sent("NM004"), 1);
        install_->Exec("UPDATE JKZB SET FSSJ = '2019-11-01 09:00:00' WHERE KJYWRID = 1");
        again = {};
        ASSERT_TRUE(kvdemo::RunDemoReturn(again, error)) << error;
    }
    EXPECT_EQ(again.Lines.front(), c.OfficePaid ? "缴款（上次运行未取得结果）：缴款成功！"
                                                : "缴款（上次运行未取得结果）：缴款失败！\r\n" +
                                                      PeriodBatch(report.Month) + "，缴款未成功，请重新缴款。")
        << again.Lines.front();
    EXPECT_EQ(again.State, "申报成功,缴款成功");
    EXPECT_EQ(again.Payment, "缴款成功");
    EXPECT_EQ(install_->Value("SELECT KKFHDM FROM JKZB WHERE KJYWRID = 1"), "000");
    const taxsim::json ledger = taxsim::PaymentLedger(sim_, kDjxh);
    for (const taxsim::json& line : ledger["lines"]) EXPECT_TRUE(line["paid"]);
    EXPECT_EQ(ledger["requestIds"].size(), 1u) << "one payment reached the office";
    EXPECT_EQ(Sent("NM004"), c.OfficePaid ? 1 : 2) << "paid again only when the office said unpaid";

    kvdemo::TDemoReport third;
    ASSERT_TRUE(kvdemo::RunDemoReturn(third, error)) << error;
    EXPECT_EQ(Sent("NM004"), c.OfficePaid ? 1 : 2) << "and never after";
}

INSTANTIATE_TEST_SUITE_P(
    Mishaps, DemoPayment,
    ::testing::Values(TPaymentMishap{"killed_after_the_office_took_the_payment", taxsim::TFault::Lost, true},
                      TPaymentMishap{"killed_before_the_payment_reached_the_office", taxsim::TFault::Fail, false}),
    [](const auto& info) { return std::string(info.param.Name); });

// The office took the payment and said so, and only the result asked after
// it went unanswered: the run is not failed and the payment stands paid.
TEST_F(DemoReturn, AnUnansweredPaymentResultIsNoFailure) {
    sim_.InjectFault(taxsim::TFault::Drop, 1, 0, "NM002");
    kvdemo::TDemoReport report;
    std::string error;
    ASSERT_TRUE(kvdemo::RunDemoReturn(report, error)) << error;
    EXPECT_EQ(report.Lines.back().rfind("缴款反馈：缴款结果未知，请稍后更新状态。", 0), 0u) << report.Lines.back();
    EXPECT_EQ(report.State, "申报成功,缴款成功");
    EXPECT_EQ(install_->Value("SELECT KKFHDM FROM JKZB WHERE KJYWRID = 1"), "000");
    EXPECT_EQ(Sent("NM004"), 1);
}

// A formula file damaged in the installation stops the month's
// calculation with a message naming the file: nothing is calculated or
// filed, not even from the built-in wage tables.
TEST_F(DemoReturn, ADamagedFormulaFileStopsTheMonthBeforeAnythingIsFiled) {
    const std::string file = install_->AppFolder() + "Configs/JSGSConfig.dat";
    std::string bytes = LoadStringFromFile(file);
    ASSERT_GT(bytes.size(), 100u);
    bytes[bytes.size() / 2] ^= 0x10;
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    ASSERT_EQ(GetCodeDictService()->UpdateAllDict(0), 0);  // as the next start reads it

    kvdemo::TDemoReport report;
    std::string error;
    EXPECT_FALSE(kvdemo::RunDemoReturn(report, error));
    EXPECT_NE(error.find("计算公式数据文件[JSGSConfig.dat]"), std::string::npos) << error;
    EXPECT_EQ(install_->Count("ARU_YKYJ_GZXJJSB", "KJYWRID = 1"), 0) << "nothing calculated";
    EXPECT_EQ(Sent("ND002"), 0) << "nothing filed";
    EXPECT_FALSE(report.Filed);
}

// What a run leaves in the installation holds no one's name or ID number in
// clear outside the sealed files, and whatever holds personal data is
// readable by the owner only.
TEST_F(DemoReturn, AFailedFilingLeavesNoNameOrIdNumberInClear) {
    sim_.InjectFault(taxsim::TFault::Fail, 1, 0, "ND002");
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
