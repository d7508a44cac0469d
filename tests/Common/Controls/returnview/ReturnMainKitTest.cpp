// The return main window's logic of the kit over a return of its own: one
// income kind, the relief and the donation schedules, services answering
// from fields. What the three behaviours of a return's texts change, and
// the guide steps every return has.
#include "ReturnViewFakes.h"

namespace kv::test {
namespace {

using TKitServices = TFakeReturnServices<TReturnViewServices>;

class TKitReturn : public TReturnMainLogic {
public:
    TKitReturn(TReturnMainHost& host, const TReturnMainTexts& texts, TKitServices& services)
        : TReturnMainLogic(host, texts), services_(services) {}
    TReturnReliefLists Relief;
    int Entered = 0;

protected:
    TReturnViewServices& Services() const override { return services_; }
    TReturnReliefLists ReadReliefLists() override { return Relief; }
    void ScheduleStepEntered() override { ++Entered; }

private:
    TKitServices& services_;
};

struct TBehaviours {
    bool PensionNoticeUnfiled = false, BlankNoPersons = false, ForceReliefOnShow = false;
};

class ReturnMainKit : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        kvhost::ClearUIRecords();
        services_.Kinds = {{"偶然所得", "ORSD", {Report("偶然所得", "300-99-02-06-00")}}};
        services_.Schedules = {
            {"减免事项附报表", "JMSX", {Report("减免事项附报表", "300-99-03-01-00", TReturnReportKind::Relief)}},
            {"捐赠扣除附表", "JZKC", {Report("捐赠扣除附表", kReturnDonationFuncCode, TReturnReportKind::Donation)}},
        };
        services_.PensionMessage = "养老金";
    }

    // A return with the behaviours given, shown on a record of SBBZ sbbz.
    std::unique_ptr<TKitReturn> Shown(const TBehaviours& b, int sbbz = 0) {
        texts_ = {.FormName = "TFrmKitMgr",
                  .MainFuncCode = "M9300-99-01-00-00",
                  .DonationKind = "9",
                  .PensionNotice = "请删除养老金数据。",
                  .PensionNoticeUnfiled = b.PensionNoticeUnfiled,
                  .BlankNoPersons = b.BlankNoPersons,
                  .ForceReliefOnShow = b.ForceReliefOnShow};
        services_.Record->SetSBBZ(sbbz);
        auto logic = std::make_unique<TKitReturn>(host_, texts_, services_);
        logic->Show();
        return logic;
    }

    std::vector<std::string> ReliefLoads() const {
        std::vector<std::string> loads;
        for (const std::string& c : services_.Calls)
            if (c.rfind("LoadRelief", 0) == 0) loads.push_back(c);
        return loads;
    }

    TKitServices services_;
    TRecordingMainHost<> host_;
    TReturnMainTexts texts_{};
};

TEST_F(ReturnMainKit, ThePensionNoticeOfAnUnfiledMonthComesOnlyWhenTheReturnAsksForIt) {
    services_.Pension = 5;
    struct Case {
        int Sbbz;
        bool Unfiled, Shown;
    };
    for (const Case c : {Case{0, false, false}, Case{0, true, true}, Case{1, false, true}, Case{3, false, true},
                         Case{2, true, false}}) {
        kvhost::ClearUIRecords();
        Shown({.PensionNoticeUnfiled = c.Unfiled}, c.Sbbz);
        EXPECT_EQ(test::Shown("ShowInfo").size(), c.Shown ? 1u : 0u) << c.Sbbz << " " << c.Unfiled;
    }
    services_.Pension = 0;
    kvhost::ClearUIRecords();
    Shown({.PensionNoticeUnfiled = true}, 1);
    EXPECT_TRUE(test::Shown("ShowInfo").empty()) << "no pension rows, no notice";
}

TEST_F(ReturnMainKit, AScheduleWithoutPersonsShowsNoCountOnlyWhenTheReturnBlanksIt) {
    services_.Donations.Persons = 2;
    for (const bool blank : {false, true}) {
        auto logic = Shown({.BlankNoPersons = blank});
        ASSERT_EQ(logic->ScheduleRows().size(), 2u);
        EXPECT_EQ(logic->ScheduleCell(0, 2), blank ? "" : "0") << "the relief schedule has nobody";
        EXPECT_EQ(logic->ScheduleCell(1, 2), "2") << "a count is shown either way";
    }
}

TEST_F(ReturnMainKit, ShowingReadsTheReliefAgainOnlyWhenTheReturnForcesItAChangedViewAlways) {
    for (const bool force : {false, true}) {
        services_.Calls.clear();
        auto logic = Shown({.ForceReliefOnShow = force});
        EXPECT_EQ(ReliefLoads(), std::vector<std::string>{force ? "LoadRelief:202403|FORCEUPDATE" : "LoadRelief:202403"});
        services_.Calls.clear();
        EXPECT_TRUE(logic->ViewMessage(kMsgReturnDataChanged, 1));
        EXPECT_EQ(services_.Count("ReInitDeclare"), 1);
        EXPECT_EQ(ReliefLoads(), std::vector<std::string>{"LoadRelief:202403|FORCEUPDATE"});
    }
}

TEST_F(ReturnMainKit, TheStepsRunTheReturnsScheduleStepAndTheFilingStepOnceUnlessItIsHidden) {
    auto logic = Shown({});
    logic->ClickStep(2);
    EXPECT_EQ(logic->Entered, 1);
    EXPECT_EQ(logic->DownStep(), 2);
    logic->ClickStep(3);
    logic->ClickStep(3);
    EXPECT_EQ(host_.Entered, 1) << "the filing step is entered once";
    EXPECT_TRUE(logic->Buttons()[2].Down);

    services_.Check22 = true;
    auto hidden = Shown({});
    EXPECT_FALSE(hidden->Buttons()[2].Visible);
    hidden->ClickStep(3);
    EXPECT_EQ(host_.Entered, 1) << "no filing step where code 22 hides it";
    EXPECT_EQ(hidden->DownStep(), 1);
}

TEST_F(ReturnMainKit, TheScheduleHintStaysWhileAReliefListIsNotFilled) {
    auto logic = Shown({});
    EXPECT_EQ(logic->Buttons()[1].Hint, "") << "nothing to fill";
    logic->Relief.Reductions = 1;
    logic->Relief.ReductionState = 1;
    logic->ViewMessage(kMsgReturnDataChanged, 1);
    EXPECT_EQ(logic->Buttons()[1].Hint, "(有附表待完善)");
    EXPECT_EQ(logic->ScheduleCell(0, 1), "待完善");
    logic->Relief.ReductionState = 2;
    logic->ViewMessage(kMsgReturnDataChanged, 1);
    EXPECT_EQ(logic->Buttons()[1].Hint, "");
    EXPECT_EQ(logic->ScheduleCell(0, 1), "已填写");
}

}  // namespace
}  // namespace kv::test
