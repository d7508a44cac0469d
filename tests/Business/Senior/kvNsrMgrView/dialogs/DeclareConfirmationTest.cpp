// The declaration confirmation over the loopback simulator: the records
// of the agent by the state filter and the searches, the send button by
// state, the invitation of the persons that may be invited, the
// simulator's refusals, and the dialog offscreen.
#include <QCoreApplication>
#include <QElapsedTimer>

#include "NetTestUtil.h"
#include "TaxSimConfirmations.h"
#include "UI/HeadlessUI.h"
#include "ViewTestSupport.h"
#include "f_frmDeclareConfirmation.h"

namespace kv::test {
namespace {

class DeclareConfirmation : public NetTest {
protected:
    static void SetUpTestSuite() { EnsureViewApplication(); }
    void SetUp() override {
        taxsim::RegisterConfirmationHandlers(sim_);
        NetTest::SetUp();
        install_->InitHub();
        Cloud();
        kvhost::ClearUIRecords();
        Seed({{"N1", "王芳", "0"}, {"N2", "李明", "0"}, {"N3", "赵磊", "1"}, {"N4", "陈静", "2"}, {"N5", "刘洋", "3"}});
    }
    void TearDown() override {
        kvhost::ClearUIRecords();
        NetTest::TearDown();
    }
    struct TSeed {
        const char *Nsrid, *Xm, *State;
    };
    void Seed(std::initializer_list<TSeed> records) {
        taxsim::json list = taxsim::json::array();
        for (const TSeed& r : records)
            list.push_back({{"nsrid", r.Nsrid}, {"xm", r.Xm}, {"zzlx", "201"},
                            {"zzhm", std::string("11010119800101") + r.Nsrid}, {"gjdq", "156"}, {"yqqrzt", r.State}});
        int status = 0;
        sim_.Control("confirmations", {{"djxh", kDjxh}, {"records", list}}, true, &status);
        ASSERT_EQ(status, 200);
    }
    std::unique_ptr<TDeclareConfirmationLogic> Loaded() {
        auto logic = std::make_unique<TDeclareConfirmationLogic>(GetNoticeManager());
        logic->SDYF = "202611";
        logic->Now = [] { return EncodeDateTime(2026, 12, 18, 9, 30, 0); };
        EXPECT_TRUE(logic->LoadData(nullptr));
        return logic;
    }
    static std::vector<std::string> Names(const TDeclareConfirmationLogic& logic) {
        std::vector<std::string> out;
        for (int i = 0; i < logic.Count(); ++i) out.push_back(logic.Row(i)->GetXM());
        return out;
    }
    static std::vector<std::string> Shown() {
        std::vector<std::string> out;
        for (const kvhost::TUIRecord& r : kvhost::UIRecords())
            if (r.Kind == "ShowInfo") out.push_back(r.Text);
        return out;
    }
    IDeclareConfirmationItem* Record(TDeclareConfirmationLogic& logic, const std::string& xm) {
        for (const TConfirmationEntry& e : logic.NameEntries())
            if (e.Item->GetXM() == xm) return e.Item;
        return nullptr;
    }
    std::vector<taxsim::json> Invitations() {
        std::vector<taxsim::json> out;
        for (const taxsim::TReceived& r : sim_.Received())
            if (r.Path == "/dkdj/G011010") out.push_back(BodyOf(r));
        return out;
    }
};

TEST_F(DeclareConfirmation, OpeningListsTheNotSentByName) {
    auto logic = Loaded();
    EXPECT_EQ(Names(*logic), (std::vector<std::string>{"李明", "王芳"}));
    EXPECT_EQ(logic->State, "未发送");
    EXPECT_TRUE(logic->SendEnabled());
    EXPECT_EQ(TDeclareConfirmationLogic::CellText(logic->Row(0).get(), 1), "居民身份证");
    EXPECT_EQ(TDeclareConfirmationLogic::CellText(logic->Row(0).get(), 3), "中华人民共和国");
    EXPECT_EQ(TDeclareConfirmationLogic::CellText(logic->Row(0).get(), 4), "未发送");
    ASSERT_EQ(logic->NameEntries().size(), 5u);
    EXPECT_EQ(logic->NameEntries()[0].Text, "王芳[01N1]");
    EXPECT_EQ(logic->NumberEntries()[0].Text, "11010119800101N1[王芳]");
    EXPECT_EQ(logic->NumberEntries()[0].Key, "N1");
    EXPECT_TRUE(Shown().empty());

    Seed({{"N4", "陈静", "2"}});
    auto none = Loaded();
    EXPECT_EQ(none->Count(), 0);
    EXPECT_EQ(Shown(), std::vector<std::string>{"未查询到状态为【未发送】的纳税人"});
}

TEST_F(DeclareConfirmation, ASearchedPersonShowsInAnyStateAndTheStateDecidesTheButton) {
    auto logic = Loaded();
    struct TCase {
        const char *Xm, *State;
        bool Send;
    };
    for (const TCase& c : {TCase{"陈静", "待确认", false}, TCase{"刘洋", "同意", false}, TCase{"赵磊", "不同意", true}}) {
        SCOPED_TRACE(c.Xm);
        logic->Reset();
        logic->ChooseEntry(Record(*logic, c.Xm));
        logic->RefreshList(true);
        EXPECT_EQ(Names(*logic), std::vector<std::string>{c.Xm}) << "the state filter does not apply";
        EXPECT_EQ(logic->State, c.State);
        EXPECT_EQ(logic->SendEnabled(), c.Send);
    }
    logic->Reset();
    logic->State = "待确认";
    logic->RefreshList(true);
    EXPECT_EQ(Names(*logic), std::vector<std::string>{"陈静"});
    EXPECT_FALSE(logic->SendEnabled());
    logic->Name = "无此人";
    kvhost::ClearUIRecords();
    logic->RefreshList(true);
    EXPECT_EQ(logic->Count(), 0);
    EXPECT_EQ(Shown(), std::vector<std::string>{"未查询到状态为【待确认】的纳税人"});
}

TEST_F(DeclareConfirmation, OnlyThePersonsThatMayBeInvitedAreSent) {
    auto logic = Loaded();
    logic->Send({}, nullptr);
    EXPECT_EQ(Shown(), std::vector<std::string>{"请选择需要发起确认邀请的纳税人。"});
    EXPECT_TRUE(Invitations().empty());

    kvhost::ClearUIRecords();
    logic->Send({Record(*logic, "李明"), Record(*logic, "陈静"), Record(*logic, "赵磊")}, nullptr);
    const std::vector<taxsim::json> sent = Invitations();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["sdyf"], "202611");
    EXPECT_EQ(sent[0]["fqsj"], "2026-12-18 09:30:00");
    ASSERT_EQ(sent[0]["ryxxlb"].size(), 2u);
    EXPECT_EQ(sent[0]["ryxxlb"][0]["nsrid"], "N2");
    EXPECT_EQ(sent[0]["ryxxlb"][1]["nsrid"], "N3");
    EXPECT_EQ(Shown(), std::vector<std::string>{"已成功向2名纳税人发起确认邀请。"});
    EXPECT_EQ(Names(*logic), std::vector<std::string>{"王芳"}) << "the invited moved on";
    logic->ChooseEntry(Record(*logic, "李明"));
    logic->RefreshList(false);
    EXPECT_EQ(logic->State, "待确认");

