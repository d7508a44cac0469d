// The UnionPay payment request of the simulator's ledger: the content text
// of an open line, paid by a visit of its page, and the refusals by the
// state of the ledger.
#include <gtest/gtest.h>

#include "TaxSim.h"
#include "TaxSimPayment.h"

namespace union_pay_test {

using taxsim::json;

constexpr const char* kDjxh = "10113101000012345678";
constexpr const char* kSbxh = "230100000000000001";

class TaxSimUnionPayTest : public ::testing::Test {
protected:
    void SetUp() override {
        taxsim::RegisterBuiltinHandlers(sim_);
        std::string error;
        const json line = {{"zsSbxh", kSbxh}, {"sbxh", kSbxh}, {"skzlDm", "10"}, {"ybtskxh", "1"},
                           {"ybtye", "100.00"}, {"znj", "0.50"}};
        ASSERT_TRUE(taxsim::SeedPaymentControl(sim_, "arrears", {{"djxh", kDjxh}, {"lines", json::array({line})}},
                                               &error))
            << error;
        agent_ = sim_.Agent(kDjxh);
        open_ = Call("NM001", {{"nsrlxDm", "1"}, {"nsrdah", kDjxh}, {"sbxhs", json::array({kSbxh})}})["data"].at(0);
    }
    json Call(const std::string& code, const json& body) {
        taxsim::TRequest r;
        r.Code = code;
        r.Djxh = kDjxh;
        r.Body = body;
        return sim_.HandlerOf(code)(r, agent_);
    }
    // The "unionpay" control on the fixture's copy of the agent.
    void Visit(const json& request, int& status) { sim_.ControlOf("unionpay")(request, &agent_, status); }
    json Items() const {
        return json::array({{{"sbxh", open_["sbxh"]}, {"ybtskxh", open_["ybtskxh"]}, {"sjje", 100.0}, {"znj", 0.5},
                             {"skssswjgDm", open_["skssswjgDm"]}, {"version", open_["version"]}}});
    }
    json PayPage(const std::string& id, json items, const std::string& name = "宁波测试有限公司") {
        return Call("NR010", {{"requestId", id}, {"nsrdah", kDjxh}, {"nsrMc", name}, {"jyqdDm", "13"},
                              {"yhhbDm", ""}, {"yhyywdDm", ""}, {"yhzh", ""}, {"nsrlxDm", "1"}, {"kpSkDTOs", items}});
    }

    taxsim::TSimulator sim_;
    taxsim::TAgent agent_;
    json open_;
};

TEST_F(TaxSimUnionPayTest, TheContentOfAnOpenLineIsPaidByAVisitOfItsPage) {
    const json answer = PayPage("R-1", Items());
    ASSERT_EQ(answer["type"], "SUCCESS") << answer.dump();
    EXPECT_EQ(PayPage("R-1", Items())["type"], "FAIL") << "a request number once";
    json text = Items();
    text[0]["sjje"] = "100.00";
    EXPECT_EQ(PayPage("R-2", text)["type"], "FAIL") << "amounts are numbers";
    int named = 200;
    Visit({{"djxh", kDjxh}, {"nsrmc", "宁波测试有限公司"}}, named);
    EXPECT_EQ(PayPage("R-4", Items(), "别的公司")["type"], "FAIL") << "the registered name only";

    int status = 200;
    Visit({{"djxh", kDjxh}, {"content", answer["data"]}}, status);
    EXPECT_EQ(status, 200);
    EXPECT_EQ(PayPage("R-3", Items())["errorCode"], "LW_WBJR_KP_PAYED");
}

TEST_F(TaxSimUnionPayTest, ALockedSideOrAVoucherOutRefusesThePayment) {
    int status = 200;
    Visit({{"djxh", kDjxh}, {"locked", true}}, status);
    EXPECT_EQ(PayPage("R-1", Items())["errorCode"], "LW_WBJR_KP_UNION_PAY_LOCKED");
    Visit({{"djxh", kDjxh}, {"locked", false}}, status);

    json items = Items();
    items[0]["sjje"] = "100.00";
    items[0]["znj"] = "0.50";
    const json issued = Call("NM006", {{"nsrlxDm", "1"}, {"yhhbDm", ""}, {"yhyywdDm", ""}, {"yhzh", ""},
                                       {"nsrdah", kDjxh}, {"requestId", "V-1"}, {"jyqdDm", "13"}, {"kpSkDTOs", items}});
    ASSERT_EQ(issued["type"], "SUCCESS") << issued.dump();
    EXPECT_EQ(PayPage("R-2", Items())["errorCode"], "LW_WBJR_KP_EXISTS_SP");
}

}  // namespace
