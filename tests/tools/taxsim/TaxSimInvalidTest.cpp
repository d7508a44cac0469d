// Invalidating a filed YKYJ return with the simulator over loopback HTTP:
// what ND005 refuses outright, when the office keeps the return, and what
// an accepted invalidation does to the period.
#include "TaxSimDeclareFixture.h"

namespace {

using namespace taxsim_test;

class TaxSimInvalidTest : public TaxSimDeclareTest {
protected:
    void SetUp() override {
        TaxSimDeclareTest::SetUp();
        EXPECT_EQ(FiledAndFedBack("LSH-1", Form().Xml())["sbjg"], "1");
        sblsh_ = Kept("LSH-1", "sblsh");
    }
    json Invalid(const json& changes = json::object(), const std::string& djxh = kDjxh) {
        const json body{{"ywlxDm", "A061005019"}, {"bmbh", ""},        {"sblsh", sblsh_},
                        {"skssqq", "2019-10-01"}, {"skssqz", "2019-10-31"}, {"swjgDm", "13101000000"}};
        return Post("ND005", Changed(body, changes), djxh);
    }
    std::string sblsh_;
};

TEST_F(TaxSimInvalidTest, AnAcceptedInvalidationFreesThePeriod) {
    const json a = Invalid();
    EXPECT_EQ(a["type"], "SUCCESS");
    EXPECT_EQ(a["data"], json({{"djxh", kDjxh}, {"sblsh", sblsh_}, {"zfjg", "1"}, {"errorMessage", ""}}));
    EXPECT_EQ(Recheck(sblsh_)["data"]["sbjlzt"], "3");
    EXPECT_EQ(Kept("LSH-1", "state"), "invalidated");
    EXPECT_EQ(FiledAndFedBack("LSH-2", Form().Xml())["sbjg"], "1") << "the period may be filed again";

    const json again = Invalid();
    EXPECT_EQ(again["data"]["zfjg"], "0");
    EXPECT_EQ(again["data"]["errorMessage"], "该申报已作废。");
}

TEST_F(TaxSimInvalidTest, ARequestThatDoesNotMatchTheFilingIsRefusedOutright) {
    struct TCase {
        const char* What;
        json Changes;
        const char* Code;
    };
    const TCase cases[] = {
        {"a field missing", {{"swjgDm", nullptr}}, taxsim::kBadFiling},
        {"a field not a text", {{"bmbh", 0}}, taxsim::kBadFiling},
        {"another business type", {{"ywlxDm", "A061005099"}}, taxsim::kBadFiling},
        {"an unknown sblsh", {{"sblsh", "NO-SUCH"}}, taxsim::kUnknownSblsh},
        {"another period", {{"skssqq", "2019-09-01"}, {"skssqz", "2019-09-30"}}, taxsim::kBadFiling},
        {"another department", {{"bmbh", "002"}}, taxsim::kBadFiling},
        {"another tax office", {{"swjgDm", "13101000001"}}, taxsim::kBadFiling},
    };
    for (const TCase& c : cases) {
        const json a = Invalid(c.Changes);
        EXPECT_EQ(a["type"], "FAIL") << c.What;
        EXPECT_EQ(a["errorCode"], c.Code) << c.What;
    }
    sim_.AddToken("tok-other", kOtherDjxh);
    EXPECT_EQ(Invalid({}, kOtherDjxh)["errorCode"], taxsim::kUnknownSblsh) << "a filing of another agent";
    EXPECT_EQ(Recheck(sblsh_)["data"]["sbjlzt"], "1") << "nothing changed";
}

TEST_F(TaxSimInvalidTest, TheOfficeKeepsAReturnNotInForceOrPaidOrWhenItIsToldTo) {
    Next({{"code", "ND005"}, {"result", "refused"}, {"text", " 已缴款 "}});
    const json scripted = Invalid();
    EXPECT_EQ(scripted["data"]["zfjg"], "0");
    EXPECT_EQ(scripted["data"]["errorMessage"], " 已缴款 ");
    EXPECT_EQ(Recheck(sblsh_)["data"]["sbjlzt"], "1");

    Next({{"code", "NM002"}, {"vouchers", {"paid"}}});
    const json paid = Post("NM002", {{"nsrlxDm", "1"}, {"btzdwdjxh", ""}, {"nsrdah", kDjxh}, {"sbxh", Kept("LSH-1", "sbxh")}});
    ASSERT_EQ(paid["type"], "SUCCESS");
    EXPECT_EQ(Invalid()["data"]["errorMessage"], "已缴款，不能作废。");

    // Replaced by an amendment.
    TMainForm amended = Form();
    amended.Head["sblxDm"] = "1";
    json body = Request("LSH-3", Package(amended.Xml()));
    body["sblx"] = "1";
    body["ysblsh"] = sblsh_;
    ASSERT_EQ(Post("ND002", body)["type"], "SUCCESS");
    ASSERT_EQ(Feedback("LSH-3")["data"]["sbjg"], "1");
    EXPECT_EQ(Invalid()["data"]["errorMessage"], "该申报已被更正申报替代，不能作废。");

    // Refused at filing.
    Next({{"code", "ND003"}, {"result", "refused"}, {"text", "数据有误。"}});
    ASSERT_EQ(File("LSH-4", Package(Form().Xml()))["type"], "SUCCESS");
    ASSERT_EQ(Feedback("LSH-4")["data"]["sbjg"], "0");
    EXPECT_EQ(Invalid({{"sblsh", Kept("LSH-4", "sblsh")}})["data"]["errorMessage"], "该申报未申报成功，无需作废。");
}

}  // namespace
