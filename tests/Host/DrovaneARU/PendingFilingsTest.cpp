// A return whose outcome the client never learnt (the run killed while it
// was being filed, or the answer lost on the way) is settled at the next
// start: filed with the office's outcome when the office holds it,
// fileable again when it does not, and never filed twice.
#include "DeclareFilingTestEnv.h"
#include "PendingFilings.h"

namespace kv::test {
namespace {

using taxsim::TFault;

// How the tax office meets one request: a fault of the line, or a
// scripted answer; nothing when it answers as usual.
struct TMishap {
    bool Faulty = false;
    TFault Fault = TFault::Fail;
    int DelayMs = 0;
    json Script;  // a /taxsim/next entry
};
TMishap Fault(TFault f, int delayMs = 0) { return {true, f, delayMs, nullptr}; }
TMishap Script(json entry) { return {false, TFault::Fail, 0, std::move(entry)}; }
const TMishap kAsUsual{};  // the office answers as usual

// The client's time-out in these tests is three seconds.
constexpr int kPastTimeout = 4000;

struct TCase {
    const char* Name;
    // How the filing went: "locked" the record was locked and the run
    // killed before anything was sent; "sent" Declare met the mishap;
    // "filed" Declare went through and the run ended before feedback.
    const char* Filing;
    TMishap Send;          // on ND002 ("sent")
    TMishap FirstAsk;      // on the first ND003 of the next start
    bool OfficeHoldsIt;    // the return reached the office
};
void PrintTo(const TCase& c, std::ostream* os) { *os << c.Name; }

// A start of the client over the database a run left.
class StartupFiling : public DeclareFiling {
protected:
    int ExchangeTimeoutSeconds() const override { return 3; }
    void Meet(const TMishap& m) {
        if (m.Faulty) sim_.InjectFault(m.Fault, 1, m.DelayMs);
        if (!m.Script.is_null()) Next(m.Script);
    }
    // The next start: a new process knows nothing but the database.
    std::vector<kvhost::TPendingFiling> NextStart() {
        manager_->ReSet();
        manager_->SetSDYF("201910");
        return kvhost::ResolvePendingFilings(*manager_, nullptr);
    }
    // The period's returns the office holds: originals and accepted ones.
    int OfficeReturns(const char* state) {
        int n = 0;
        const json desk = sim_.Agent(kDjxh).Data["ykyj"];
        if (!desk.is_object()) return 0;
        for (const auto& [yblsh, filing] : desk["returns"].items())
            if (filing["skssqq"] == "2019-10-01" && filing["sblx"] == "0" &&
                (std::string(state).empty() || filing["state"] == state))
                ++n;
        return n;
    }
};

class PendingFilings : public StartupFiling, public ::testing::WithParamInterface<TCase> {};

TEST_P(PendingFilings, TheNextStartSettlesTheReturnAndTheOfficeHoldsOneOriginal) {
    const TCase& c = GetParam();
    CalculatedWages("3000");
    IPtr<IARU_DeclareInfo> r = Record();
    const std::string filing = c.Filing;
    if (filing == "locked") {
        r->SetSBBZ(2);
        r->SetSBFKBZ(5);
        r->SetYBLSH(TGUID::NewGUID().ToString());
        ASSERT_EQ(manager_->SaveDeclareInfo(r.get()), 0);
    } else if (filing == "sent") {
        Meet(c.Send);
        EXPECT_EQ(manager_->Declare(r.get(), nullptr), -1);
    } else {
        ASSERT_EQ(manager_->Declare(r.get(), nullptr), 0) << Error();
    }
    ASSERT_EQ(Stored(), "2/5/0") << "the outcome is unknown: " << Error();
    EXPECT_EQ(OfficeReturns(""), c.OfficeHoldsIt ? 1 : 0);

    // The first start after it may meet a mishap too: the record then
    // stays as it was, for the start after that.
    const bool firstFails = c.FirstAsk.Faulty || !c.FirstAsk.Script.is_null();
    Meet(c.FirstAsk);
    std::vector<kvhost::TPendingFiling> asked = NextStart();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].Month, "201910");
    if (firstFails) {
        EXPECT_FALSE(asked[0].Resolved);
        EXPECT_FALSE(asked[0].Error.empty());
        EXPECT_EQ(Stored(), "2/5/0");
        asked = NextStart();
        ASSERT_EQ(asked.size(), 1u);
    }
    EXPECT_TRUE(asked[0].Resolved) << asked[0].Error;
    EXPECT_TRUE(asked[0].Error.empty()) << asked[0].Error;

