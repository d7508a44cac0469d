// The small staff dialogs offscreen: the states of the status update, the
// export kind, the choice of a person and the SMS code with its countdown.
#include "NsrMgrViewTestUtil.h"
#include "f_FrmClerkStatusMod.h"
#include "f_frmRyExport.h"
#include "f_frmSJYZM.h"
#include "f_frmSelectNsrInfo.h"

namespace kv::test {
namespace {

class SmallDialogs : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        EnsureViewApplication();
        install_ = new TTestInstallation;
        install_->InitHub();
    }
    static void TearDownTestSuite() {
        delete install_;
        install_ = nullptr;
    }
    void SetUp() override { kvhost::ClearUIRecords(); }
    void TearDown() override { SetKitModalRunner({}); }
    static std::vector<std::string> Shown() {
        std::vector<std::string> out;
        for (const kvhost::TUIRecord& r : kvhost::UIRecords())
            if (r.Kind == "ShowInfo") out.push_back(r.Text);
        return out;
    }
    static inline TTestInstallation* install_ = nullptr;
};

TEST_F(SmallDialogs, StatusUpdateOffersOnlyTheAvailableStates) {
    Tfrm_ClerkStatusMod bankOnly(kClerkBank);
    EXPECT_TRUE(bankOnly.chkBank->isChecked());
    EXPECT_FALSE(bankOnly.chkIden->isEnabled());
    EXPECT_FALSE(bankOnly.lblIden->isHidden());
    EXPECT_EQ(bankOnly.lblIden->text(), "(不存在需要更新该状态的人员)");
    EXPECT_TRUE(bankOnly.lblBank->isHidden());
    Tfrm_ClerkStatusMod both(kClerkIdentity | kClerkBank);
    EXPECT_FALSE(both.chkBank->isChecked() || both.chkIden->isChecked());
    EXPECT_TRUE(both.chkBank->isEnabled() && both.chkIden->isEnabled());
}

TEST_F(SmallDialogs, StatusUpdateWantsAStateAndHandsTheBoxesBack) {
    SetKitModalRunner([](QDialog& d) {
        auto& dialog = static_cast<Tfrm_ClerkStatusMod&>(d);
        dialog.btnConfirm->click();  // nothing ticked: refused
        EXPECT_FALSE(dialog.result() == QDialog::Accepted);
        dialog.chkIden->setChecked(true);
        dialog.btnConfirm->click();
        return dialog.result();
    });
    uint8_t chosen = 4;
    EXPECT_TRUE(ShowClerkStatusMod(nullptr, kClerkIdentity | kClerkBank, chosen));
    EXPECT_EQ(chosen, 4 | kClerkIdentity) << "other bits kept";
    EXPECT_EQ(Shown(), std::vector<std::string>{"请选择待更新的状态。"});
}

TEST_F(SmallDialogs, TheExportKindIsTheClientListUntouched) {
    SetKitModalRunner([](QDialog& d) {
        static_cast<TfrmRyExport&>(d).btnUpload->click();
        return d.result();
    });
    int kind = 0;
    EXPECT_EQ(ExportNsrItems(kind), 0);
    EXPECT_EQ(kind, 1);
    SetKitModalRunner([](QDialog& d) {
        static_cast<TfrmRyExport&>(d).rbBSDT->setChecked(true);
        static_cast<TfrmRyExport&>(d).btnUpload->click();
        return d.result();
    });
    EXPECT_EQ(ExportNsrItems(kind), 0);
    EXPECT_EQ(kind, 2);
    SetKitModalRunner([](QDialog& d) {
        static_cast<TfrmRyExport&>(d).ARUSpeedButton1->click();
        return d.result();
    });
    EXPECT_EQ(ExportNsrItems(kind), -1);
}

TEST_F(SmallDialogs, AnEmptyListLeavesNothingToChoose) {
    bool okEnabled = true;
    SetKitModalRunner([&](QDialog& d) {
        okEnabled = static_cast<TfrmSelectNsrInfo&>(d).btnOK->isEnabled();
        d.reject();
        return d.result();
    });
    IPtr<INsrItems> none = GetTaxNsrManager()->NewNsrItems();
    IPtr<INsrItem> chosen = GetTaxNsrManager()->NewNsrItem();
    EXPECT_EQ(SelectNsrInfo(none.get(), chosen), 0);
    EXPECT_FALSE(okEnabled);
    EXPECT_FALSE(chosen);
}

TEST_F(SmallDialogs, TheFocusedPersonIsChosen) {
    IPtr<INsrItems> list = GetTaxNsrManager()->NewNsrItems();
    for (const char* name : {"张三", "李四"}) {
        IPtr<INsrItem> n = GetTaxNsrManager()->NewNsrItem();
        n->SetXM(name), n->SetZZLX("201"), n->SetZZHM(std::string("Z") + name), n->SetGJ("156");
        list->AddNsr(n.get());
    }
    std::string type, country;
    SetKitModalRunner([&](QDialog& d) {
        auto& dialog = static_cast<TfrmSelectNsrInfo&>(d);
        type = dialog.Logic().Text(list->GetNsrItem(0).get(), 1);
        country = dialog.Logic().Text(list->GetNsrItem(0).get(), 3);
        dialog.btnOK->click();
        return d.result();
    });
    IPtr<INsrItem> chosen;
    SelectNsrInfo(list.get(), chosen);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->GetXM(), "张三");
    EXPECT_EQ(type, "居民身份证");
    EXPECT_EQ(country, "中华人民共和国");
}

TEST_F(SmallDialogs, TheSmsCodeMustBeSixDigits) {
    std::vector<std::pair<std::string, bool>> tried;
    SetKitModalRunner([&](QDialog& d) {
        auto& dialog = static_cast<TFrm_SBMMEdit&>(d);
        for (const char* code : {"12345", "12a456", "000000"}) {
            dialog.edtCode->setText(code);
            dialog.btnSave->click();
            tried.emplace_back(code, dialog.result() == QDialog::Accepted);
        }
        return d.result();
    });
    std::string code;
    EXPECT_TRUE(ShowSJYZM("138****0000", "0", code, {}));
    EXPECT_EQ(code, "000000");
    EXPECT_EQ(tried, (std::vector<std::pair<std::string, bool>>{{"12345", false}, {"12a456", false}, {"000000", true}}));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"手机验证码需为6位数字", "手机验证码需为6位数字"}));
}

TEST_F(SmallDialogs, ResendingWaitsAMinuteAndCountsDown) {
    int sent = 0;
    TFrm_SBMMEdit dialog("138****0000", "0", [&](const std::string& kind, std::string&) {
        EXPECT_EQ(kind, "0");
        return ++sent, true;
    });
    EXPECT_FALSE(dialog.btnSend->isEnabled());
    dialog.TickOnce();
    EXPECT_EQ(dialog.btnSend->text(), "再次获取（59 s）");
    EXPECT_FALSE(dialog.btnSend->isEnabled());
    for (int i = 0; i < 60; ++i) dialog.TickOnce();
    EXPECT_TRUE(dialog.btnSend->isEnabled());
    EXPECT_EQ(dialog.btnSend->text(), "再次获取");
    EXPECT_FALSE(dialog.tmrSend.isActive());
    dialog.btnSend->click();
    EXPECT_EQ(sent, 1);
    EXPECT_TRUE(dialog.tmrSend.isActive());
    dialog.TickOnce();
    EXPECT_FALSE(dialog.btnSend->isEnabled());
}

}  // namespace
}  // namespace kv::test
