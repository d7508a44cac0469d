// What the payment view tests share: the payment manager against the
// loopback simulator's ledger (the payment module's own test set-up), the
// offscreen application, the module's services with a test clock, month,
// wait and setting, and the scripted UI emptied.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <memory>
#include <string>
#include <vector>

#include "PaymentCloudEnv.h"
#include "PaymentVoucherEnv.h"
#include "UI/HeadlessUI.h"
#include "ViewTestSupport.h"
#include "f_KitDialog.h"
#include "f_PayTaxViewServices.h"

namespace kv::test {

class TTestPayServices : public TPayTaxViewServices {
public:
    IPtr<ITaxPayG3Manager> Manager;
    std::string Month = "202301";
    TDateTime Clock = EncodeDateTime(2023, 2, 10, 9, 30, 0);
    int FeedbackSeconds = 5;
    bool OnlyArrearsOffice = false;
    std::vector<int> WorkStates;
    // The card and the platform payment services and the communication
    // file; the module's own while unset.
    IPtr<ITaxPayYLManager> UnionPay;
    IPtr<ITaxPayThirdManager> ThirdPay;
    IPtr<IHdTfSxfManager> FeeRefund;
    std::string CommFile;

    IPtr<ITaxPayG3Manager> PayManager() override { return Manager; }
    IPtr<ITaxPayYLManager> UnionPayManager() override {
        return UnionPay ? UnionPay : TPayTaxViewServices::UnionPayManager();
    }
    IPtr<ITaxPayThirdManager> ThirdPayManager() override {
        return ThirdPay ? ThirdPay : TPayTaxViewServices::ThirdPayManager();
    }
    IPtr<IHdTfSxfManager> FeeRefundManager() override {
        return FeeRefund ? FeeRefund : TPayTaxViewServices::FeeRefundManager();
    }
    std::string CommunicationFile() override { return CommFile; }
    std::string IncomeMonth() override { return Month; }
    TDateTime Now() override { return Clock; }
    int AutoFeedbackTime() override { return FeedbackSeconds; }
    bool OnlyArrearsOfficeAgreements() override { return OnlyArrearsOffice; }
    void SetWorkState(int state) override {
        WorkStates.push_back(state);
        TPayTaxViewServices::SetWorkState(state);
    }
};

// Over the payment module's fixture of the agreements (PaymentCloud) or
// of the vouchers (PaymentVouchers).
template <class Base>
class PayViewFixtureOf : public Base {
protected:
    static void SetUpTestSuite() { EnsureViewApplication(); }
    void SetUp() override {
        // The office accepts the feedback of a filed return of 2023-01 as
        // the demo month's filing left it: filed, the tax still to pay.
        this->sim_.Register("ND003", [this](const taxsim::TRequest& r, taxsim::TAgent&) {
            const std::string yblsh = r.Body.value("yblsh", "");
            json answer = taxsim::Success();
            answer["data"] = {{"djxh", r.Djxh},          {"yblsh", yblsh},
                              {"sblsh", "SL-" + yblsh},  {"ywlxDm", "A061005019"},
                              {"skssqq", "2023-01-01"}, {"skssqz", "2023-01-31"},
                              {"sbjg", "1"},             {"fkxx", "申报成功。"},
                              {"sfxyjk", "Y"},
                              {"sbxh", this->install_->Value("SELECT SBXH FROM ARU_YKYJ_SBZB WHERE YBLSH='" + yblsh + "'")}};
            return answer;
        });
        Base::SetUp();
        services_ = std::make_shared<TTestPayServices>();
        services_->Manager = IPtr<ITaxPayG3Manager>(this->manager_.get());
        SetPayTaxViewServices(services_);
        kvhost::ClearUIRecords();
    }
    void TearDown() override {
        SetKitModalRunner({});
        SetPayTaxViewServices(nullptr);
        services_.reset();
        kvhost::ClearUIRecords();
        Base::TearDown();
    }