    IPtr<IARU_DeclareInfo> now = Record();
    ASSERT_TRUE(now);
    if (c.OfficeHoldsIt) {
        EXPECT_EQ(Marks(*now), "2/3/3") << now->GetSBFKXX();
        EXPECT_EQ(asked[0].State, "申报成功,无需缴款");
    } else {
        EXPECT_EQ(asked[0].State, kvhost::kNotFiledState) << "the office holds none of it";
        EXPECT_TRUE(now->GetAllowedActions().Contains(daDeclare)) << Marks(*now);
        ASSERT_EQ(manager_->Declare(now.get(), nullptr), 0) << Error();
        ASSERT_EQ(manager_->FeedBack(now.get(), nullptr), 0) << Error();
        EXPECT_EQ(Marks(*now), "2/3/3") << now->GetSBFKXX();
    }
    EXPECT_EQ(OfficeReturns("accepted"), 1);
    EXPECT_EQ(OfficeReturns(""), 1) << "no second original reached the office";
    EXPECT_TRUE(NextStart().empty()) << "nothing is left to ask about";
}

const json kFailAnswer{{"type", "FAIL"}, {"errorCode", "10099"}, {"errorMessage", "系统繁忙。"}};

INSTANTIATE_TEST_SUITE_P(
    Mishaps, PendingFilings,
    ::testing::Values(
        TCase{"killed_while_the_package_was_written", "locked", kAsUsual, kAsUsual, false},
        TCase{"filing_dropped", "sent", Fault(TFault::Drop), kAsUsual, false},
        TCase{"filing_garbled", "sent", Fault(TFault::Garble), kAsUsual, false},
        TCase{"filing_http_500", "sent", Fault(TFault::Fail), kAsUsual, false},
        TCase{"filing_answered_with_no_json", "sent", Fault(TFault::Malformed), kAsUsual, false},
        TCase{"filing_answered_fail", "sent", Script({{"code", "ND002"}, {"result", "failed"}}), kAsUsual, false},
        TCase{"killed_after_the_filing_reached_the_office", "sent", Fault(TFault::Lost), kAsUsual, true},
        TCase{"filing_answered_past_the_timeout", "sent", Fault(TFault::Late, kPastTimeout), kAsUsual, true},
        TCase{"killed_before_the_feedback", "filed", kAsUsual, kAsUsual, true},
        TCase{"feedback_dropped", "filed", kAsUsual, Fault(TFault::Drop), true},
        TCase{"feedback_garbled", "filed", kAsUsual, Fault(TFault::Garble), true},
        TCase{"feedback_http_500", "filed", kAsUsual, Fault(TFault::Fail), true},
        TCase{"feedback_answered_with_no_json", "filed", kAsUsual, Fault(TFault::Malformed), true},
        TCase{"feedback_answered_fail", "filed", kAsUsual, Script({{"code", "ND003"}, {"result", "accepted"}, {"answer", kFailAnswer}}), true},
        TCase{"feedback_past_the_timeout", "filed", kAsUsual, Fault(TFault::Late, kPastTimeout), true},
        TCase{"feedback_of_another_request", "filed", kAsUsual,
              Script({{"code", "ND003"}, {"result", "accepted"}, {"data", {{"yblsh", "someone-else"}}}}), true}),
    [](const auto& info) { return std::string(info.param.Name); });

class DuplicateFiling : public StartupFiling {
protected:
    // The month filed and accepted, then forgotten by this installation:
    // the office holds a return the client no longer knows.
    json FiledElsewhere(const char* pay) {
        CalculatedWages(pay);
        IPtr<IARU_DeclareInfo> r = Record();
        EXPECT_EQ(manager_->Declare(r.get(), nullptr), 0) << Error();
        EXPECT_EQ(manager_->FeedBack(r.get(), nullptr), 0) << Error();
        const json held = taxsim::Filed(sim_, kDjxh, "yblsh", r->GetYBLSH());
        install_->Exec("DELETE FROM ARU_YKYJ_SBZB");
        install_->Exec("DELETE FROM ARU_YKYJ_GZXJB");
        install_->Exec("DELETE FROM ARU_YKYJ_GZXJJSB");
        manager_->ReSet();
        manager_->SetSDYF("201910");
        return held;
    }
};

