// The simulator's login services over loopback HTTP: answered without a
// token, the captcha a refusal asks for, the QR code the phone confirms,
// and the tokens they give opening the business services.
#include <gtest/gtest.h>

#include "TaxSim.h"
#include "TaxSimClient.h"
#include "TaxSimLogin.h"

namespace login_test {

using taxsim::json;
using taxsim_test::PostJson;

constexpr const char* kDjxh = "10113302000012340002";

class TaxSimLoginTest : public ::testing::Test {
protected:
    void SetUp() override {
        taxsim::RegisterBuiltinHandlers(sim_);
        sim_.Register("ZZ901", "/dkdj/ZZ901", taxsim::EchoHandler());
        port_ = sim_.Start(0);
        ASSERT_GT(port_, 0);
    }
    json Login(const std::string& path, const json& body) { return PostJson(port_, "", path, body, ""); }
    json Seed(const json& request, bool change = true) {
        json r = request;
        r["djxh"] = taxsim::kLoginAgent;
        return sim_.Control("login", r, change);
    }
    json Business(const std::string& token, const std::string& djxh) {
        return PostJson(port_, token, "/dkdj/ZZ901", {{"x", 1}}, djxh);
    }

    taxsim::TSimulator sim_;
    int port_ = 0;
};

TEST_F(TaxSimLoginTest, AnAccountTokenOpensTheBusinessServices) {
    EXPECT_EQ(Business("nobody", kDjxh)["errorCode"], taxsim::kTokenInvalid);
    json a = Login("/login/account", {{"account", "13900000009"}, {"password", "Pass1234"}});
    EXPECT_EQ(a["type"], "FAIL");
    EXPECT_EQ(a["errorCode"], taxsim::kLoginRefused);

    Seed({{"account", "13900000009"}, {"password", "Pass1234"}});
    a = Login("/login/account", {{"account", "13900000009"}, {"password", "Pass1234"}});
    ASSERT_EQ(a["type"], "SUCCESS") << a.dump();
    const std::string token = a["body"]["token"];
    EXPECT_EQ(Business(token, kDjxh)["type"], "SUCCESS");
}

TEST_F(TaxSimLoginTest, ARefusalAsksForACaptchaThatIsUsedOnce) {
    Seed({{"account", "a1"}, {"password", "p1"}});
    EXPECT_EQ(Login("/login/account", {{"account", "a1"}, {"password", "bad"}})["errorCode"], taxsim::kLoginRefused);
    EXPECT_EQ(Login("/login/account", {{"account", "a1"}, {"password", "p1"}})["errorCode"], taxsim::kCaptchaWrong);
    const json c = Login("/login/captcha", json::object());
    ASSERT_EQ(c["type"], "SUCCESS");
    EXPECT_FALSE(c["body"]["image"].get<std::string>().empty());
    const json latest = Seed(json::object(), false);
    EXPECT_EQ(latest["captchaId"], c["body"]["captchaId"]);
    const json right = {{"account", "a1"}, {"password", "p1"}, {"captchaId", latest["captchaId"]},
                        {"capText", latest["captchaText"]}};
    EXPECT_EQ(Login("/login/account", right)["type"], "SUCCESS");
    EXPECT_EQ(Login("/login/account", {{"account", "a1"}, {"password", "p1"}})["type"], "SUCCESS")
        << "a success needs no captcha any more";
}

TEST_F(TaxSimLoginTest, TheQRCodeFollowsThePhone) {
    const json code = Login("/login/qrcode", json::object());
    ASSERT_EQ(code["type"], "SUCCESS");
    const std::string id = code["body"]["qrId"];
    EXPECT_NE(code["body"]["text"].get<std::string>().find(id), std::string::npos);
    EXPECT_EQ(Login("/login/qrcode/poll", {{"qrId", id}})["body"]["state"], 1);
    sim_.Control("qrcode", {{"phone", "two"}}, true);  // the phone's own control route, no agent named
    EXPECT_EQ(Login("/login/qrcode/poll", {{"qrId", id}})["body"]["state"], 2);
    Seed({{"qrId", id}, {"phone", "confirm"}});
    const json done = Login("/login/qrcode/poll", {{"qrId", id}});
    EXPECT_EQ(done["body"]["state"], 0);
    EXPECT_EQ(Business(done["body"]["token"], kDjxh)["type"], "SUCCESS");
    EXPECT_EQ(Login("/login/qrcode/poll", {{"qrId", id}})["body"]["state"], -1);
    int status = 0;
    sim_.Control("login", {{"djxh", taxsim::kLoginAgent}, {"qrId", "none"}, {"phone", "confirm"}}, true, &status);
    EXPECT_EQ(status, 404);
}

TEST_F(TaxSimLoginTest, TheDeclarationPasswordTokenBelongsToItsCompany) {
    Seed({{"sbmmDjxh", kDjxh}, {"sbmm", "abc12345"}});
    EXPECT_EQ(Login("/login/sbmm", {{"djxh", "other"}, {"sbmm", "abc12345"}})["errorCode"], taxsim::kLoginRefused);
    EXPECT_EQ(Login("/login/sbmm", {{"djxh", kDjxh}, {"sbmm", "wrong"}})["errorCode"], taxsim::kLoginRefused);
    Seed({{"sbmmDjxh", kDjxh}, {"sbmm", "abc12345"}, {"mustChange", true}});
    const json s = Login("/login/sbmm", {{"djxh", kDjxh}, {"sbmm", "abc12345"}});
    ASSERT_EQ(s["type"], "SUCCESS") << s.dump();
    EXPECT_EQ(s["body"]["result"], 3);
    EXPECT_EQ(Business(s["body"]["token"], kDjxh)["type"], "SUCCESS");
    EXPECT_EQ(Business(s["body"]["token"], "10113302000099990000")["type"], "FAIL");
}

}  // namespace
