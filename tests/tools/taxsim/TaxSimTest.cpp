// The simulator over raw loopback HTTP: what it checks, how it answers the
// asynchronous exchange, the per-agent state and the injected faults.
#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>
#include <sstream>

#include "TaxSim.h"
#include "f_HttpClientIntf.h"

namespace simulator_test {

using taxsim::json;

constexpr const char* kToken = "tok-simulator-1";
constexpr const char* kDjxh = "10113101000012345678";
constexpr const char* kOtherDjxh = "10113101000087654321";

class TaxSimTest : public ::testing::Test {
protected:
    void SetUp() override {
        sim_.Register("ECHO", taxsim::EchoHandler());
        sim_.RegisterAsync("FILE", 2, [](const taxsim::TRequest& r, taxsim::TAgent& a) {
            a.Data["filed"] = r.Body["rows"];
            return taxsim::Success({{"accepted", r.Body["rows"].size()}});
        });
        sim_.AddToken(kToken);
        port_ = sim_.Start(0);
        ASSERT_GT(port_, 0);
    }

    static httplib::Headers Agent(const std::string& djxh, const std::string& token = kToken) {
        httplib::Headers h;
        if (!djxh.empty()) h.emplace(kv::kHttpDjxhHeader, djxh);
        if (!token.empty()) h.emplace(kv::kHttpTokenHeader, token);
        return h;
    }
    httplib::Result Send(const std::string& path, const std::string& body, const httplib::Headers& h) {
        httplib::Client c("127.0.0.1", port_);
        c.set_read_timeout(5, 0);
        return c.Post(path.c_str(), h, body, "application/json");
    }
    // The envelope of an HTTP 200 answer.
    json Ask(const std::string& path, const json& body, const httplib::Headers& h) {
        auto r = Send(path, body.dump(), h);
        if (!r || r->status != 200) {
            ADD_FAILURE() << path << ": no 200 answer";
            return json::object();
        }
        return json::parse(r->body);
    }

    taxsim::TSimulator sim_;
    int port_ = -1;
};

TEST_F(TaxSimTest, ListensOnLoopbackOnly) {
    // /proc/net/tcp: "sl local_address rem_address st ...", addresses as hex
    // in host byte order, st 0A = LISTEN.
    std::ifstream f("/proc/net/tcp");
    ASSERT_TRUE(f);
    std::string line, local;
    std::getline(f, line);
    while (std::getline(f, line)) {
        std::istringstream in(line);
        std::string sl, loc, rem, st;
        in >> sl >> loc >> rem >> st;
        if (st == "0A" && std::stoi(loc.substr(loc.find(':') + 1), nullptr, 16) == port_) local = loc.substr(0, 8);
    }
    EXPECT_EQ(local, "0100007F");

    std::ifstream f6("/proc/net/tcp6");
    std::getline(f6, line);
    while (std::getline(f6, line)) {
        std::istringstream in(line);
        std::string sl, loc, rem, st;
        in >> sl >> loc >> rem >> st;
        if (st == "0A") {
            EXPECT_NE(std::stoi(loc.substr(loc.find(':') + 1), nullptr, 16), port_);
        }
    }
}

TEST_F(TaxSimTest, ChecksTokenAgentAndBodyBeforeAnswering) {
    sim_.AddToken("tok-bound", kOtherDjxh);
    sim_.AddToken("tok-old");
    sim_.ExpireToken("tok-old");
    struct Row {
        const char* what;
        httplib::Headers headers;
        std::string body;
        const char* code;
    } rows[] = {
        {"no token", Agent(kDjxh, ""), "{}", taxsim::kTokenInvalid},
        {"unknown token", Agent(kDjxh, "tok-nobody"), "{}", taxsim::kTokenInvalid},
        {"expired token", Agent(kDjxh, "tok-old"), "{}", taxsim::kTokenExpired},
        {"token of another agent", Agent(kDjxh, "tok-bound"), "{}", taxsim::kTokenInvalid},
        {"no DJXH", Agent(""), "{}", taxsim::kNoAgent},
        {"body not JSON", Agent(kDjxh), "rows=1", taxsim::kBadBody},
        {"body not an object", Agent(kDjxh), "[1,2]", taxsim::kBadBody},
    };
    for (const Row& r : rows) {
        auto res = Send("/dkdj/ECHO", r.body, r.headers);
        ASSERT_TRUE(res) << r.what;
        ASSERT_EQ(res->status, 200) << r.what;
        const json e = json::parse(res->body);
        EXPECT_EQ(e["type"], "FAIL") << r.what;
        EXPECT_EQ(e["errorCode"], r.code) << r.what;
        EXPECT_FALSE(e["errorMessage"].get<std::string>().empty()) << r.what;
    }
    EXPECT_TRUE(sim_.Agent(kDjxh).Requests.empty()) << "refused requests reach no handler";

    const json ok = Ask("/dkdj/ECHO", {{"xm", "张三"}}, Agent(kDjxh));
    EXPECT_EQ(ok["type"], "SUCCESS");
    EXPECT_EQ(ok["errorCode"], "");
    EXPECT_EQ(ok["body"], json({{"xm", "张三"}}));

    auto unknown = Send("/dkdj/NOPE", "{}", Agent(kDjxh));
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->status, 404);
}