// The original reached the office after the client gave up on it, and the
// next start heard that the office held none: the new filing is refused as
// a second original, and the client takes the office's return instead of
// filing the month at every start.
TEST_F(DuplicateFiling, AnOriginalAcceptedLateIsAdoptedAndTheMonthNeverFiledAgain) {
    CalculatedWages("3000");
    IPtr<IARU_DeclareInfo> r = Record();
    sim_.InjectFault(TFault::Late, 1, kPastTimeout);
    EXPECT_EQ(manager_->Declare(r.get(), nullptr), -1);
    ASSERT_EQ(Stored(), "2/5/0");
    const std::string original = r->GetYBLSH();
    Next({{"code", "ND003"}, {"result", "unknown"}});
    std::vector<kvhost::TPendingFiling> asked = NextStart();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].Resolved) << asked[0].Error;
    EXPECT_EQ(asked[0].State, kvhost::kNotFiledState);

    IPtr<IARU_DeclareInfo> again = Record();
    ASSERT_TRUE(again->GetAllowedActions().Contains(daDeclare));
    ASSERT_EQ(manager_->Declare(again.get(), nullptr), 0) << Error();
    ASSERT_EQ(manager_->FeedBack(again.get(), nullptr), 0) << Error();
    EXPECT_NE(again->GetSBFKXX().find("已取得税务机关的申报结果"), std::string::npos) << again->GetSBFKXX();
    const json held = taxsim::Filed(sim_, kDjxh, "yblsh", original);
    EXPECT_EQ(Marks(*again), "2/3/3");
    EXPECT_EQ(again->GetSBLSH(), held["sblsh"].get<std::string>());
    EXPECT_EQ(again->GetSBXH(), held["sbxh"].get<std::string>());
    EXPECT_EQ(again->GetYBLSH(), original) << "the office's own filing";
    EXPECT_EQ(Stored(), "2/3/3");
    EXPECT_FALSE(Record()->GetAllowedActions().Contains(daDeclare));
    EXPECT_TRUE(NextStart().empty()) << "nothing is left to ask about or to file";
    EXPECT_EQ(OfficeReturns("accepted"), 1);
    EXPECT_EQ(Sent("ND002"), 2) << "no third filing";
}

// A fresh installation files a month the office holds, whose tax was paid:
// it shows the office's return, its amounts and its payment, and nothing
// is offered for payment again.
TEST_F(DuplicateFiling, AFreshInstallationTakesTheOfficesReturnWithItsTaxAndPayment) {
    const json held = FiledElsewhere("100000");
    ASSERT_NE(held["ybtse"], "0.00");
    Next({{"code", "NM002"}, {"vouchers", {"paid"}}});
    CalculatedWages("90000");
    ASSERT_NE(install_->Value("SELECT printf('%.2f', SUM(YBTSE)) FROM ARU_YKYJ_GZXJJSB WHERE KJYWRID = 7"),
              held["ybtse"].get<std::string>())
        << "this installation's figures differ";
    IPtr<IARU_DeclareInfo> r = Record();
    ASSERT_EQ(manager_->Declare(r.get(), nullptr), 0) << Error();
    ASSERT_EQ(manager_->FeedBack(r.get(), nullptr), 0) << Error();
    EXPECT_EQ(Marks(*r), "2/3/1") << r->GetSBFKXX();
    EXPECT_EQ(r->GetYBTSE().ToString(2), held["ybtse"].get<std::string>());
    EXPECT_NE(r->GetSBFKXX().find("本期应补（退）税额" + held["ybtse"].get<std::string>() + "元"), std::string::npos)
        << "its tax to pay, as a return the client filed shows it: " << r->GetSBFKXX();
    EXPECT_EQ(install_->Value("SELECT printf('%.2f', YBTSE) FROM ARU_YKYJ_SBZB WHERE KJYWRID = 7"),
              held["ybtse"].get<std::string>());
    EXPECT_EQ(r->GetSBLSH(), held["sblsh"].get<std::string>());
    EXPECT_EQ(OfficeReturns("accepted"), 1);
}

// The office cannot be asked which return it holds: the refused filing
// stays being processed, and the next start takes the office's return.
TEST_F(DuplicateFiling, AnUnansweredPeriodQueryLeavesTheFilingForTheNextStart) {
    const json held = FiledElsewhere("3000");
    CalculatedWages("3000");
    IPtr<IARU_DeclareInfo> r = Record();
    ASSERT_EQ(manager_->Declare(r.get(), nullptr), 0) << Error();
    sim_.InjectFault(TFault::Delay, 1, 0);  // ND003 answers: a second original
    sim_.InjectFault(TFault::Drop, 1);      // the period's query is lost
    EXPECT_EQ(manager_->FeedBack(r.get(), nullptr), -1);
    EXPECT_NE(Error().find("未能取得该申报"), std::string::npos) << Error();
    EXPECT_EQ(Stored(), "2/5/0") << "neither refused nor fileable";

    std::vector<kvhost::TPendingFiling> asked = NextStart();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].Resolved) << asked[0].Error;
    EXPECT_EQ(asked[0].State, "申报成功,无需缴款");
    EXPECT_EQ(install_->Value("SELECT SBLSH FROM ARU_YKYJ_SBZB WHERE KJYWRID = 7"), held["sblsh"].get<std::string>());
    EXPECT_EQ(OfficeReturns("accepted"), 1);
}

TEST_F(DeclareFiling, AStartWithNothingPendingAsksNothing) {
    CalculatedWages("3000");
    IPtr<IARU_DeclareInfo> r = Record();
    ASSERT_TRUE(r);
    EXPECT_TRUE(kvhost::ResolvePendingFilings(*manager_, nullptr).empty());
    EXPECT_TRUE(sim_.Received().empty());
}

}  // namespace
}  // namespace kv::test
