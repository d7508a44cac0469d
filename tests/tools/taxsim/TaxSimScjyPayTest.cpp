// The simulator's business-operation payment over loopback HTTP: NM019
// answers the open entries of the investors' returns, NM003 and NM004 of
// person type "0" serve the investors while the agent's own forms still
// reach the payment ledger, and every request the peer would refuse is
// refused.
#include <gtest/gtest.h>

#include "TaxSim.h"
#include "TaxSimClient.h"
#include "TaxSimDeclare.h"
#include "TaxSimLevyItems.h"
#include "TaxSimPayment.h"
#include "TaxSimScjyPay.h"

namespace scjy_pay_test {

using taxsim::json;

constexpr const char* kToken = "tok-scjypay-1";
constexpr const char* kDjxh = "10113101000087654321";

json Agreement() {
    return {{"sfxydjuuid", "U-1"}, {"djxh", "DJ1"},     {"skssswjgDm", "13302010000"}, {"sfxyh", "XY-1"},
            {"yhhbDm", "102"},     {"yhhbMc", "工商银行"}, {"yhyywdDm", "102331"},      {"xzqhszDm", "330201"},
            {"qsyhhh", "102290"},  {"khyhhh", "102290000"}, {"jkzh", "6222001"},         {"jkzhmc", "投资者1"},
            {"sfxyztDm", "02"},    {"sfxyyzxx", "验证通过"}, {"sfxyyztgRq", "2020-01-02"}, {"pkbz", "N"},
            {"sjtbSj", "2023-04-01 08:00:00"}};
}

json AgreementDTO() {
    const json a = Agreement();
    return {{"djxh", a["djxh"]},         {"skssswjgdm", a["skssswjgDm"]}, {"sfxyh", a["sfxyh"]},
            {"yhhbdm", a["yhhbDm"]},     {"yhyywddm", a["yhyywdDm"]},     {"xzqhszdm", a["xzqhszDm"]},
            {"qsyhhh", a["qsyhhh"]},     {"khyhhh", a["khyhhh"]},         {"jkzh", a["jkzh"]},
            {"jkzhmc", a["jkzhmc"]},     {"sfxyztdm", a["sfxyztDm"]},     {"sfxyyzxx", a["sfxyyzxx"]},
            {"sfxyyztgrq", a["sfxyyztgRq"]}, {"pkbz", a["pkbz"]}};
}

class TaxSimScjyPayTest : public ::testing::Test {
protected:
    void SetUp() override {
        taxsim::RegisterBuiltinHandlers(sim_);
        sim_.AddToken(kToken);
        port_ = sim_.Start(0);
        ASSERT_GT(port_, 0);
        const json entries = json::array(
            {{{"ybtskxh", "1"}, {"ybtye", "100.00"}, {"znj", "2.50"}, {"skzlDm", "10"}, {"skssswjgDm", "13302010000"}},
             {{"sbxh", "ZN-1"}, {"ybtskxh", "2"}, {"ybtye", "3.00"}, {"znj", "0.00"}, {"skzlDm", "20"},
              {"skssswjgDm", "13302010000"}}});
        const json investor = {{"nsrdah", "DA1"},   {"zjlxdm", "201"}, {"zjhm", "110105194900000001"},
                               {"xm", "投资者1"},   {"gjdqdm", "156"},
                               {"returns", json::array({{{"sbxh", "SB1"}, {"yblsh", "LS1"}, {"entries", entries}}})},
                               {"agreements", json::array({Agreement()})}};
        std::string error;
        ASSERT_TRUE(taxsim::SeedScjyPayment(sim_, kDjxh, json::array({investor}), &error)) << error;
    }
    json Post(const char* code, const json& body) {
        return taxsim_test::PostJson(port_, kToken, std::string("/dkdj/") + code, body, kDjxh, nullptr);
    }
    static json Arrears() { return json::array({{{"nsrdah", "DA1"}, {"sbxhs", {"SB1"}}, {"nsrlxDm", "0"}}}); }
    static json Payment(const std::string& requestId, json items) {
        return {{"yblsh", "LS1"},
                {"jyqdDm", "13"},
                {"dljsLx", ""},
                {"dljsDah", ""},
                {"sfxyInfoDTO", AgreementDTO()},
                {"mxList", json::array({{{"requestId", requestId},
                                         {"nsrdah", "DA1"},
                                         {"nsrlxDm", "0"},
                                         {"tqjnly", ""},
                                         {"kpSkDTOs", items}}})}};
    }
    static json Item(const char* sbxh, const char* ybtskxh, double sjje, double znj, const char* version = "1") {
        return {{"sbxh", sbxh}, {"ybtskxh", ybtskxh}, {"sjje", sjje}, {"znj", znj},
                {"skssswjgDm", "13302010000"}, {"version", version}};
    }