TEST_F(TaxSimTest, AsynchronousExchangeAnswersStillProcessingUntilReady) {
    const json rows = {{"rows", {1, 2, 3}}};
    EXPECT_EQ(Ask("/dkdj/FILE", rows, Agent(kDjxh))["errorCode"], taxsim::kNoYblsh);

    json first = rows;
    first["yblsh"] = "LSH-1";
    const json accepted = Ask("/dkdj/FILE", first, Agent(kDjxh));
    EXPECT_EQ(accepted["type"], "SUCCESS");
    EXPECT_EQ(accepted["errorCode"], "");
    EXPECT_EQ(accepted["yblsh"], "LSH-1");
    EXPECT_EQ(Ask("/dkdj/FILE", first, Agent(kDjxh))["errorCode"], taxsim::kDuplicateYblsh);

    const json poll = {{"yblsh", "LSH-1"}};
    EXPECT_EQ(Ask(taxsim::kFeedbackPath, poll, Agent(kOtherDjxh))["errorCode"], taxsim::kUnknownYblsh)
        << "another agent's serial number is not found";
    EXPECT_EQ(Ask(taxsim::kFeedbackPath, {{"yblsh", "LSH-2"}}, Agent(kDjxh))["errorCode"], taxsim::kUnknownYblsh);
    EXPECT_EQ(Ask(taxsim::kFeedbackPath, json::object(), Agent(kDjxh))["errorCode"], taxsim::kNoYblsh);

    for (int i = 0; i < 2; ++i) {
        const json busy = Ask(taxsim::kFeedbackPath, poll, Agent(kDjxh));
        EXPECT_EQ(busy["type"], "SUCCESS") << i;
        EXPECT_EQ(busy["errorCode"], taxsim::kStillProcessing) << i;
        EXPECT_EQ(busy["yblsh"], "LSH-1") << i;
    }
    for (int i = 0; i < 2; ++i) {
        const json done = Ask(taxsim::kFeedbackPath, poll, Agent(kDjxh));
        EXPECT_EQ(done["type"], "SUCCESS");
        EXPECT_EQ(done["errorCode"], "");
        EXPECT_EQ(done["body"]["accepted"], 3);
        EXPECT_EQ(done["yblsh"], "LSH-1");
    }
    EXPECT_EQ(sim_.Agent(kDjxh).Data["filed"], json({1, 2, 3}));
}

TEST_F(TaxSimTest, ALostOrLateAnswerComesAfterTheRequestWasHandled) {
    sim_.InjectFault(taxsim::TFault::Lost, 1);
    EXPECT_FALSE(Send("/dkdj/ECHO", "{}", Agent(kDjxh))) << "the connection closes without an answer";
    EXPECT_EQ(sim_.Agent(kDjxh).Requests.at("ECHO"), 1) << "yet the office handled it";

    httplib::Client control("127.0.0.1", port_);
    control.set_default_headers({{taxsim::kControlHeader, sim_.ControlSecret()}});
    ASSERT_EQ(control.Post("/taxsim/fault", R"({"fault":"late","delayMs":50})", "application/json")->status, 200);
    EXPECT_EQ(Ask("/dkdj/ECHO", json::object(), Agent(kDjxh))["type"], "SUCCESS");
    EXPECT_EQ(sim_.Agent(kDjxh).Requests.at("ECHO"), 2);
}

TEST_F(TaxSimTest, KeepsStatePerAgentUntilReset) {
    for (int i = 0; i < 3; ++i) Ask("/dkdj/ECHO", json::object(), Agent(kDjxh));
    Ask("/dkdj/ECHO", json::object(), Agent(kOtherDjxh));
    EXPECT_EQ(sim_.Agent(kDjxh).Requests.at("ECHO"), 3);
    EXPECT_EQ(sim_.Agent(kOtherDjxh).Requests.at("ECHO"), 1);

    sim_.Reset();
    EXPECT_TRUE(sim_.Agent(kDjxh).Requests.empty());
    EXPECT_EQ(Ask("/dkdj/ECHO", json::object(), Agent(kDjxh))["errorCode"], taxsim::kTokenInvalid)
        << "tokens are forgotten too";
}

