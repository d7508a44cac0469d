// The payment platform's payment and the fee refund of the simulator: the
// checks of each request against the ledger and the statements, and the
// platform's page that pays when visited.
#include <gtest/gtest.h>

#include <map>

#include "TaxSim.h"
#include "TaxSimClient.h"
#include "TaxSimPayment.h"
#include "TaxSimPaymentResult.h"

namespace third_pay_test {

using taxsim::json;

constexpr const char* kDjxh = "10113101000012345678";
constexpr const char* kSbxh = "230100000000000001";

class TaxSimThirdPayTest : public ::testing::Test {
protected:
    void SetUp() override {
        taxsim::RegisterBuiltinHandlers(sim_);
        ASSERT_GT(sim_.Start(0), 0);
        const json main = {{"zsSbxh", kSbxh}, {"sbxh", kSbxh}, {"skzlDm", "10"}, {"ybtskxh", "1"},
                           {"ybtye", "100.00"}, {"znj", "0.50"}};
        const json late = {{"zsSbxh", kSbxh}, {"sbxh", "F-1"}, {"skzlDm", "20"}, {"ybtye", "1.20"}};
        Control("arrears", {{"lines", json::array({main, late})}});
    }
    void TearDown() override { sim_.Stop(); }
    json Control(const std::string& name, json request) {
        request["djxh"] = kDjxh;
        int status = 200;
        json answer = sim_.Control(name, request, true, &status);
        EXPECT_EQ(status, 200) << answer.dump();
        return answer;
    }
    // Through the fixture's copy of the agent, written back after the call.
    json Call(const std::string& code, const json& body) {
        taxsim::TRequest r;
        r.Code = code;
        r.Djxh = kDjxh;
        r.Body = body;
        r.Headers["host"] = "127.0.0.1:" + std::to_string(sim_.Port());
        return sim_.HandlerOf(code)(r, agent_);
    }
    static json PageItems(const std::string& office) {
        return json::array({{{"sbxh", kSbxh}, {"se", "100.00"}, {"znj", "0.50"}, {"skssswjgDm", office}},
                            {{"sbxh", "F-1"}, {"se", "1.20"}, {"znj", "0.00"}, {"skssswjgDm", office}}});
    }

    taxsim::TSimulator sim_;
    taxsim::TAgent agent_;
};

TEST_F(TaxSimThirdPayTest, TheOpenLinesComeWithTheirLateFeesAndThePageIsCheckedAgainstThem) {
    agent_ = sim_.Agent(kDjxh);
    EXPECT_EQ(Call("NM016", json::object())["type"], "FAIL") << "sbxhs is required";
    const json arrears = Call("NM016", {{"sbxhs", json::array()}});
    ASSERT_EQ(arrears["data"].size(), 1u) << arrears.dump();
    const json& line = arrears["data"][0];
    EXPECT_EQ(line["yzpzzlDm"], "BDA0611062");
    EXPECT_EQ(line["xnZnj"], 0.5);
    EXPECT_EQ(line["sbbStZnjDjskDTOs"], json::array({{{"zsSbxh", kSbxh}, {"znjSbxh", "F-1"}, {"djznjse", 1.2}}}));
    const std::string office = line["skssswjgDm"];

    const struct {
        const char* What;
        json Change;  // applied to the late-fee item
    } refusals[] = {
        {"a late fee carries no late fee of its own", {{"znj", "0.01"}}},
        {"amounts are texts", {{"se", 1.2}}},
        {"the main line's office", {{"skssswjgDm", "13300000000"}}},
        {"an open line", {{"sbxh", "F-9"}}},
        {"the amount due", {{"se", "1.21"}}},
    };
    for (const auto& r : refusals) {
        json items = PageItems(office);
        for (const auto& [k, v] : r.Change.items()) items[1][k] = v;
        EXPECT_EQ(Call("NM018", items)["type"], "FAIL") << r.What;
    }
    json twice = PageItems(office);
    twice.push_back(twice[0]);
    EXPECT_EQ(Call("NM018", twice)["type"], "FAIL") << "a line once";

    const json page = Call("NM018", PageItems(office));
    ASSERT_EQ(page["type"], "SUCCESS") << page.dump();
    const json& data = page["data"];
    EXPECT_EQ(data["url"], sim_.BaseUrl() + "/pages/thirdpay");
}

TEST_F(TaxSimThirdPayTest, ThePlatformsPagePaysWhenItsFormIsPosted) {
    constexpr const char* token = "tok-third";
    sim_.AddToken(token, kDjxh);
    const json arrears = taxsim_test::PostJson(sim_.Port(), token, "/dkdj/NM016", {{"sbxhs", json::array()}}, kDjxh);
    const json page =
        taxsim_test::PostJson(sim_.Port(), token, "/dkdj/NM018", PageItems(arrears["data"][0]["skssswjgDm"]), kDjxh);
    ASSERT_EQ(page["type"], "SUCCESS") << page.dump();
    const json& data = page["data"];

    httplib::Client browser("127.0.0.1", sim_.Port());
    const httplib::Params forged{{"dataId", data["dataId"]}, {"appId", data["appId"]}, {"sign", "x"}};
    auto answer = browser.Post("/pages/thirdpay", forged);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 403);
    const httplib::Params form{{"dataId", data["dataId"]}, {"appId", data["appId"]}, {"sign", data["sign"]}};
    answer = browser.Post("/pages/thirdpay", form);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200) << answer->body;
    const json ledger = taxsim::PaymentLedger(sim_, kDjxh);
    ASSERT_EQ(ledger["lines"].size(), 2u) << ledger.dump();
    for (const json& line : ledger["lines"]) EXPECT_TRUE(line.value("paid", false)) << line.dump();
    answer = browser.Post("/pages/thirdpay", form);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 404) << "a page pays once";
}