    taxsim::TSimulator sim_;
    int port_ = -1;
};

TEST_F(TaxSimScjyPayTest, ArrearsOfTheAskedReturnsAreAnsweredAsTexts) {
    const json answer = Post("NM019", Arrears());
    ASSERT_EQ(answer["type"], "SUCCESS") << answer.dump();
    ASSERT_EQ(answer["data"].size(), 2u);
    EXPECT_EQ(answer["data"][1], (json{{"sbxh", "ZN-1"}, {"ybtskxh", "2"}, {"ybtye", "3.00"}, {"znj", "0.00"},
                                       {"skzlDm", "20"}, {"skssswjgDm", "13302010000"}, {"version", "1"},
                                       {"zsSbxh", "SB1"}}));
}

// The deadline of an entry follows its return's period: the 15th of the
// month after it ends (across the year too); a seeded one stands, a
// return without a period gives none.
TEST_F(TaxSimScjyPayTest, TheDeadlineFollowsTheReturnsPeriodUnlessSeeded) {
    struct TCase {
        const char* PeriodEnd;
        const char* Seeded;
        const char* Deadline;
    };
    const TCase cases[] = {{"2023-09-30", nullptr, "2023-10-15"},
                           {"2023-12-31", nullptr, "2024-01-15"},
                           {"2023-09-30", "2023-11-20", "2023-11-20"},
                           {nullptr, nullptr, nullptr},
                           {"2023-13-31", nullptr, nullptr}};
    for (const TCase& c : cases) {
        json entry = {{"ybtskxh", "1"}, {"ybtye", "100.00"}, {"znj", "0.00"}, {"skzlDm", "10"}, {"skssswjgDm", "13302010000"}};
        if (c.Seeded) entry["jkqx"] = c.Seeded;
        json ret = {{"sbxh", "SB1"}, {"yblsh", "LS1"}, {"entries", json::array({entry})}};
        if (c.PeriodEnd) ret["skssqz"] = c.PeriodEnd;
        const json investor = {{"nsrdah", "DA1"}, {"zjlxdm", "201"}, {"zjhm", "110105194900000001"},
                               {"xm", "投资者1"}, {"gjdqdm", "156"}, {"returns", json::array({ret})}};
        std::string error;
        ASSERT_TRUE(taxsim::SeedScjyPayment(sim_, kDjxh, json::array({investor}), &error)) << error;
        const json answer = Post("NM019", Arrears());
        ASSERT_EQ(answer["data"].size(), 1u) << answer.dump();
        const json& got = answer["data"][0];
        if (c.Deadline) EXPECT_EQ(got.value("jkqx", ""), c.Deadline) << (c.PeriodEnd ? c.PeriodEnd : "");
        else EXPECT_FALSE(got.contains("jkqx")) << got.dump();
    }
}

// Arrears seeded without a late fee owe the office's rule's figure of the
// day: 0.05 % of the tax for each day after the deadline; the voucher
// carries it on a line of its own and the total owes both.
TEST_F(TaxSimScjyPayTest, ALateFeeFollowsTheOfficesRuleAndTheVoucherCarriesIt) {
    const std::string deadline = "2023-10-15";
    const json entry = {{"ybtskxh", "1"}, {"ybtye", "925.50"}, {"skzlDm", "10"}, {"skssswjgDm", "13302010000"},
                        {"jkqx", deadline}};
    const json investor = {{"nsrdah", "DA1"}, {"zjlxdm", "201"}, {"zjhm", "110105194900000001"}, {"xm", "投资者1"},
                           {"gjdqdm", "156"},
                           {"returns", json::array({{{"sbxh", "SB1"}, {"yblsh", "LS1"}, {"entries", {entry}}}})}};
    std::string error;
    ASSERT_TRUE(taxsim::SeedScjyPayment(sim_, kDjxh, json::array({investor}), &error)) << error;
    const int64_t fee = taxsim::LateFeeCents(92550, deadline, taxsim::TodayText());
    ASSERT_GT(fee, 0);
    const json arrears = Post("NM019", Arrears());
    ASSERT_EQ(arrears["data"].size(), 1u) << arrears.dump();
    EXPECT_EQ(arrears["data"][0]["znj"], taxsim::CentsText(fee));

    const json voucher = Post("NM006", {{"nsrdah", "DA1"}, {"requestId", "V-LATE"}, {"jyqdDm", "13"}, {"nsrlxDm", "0"},
                                        {"tqjnly", ""},
                                        {"kpSkDTOs", json::array({{{"sbxh", "SB1"}, {"ybtskxh", "1"}, {"sjje", "925.50"},
                                                                    {"znj", taxsim::CentsText(fee)},
                                                                    {"skssswjgDm", "13302010000"}, {"version", "1"}}})}});
    ASSERT_EQ(voucher["type"], "SUCCESS") << voucher.dump();
    const json& lines = voucher["data"]["spMxInfoDTOs"];
    ASSERT_EQ(lines.size(), 2u) << voucher.dump();
    EXPECT_EQ(lines[0]["zspmMc"], "经营所得");
    EXPECT_DOUBLE_EQ(lines[0]["sjje"].get<double>(), 925.50);
    EXPECT_EQ(lines[1]["zspmMc"], "滞纳金");
    EXPECT_DOUBLE_EQ(lines[1]["sjje"].get<double>(), double(fee) / 100);
    EXPECT_EQ(voucher["data"]["sjzje"], taxsim::CentsText(92550 + fee));
    EXPECT_EQ(voucher["data"]["spXjqx"], deadline);
}

TEST_F(TaxSimScjyPayTest, RequestsThePeerWouldRefuseAreRefused) {
    json extraKey = Arrears();
    extraKey[0]["djxh"] = kDjxh;
    json twoSerials = Arrears();
    twoSerials[0]["sbxhs"] = {"SB1", "SB2"};
    json otherAgent = Arrears();
    otherAgent[0]["nsrdah"] = "DA9";
    json agentType = Arrears();
    agentType[0]["nsrlxDm"] = "1";
    json stringAmount = Payment("R-1", json::array({Item("SB1", "1", 100, 2.5)}));
    stringAmount["mxList"][0]["kpSkDTOs"][0]["sjje"] = "100.00";
    json wrongOffice = Payment("R-2", json::array({Item("SB1", "1", 100, 2.5)}));
    wrongOffice["mxList"][0]["kpSkDTOs"][0]["skssswjgDm"] = "13302020000";
    json otherBank = Payment("R-3", json::array({Item("SB1", "1", 100, 2.5)}));
    otherBank["sfxyInfoDTO"]["jkzh"] = "6222999";
    json withDjxh = {{"djxh", "DJ1"}, {"zjlxdm", "201"}, {"zjhm", "110105194900000001"}, {"xm", "投资者1"},
                     {"gjdqdm", "156"}, {"nsrlxDm", "0"}};
    const struct {
        const char* name;
        const char* code;
        json body;
    } cases[] = {
        {"an extra key", "NM019", extraKey},
        {"two serials", "NM019", twoSerials},
        {"another agent's investor", "NM019", otherAgent},
        {"the agent's person type", "NM019", agentType},
        {"an amount as text", "NM004", stringAmount},
        {"another office", "NM004", wrongOffice},
        {"another account", "NM004", otherBank},
        {"an amount short", "NM004", Payment("R-4", json::array({Item("SB1", "1", 99.99, 2.5)}))},
        {"a stale version", "NM004", Payment("R-5", json::array({Item("SB1", "1", 100, 2.5, "0")}))},
        {"nothing to pay", "NM004", Payment("R-6", json::array())},
        {"the registration number", "NM003", withDjxh},
    };
    for (const auto& c : cases) {
        const json answer = Post(c.code, c.body);
        EXPECT_EQ(answer["errorCode"], taxsim::kBadScjyPayRequest) << c.name << ": " << answer.dump();
    }
    EXPECT_FALSE(taxsim::ScjyPayment(sim_, kDjxh)["investors"]["DA1"]["returns"][0]["entries"][0]["paid"].get<bool>());
}

TEST_F(TaxSimScjyPayTest, APaymentPaysOnceAndScriptedAnswersPayNothing) {
    std::string error;
    ASSERT_TRUE(taxsim::ScriptNext(sim_, {{"djxh", kDjxh}, {"code", "NM004"}, {"result", "ZTBM"}}, &error)) << error;
    const json items = json::array({Item("SB1", "1", 100, 2.5), Item("ZN-1", "2", 3, 0)});
    json answer = Post("NM004", Payment("R-1", items));
    EXPECT_EQ(answer["data"][0]["sfxyKkResultList"][0]["code"], "ZTBM") << answer.dump();
    answer = Post("NM004", Payment("R-1", items));
    EXPECT_EQ(answer["errorCode"], taxsim::kBadScjyPayRequest) << "the request id was used";
    answer = Post("NM004", Payment("R-2", items));
    EXPECT_EQ(answer["data"][0]["sfcg"], "Y");
    EXPECT_EQ(answer["data"][0]["sfxyKkResultList"][0]["code"], "SUCCESS") << answer.dump();
    EXPECT_EQ(Post("NM019", Arrears())["data"], json::array());
    EXPECT_EQ(Post("NM004", Payment("R-3", items))["errorCode"], taxsim::kBadScjyPayRequest);
}

// What is paid here is what NR015 lists next: the agreement payment of one
// return under a ticket of its own, the QR voucher of another under the
// voucher's number once the payer's app visits the code's page (once).
TEST_F(TaxSimScjyPayTest, PaymentsMadeAreListedAndAQRVoucherIsPaidOnItsPage) {
    const auto entry = [](const char* due, const char* lateFee) {
        return json{{"ybtskxh", "1"}, {"ybtye", due}, {"znj", lateFee}, {"skzlDm", "10"}, {"skssswjgDm", "13302010000"}};
    };
    const auto ret = [&](const char* sbxh, const char* yblsh, const char* due, const char* lateFee) {
        return json{{"sbxh", sbxh},           {"yblsh", yblsh},          {"skssqq", "2023-01-01"},
                    {"skssqz", "2023-03-31"}, {"entries", json::array({entry(due, lateFee)})}};
    };
    const json investor = {{"nsrdah", "DA1"}, {"zjlxdm", "201"}, {"zjhm", "110105194900000001"}, {"xm", "投资者1"},
                           {"gjdqdm", "156"}, {"returns", json::array({ret("SB1", "LS1", "100.00", "2.50"), ret("SB2", "LS2", "925.5", "0")})},
                           {"agreements", json::array({Agreement()})}};
    std::string error;
    ASSERT_TRUE(taxsim::SeedScjyPayment(sim_, kDjxh, json::array({investor}), &error)) << error;
    const json query = {{"skssqq", "2023-01-01"}, {"skssqz", "2023-03-31"}, {"bblxDm", "1"}};
    ASSERT_EQ(Post("NR015", query)["data"], json::array());

    ASSERT_EQ(Post("NM004", Payment("R-1", json::array({Item("SB1", "1", 100, 2.5)})))["data"][0]["sfcg"], "Y");
    json qr = Post("NM010", json::array({{{"nsrlxDm", "0"}, {"nsrdah", "DA1"}, {"requestId", "Q-1"}, {"jyqdDm", "13"},
                                          {"tqjnly", ""},
                                          {"kpSkDTOs", json::array({{{"sbxh", "SB2"}, {"ybtskxh", "1"},
                                                                     {"skssswjgDm", "13302010000"}, {"sjje", "925.50"},
                                                                     {"znj", "0.00"}, {"version", "1"}}})}}}));
    const std::string dzsphm = qr["data"][0]["fhjgList"][0].value("dzsphm", "");
    ASSERT_FALSE(dzsphm.empty()) << qr.dump();
    const std::string code = taxsim::QRCodeText(dzsphm);
    const std::string page = "http://127.0.0.1:" + std::to_string(port_) + code.substr(code.find("/scjy/smjk?"));
    std::string body;
    EXPECT_EQ(taxsim::VisitPage(page, &body), 200);
    EXPECT_NE(body.find("缴款成功"), std::string::npos) << body;
    EXPECT_EQ(taxsim::VisitPage(page, &body), 409) << "paid once";
    EXPECT_NE(body.find("已缴纳"), std::string::npos) << body;
    EXPECT_EQ(taxsim::VisitPage(page + "0", &body), 404);

    const json paid = Post("NR015", query)["data"];
    ASSERT_EQ(paid.size(), 2u) << paid.dump();
    EXPECT_EQ(paid[0]["sbxh"], "SB1");
    EXPECT_EQ(paid[0]["ybtse"], "100.00");
    EXPECT_EQ(paid[0]["znj"], "2.50");
    EXPECT_NE(paid[0]["ddbh"], dzsphm);
    EXPECT_EQ(paid[1]["sbxh"], "SB2");
    EXPECT_EQ(paid[1]["jsje"], "925.50");
    EXPECT_EQ(paid[1]["ddbh"], dzsphm);
    EXPECT_EQ(paid[1]["zrrdah"], "DA1");
    EXPECT_EQ(paid[1]["xm"], "投资者1");
    EXPECT_EQ(paid[1].value("jsrq", "").size(), 10u);
    const json arrears = Post("NM019", json::array({{{"nsrdah", "DA1"}, {"sbxhs", {"SB2"}}, {"nsrlxDm", "0"}}}));
    EXPECT_EQ(arrears["data"], json::array());
    const json vouchers = Post("NM020", json::array({{{"nsrlxDm", "0"}, {"nsrdah", "DA1"}, {"kjrqq", ""}, {"kjrqz", ""}}}));
    ASSERT_EQ(vouchers["data"].size(), 1u);
    EXPECT_EQ(vouchers["data"][0]["jkzt"], "02");
}

TEST_F(TaxSimScjyPayTest, TheAgentsOwnAgreementQueryStillReachesTheLedger) {
    ASSERT_TRUE(taxsim::SeedAgreements(sim_, kDjxh, json::array({{{"sfxyh", "AG-1"}, {"sfxyztDm", "02"}}})));
    const json answer =
        Post("NM003", {{"nsrlxDm", "1"}, {"zjlxdm", ""}, {"zjhm", ""}, {"xm", ""}, {"gjdqdm", ""}});
    ASSERT_EQ(answer["type"], "SUCCESS") << answer.dump();
    EXPECT_EQ(answer["data"][0]["sfxyh"], "AG-1");
    const json investor =
        Post("NM003", {{"zjlxdm", "201"}, {"zjhm", "110105194900000001"}, {"xm", "投资者1"}, {"gjdqdm", "156"},
                       {"nsrlxDm", "0"}});
    EXPECT_EQ(investor["data"][0]["sfxydjuuid"], "U-1") << investor.dump();
    std::string error;
    EXPECT_TRUE(taxsim::ScriptNext(sim_, {{"djxh", kDjxh}, {"code", "ND003"}, {"result", "accepted"}}, &error)) << error;
}

TEST_F(TaxSimScjyPayTest, EveryPaymentFlowChecksItsExactKeysAndTypes) {
    int status = 0;
    sim_.Control("scjypay",
                 {{"djxh", kDjxh},
                  {"payments", json::array({{{"zrrdah", "DA1"}, {"ddbh", "P1"}, {"skssqq", "2023-01-01"},
                                             {"skssqz", "2023-03-31"}, {"bblxDm", "1"}}})}},
                 true, &status);
    ASSERT_EQ(status, 200);
    const json textItem = {{"sbxh", "SB1"}, {"ybtskxh", "1"}, {"sjje", "100.00"}, {"znj", "2.50"},
                           {"skssswjgDm", "13302010000"}, {"version", "1"}};
    const json request = {{"nsrdah", "DA1"}, {"requestId", "Q-1"}, {"jyqdDm", "13"}, {"nsrlxDm", "0"},
                          {"tqjnly", ""},    {"kpSkDTOs", json::array({textItem})}};
    json unionPay = request;
    unionPay["requestId"] = "Y-1";
    unionPay["nsrMc"] = "投资者1";
    unionPay["yhhbDm"] = unionPay["yhyywdDm"] = unionPay["yhzh"] = "";
    unionPay["kpSkDTOs"] = json::array({Item("SB1", "1", 100, 2.5)});
    json voucher = request;
    voucher["requestId"] = "V-1";
    const json records = {{"skssqq", "2023-01-01"}, {"skssqz", "2023-03-31"}, {"bblxDm", "1"}, {"zrrdahList", {"DA1"}}};
    const json certificate = {{"nsrdah", "DA1"}, {"dzsphm", "P1"}, {"jyqdDm", "13"}, {"nsrlxDm", "0"}, {"suffix", "png"}};
    const json issued = json::array({{{"nsrlxDm", "0"}, {"nsrdah", "DA1"}, {"kjrqq", ""}, {"kjrqz", ""}}});
    const json cancel = json::array({{{"nsrlxDm", "0"}, {"nsrdah", "DA1"}, {"dzsphm", "X-1"}}});
    const json reminders = json::array({{{"nsrdah", "DA1"}, {"sbxh", "SB1"}}});
    const json taken = json::array(
        {{{"nsrdah", "DA1"}, {"sbxh", "SB1"}, {"sbjylsh", "JY1"}, {"yqjkbl", 0.5}, {"yqJkqx", "2023-10-15"}}});
    const json declined = json::array({{{"nsrdah", "DA1"}, {"sbxh", "SB1"}, {"jsyy", "无需"}, {"bz", ""}}});
    const struct {
        const char* Code;
        json Body;
        const char* Key;  // a member made of another type ("" adds an unknown member)
        json Value;
    } flows[] = {
        {"NR010", unionPay, "yhzh", "6222"},
        {"NM006", voucher, "tqjnly", 1},
        {"NR015", records, "zrrdahList", json::array({123})},
        {"NM009", certificate, "suffix", "jpg"},
        {"NM010", json::array({request}), "tqjnly", nullptr},
        {"NM020", issued, "kjrqq", 20230401},
        {"NM021", cancel, "nsrlxDm", "1"},
        {"NM022", reminders, "sbxh", nullptr},
        {"NM023", taken, "yqjkbl", "0.5"},
        {"NM024", declined, "", nullptr},
    };
    const auto changed = [](json body, const std::string& key, const json& value) {
        json& target = body.is_array() ? body[0] : body;
        if (key.empty()) target["extra"] = "1";
        else if (value.is_null()) target.erase(key);
        else target[key] = value;
        return body;
    };
    for (const auto& f : flows) {
        EXPECT_EQ(Post(f.Code, changed(f.Body, "", nullptr))["errorCode"], taxsim::kBadScjyPayRequest)
            << f.Code << ": an unknown member";
        if (*f.Key) {
            EXPECT_EQ(Post(f.Code, changed(f.Body, f.Key, f.Value))["errorCode"], taxsim::kBadScjyPayRequest)
                << f.Code << ": " << f.Key;
        }
    }
    for (const auto& f : flows) {
        const json answer = Post(f.Code, f.Body);
        EXPECT_EQ(answer["type"], "SUCCESS") << f.Code << ": " << answer.dump();
    }
}

}  // namespace
