// The simulator's business-operation services over loopback HTTP: NR009
// answers the seeded prepaid-tax figures of the requested investors and
// refuses any request the peer would refuse.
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

}  // namespace
