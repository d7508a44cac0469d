// The simulator's business-operation services over loopback HTTP: NR009
// and NR005 answer the seeded figures of the requested investors and
// refuse any request the peer would refuse.
#include <gtest/gtest.h>

#include "TaxSim.h"
#include "TaxSimClient.h"
#include "TaxSimScjy.h"

namespace {

using taxsim::json;

constexpr const char* kToken = "tok-scjy-1";
constexpr const char* kDjxh = "10113101000012345678";
constexpr const char* kOffice = "13101000000";

json Investor(const std::string& zrrdah) {
    return {{"skssqq", "2021-01-01"}, {"skssqz", "2021-03-31"}, {"zrrdah", zrrdah},
            {"zgswjgDm", kOffice},    {"zspmDm", "101060200"}, {"ywlxDm", "A061001031"}};
}

class TaxSimScjyTest : public ::testing::Test {
protected:
    void SetUp() override {
        taxsim::RegisterBuiltinHandlers(sim_);
        sim_.AddToken(kToken);
        port_ = sim_.Start(0);
        ASSERT_GT(port_, 0);
        std::string error;
        ASSERT_TRUE(taxsim::SeedPrepaid(sim_, kDjxh, kOffice, {{"DA1", {{"yjse", "12.5"}, {"yjseye", 300}}}}, &error))
            << error;
    }
    json Post(const json& body) { return taxsim_test::PostJson(port_, kToken, "/dkdj/NR009", body, kDjxh, nullptr); }

    taxsim::TSimulator sim_;
    int port_ = -1;
};

TEST_F(TaxSimScjyTest, TheSeededFiguresOfKnownInvestorsAreAnswered) {
    const json answer = Post(json::array({Investor("DA1"), Investor("DA2")}));
    ASSERT_EQ(answer["type"], "SUCCESS") << answer.dump();
    EXPECT_EQ(answer["data"], json::array({{{"zrrdah", "DA1"}, {"yjse", "12.5"}, {"yjseye", 300}}}));
}

TEST_F(TaxSimScjyTest, RequestsThePeerWouldRefuseAreRefused) {
    auto with = [](const char* key, json value) {
        json e = Investor("DA1");
        if (value.is_null()) e.erase(key);
        else e[key] = value;
        return json::array({e});
    };
    json extra = Investor("DA1");
    extra["xm"] = "张三";
    const struct {
        const char* name;
        json body;
    } cases[] = {
        {"an object", Investor("DA1")},
        {"an empty list", json::array()},
        {"181 investors", json(std::vector<json>(181, Investor("DA1")))},
        {"a member missing", with("skssqz", nullptr)},
        {"a number member", with("zrrdah", 1)},
        {"a seventh member", json::array({extra})},
        {"another levied item", with("zspmDm", "101060100")},
        {"another business type", with("ywlxDm", "A061001033")},
        {"another tax office", with("zgswjgDm", "13101999999")},
    };
    for (const auto& c : cases) {
        const json answer = Post(c.body);
        EXPECT_EQ(answer["type"], "FAIL") << c.name;
        EXPECT_TRUE(answer["errorCode"] == taxsim::kBadScjyRequest || answer["errorCode"] == taxsim::kBadBody)
            << c.name << answer.dump();
    }
    EXPECT_EQ(Post(json(std::vector<json>(180, Investor("DA1"))))["type"], "SUCCESS");
}


// NR005: last year's monthly taxable income of the agent's investors.
class TaxSimLastYearTest : public TaxSimScjyTest {
protected:
    void SetUp() override {
        TaxSimScjyTest::SetUp();
        std::string error;
        ASSERT_TRUE(taxsim::SeedLastYearIncome(sim_, kDjxh, {{"DA1", "8000"}, {"123", "x"}}, &error)) << error;
    }
    json Ask(const json& body) { return taxsim_test::PostJson(port_, kToken, "/dkdj/NR005", body, kDjxh, nullptr); }
    static json Body(const char* from, const char* to, json list) {
        return {{"skssqq", from}, {"skssqz", to}, {"tzzxxList", std::move(list)}};
    }
};

TEST_F(TaxSimLastYearTest, TheSeededIncomeOfEachListedNumberIsAnswered) {
    const json answer = Ask(Body("2021-01-01", "2021-12-31", json::array({"DA1", 123})));
    ASSERT_EQ(answer["type"], "SUCCESS") << answer.dump();
    EXPECT_EQ(answer["data"], json::parse(R"([{"zrrdah":"DA1","snyynssde":"8000"},{"zrrdah":"123","snyynssde":"x"}])"));
}

TEST_F(TaxSimLastYearTest, RequestsThePeerWouldRefuseAreRefused) {
    json extra = Body("2021-01-01", "2021-03-31", json::array({"DA1"}));
    extra["xm"] = "张三";
    const struct {
        const char* name;
        json body;
    } cases[] = {
        {"a list", json::array({"DA1"})},
        {"a fourth member", extra},
        {"no numbers", Body("2021-01-01", "2021-03-31", json::array())},
        {"51 numbers", Body("2021-01-01", "2021-03-31", json(std::vector<json>(51, "DA1")))},
        {"another agent's number", Body("2021-01-01", "2021-03-31", json::array({"DA9"}))},
        {"a fraction", Body("2021-01-01", "2021-03-31", json::array({12.5}))},
        {"not the first day", Body("2021-01-02", "2021-03-31", json::array({"DA1"}))},
        {"not the last day", Body("2021-01-01", "2021-03-30", json::array({"DA1"}))},
        {"two years", Body("2020-12-01", "2021-01-31", json::array({"DA1"}))},
        {"backwards", Body("2021-04-01", "2021-03-31", json::array({"DA1"}))},
        {"not a date", Body("20210101", "2021-03-31", json::array({"DA1"}))},
    };
    for (const auto& c : cases) {
        const json answer = Ask(c.body);
        EXPECT_EQ(answer["type"], "FAIL") << c.name;
        EXPECT_TRUE(answer["errorCode"] == taxsim::kBadScjyRequest || answer["errorCode"] == taxsim::kBadBody)
            << c.name << answer.dump();
    }
    // February of a leap year ends on the 29th.
    EXPECT_EQ(Ask(Body("2020-02-01", "2020-02-29", json::array({"DA1"})))["type"], "SUCCESS");
}

}  // namespace
