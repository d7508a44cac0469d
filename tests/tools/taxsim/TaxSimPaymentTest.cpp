// The payment ledger of the simulator over loopback HTTP: the agreements
// NM003 lists as seeded, and the requests it refuses.
#include <gtest/gtest.h>
#include <httplib.h>

#include "TaxSim.h"
#include "TaxSimClient.h"
#include "TaxSimPayment.h"
#include "f_HttpClientIntf.h"

namespace payment_test {

using taxsim::json;

constexpr const char* kToken = "tok-payment-1";
constexpr const char* kDjxh = "10113101000012345678";
constexpr const char* kOtherDjxh = "10113101000087654321";

class TaxSimPaymentTest : public ::testing::Test {
protected:
    void SetUp() override {
        taxsim::RegisterBuiltinHandlers(sim_);
        sim_.AddToken(kToken);
        port_ = sim_.Start(0);
        ASSERT_GT(port_, 0);
    }
    json Post(const std::string& path, const json& body, const std::string& djxh = kDjxh, int* status = nullptr) {
        return taxsim_test::PostJson(port_, kToken, path, body, djxh, status, sim_.ControlSecret());
    }
    static json AgreementRequest() {
        return {{"zjlxdm", ""}, {"zjhm", ""}, {"xm", ""}, {"gjdqdm", ""}, {"nsrlxDm", "1"}};
    }

    taxsim::TSimulator sim_;
    int port_ = -1;
};

TEST_F(TaxSimPaymentTest, AgreementsAreListedAsSeededForTheirAgentOnly) {
    const json mine = json::array({{{"sfxyh", "XY-1"}, {"jkzh", "6222"}}, {{"sfxyh", "XY-2"}, {"jkzh", "6223"}}});
    ASSERT_EQ(Post("/taxsim/agreements", {{"djxh", kDjxh}, {"agreements", mine}})["error"], nullptr);
    const json answer = Post("/dkdj/NM003", AgreementRequest());
    EXPECT_EQ(answer["type"], "SUCCESS") << answer.dump();
    EXPECT_EQ(answer["data"], mine);
    EXPECT_EQ(Post("/dkdj/NM003", AgreementRequest(), kOtherDjxh)["data"], json::array());

    httplib::Client c("127.0.0.1", port_);
    c.set_default_headers({{taxsim::kControlHeader, sim_.ControlSecret()}});
    auto read = c.Get((std::string("/taxsim/agreements?djxh=") + kDjxh).c_str());
    ASSERT_TRUE(read);
    EXPECT_EQ(json::parse(read->body)["agreements"], mine);
}

TEST_F(TaxSimPaymentTest, AnAgreementRequestForAPersonOrAnotherKindIsRefused) {
    struct TCase {
        const char* Key;
        json Value;  // null: the key left out
    };
    const TCase cases[] = {{"nsrlxDm", "2"}, {"nsrlxDm", nullptr}, {"zjhm", "110105194912310025"},
                           {"xm", nullptr},  {"gjdqdm", 156},      {"zjlxdm", "201"}};
    for (const TCase& c : cases) {
        json request = AgreementRequest();
        if (c.Value.is_null()) request.erase(c.Key);
        else request[c.Key] = c.Value;
        const json answer = Post("/dkdj/NM003", request);
        EXPECT_EQ(answer["type"], "FAIL") << c.Key;
        EXPECT_EQ(answer["errorCode"], taxsim::kBadPaymentRequest) << c.Key;
    }
}

TEST_F(TaxSimPaymentTest, TheSeedMustBeAListOfObjects) {
    std::string error;
    EXPECT_FALSE(taxsim::SeedAgreements(sim_, kDjxh, json::object(), &error));
    EXPECT_EQ(error, "agreements应为数组。");
    EXPECT_FALSE(taxsim::SeedAgreements(sim_, kDjxh, json::array({"XY-1"}), &error));
    EXPECT_TRUE(taxsim::SeedAgreements(sim_, kDjxh, json::array({{{"sfxyh", "XY-1"}}}), &error)) << error;
    int status = 0;
    Post("/taxsim/agreements", {{"agreements", json::array()}}, kDjxh, &status);
    EXPECT_EQ(status, 400) << "no agent named";
}

}  // namespace
