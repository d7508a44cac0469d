// The simulator's assessment of business-operation income (NR022) over
// loopback HTTP: the assessment whose validity covers the period, null
// where none does, a refusal of what the peer would refuse; the demo's.
#include <gtest/gtest.h>

#include "TaxSim.h"
#include "TaxSimAssessment.h"
#include "TaxSimClient.h"

namespace assessment_test {

using taxsim::json;

constexpr const char* kToken = "tok-hdxx-1";
constexpr const char* kDjxh = "10113101000012345679";

json Assessed(const char* from, const char* to, const char* jsbs) {
    return {{"yxqq", from}, {"yxqz", to}, {"jsbs", jsbs}, {"qylx", "1"},
            {"tzzxxList", json::array({{{"xm", "甲"}, {"zjlxDm", "201"}, {"zjhm", "1"}, {"fpbl", "100"}}})}};
}

class TaxSimAssessmentTest : public ::testing::Test {
protected:
    void SetUp() override {
        taxsim::RegisterBuiltinHandlers(sim_);
        sim_.AddToken(kToken);
        port_ = sim_.Start(0);
        ASSERT_GT(port_, 0);
    }
    json Ask(const json& body, const char* djxh = kDjxh) {
        return taxsim_test::PostJson(port_, kToken, "/dkdj/NR022", body, djxh, nullptr);
    }
    static json Period(const char* from, const char* to) { return {{"skssqq", from}, {"skssqz", to}}; }

    taxsim::TSimulator sim_;
    int port_ = -1;
};

TEST_F(TaxSimAssessmentTest, ThePeriodGetsTheLatestAssessmentCoveringIt) {
    std::string error;
    ASSERT_TRUE(taxsim::SeedAssessments(sim_, kDjxh,
                                        json::array({Assessed("2021-01-01", "2021-12-31", "0"),
                                                     Assessed("2021-04-01", "2021-12-31", "2")}),
                                        &error))
        << error;
    const struct {
        const char *from, *to;
        json jsbs;  // null: no assessment
    } cases[] = {{"2021-01-01", "2021-03-31", "0"},
                 {"2021-04-01", "2021-06-30", "2"},
                 {"2021-01-01", "2021-12-31", "0"},  // the later one does not cover the year
                 {"2022-01-01", "2022-03-31", nullptr}};
    for (const auto& c : cases) {
        const json answer = Ask(Period(c.from, c.to));
        ASSERT_EQ(answer["type"], "SUCCESS") << answer.dump();
        if (c.jsbs.is_null()) {
            EXPECT_TRUE(answer["data"].is_null()) << c.from;
            continue;
        }
        EXPECT_EQ(answer["data"]["jsbs"], c.jsbs) << c.from;
        EXPECT_FALSE(answer["data"].contains("yxqq")) << "the validity stays the peer's";
    }
    constexpr const char* other = "10113101000099999999";
    ASSERT_TRUE(taxsim::SeedAssessments(sim_, other, json::array(), &error)) << error;
    const json theirs = Ask(Period("2021-01-01", "2021-03-31"), other);
    EXPECT_EQ(theirs["type"], "SUCCESS");
    EXPECT_TRUE(theirs.contains("data") && theirs["data"].is_null()) << "another agent's assessment is not answered";
}

TEST_F(TaxSimAssessmentTest, RequestsThePeerWouldRefuseAreRefused) {
    json extra = Period("2021-01-01", "2021-03-31");
    extra["nsrsbh"] = "X";
    for (const json& body : {json{{"skssqq", 20210101}, {"skssqz", 20210331}}, Period("2021-01-01", "2021-03-30"),
                             Period("2021-01-01", "2022-03-31"), json{{"skssqq", "2021-01-01"}}, extra}) {
        const json answer = Ask(body);
        EXPECT_EQ(answer["type"], "FAIL") << body.dump();
        EXPECT_EQ(answer["errorCode"], "10070") << body.dump();
    }
}

TEST_F(TaxSimAssessmentTest, TheControlTakesDatedAssessmentsOnly) {
    std::string error;
    for (const json& list : {json::object(), json::array({Assessed("2021-12-31", "2021-01-01", "0")}),
                             json::array({{{"yxqq", "2021-01-01"}}})})
        EXPECT_FALSE(taxsim::SeedAssessments(sim_, kDjxh, list, &error)) << list.dump();
    EXPECT_FALSE(error.empty());
}

TEST_F(TaxSimAssessmentTest, TheDemoPartnershipsThreeInvestorsHoldTheWholeBusiness) {
    taxsim::SeedDemoAssessment(sim_, kDjxh);
    const json data = Ask(Period("2024-10-01", "2024-12-31"))["data"];
    ASSERT_TRUE(data.is_object());
    EXPECT_EQ(data["qylx"], "3");
    std::vector<std::string> shares;
    for (const json& t : data["tzzxxList"]) shares.push_back(t["xm"].get<std::string>() + t["fpbl"].get<std::string>());
    EXPECT_EQ(shares, (std::vector<std::string>{"钱进50.00", "孙立30.00", "李晓梅20.00"}));
}

}  // namespace assessment_test