TEST_F(TaxSimThirdPayTest, EachAcceptedReturnOwesUnderItsOwnVoucherKind) {
    taxsim::RegisterPaymentResultHandlers(sim_);
    const struct {
        const char* ReportCode;
        const char* Kind;
    } returns[] = {{"A061005018", "BDA0611065"}, {"A061005020", "BDA0611068"}, {"A061005002", "BDA0610137"}};
    int n = 0;
    for (const auto& r : returns)
        Control("acceptedreturn", {{"sbxh", "R-" + std::to_string(++n)}, {"ybtse", "10.00"},
                                   {"skssqq", "2023-02-01"}, {"ywlxDm", r.ReportCode}});
    agent_ = sim_.Agent(kDjxh);
    const json data = Call("NM016", {{"sbxhs", json::array()}})["data"];
    std::map<std::string, std::string> kinds;
    for (const json& line : data) kinds[line["sbxh"]] = line["yzpzzlDm"];
    EXPECT_EQ(kinds, (std::map<std::string, std::string>{
                         {kSbxh, "BDA0611062"}, {"R-1", "BDA0611065"}, {"R-2", "BDA0611068"}, {"R-3", "BDA0610137"}}));
}

TEST_F(TaxSimThirdPayTest, FeeRefundStatementsAreConfirmedAndWithdrawnByTheirChecks) {
    const json rows = json::array({{{"hideDzsphm", "V1"}, {"sjtje", "10.00"}}, {{"hideDzsphm", "V2"}, {"sjtje", "5.00"}}});
    const json account = {{"yhhbDm", "102"}, {"yhyywdDm", "W1"}, {"yhzh", "6222-1"}, {"yhzhmc", "宁波测试"}};
    agent_ = sim_.Agent(kDjxh);
    const json ask = {{"nsrlxDm", "1"}, {"nsrdah", kDjxh}, {"nd", ""}};
    EXPECT_EQ(Call("NM011", ask)["data"], "null") << "no statements";
    Control("feerefund", {{"statements", json::array({{{"bh", "JB-1"}, {"qrbz", "N"}, {"sxftsxh", "SX-1"},
                                                        {"skssswjgDm", "13302000000"}, {"fhhdDTOList", rows},
                                                        {"jbrqq", 1672502400000LL}}})},
                          {"qyYhzhxxList", json::array({account})},
                          {"processing", true}});
    agent_ = sim_.Agent(kDjxh);
    EXPECT_EQ(Call("NM011", ask)["errorCode"], "10042");
    Control("feerefund", {{"processing", false}});
    agent_ = sim_.Agent(kDjxh);
    const json statements = Call("NM011", ask);
    ASSERT_EQ(statements["data"]["jbdbhList"].size(), 1u) << statements.dump();
    EXPECT_EQ(statements["data"]["jbdbhList"][0]["jbrqq"], 1672502400000LL);

    const json confirm = {{"nsrlxDm", "1"}, {"nsrdah", kDjxh}, {"nd", "2023"}, {"bh", "JB-1"},
                          {"skssswjgDm", "13302000000"}, {"sxftsxh", "SX-1"}, {"requestId", "R-1"},
                          {"yhhbDm", "102"}, {"yhyywdDm", "W1"}, {"yhzh", "6222-1"},
                          {"dzsphms", json::array({"V1", "V2"})}};
    const struct {
        const char* What;
        json Change;
    } refusals[] = {
        {"the statement's number", {{"sxftsxh", "SX-2"}}},
        {"an account of the agent", {{"yhzh", "6222-9"}}},
        {"a voucher of the statement", {{"dzsphms", json::array({"V9"})}}},
        {"each voucher once", {{"dzsphms", json::array({"V1", "V1"})}}},
        {"the requester's number", {{"nsrdah", "1"}}},
    };
    for (const auto& r : refusals) {
        json body = confirm;
        for (const auto& [k, v] : r.Change.items()) body[k] = v;
        EXPECT_EQ(Call("NM012", body)["type"], "FAIL") << r.What;
    }
    EXPECT_EQ(Call("NM012", confirm)["type"], "SUCCESS");
    EXPECT_EQ(Call("NM012", confirm)["type"], "FAIL") << "a request number once";
    json again = confirm;
    again["requestId"] = "R-2";
    EXPECT_EQ(Call("NM012", again)["errorCode"], "LC_SXFTS_HAVE_QR");

    const json cancel = {{"nsrlxDm", "1"}, {"nsrdah", kDjxh}, {"bh", "JB-1"}, {"skssswjgDm", "13302000000"},
                         {"sxftsxh", "SX-1"}, {"requestId", "C-1"}};
    EXPECT_EQ(Call("NM013", cancel)["type"], "SUCCESS");
    EXPECT_EQ(Call("NM013", cancel)["errorCode"], "LC_SXFTS_DATA_YCXQR");
    json unknown = cancel;
    unknown["bh"] = "JB-9";
    EXPECT_EQ(Call("NM013", unknown)["errorCode"], "LC_SXFTS_DATA_NOTEXITS");
}

}  // namespace