TEST_F(TaxSimTest, ControlRoutesAnswerOnlyTheControlSecret) {
    struct Case {
        const char* method;
        const char* path;
    } routes[] = {{"POST", "/taxsim/token"},  {"GET", "/taxsim/received"}, {"POST", "/taxsim/fault"},
                  {"POST", "/taxsim/reset"},  {"GET", "/taxsim/agent"},    {"GET", "/taxsim/filed"},
                  {"POST", "/taxsim/next"}};
    const std::string secret = sim_.ControlSecret();
    ASSERT_GE(secret.size(), 32u);
    for (const char* given : {"", "wrong", "x"}) {
        httplib::Client c("127.0.0.1", port_);
        if (*given) c.set_default_headers({{taxsim::kControlHeader, given}});
        for (const Case& r : routes) {
            auto a = std::string(r.method) == "GET" ? c.Get(r.path)
                                                    : c.Post(r.path, R"({"token":"tok-evil","djxh":"1"})", "application/json");
            ASSERT_TRUE(a) << r.path;
            EXPECT_EQ(a->status, 403) << r.path << " with '" << given << "'";
        }
    }
    // A secret of the same length that differs in its last character.
    httplib::Client c("127.0.0.1", port_);
    c.set_default_headers({{taxsim::kControlHeader, secret.substr(0, secret.size() - 1) + (secret.back() == 'a' ? "b" : "a")}});
    EXPECT_EQ(c.Get("/taxsim/received")->status, 403);
    EXPECT_EQ(Ask("/dkdj/ECHO", json::object(), Agent("1", "tok-evil"))["errorCode"], taxsim::kTokenInvalid);
    // Another simulator has another secret.
    EXPECT_NE(taxsim::TSimulator().ControlSecret(), secret);
}

TEST_F(TaxSimTest, ControlEndpointQueuesFaultsForTheNextRequestsOnly) {
    httplib::Client control("127.0.0.1", port_);
    control.set_default_headers({{taxsim::kControlHeader, sim_.ControlSecret()}});
    auto r = control.Post("/taxsim/fault", R"({"fault":"fail","count":2})", "application/json");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    r = control.Post("/taxsim/fault", R"({"fault":"malformed"})", "application/json");
    ASSERT_TRUE(r);
    EXPECT_EQ(control.Post("/taxsim/fault", R"({"fault":"nonsense"})", "application/json")->status, 400);

    for (int i = 0; i < 2; ++i) {
        auto a = Send("/dkdj/ECHO", "{}", Agent(kDjxh));
        ASSERT_TRUE(a);
        EXPECT_EQ(a->status, 500) << i;
    }
    auto m = Send("/dkdj/ECHO", "{}", Agent(kDjxh));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->status, 200);
    EXPECT_TRUE(json::parse(m->body, nullptr, false).is_discarded());
    EXPECT_EQ(Ask("/dkdj/ECHO", json::object(), Agent(kDjxh))["type"], "SUCCESS");

    EXPECT_EQ(control.Post("/taxsim/token", R"({"token":"tok-ctl","djxh":"1"})", "application/json")->status, 200);
    EXPECT_EQ(Ask("/dkdj/ECHO", json::object(), Agent("1", "tok-ctl"))["type"], "SUCCESS");

    auto got = control.Get("/taxsim/received");
    ASSERT_TRUE(got);
    const json list = json::parse(got->body);
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[4]["path"], "/dkdj/ECHO");
    EXPECT_EQ(list[4]["headers"]["dkdj-djxh"], "1");
}

// A fault aimed at one business code waits for a request of it; the
// others pass it by, and a fault queued for any request after it still
// meets the next one.
TEST_F(TaxSimTest, AFaultOfABusinessCodeMeetsOnlyItsRequests) {
    sim_.Register("ECHO2", taxsim::EchoHandler());
    sim_.InjectFault(taxsim::TFault::Fail, 1, 0, "ECHO2");
    sim_.InjectFault(taxsim::TFault::Malformed, 1);
    auto m = Send("/dkdj/ECHO", "{}", Agent(kDjxh));
    ASSERT_TRUE(m);
    EXPECT_TRUE(json::parse(m->body, nullptr, false).is_discarded()) << "the fault of any request";
    EXPECT_EQ(Ask("/dkdj/ECHO", json::object(), Agent(kDjxh))["type"], "SUCCESS");
    auto f = Send("/dkdj/ECHO2", "{}", Agent(kDjxh));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->status, 500);
    EXPECT_EQ(Ask("/dkdj/ECHO2", json::object(), Agent(kDjxh))["type"], "SUCCESS") << "met once";

    httplib::Client control("127.0.0.1", port_);
    control.set_default_headers({{taxsim::kControlHeader, sim_.ControlSecret()}});
    ASSERT_EQ(control.Post("/taxsim/fault", R"({"fault":"fail","code":"ECHO2"})", "application/json")->status, 200);
    EXPECT_EQ(Ask("/dkdj/ECHO", json::object(), Agent(kDjxh))["type"], "SUCCESS");
    EXPECT_EQ(Send("/dkdj/ECHO2", "{}", Agent(kDjxh))->status, 500);
}

