// The dialogs the payment views share: the agreement choice and the
// payment it sends, the wait for the result, the question after a payment
// in the browser and the two notices of the payment function.
#include <QPushButton>

#include "PayViewTestUtil.h"
#include "f_FrmAutoFeedback.h"
#include "f_FrmPayDialog.h"
#include "f_FrmPayTaxChoose.h"
#include "f_FrmPayTaxUpgradeTips.h"
#include "f_VstGridView.h"

namespace kv::test {
namespace {

constexpr const char* kOffice = "13302000000";
constexpr const char* kOtherOffice = "13302110000";
constexpr const char* kSbxh = "230100000000000001";

class PayDialogs : public PayViewFixture {
protected:
    // Three agreements, the second of another office; one batch of the office.
    void ThreeAgreements() {
        agreements_ = manager_->NewXYItems();
        AddAgreement(*agreements_, "XY-1", kOffice);
        AddAgreement(*agreements_, "XY-2", kOtherOffice);
        AddAgreement(*agreements_, "XY-3", kOffice);
        batches_ = manager_->NewPCItems();
        AddBatch(*batches_, "Y-01", kOffice, {{"10", "1234.50", "0"}});
    }
    static std::vector<std::string> Numbers(const TPayTaxChooseLogic& logic) {
        std::vector<std::string> out;
        for (int i = 0; i < logic.Count(); ++i) out.push_back(logic.CellText(i, 1) + (logic.Ticked(i) ? "+" : ""));
        return out;
    }

    IPtr<ITaxPayG3XYItems> agreements_;
    IPtr<ITaxPayG3PCItems> batches_;
};

TEST_F(PayDialogs, TheAgreementsOfferedAndTickedByTheArrearsOffice) {
    ThreeAgreements();
    TPayTaxChooseLogic all(agreements_, batches_);
    all.Prepare();
    EXPECT_EQ(Numbers(all), (std::vector<std::string>{"XY-1+", "XY-2", "XY-3+"}));
    EXPECT_EQ(all.AmountText(), "1234.50元") << "the total owed, in yuan";
    EXPECT_EQ(all.CellText(0, 2) + "|" + all.CellText(0, 3) + "|" + all.CellText(0, 4), "工商银行|宁波测试有限公司|62220XY-1");

    ThreeAgreements();
    services_->OnlyArrearsOffice = true;
    TPayTaxChooseLogic office(agreements_, batches_);
    office.Prepare();
    EXPECT_EQ(Numbers(office), (std::vector<std::string>{"XY-1+", "XY-3+"}));
}

TEST_F(PayDialogs, ATickLeavesOnlyItsRowTickedAndTheConfirmationWantsExactlyOne) {
    ThreeAgreements();
    TPayTaxChooseLogic logic(agreements_, batches_);
    logic.Prepare();
    EXPECT_EQ(logic.Confirm(), TPayTaxChooseLogic::coStay);
    logic.SetTicked(0, false);
    logic.SetTicked(2, false);
    EXPECT_EQ(logic.Confirm(), TPayTaxChooseLogic::coStay);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"一次缴款只能勾选一条三方协议。", "请选择一条三方协议。"}));
    EXPECT_TRUE(PaymentRequests().empty()) << "nothing sent";
    logic.SetTicked(1, true);
    logic.SetTicked(2, true);
    EXPECT_EQ(Numbers(logic), (std::vector<std::string>{"XY-1", "XY-2", "XY-3+"}));
}

TEST_F(PayDialogs, TheTickedAgreementPaysTheBatchAtTheOffice) {
    IPtr<ITaxPayG3XYItem> agreement = Agreement();
    Declaration("Y-01", "202301", 2, 3, 0, kSbxh);
    Owes(json::array({Line(kSbxh, "100.00")}));
    IPtr<ITaxPayG3PCItems> batches = Arrears("202301", "202301");
    IPtr<ITaxPayG3XYItems> agreements = manager_->NewXYItems();
    agreements->Add(agreement.get());
    std::string shown;
    SetKitModalRunner([&](QDialog& d) {
        auto& dialog = static_cast<Tfrm_PayTaxChoose&>(d);
        d.show();
        shown = dialog.lblJE->text().toStdString();
        EXPECT_EQ(dialog.Grid()->GetCheckedItems().size(), 1u) << "the office's agreement starts ticked";
        dialog.btnOK->click();
        return d.result();
    });
    EXPECT_TRUE(ChoosePayTaxXY(agreements, batches));
    EXPECT_EQ(shown, "100.00元");
    EXPECT_EQ(Sent("/dkdj/NM004").size(), 1u);
}