    // Only awaiting persons selected: the empty list goes, the peer refuses.
    kvhost::ClearUIRecords();
    logic->Send({Record(*logic, "陈静")}, nullptr);
    EXPECT_EQ(Invitations().size(), 2u);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_NE(Shown()[0].find("请选择需要发起确认邀请的纳税人。"), std::string::npos);
}

TEST_F(DeclareConfirmation, ThePeerRefusesAnInvitationOfAPersonNotOpenToIt) {
    IPtr<INoticeManager> notices = GetNoticeManager();
    IPtr<IDeclareConfirmationItems> all = notices->NewDeclareConfirmationItems();
    ASSERT_EQ(notices->LoadDeclareConfirmationItems(all.get(), nullptr, nullptr), 0);
    ASSERT_EQ(all->GetCount(), 5);
    IPtr<IDeclareConfirmationItems> some = notices->NewDeclareConfirmationItems();
    for (int i = 0; i < all->GetCount(); ++i)
        if (all->GetConfirmation(i)->GetNSRID() == "N1" || all->GetConfirmation(i)->GetNSRID() == "N5")
            some->Add(all->GetConfirmation(i).get());
    EXPECT_EQ(notices->SendConfirmationInvitation("G011010", "202611", some.get(), "2026-12-18 09:30:00", nullptr), -1);
    EXPECT_NE(notices->GetLastError().find("刘洋"), std::string::npos) << notices->GetLastError();
    ASSERT_EQ(notices->LoadDeclareConfirmationItems(all.get(), nullptr, nullptr), 0);
    for (int i = 0; i < all->GetCount(); ++i) {
        if (all->GetConfirmation(i)->GetNSRID() == "N1") {
            EXPECT_EQ(all->GetConfirmation(i)->GetYQQRZT(), "0") << "nothing changed";
        }
    }
    EXPECT_EQ(notices->SendConfirmationInvitation("G011010", "2026-11", some.get(), "2026-12-18 09:30:00", nullptr), -1);
}

TEST_F(DeclareConfirmation, TheDialogLoadsAfterShowingAndSendsTheTickedRows) {
    TfrmDeclareConfirmation dialog(GetNoticeManager());
    dialog.Logic().SDYF = "202611";
    dialog.show();
    QElapsedTimer clock;
    clock.start();
    while (dialog.ShownRows().empty() && clock.elapsed() < 20000) QCoreApplication::processEvents();
    ASSERT_EQ(dialog.ShownRows().size(), 2u);
    EXPECT_EQ(dialog.cbxYQQRZT->currentText(), "未发送");
    EXPECT_TRUE(dialog.btnSend->isEnabled());
    EXPECT_EQ(dialog.edtEdtXM->DefaultText(), "请输入姓名");
    EXPECT_EQ(dialog.edtEdtXM->Items().Count(), 5);
    dialog.CheckRows({dialog.ShownRows()[1]});
    dialog.btnSend->click();
    ASSERT_EQ(Invitations().size(), 1u);
    EXPECT_EQ(Invitations()[0]["ryxxlb"][0]["nsrid"], "N1");
    dialog.cbxYQQRZT->setCurrentText("同意");
    dialog.btnSearch->click();
    EXPECT_FALSE(dialog.btnSend->isEnabled());
    dialog.btn6->click();
    EXPECT_EQ(dialog.cbxYQQRZT->currentIndex(), 0);
    dialog.close();
}

}  // namespace
}  // namespace kv::test