TEST_F(TaxSimTest, DropClosesTheConnectionBeforeTheBodyCompletes) {
    sim_.InjectFault(taxsim::TFault::Drop, 1);
    auto r = Send("/dkdj/ECHO", "{}", Agent(kDjxh));
    EXPECT_FALSE(r && r->status == 200 && !json::parse(r->body, nullptr, false).is_discarded());
    EXPECT_EQ(Ask("/dkdj/ECHO", json::object(), Agent(kDjxh))["type"], "SUCCESS");
}

// A usage report of the eighteen text members.
json UsageReport() {
    json r = json::object();
    for (const char* key : {"CJDM", "DWDJXH", "FBMBH", "SKSSYF", "XZQHDM", "CZXTBBH", "AREACODE", "SVCPACK", "WINVER",
                            "RUNFAILED", "MAC", "ARUVER", "XTRQ", "XTCJSJ", "NSRS", "MAINEXE", "PAYTAX",
                            "ARUKHDABCLOADTIME"})
        r[key] = "";
    return r;
}

TEST_F(TaxSimTest, UsageTrackingNeedsALoginButNoAgent) {
    taxsim::RegisterBuiltinHandlers(sim_);
    EXPECT_EQ(Ask("/dkdj/NO006", UsageReport(), Agent(""))["type"], "SUCCESS");
    EXPECT_EQ(Ask("/dkdj/NO006", json::object(), Agent("", ""))["errorCode"], taxsim::kTokenInvalid);
    EXPECT_EQ(Ask("/dkdj/ECHO", json::object(), Agent(""))["errorCode"], taxsim::kNoAgent);
}

TEST_F(TaxSimTest, AUsageReportIsTheEighteenTextsAndIsKeptWhenAccepted) {
    taxsim::RegisterBuiltinHandlers(sim_);
    json wrongType = UsageReport(), missing = UsageReport(), extra = UsageReport();
    wrongType["NSRS"] = 2;
    missing.erase("MAC");
    extra["gnmc"] = "x";
    for (const json& body : {json{{"gnmc", "x"}}, wrongType, missing, extra, json::array({UsageReport()})})
        EXPECT_EQ(Ask("/dkdj/NO006", body, Agent(kDjxh))["errorCode"], "10071") << body.dump();
    json good = UsageReport();
    good["NSRS"] = "2";
    EXPECT_EQ(Ask("/dkdj/NO006", good, Agent(kDjxh))["type"], "SUCCESS");
    const json kept = sim_.Control("usage", {{"djxh", kDjxh}}, false)["reports"];
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0], good);
}

TEST_F(TaxSimTest, TheTaxRiskServiceKnowsTheAgentByItsOwnHeader) {
    sim_.RegisterSxfw("/sxfw/x", [](const taxsim::TRequest& r, taxsim::TAgent& a) {
        a.Data["seen"] = true;
        return json{{"type", "SUCCESS"}, {"djxh", r.Djxh}};
    });
    const json refused = Ask("/sxfw/x", json::object(), {});
    EXPECT_EQ(refused["type"], "FAIL");
    EXPECT_EQ(refused["code"], taxsim::kNoAgent);
    EXPECT_FALSE(refused["content"].get<std::string>().empty());
    EXPECT_EQ(Ask("/sxfw/x", json::object(), {{"Sxfw-Qydjxh", kDjxh}})["djxh"], kDjxh);
    EXPECT_EQ(sim_.Agent(kDjxh).Data["seen"], true);
}

TEST_F(TaxSimTest, TheAcceptanceServiceRefusesAFormWithoutAKnownToken) {
    sim_.RegisterTaxML("6043", [](const taxsim::TTaxMLRequest&, taxsim::TAgent&) { return taxsim::TTaxMLAnswer{}; });
    httplib::Client c("127.0.0.1", port_);
    httplib::MultipartFormDataItems form{{"ACTION_CODE", "6043", "", ""}, {"HAS_BODY", "0", "", ""},
                                         {"token", "forged", "", ""}};
    auto r = c.Post(taxsim::kTaxMLPath, form);
    ASSERT_TRUE(r);
    // Without a codec the refusal cannot be sealed into SB_HEAD.xml.
    EXPECT_EQ(r->status, 500);
    EXPECT_EQ(sim_.Agent(kDjxh).Requests.count("6043"), 0u);
    httplib::MultipartFormDataItems unknown{{"ACTION_CODE", "9999", "", ""}};
    auto u = c.Post(taxsim::kTaxMLPath, unknown);
    ASSERT_TRUE(u);
    EXPECT_EQ(u->status, 404);
}

}  // namespace