TEST_F(PayDialogs, ARefusedPaymentClosesTheChoiceAsNotPaid) {
    IPtr<ITaxPayG3XYItems> agreements = manager_->NewXYItems();
    agreements->Add(Agreement().get());
    // No batch list: the payment manager refuses.
    SetKitModalRunner([](QDialog& d) {
        d.show();
        auto& dialog = static_cast<Tfrm_PayTaxChoose&>(d);
        dialog.Logic().SetTicked(0, true);
        dialog.btnOK->click();
        return d.result();
    });
    EXPECT_FALSE(ChoosePayTaxXY(agreements, nullptr));
    EXPECT_TRUE(PaymentRequests().size() <= 1u) << "only the agreements' download";
    // Cancelled: nothing sent.
    Declaration("Y-01", "202301", 2, 3, 0, kSbxh);
    Owes(json::array({Line(kSbxh, "100.00")}));
    IPtr<ITaxPayG3PCItems> batches = Arrears("202301", "202301");
    const size_t sent = PaymentRequests().size();
    SetKitModalRunner([](QDialog& d) {
        static_cast<Tfrm_PayTaxChoose&>(d).btnCancel->click();
        return d.result();
    });
    EXPECT_FALSE(ChoosePayTaxXY(agreements, batches));
    EXPECT_EQ(PaymentRequests().size(), sent);
}

TEST_F(PayDialogs, TheWaitCountsUpToAHundredAndClosesOnTheTickAfter) {
    TAutoFeedbackLogic five(5);
    std::vector<std::string> texts;
    int percent = 0;
    while ((percent = five.Tick()) < 100) texts.push_back(TAutoFeedbackLogic::Text(percent));
    texts.push_back(TAutoFeedbackLogic::Text(percent));
    EXPECT_EQ(texts, (std::vector<std::string>{"请稍候（0%）", "请稍候（20%）", "请稍候（40%）", "请稍候（60%）",
                                               "请稍候（80%）", "请稍候（100%）"}));
    for (const int seconds : {0, -3}) {
        TAutoFeedbackLogic none(seconds);
        EXPECT_EQ(none.Total(), 1);
        EXPECT_EQ(none.Tick(), 0);
        EXPECT_EQ(none.Tick(), 100);
    }
    // The dialog itself, on a fast ticker, inside the busy work state.
    const int before = SetAutoFeedbackInterval(1);
    ShowAutoFeedback();
    SetAutoFeedbackInterval(before);
    EXPECT_EQ(services_->WorkStates, (std::vector<int>{4, 5}));
}

TEST_F(PayDialogs, TheQuestionAfterABrowserPaymentAnswersByItsButton) {
    const std::pair<const char*, int> cases[] = {{"支付完成", 1}, {"支付未完成", 2}, {"", 0}};
    for (const auto& [button, expected] : cases) {
        std::string title;
        SetKitModalRunner([&, button = std::string(button)](QDialog& d) {
            auto& dialog = static_cast<TfrmDialog&>(d);
            title = dialog.lblTitle->text().toStdString() + "|" + dialog.lblMessage->text().toStdString();
            if (button.empty()) d.reject();
            for (QPushButton* b : {dialog.btnLeft, dialog.btnCenter})
                if (b->text().toStdString() == button) b->click();
            return d.result();
        });
        EXPECT_EQ(ShowPayDialog("银联缴款", "请在打开的页面完成支付"), expected) << button;
        EXPECT_EQ(title, "银联缴款|请在打开的页面完成支付");
    }
}

TEST_F(PayDialogs, TheUpgradeNoticeShowsUntilTried) {
    int shown = 0;
    bool tryIt = false;
    SetKitModalRunner([&](QDialog& d) {
        ++shown;
        if (d.objectName() == "TfrmPayTaxUpgradeTips" && tryIt) static_cast<TfrmPayTaxUpgradeTips&>(d).btnOK->click();
        else d.reject();
        return d.result();
    });
    PayTaxViewServices().SetUserValue("SysConfig", "HasShowPayTaxUpgrade", "");
    ShowPayTaxUpgradeTips();
    ShowPayTaxUpgradeTips();
    EXPECT_EQ(shown, 2) << "closed otherwise: shown again";
    tryIt = true;
    ShowPayTaxUpgradeTips();
    EXPECT_EQ(PayTaxViewServices().UserValue("SysConfig", "HasShowPayTaxUpgrade", ""), "1");
    ShowPayTaxUpgradeTips();
    EXPECT_EQ(shown, 3);

    for (const auto& [button, expected] : {std::pair{"立即切换", true}, std::pair{"暂不切换", false}}) {
        SetKitModalRunner([button = std::string(button)](QDialog& d) {
            auto& tips = static_cast<TfrmPayTaxModelChangeTips&>(d);
            (tips.btnOk->text().toStdString() == button ? tips.btnOk : tips.btnCancle)->click();
            return d.result();
        });
        EXPECT_EQ(ShowPayTaxModelChangeTips(), expected) << button;
    }
}

}  // namespace
}  // namespace kv::test
