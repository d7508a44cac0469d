// The filing step over the managers and the loopback tax office: the
// month filed from the step with its feedback and the payment offer, a
// month out of its filing period sending nothing, an amendment started,
// and a person whose staff record blocks the filing of his interest.
#include <gtest/gtest.h>

#include "FJMDeclareTestEnv.h"
#include "TaxSimConfirmations.h"
#include "UI/HeadlessUI.h"
#include "f_ARU_FJM_MgrIntf.h"
#include "f_FJMFilingLogic.h"
#include "f_NamedEvent.h"
#include "f_SysConfigIntf.h"

namespace kv::test {
namespace {

class TWaitingOff : public TFJMFilingHost {
public:
    int Rebuilds = 0;
    void ShowInvitations(IInvitationList*, const std::string&) override {}
    int WaitForFeedback(const std::string&) override { return 1; }
    void PostRebuild() override { ++Rebuilds; }
};

class FJMFilingExchange : public FJMFilingTest {
protected:
    void SetUp() override {
        taxsim::RegisterConfirmationHandlers(sim_);
        FJMFilingTest::SetUp();
        SetFJMFilingServices(nullptr);
        SetFJMViewServices(nullptr);
        GetGlobalSysConfig()->SetPayType(1);
        kvhost::ClearUIRecords();
    }
    std::string MoreStaff() override {
        return ", (7, 'P9', 'G09', '208', 'E99999999', 'Nine Blocked', '840', 10, 1, 2, 'S9', 'D9', 'A9')";
    }
    // The kind's totals row, as the manager's saves leave it.
    void Totals(IARU_FJM_TaxItemManager& kind, int persons, const char* sre, const char* ynse) {
        install_->Exec(FormatSQL("INSERT OR REPLACE INTO ARU_FJM_SBCB (KJYWRID, SDYF, KJYF, SDXM, SBRC, SBRS, SRE, YNSE, "
                                 "YINGKJSE, YKJSE, YBTSE) VALUES (7, '202103', '202103', %q, %d, %d, %s, %s, %s, 0, %s)",
                                 {kind.GetSDXM(), persons, persons, sre, ynse, ynse, ynse}));
        GetFJMCategoryManager()->ReSet();
        // The month's record takes the totals, as after every save of the rows.
        IPtr<IARU_DeclareInfo> record = Record();
        ASSERT_TRUE(Summarize(record.get(), manager_->GetLastError().get())) << Error();
        ASSERT_EQ(manager_->SaveDeclareInfo(record.get()), 0) << Error();
    }
    // Dividends of two persons.
    void TwoKinds() {
        AddRow({.Labour = false, .Nsrid = "P1", .Sdxm = "0701", .Sre = "1000", .Ynse = "200", .Ybtse = "200"});
        AddRow({.Labour = false, .Nsrid = "P2", .Sdxm = "0701", .Sre = "500", .Ynse = "100", .Ybtse = "100"});
        Totals(*ARU_FJM_TaxItemManagerLGH(), 2, "1500", "300");
    }
    std::vector<std::string> Shown(const std::string& kind) {
        std::vector<std::string> texts;
        for (const kvhost::TUIRecord& r : kvhost::UIRecords())
            if (r.Kind == kind) texts.push_back(r.Text);
        return texts;
    }
    int Requests(const std::string& code) {
        int n = 0;
        for (const taxsim::TReceived& r : sim_.Received()) n += r.Path.find(code) != std::string::npos;
        return n;
    }
    void Enter() {
        logic_.Reset();
        logic_.Enter();
    }

    TWaitingOff host_;
    TFJMFilingLogic logic_{host_};
};

TEST_F(FJMFilingExchange, TheMonthIsFiledItsFeedbackFetchedAndThePaymentOffered) {
    TwoKinds();
    Enter();
    ASSERT_TRUE(logic_.DeclareEnabled()) << logic_.MemoText();
    ASSERT_EQ(logic_.Rows().size(), 2u) << "the return and its dividends";
    EXPECT_EQ(logic_.CellText(1, 1), "2");
    EXPECT_EQ(logic_.CellText(0, 0), "非居民所得");
    EXPECT_EQ(logic_.CellText(0, 5), "是");
    Next({{"code", "ND003"}, {"result", "accepted"}});
    kvhost::QueueUIAnswer("yes");  // the payment offer
    logic_.Operation(daDeclare);
    EXPECT_EQ(Requests("ND002"), 1);
    EXPECT_EQ(Requests("ND003"), 1);
    EXPECT_EQ(StoredMarks(), "2/3/0") << logic_.MemoText();
    EXPECT_EQ(Shown("AskYesNo"), std::vector<std::string>{"申报成功，是否立即办理缴税业务？"});
    EXPECT_EQ(Shown("Platform.CallFunction"), std::vector<std::string>{"M9300-20-00-00-00|CloseOldForm=1;"});
    logic_.Init(false);
    EXPECT_EQ(logic_.StatusText(), "申报成功,待缴款");
    EXPECT_FALSE(logic_.DeclareEnabled());
    // Other processes learnt of the changed state; a rebuild of the same state tells nobody.
    TNamedEvent event(kFJMStateEvent, install_->File("Common/"));
    EXPECT_TRUE(event.IsSignalled());
    ASSERT_TRUE(event.Reset());
    logic_.Init(false);
    EXPECT_FALSE(event.IsSignalled());
}

TEST_F(FJMFilingExchange, AMonthOutOfItsFilingPeriodSendsNothing) {
    TwoKinds();
    Month("209901");
    GetGlobalUserConfig()->WriteValue("SysConfig", "IsInDeclareTime", "0");
    GetFJMCategoryManager()->ReSet();
    Enter();
    const size_t before = sim_.Received().size();
    logic_.Operation(daDeclare);
    EXPECT_EQ(sim_.Received().size(), before);
    ASSERT_FALSE(Shown("ShowInfo").empty());
    EXPECT_EQ(Shown("ShowInfo").back().rfind("当前所选税款所属月份未到法定申报期", 0), 0u);
    EXPECT_EQ(Requests("ND002"), 0);
}

TEST_F(FJMFilingExchange, AnAcceptedReturnsAmendmentIsStarted) {
    TwoKinds();
    ASSERT_TRUE(FiledAndAccepted());
    Enter();
    kvhost::QueueUIAnswer("yes");
    logic_.Operation(daStartAmend);
    EXPECT_EQ(Shown("ShowInfo").back(), "已启动更正申报，您可在报表填写中修改申报数据后重新申报。") << logic_.MemoText();
    EXPECT_EQ(logic_.TypeText(), "更正申报");
    EXPECT_EQ(Stored("SBLX", "202103"), "1") << "the month's current return is the amendment";
}

TEST_F(FJMFilingExchange, APersonWhoseRecordBlocksTheFilingIsNamedUnderHisInterest) {
    TwoKinds();
    AddRow({.Labour = false, .Nsrid = "P9", .Sdxm = "0701", .Sre = "300", .Ynse = "60", .Ybtse = "60"});
    Totals(*ARU_FJM_TaxItemManagerLGH(), 3, "1800", "360");
    Enter();
    const std::string memo = logic_.MemoText();
    EXPECT_NE(memo.find("】存在以下状态异常人员记录："), std::string::npos) << memo;
    EXPECT_NE(memo.find("姓名【Nine Blocked】"), std::string::npos) << memo;
    EXPECT_FALSE(logic_.DeclareEnabled());
    EXPECT_EQ(logic_.CellText(0, 5), "否");
}

}  // namespace
}  // namespace kv::test