    // A filed declaration of the month (the next declaration count of the
    // month), with the filing's serial number the office's feedback answers to.
    void Declaration(const std::string& wysbh, const std::string& sdyf, int sbbz, int sbfkbz, int kkfkbz,
                     const std::string& sbxh, int sbrs = 3, int sybz = 1) {
        const int sbcs = this->install_->Count("ARU_YKYJ_SBZB", "SDYF='" + sdyf + "'") + 1;
        this->install_->Exec(Format(
            "INSERT INTO ARU_YKYJ_SBZB (KJYWRID, SDYF, KJYF, SBCS, SBLX, SBBZ, SBFKBZ, KKFKBZ, ZFBZ, WYSBH, SYBZ, "
            "QDSY, MARK, SBXH, SBRS, YBLSH) VALUES (%d, '%s', '%s', %d, 0, %d, %d, %d, -2, '%s', %d, 1, 0, '%s', %d, '%s')",
            {kPayAgent, sdyf, sdyf, sbcs, sbbz, sbfkbz, kkfkbz, wysbh, sybz, sbxh, sbrs, "YB-" + wysbh}));
    }
    // The office's main-tax line of a declaration, with its deadline and office.
    static json Line(const std::string& sbxh, const std::string& ybtye, const std::string& znj = "0.00") {
        json line = Base::MainLine(sbxh, ybtye, znj);
        line["jkqx"] = "2023-02-15";
        line["skssswjgDm"] = "13302000000";
        return line;
    }
    // The texts of the messages shown, in order.
    static std::vector<std::string> Shown(const std::string& kind = "ShowInfo") {
        std::vector<std::string> out;
        for (const kvhost::TUIRecord& r : kvhost::UIRecords())
            if (r.Kind == kind) out.push_back(r.Text);
        return out;
    }
    // Paths the simulator received of the payment codes (NM00x, J026).
    std::vector<std::string> PaymentRequests() {
        std::vector<std::string> out;
        for (const std::string& p : this->Paths())
            if (p.find("/NM00") != std::string::npos || p == taxsim::kJsonPaymentPath) out.push_back(p);
        return out;
    }
    // An agreement of the office, in the list.
    static IPtr<ITaxPayG3XYItem> AddAgreement(ITaxPayG3XYItems& list, const std::string& sfxyh,
                                              const std::string& office, bool valid = true) {
        IPtr<ITaxPayG3XYItem> a;
        list.AddNew(a);
        a->SetSFXYH(sfxyh);
        a->SetYHHBMC("工商银行");
        a->SetJKZHMC("宁波测试有限公司");
        a->SetJKZH("62220" + sfxyh);
        a->SetSKSSSWJGDM(office);
        a->SetSFXYZTDM(valid ? "02" : "03");
        return a;
    }
    // A batch whose levied items are of the kinds with their amounts.
    static IPtr<ITaxPayG3PCItem> AddBatch(ITaxPayG3PCItems& list, const std::string& wysbh, const std::string& office,
                                          std::initializer_list<std::tuple<const char*, const char*, const char*>> items) {
        IPtr<ITaxPayG3PCItem> b;
        list.AddNew(b);
        b->SetWYSBH(wysbh);
        b->SetBBLB(kReportCodeYKYJ);
        Currency total;
        for (const auto& [kind, ybtse, znj] : items) {
            IPtr<ITaxPayG3ZSPMItem> item;
            b->GetZSPMItems()->AddNew(item);
            item->SetSKZLDM(kind);
            item->SetYBTSE(Money(ybtse));
            item->SetZNJ(Money(znj));
            item->SetSKSSSWJGDM(office);
            total += Money(ybtse);
        }
        b->SetYBTSE(total);
        b->SetYBTSEHZ(total);
        return b;
    }
    static Currency Money(const char* text) {
        Currency c;
        Currency::TryParse(text, c);
        return c;
    }

    std::shared_ptr<TTestPayServices> services_;
};

using PayViewFixture = PayViewFixtureOf<PaymentCloud>;
using VoucherViewFixture = PayViewFixtureOf<PaymentVouchers>;

}  // namespace kv::test
