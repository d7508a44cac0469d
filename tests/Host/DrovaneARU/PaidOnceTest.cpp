// No month is paid or filed twice: a month filed, paid by agreement and
// amended owes only the difference, on the client's return and at the tax
// office alike, and an amendment with less tax owes nothing; a payment the
// office carries out after the client stopped waiting is recorded paid, and
// a filing the office heard twice is waited for. Against the loopback
// simulator's ledger, through the declaration and payment managers.
#include <chrono>
#include <thread>

#include "DeclareFilingTestEnv.h"
#include "PendingFilings.h"
#include "TaxSimPayment.h"
#include "f_TaxPayG3Intf.h"

namespace kv::test {
namespace {

class PaidOnce : public DeclareFiling {
protected:
    void SetUp() override {
        taxsim::RegisterPaymentHandlers(sim_);
        taxsim::SeedDemoLedger(sim_, kDjxh);
        DeclareFiling::SetUp();
    }

    // The month's wages calculated and totalled into its return, as the
    // calculation step does.
    void Calculated(const char* pay) {
        CalculatedWages(pay);
        ASSERT_TRUE(YKYJTaxCalcManager()->Summarize(nullptr));
    }
    // Files the current record and fetches its feedback.
    IPtr<IARU_DeclareInfo> FileAndFeedBack() {
        IPtr<IARU_DeclareInfo> r = Record();
        EXPECT_EQ(manager_->Declare(r.get(), nullptr), 0) << Error();
        EXPECT_EQ(manager_->FeedBack(r.get(), nullptr), 0) << Error();
        return r;
    }
    // The filed month amended with P1's wage changed and calculated again.
    void Amend(const char* pay) {
        IPtr<IARU_DeclareInfo> filed = Record();
        ASSERT_EQ(manager_->StartAmend(filed.get(), nullptr), 0) << Error();
        install_->Exec(Format("UPDATE ARU_YKYJ_GZXJB SET SRE = %s, GXBZ = 1 WHERE NSRID = 'P1'", {pay}));
        IPtr<IYKYJTaxCalcManager> calc = YKYJTaxCalcManager();
        ASSERT_TRUE(calc->Init(nullptr));
        ASSERT_EQ(calc->CalcTax(nullptr), 0) << calc->GetLastError()->GetErrorMsg();
        ASSERT_TRUE(calc->Summarize(nullptr)) << calc->GetLastError()->GetErrorMsg();
        manager_->ReSet();
        manager_->SetSDYF("201910");
    }
    // The month's tax of the rows, as the calculation gave it.
    Currency RowsTax() {
        return Currency::FromDouble(
            std::stod(install_->Value("SELECT SUM(YBTSE) FROM ARU_YKYJ_GZXJJSB WHERE KJYWRID = 7 AND SDYF = '201910'")));
    }
    // Pays the month as the payment view does: the amount the arrears ask
    // and the payment takes; nothing when nothing is to pay.
    Currency Pay(std::string* why = nullptr) {
        IPtr<ITaxPayG3Manager> pay = TaxPayG3Manager();
        IPtr<ITaxPayG3PCQueryCondition> period = pay->NewPCQueryCondition();
        period->SetSDYF_Q("201910");
        period->SetSDYF_Z("201910");
        bool needToPay = false;
        EXPECT_EQ(pay->AutoFeedBack(period.get(), needToPay, nullptr), 0) << pay->GetLastError()->GetErrorMsg();
        if (why) *why = pay->GetLastError()->GetErrorMsg();
        if (!needToPay) return {};
        IPtr<ITaxPayG3XYItems> agreements;
        EXPECT_EQ(pay->DownLoadXY(agreements, nullptr), 0) << pay->GetLastError()->GetErrorMsg();
        IPtr<ITaxPayG3XYItem> agreement;
        if (agreements) agreements->GetItem(0, agreement);
        IPtr<ITaxPayG3PCItems> batches;
        EXPECT_EQ(pay->DownLoadMX(batches, period.get(), nullptr), 0) << pay->GetLastError()->GetErrorMsg();
        Currency due;
        for (int i = 0; batches && i < batches->GetCount(); ++i) {
            IPtr<ITaxPayG3PCItem> b;
            batches->GetItem(i, b);
            due += b->GetYBTSE();
        }
        paid_ = pay->PayTax_YB(agreement.get(), batches, nullptr);
        if (why) *why = pay->GetLastError()->GetErrorMsg();
        if (expectPaid_) EXPECT_EQ(paid_, 0) << pay->GetLastError()->GetErrorMsg();
        return due;
    }
    int paid_ = 0;             // what the last payment answered
    bool expectPaid_ = true;   // the payment is to go through at once
    // What the office took for the month, over every payment.
    Currency OfficeTook() {
        Currency paid;
        const json ledger = taxsim::PaymentLedger(sim_, kDjxh);
        for (const json& line : ledger["lines"])
            if (line.value("paid", false)) paid += Currency::FromDouble(std::stod(line["ybtye"].get<std::string>()));
        return paid;
    }
};

TEST_F(PaidOnce, AnAmendmentAfterPaymentOwesOnlyTheDifferenceAndALowerOneNothing) {
    Calculated("100000");
    IPtr<IARU_DeclareInfo> r = FileAndFeedBack();
    const Currency first = r->GetYBTSE();
    ASSERT_GT(first, Currency());
    EXPECT_EQ(Pay(), first);
    EXPECT_EQ(Stored(), "2/3/1") << "paid";

    // Upward: the amendment shows the payment and owes the rest only.
    Amend("120000");
    const Currency higher = RowsTax();
    ASSERT_GT(higher, first);
    r = Record();
    EXPECT_EQ(r->GetSBLX(), 1);
    EXPECT_EQ(r->GetYKJSE(), first) << "what the month paid is the amendment's paid tax";
    EXPECT_EQ(r->GetYBTSE(), higher - first);
    r = FileAndFeedBack();
    EXPECT_EQ(Marks(*r), "2/3/0") << r->GetSBFKXX();
    EXPECT_EQ(r->GetYBTSE(), higher - first) << "as the office says";
    EXPECT_EQ(install_->Value("SELECT printf('%.2f', YBTSE) FROM ARU_YKYJ_SBZB WHERE KJYWRID = 7 AND SBCS = 2"),
              (higher - first).ToString(2));
    EXPECT_EQ(Pay(), higher - first) << "the payment takes the difference, not the month's tax again";
    EXPECT_EQ(Stored(), "2/3/1");
    EXPECT_EQ(OfficeTook(), higher);

    // Downward: nothing is owed and nothing offered.
    Amend("60000");
    r = Record();
    EXPECT_LT(RowsTax(), higher);
    EXPECT_EQ(r->GetYKJSE(), higher);
    EXPECT_EQ(r->GetYBTSE(), Currency());
    r = FileAndFeedBack();
    EXPECT_EQ(Marks(*r), "2/3/3") << r->GetSBFKXX();
    EXPECT_EQ(r->GetStateText(), "申报成功,无需缴款");
    std::string why;
    EXPECT_EQ(Pay(&why), Currency());
    EXPECT_NE(why.find("无需缴款"), std::string::npos) << why;
    EXPECT_EQ(OfficeTook(), higher) << "the month's tax, taken once";
    EXPECT_EQ(Sent("NM004"), 2);
}

// The client gives up on its requests after three seconds here.
class PaidOnceLate : public PaidOnce {
protected:
    int ExchangeTimeoutSeconds() const override { return 3; }
    void SetUp() override {
        PaidOnce::SetUp();
        expectPaid_ = false;
        Calculated("100000");
        filed_ = FileAndFeedBack();
        ASSERT_EQ(Marks(*filed_), "2/3/0");
    }
    std::string BatchState() {
        return install_->Value("SELECT KKFHDM FROM JKZB WHERE KJYWRID = 7 AND WYSBH = '" + filed_->GetWYSBH() + "'");
    }
    // As stored: the payment module stores the declaration, not this manager's copy.
    int32_t PaymentMark() {
        return std::stoi(install_->Value("SELECT KKFKBZ FROM ARU_YKYJ_SBZB WHERE KJYWRID = 7 AND SDYF = '201910' ORDER "
                                         "BY SBCS DESC LIMIT 1"));
    }
    IPtr<IARU_DeclareInfo> filed_;
};

constexpr int kPastTimeout = 4000;

// NM004 carried out after the client gave up: the first ask hears the
// office still working (unpaid), which leaves the payment in processing;
// the next start hears it paid. Nothing is offered twice.
TEST_F(PaidOnceLate, APaymentTheOfficeCarriesOutAfterTheTimeOutIsRecordedPaid) {
    sim_.InjectFault(taxsim::TFault::Delay, 1, kPastTimeout, "NM004");
    std::string why;
    const Currency due = Pay(&why);
    EXPECT_EQ(due, filed_->GetYBTSE());
    EXPECT_EQ(paid_, 1);
    EXPECT_NE(why.find("缴款结果未知，请稍后更新状态"), std::string::npos) << why;
    EXPECT_EQ(why.find("缴款失败"), std::string::npos) << why;
    EXPECT_EQ(BatchState(), "003") << "in processing";
    EXPECT_EQ(PaymentMark(), 5);
    // The office finishes the payment it got.
    for (int i = 0; i < 50 && OfficeTook() == Currency(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_EQ(OfficeTook(), due);

    const kvhost::TPendingPayments settled = kvhost::ResolvePendingPayments(nullptr);
    EXPECT_EQ(settled.Asked, 1);
    EXPECT_TRUE(settled.Settled) << settled.Text;
    EXPECT_EQ(PaymentMark(), 1) << "recorded paid as the office says";
    EXPECT_EQ(Pay(&why), Currency()) << why;
    EXPECT_NE(why.find("缴款已经完成"), std::string::npos) << why;
    EXPECT_EQ(Sent("NM004"), 1);
}

// Unpaid is the office's last word only once its working time has passed:
// a payment request that went unanswered and never got through is
// offered again then, and paid once.
TEST_F(PaidOnceLate, AnUnansweredPaymentIsOfferedAgainOnlyAfterTheOfficesWorkingTime) {
    sim_.InjectFault(taxsim::TFault::Fail, 1, 0, "NM004");
    std::string why;
    Pay(&why);
    EXPECT_NE(why.find("缴款结果未知"), std::string::npos) << why;
    EXPECT_EQ(BatchState(), "003");
    kvhost::TPendingPayments asked = kvhost::ResolvePendingPayments(nullptr);
    EXPECT_EQ(PaymentMark(), 5) << "within the office's working time: " << asked.Text;
    EXPECT_NE(asked.Text.find("缴款结果未知"), std::string::npos) << asked.Text;

    install_->Exec("UPDATE JKZB SET FSSJ = '2019-11-01 09:00:00' WHERE KJYWRID = 7");
    asked = kvhost::ResolvePendingPayments(nullptr);
    EXPECT_TRUE(asked.Settled) << asked.Text;
    EXPECT_EQ(PaymentMark(), 0) << "unpaid: to pay again";
    expectPaid_ = true;
    EXPECT_EQ(Pay(), filed_->GetYBTSE());
    EXPECT_EQ(PaymentMark(), 1);
    EXPECT_EQ(OfficeTook(), filed_->GetYBTSE()) << "paid once";
}

// The office's own refusal of the payment request is a failure with its
// reason, and the month is offered again.
TEST_F(PaidOnceLate, APaymentTheOfficeRefusesFailsWithItsReason) {
    IPtr<ITaxPayG3Manager> pay = TaxPayG3Manager();
    IPtr<ITaxPayG3XYItems> agreements;
    ASSERT_EQ(pay->DownLoadXY(agreements, nullptr), 0);
    IPtr<ITaxPayG3XYItem> inForce;
    agreements->GetItem(0, inForce);
    // Revoked at the office meanwhile.
    json revoked = sim_.Control("agreements", {{"djxh", kDjxh}}, false)["agreements"];
    for (json& a : revoked) a["sfxyztDm"] = "03";
    ASSERT_TRUE(taxsim::SeedAgreements(sim_, kDjxh, revoked));
    IPtr<ITaxPayG3PCQueryCondition> period = pay->NewPCQueryCondition();
    period->SetSDYF_Q("201910");
    period->SetSDYF_Z("201910");
    IPtr<ITaxPayG3PCItems> batches;
    ASSERT_EQ(pay->DownLoadMX(batches, period.get(), nullptr), 0);
    EXPECT_EQ(pay->PayTax_YB(inForce.get(), batches, nullptr), 1);
    const std::string why = pay->GetLastError()->GetErrorMsg();
    EXPECT_EQ(why.rfind("缴款失败，", 0), 0u) << why;
    EXPECT_NE(why.find("未生效"), std::string::npos) << why;
    EXPECT_EQ(PaymentMark(), 2);
    bool needToPay = false;
    EXPECT_EQ(pay->AutoFeedBack(period.get(), needToPay, nullptr), 0);
    EXPECT_TRUE(needToPay) << "offered again";
    EXPECT_EQ(OfficeTook(), Currency());
}

// A filing the office heard twice answers the second "流水号重复": it holds
// the first, which is waited for and accepted, never freed and filed again.
TEST_F(PaidOnce, AFilingTheOfficeHeardTwiceIsWaitedForNotFreed) {
    Calculated("100000");
    IPtr<IARU_DeclareInfo> r = Record();
    sim_.InjectFault(taxsim::TFault::Doubled, 1, 0, "ND002");
    ASSERT_EQ(manager_->Declare(r.get(), nullptr), 0) << Error();
    EXPECT_EQ(Stored(), "2/5/0");
    ASSERT_EQ(manager_->FeedBack(r.get(), nullptr), 0) << Error();
    EXPECT_EQ(Marks(*r), "2/3/0") << r->GetSBFKXX();
    EXPECT_EQ(Sent("ND002"), 1);
    const json desk = sim_.Agent(kDjxh).Data["ykyj"];
    int accepted = 0;
    for (const auto& [yblsh, filing] : desk["returns"].items()) accepted += filing["state"] == "accepted";
    EXPECT_EQ(accepted, 1);
    EXPECT_TRUE(kvhost::ResolvePendingFilings(*manager_, nullptr).empty());
}

}  // namespace
}  // namespace kv::test
