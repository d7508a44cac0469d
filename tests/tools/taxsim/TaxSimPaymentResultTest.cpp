// The payment result of a filed YKYJ return from the simulator over loopback
// HTTP: what NM002 takes, the amount left to pay from the filed totals and
// the vouchers, and the vouchers a test gives the filing.
#include "TaxSimDeclareFixture.h"

namespace {

using namespace taxsim_test;

class TaxSimPaymentResultTest : public TaxSimDeclareTest {
protected:
    void SetUp() override {
        TaxSimDeclareTest::SetUp();
        EXPECT_EQ(FiledAndFedBack("LSH-1", Form().Xml())["sfxyjk"], "Y");
        sbxh_ = Kept("LSH-1", "sbxh");
    }
    json Result(const json& changes = json::object()) {
        const json body{{"nsrlxDm", "1"}, {"btzdwdjxh", ""}, {"nsrdah", kDjxh}, {"sbxh", sbxh_}};
        return Post("NM002", Changed(body, changes));
    }
    static std::vector<std::string> States(const json& answer) {
        std::vector<std::string> states;
        for (const json& v : answer["data"]["spList"]) states.push_back(v.value("jsztDm", ""));
        return states;
    }
    std::string sbxh_;
};

TEST_F(TaxSimPaymentResultTest, AFilingWithTaxToPayHasOneUnpaidVoucherOfTheWholeAmount) {
    const json a = Result();
    EXPECT_EQ(a["type"], "SUCCESS");
    EXPECT_EQ(a["data"]["sbxh"], sbxh_);
    EXPECT_EQ(a["data"]["ybtye"], "90.00");
    ASSERT_EQ(a["data"]["spList"].size(), 1u);
    EXPECT_EQ(a["data"]["spList"][0]["jsztDm"], "A1");
    EXPECT_EQ(a["data"]["spList"][0]["se"], "90.00");
    EXPECT_EQ(Result()["data"]["spList"], a["data"]["spList"]) << "the vouchers stay";

    // November's return, without tax to pay.
    TMainForm none(kDjxh, kNsrsbh, "2019-11-01", "2019-11-30");
    none.AddWage(1, {{"bqsre", "3000"}, {"ljsre", "3000"}});
    json november = Request("LSH-2", Package(none.Xml()));
    november["skssqq"] = "2019-11-01";
    november["skssqz"] = "2019-11-30";
    ASSERT_EQ(Post("ND002", november)["type"], "SUCCESS");
    ASSERT_EQ(Feedback("LSH-2")["data"]["sfxyjk"], "N");
    const json nothing = Result({{"sbxh", Kept("LSH-2", "sbxh")}});
    EXPECT_EQ(nothing["data"]["ybtye"], "0.00");
    EXPECT_TRUE(nothing["data"]["spList"].empty());
}

TEST_F(TaxSimPaymentResultTest, TheVouchersGivenShareTheAmountAndPaidOnesLowerWhatIsLeft) {
    Next({{"code", "NM002"}, {"vouchers", {"paid", "paid"}}});
    json a = Result();
    EXPECT_EQ(States(a), (std::vector<std::string>{"A2", "A2"}));
    EXPECT_EQ(a["data"]["spList"][1]["se"], "45.00");
    EXPECT_EQ(a["data"]["ybtye"], "0.00");
    EXPECT_EQ(States(Result()), (std::vector<std::string>{"A2", "A2"})) << "from then on";

    Next({{"code", "NM002"}, {"vouchers", {"unpaid", "unknown", "paid"}}});
    a = Result();
    EXPECT_EQ(States(a), (std::vector<std::string>{"A1", "X9", "A2"}));
    EXPECT_EQ(a["data"]["ybtye"], "60.00");
}

TEST_F(TaxSimPaymentResultTest, ARequestOtherThanThePeersIsRefused) {
    struct TCase {
        const char* What;
        json Changes;
        const char* Code;
    };
    const TCase cases[] = {
        {"a field missing", {{"btzdwdjxh", nullptr}}, taxsim::kBadFiling},
        {"another taxpayer kind", {{"nsrlxDm", "2"}}, taxsim::kBadFiling},
        {"an invested unit", {{"btzdwdjxh", kOtherDjxh}}, taxsim::kBadFiling},
        {"another agent's file", {{"nsrdah", kOtherDjxh}}, taxsim::kBadFiling},
        {"an unknown declaration", {{"sbxh", "NO-SUCH"}}, taxsim::kUnknownSblsh},
        {"the UnionPay form without the requester", {{"nsrlx", "1"}}, taxsim::kBadFiling},
        {"the UnionPay form of another kind", {{"nsrlx", "2"}, {"btzdwdjxh", kDjxh}}, taxsim::kBadFiling},
    };
    for (const TCase& c : cases) {
        const json a = Result(c.Changes);
        EXPECT_EQ(a["type"], "FAIL") << c.What;
        EXPECT_EQ(a["errorCode"], c.Code) << c.What;
    }
    EXPECT_EQ(Result({{"nsrlx", "1"}, {"btzdwdjxh", kDjxh}})["type"], "SUCCESS") << "the UnionPay form";
    Next({{"code", "NM002"}, {"result", "refused"}, {"text", "系统繁忙。"}});
    const json refused = Result();
    EXPECT_EQ(refused["type"], "FAIL");
    EXPECT_EQ(refused["errorMessage"], "系统繁忙。");
    EXPECT_EQ(Result()["type"], "SUCCESS") << "only the next one";
}

TEST_F(TaxSimPaymentResultTest, TheControlTakesOnlyKnownVoucherStates) {
    std::string error;
    for (const json& vouchers : {json("paid"), json({"paid", "spent"}), json({1})})
        EXPECT_FALSE(taxsim::ScriptNext(sim_, {{"djxh", kDjxh}, {"code", "NM002"}, {"vouchers", vouchers}}, &error))
            << vouchers.dump();
    EXPECT_NE(error.find("vouchers"), std::string::npos) << error;
    EXPECT_FALSE(taxsim::ScriptNext(sim_, {{"djxh", kDjxh}, {"code", "ND005"}, {"result", "accepted"}}));
    EXPECT_FALSE(taxsim::ScriptNext(sim_, {{"djxh", kDjxh}, {"code", "NM002"}, {"result", "paid"}}));
}

}  // namespace
