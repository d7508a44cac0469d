// The payment ledger of the simulator over loopback HTTP: the arrears of
// the accepted filings (NM001), their payment by agreement (NM004) and what
// the payment result (NM002) says afterwards, the payer accounts (NM003's
// bank form, NM005) and the payments queued by voucher (J026).
#include "TaxSimDeclareFixture.h"
#include "TaxSimPayment.h"

namespace {

using namespace taxsim_test;

constexpr const char* kSfxyh = "XY-0001";

class TaxSimLedgerTest : public TaxSimDeclareTest {
protected:
    void SetUp() override {
        TaxSimDeclareTest::SetUp();
        FiledAndFedBack("LSH-1", Form().Xml());
        sbxh_ = Kept("LSH-1", "sbxh");
        ASSERT_FALSE(sbxh_.empty());
        Seed("agreements", {{"agreements", json::array({Agreement("02")})}});
    }
    static json Agreement(const std::string& state) {
        return {{"sfxydjuuid", "U-1"},  {"djxh", kDjxh},          {"skssswjgDm", "13101000000"}, {"sfxyh", kSfxyh},
                {"yhhbDm", "102"},      {"yhhbMc", "工商银行"},   {"yhyywdDm", "102331"},        {"xzqhszDm", "310101"},
                {"qsyhhh", "102290"},   {"khyhhh", "102290000"},  {"jkzh", "6222001"},           {"jkzhmc", "测试公司"},
                {"sfxyztDm", state},    {"sfxyyzxx", "验证通过"}, {"sfxyyztgRq", "2019-01-02"},  {"pkbz", "N"}};
    }
    // The agreement as a payment repeats it.
    static json AgreementDTO() {
        const json a = Agreement("02");
        return {{"djxh", a["djxh"]},         {"skssswjgdm", a["skssswjgDm"]}, {"sfxyh", a["sfxyh"]},
                {"yhhbdm", a["yhhbDm"]},     {"yhyywddm", a["yhyywdDm"]},     {"xzqhszdm", a["xzqhszDm"]},
                {"qsyhhh", a["qsyhhh"]},     {"khyhhh", a["khyhhh"]},         {"jkzh", a["jkzh"]},
                {"jkzhmc", a["jkzhmc"]},     {"sfxyztdm", a["sfxyztDm"]},     {"sfxyyzxx", a["sfxyyzxx"]},
                {"sfxyyztgrq", a["sfxyyztgRq"]}, {"pkbz", a["pkbz"]}};
    }
    void Seed(const std::string& name, json request) {
        request["djxh"] = kDjxh;
        std::string error;
        ASSERT_TRUE(taxsim::SeedPaymentControl(sim_, name, request, &error)) << error;
    }
    json Arrears(const json& sbxhs) {
        return Post("NM001", {{"nsrlxDm", "1"}, {"nsrdah", kDjxh}, {"sbxhs", sbxhs}});
    }
    static json Item(const json& line) {
        return {{"sbxh", line["sbxh"]}, {"ybtskxh", line["ybtskxh"]}, {"sjje", line["ybtye"]},
                {"znj", line["znj"]},   {"skssswjgDm", line["skssswjgDm"]}, {"version", line["version"]}};
    }
    json PayRequest(const json& items, const std::string& requestId = "REQ-1") {
        return {{"dljsLx", "2"},
                {"dljsDah", kDjxh},
                {"jyqdDm", "13"},
                {"sfxyInfoDTO", AgreementDTO()},
                {"mxList", json::array({{{"requestId", requestId},
                                         {"nsrlxDm", "1"},
                                         {"nsrdah", kDjxh},
                                         {"kpSkDTOs", items}}})}};
    }
    json OpenItems() {
        json items = json::array();
        const json arrears = Arrears(json::array({sbxh_}));
        for (const json& line : arrears["data"]) items.push_back(Item(line));
        return items;
    }
    json PaymentResult() {
        return Post("NM002", {{"nsrlxDm", "1"}, {"btzdwdjxh", ""}, {"nsrdah", kDjxh}, {"sbxh", sbxh_}});
    }
    static json FirstResult(const json& answer) { return answer["data"][0]["sfxyKkResultList"][0]; }

    std::string sbxh_;
};

TEST_F(TaxSimLedgerTest, AnAcceptedFilingOwesItsTaxAsOneMainLineAndLateFeesAreAddedByHand) {
    json a = Arrears(json::array({sbxh_}));
    ASSERT_EQ(a["type"], "SUCCESS") << a.dump();
    ASSERT_EQ(a["data"].size(), 1u);
    const json main = a["data"][0];
    EXPECT_EQ(main["skzlDm"], "10");
    EXPECT_EQ(main["sbxh"], sbxh_);
    EXPECT_EQ(main["zsSbxh"], sbxh_);
    EXPECT_EQ(main["ybtskxh"], "1");
    EXPECT_EQ(main["ybtye"], "90.00");
    EXPECT_EQ(main["skssqq"], "2019-10-01");
    EXPECT_EQ(main["jkqx"], "2019-11-15");
    EXPECT_FALSE(main.contains("paid")) << "the ledger's own marks stay inside";

    Seed("arrears", {{"lines", json::array({{{"zsSbxh", sbxh_}, {"znj", "1.50"}}})}});
    a = Arrears(json::array({sbxh_}));
    ASSERT_EQ(a["data"].size(), 2u);
    EXPECT_EQ(a["data"][1]["skzlDm"], "20");
    EXPECT_EQ(a["data"][1]["ybtskxh"], "2");
    EXPECT_EQ(a["data"][1]["zsSbxh"], sbxh_);
    EXPECT_NE(a["data"][1]["sbxh"], sbxh_) << "a late fee has its own serial number";
    EXPECT_EQ(a["data"][1]["znj"], "1.50");

    EXPECT_TRUE(Arrears(json::array({"29999"}))["data"].empty()) << "no line of that declaration";
    EXPECT_TRUE(Post("NM001", {{"nsrlxDm", "1"}, {"nsrdah", kOtherDjxh}, {"sbxhs", {sbxh_}}}, kOtherDjxh)["data"]
                    .empty())
        << "another agent owes nothing of it";
}

// An unpaid return the office no longer holds in force owes nothing: its
// amendment owes instead, and an invalidated return owes nothing.
TEST_F(TaxSimLedgerTest, AReplacedOrInvalidatedReturnLeavesTheArrears) {
    ASSERT_EQ(Arrears(json::array({sbxh_}))["data"].size(), 1u);
    TMainForm amended = Form();
    amended.Head["sblxDm"] = "1";
    json body = Request("LSH-A", Package(amended.Xml()));
    body["sblx"] = "1";
    body["ysblsh"] = Kept("LSH-1", "sblsh");
    ASSERT_EQ(Post("ND002", body)["type"], "SUCCESS");
    ASSERT_EQ(Feedback("LSH-A")["data"]["sbjg"], "1");
    const std::string amendment = Kept("LSH-A", "sbxh");
    ASSERT_NE(amendment, sbxh_);
    EXPECT_TRUE(Arrears(json::array({sbxh_}))["data"].empty()) << "the replaced return owes nothing";
    const json owed = Arrears(json::array({amendment}))["data"];
    ASSERT_EQ(owed.size(), 1u);
    EXPECT_EQ(owed[0]["ybtye"], "90.00");

    const json invalid = Post("ND005", {{"ywlxDm", "A061005019"}, {"bmbh", ""}, {"sblsh", Kept("LSH-A", "sblsh")},
                                        {"skssqq", "2019-10-01"}, {"skssqz", "2019-10-31"}, {"swjgDm", "13101000000"}});
    ASSERT_EQ(invalid["data"]["zfjg"], "1") << invalid.dump();
    EXPECT_TRUE(Arrears(json::array({amendment, sbxh_}))["data"].empty()) << "an invalidated return owes nothing";
}

// The period is one ledger: an amendment after a payment owes only what its
// tax exceeds the payment by, in its feedback, arrears and payment result,
// and one below what was paid owes nothing; the office takes the period's
// tax once, whatever the amendments.
TEST_F(TaxSimLedgerTest, AnAmendmentOwesOnlyWhatThePeriodWasNotPaid) {
    ASSERT_EQ(FirstResult(Post("NM004", PayRequest(OpenItems())))["code"], "SUCCESS");
    std::string amended = "LSH-1";
    const auto amend = [&](const std::string& yblsh, const char* ybtse) {
        TMainForm form = Form();
        form.Head["sblxDm"] = "1";
        form.Rows[0]["ybtse"] = ybtse;
        form.SummaryRows[0]["ybtse"] = ybtse;
        json body = Request(yblsh, Package(form.Xml()));
        body["sblx"] = "1";
        body["ysblsh"] = Kept(amended, "sblsh");
        EXPECT_EQ(Post("ND002", body)["type"], "SUCCESS");
        amended = yblsh;
        return Feedback(yblsh)["data"];
    };
    struct TStep {
        const char* Yblsh;
        const char* Tax;
        const char* Owed;  // what the feedback, the arrears and NM002 say is to pay
    };
    // 90.00 paid first, then 300.00 of a 390.00 amendment, then nothing of a 50.00 one.
    const TStep steps[] = {{"LSH-UP", "390", "300.00"}, {"LSH-DOWN", "50", "0.00"}};
    for (const TStep& step : steps) {
        const json fed = amend(step.Yblsh, step.Tax);
        ASSERT_EQ(fed["sbjg"], "1") << fed.dump();
        const bool owed = std::string(step.Owed) != "0.00";
        EXPECT_EQ(fed["sfxyjk"], owed ? "Y" : "N") << step.Yblsh;
        EXPECT_NE(fed["fkxx"].get<std::string>().find(owed ? std::string("应补（退）税额") + step.Owed : "无需补缴"),
                  std::string::npos)
            << fed["fkxx"];
        sbxh_ = Kept(step.Yblsh, "sbxh");
        EXPECT_EQ(Kept(step.Yblsh, "ybtse"), step.Owed);
        EXPECT_EQ(PaymentResult()["data"]["ybtye"], step.Owed) << step.Yblsh;
        const json period = Post("ND004", {{"djxh", kDjxh}, {"bmbh", ""}, {"skssqq", "2019-10-01"},
                                           {"skssqz", "2019-10-31"}, {"ywlxDm", "A061005019"}})["data"];
        EXPECT_EQ(period["ybtse"], step.Owed) << "the period's return in force owes the same";
        const json open = OpenItems();
        ASSERT_EQ(open.size(), owed ? 1u : 0u) << step.Yblsh;
        if (owed) {
            EXPECT_EQ(open[0]["sjje"], step.Owed);
            ASSERT_EQ(FirstResult(Post("NM004", PayRequest(open, std::string("REQ-") + step.Yblsh)))["code"], "SUCCESS");
        }
    }
    int64_t paid = 0;
    const json ledger = taxsim::PaymentLedger(sim_, kDjxh);
    for (const json& line : ledger["lines"]) {
        int64_t cents = 0;
        if (line["paid"] == true && taxsim::StrictCents(line["ybtye"].get<std::string>(), cents)) paid += cents;
    }
    EXPECT_EQ(paid, 39000) << "the period's highest tax, taken once";
}

TEST_F(TaxSimLedgerTest, ADeclarationNumberTravelsAsTextOrInteger) {
    Seed("arrears", {{"lines", json::array({{{"zsSbxh", "123456789"}, {"skzlDm", "10"}, {"ybtye", "5.00"}}})}});
    EXPECT_EQ(Arrears(json::array({123456789}))["data"].size(), 1u);
    EXPECT_EQ(Arrears(json::array({"123456789"}))["data"].size(), 1u);
    for (const json& bad : {json::array({1.5}), json::array({json::object()}), json::array(), json("123")}) {
        const json a = Arrears(bad);
        EXPECT_EQ(a["type"], "FAIL") << bad.dump();
        EXPECT_EQ(a["errorCode"], taxsim::kBadPaymentRequest);
    }
    EXPECT_EQ(Post("NM001", {{"nsrlxDm", "1"}, {"nsrdah", kOtherDjxh}, {"sbxhs", {sbxh_}}})["type"], "FAIL")
        << "nsrdah must be the requester";
}

TEST_F(TaxSimLedgerTest, APaymentThatDoesNotMatchItsLinesIsRefusedAndPaysNothing) {
    const json items = OpenItems();
    ASSERT_EQ(items.size(), 1u);
    ASSERT_EQ(Post("NM004", PayRequest(items, "USED"))["data"][0]["sfcg"], "Y");
    Seed("arrears", {{"lines", json::array({{{"zsSbxh", sbxh_}, {"znj", "2.00"}}})}});
    const json open = OpenItems();
    ASSERT_EQ(open.size(), 1u) << "the main line is paid, the late fee open";

    struct TCase {
        const char* Name;
        json Request;
    };
    auto with = [&](const char* key, const json& value) {
        json r = PayRequest(open);
        r[key] = value;
        return r;
    };
    auto withItem = [&](const char* key, const json& value) {
        json items = open;
        items[0][key] = value;
        return PayRequest(items);
    };
    json otherAgreement = AgreementDTO();
    otherAgreement["jkzh"] = "6222999";
    json twoMx = PayRequest(open);
    twoMx["mxList"].push_back(twoMx["mxList"][0]);
    const TCase cases[] = {
        {"dljsLx", with("dljsLx", "1")},
        {"dljsDah", with("dljsDah", kOtherDjxh)},
        {"jyqdDm", with("jyqdDm", "12")},
        {"agreement field", with("sfxyInfoDTO", otherAgreement)},
        {"two mxList entries", twoMx},
        {"requestId used", PayRequest(open, "USED")},
        {"sjje 0.01 off", withItem("sjje", "0.01")},
        {"znj off", withItem("znj", "2.01")},
        {"version", withItem("version", "2")},
        {"tax office", withItem("skssswjgDm", "13100000000")},
        {"no such line", withItem("ybtskxh", "9")},
        {"the paid line again", PayRequest(items)},
        {"one line twice", PayRequest(json::array({open[0], open[0]}))},
        {"no items", PayRequest(json::array())},
    };
    for (const TCase& c : cases) {
        const json a = Post("NM004", c.Request);
        EXPECT_EQ(a["type"], "FAIL") << c.Name << ": " << a.dump();
        EXPECT_EQ(a["errorCode"], taxsim::kBadPaymentRequest) << c.Name;
    }
    EXPECT_EQ(OpenItems(), open) << "nothing was paid";

    Seed("agreements", {{"agreements", json::array({Agreement("03")})}});
    EXPECT_EQ(Post("NM004", PayRequest(open, "REQ-9"))["type"], "FAIL") << "an agreement not in force";
}

TEST_F(TaxSimLedgerTest, APaidDeclarationLeavesTheArrearsAndItsVouchersArePaid) {
    ASSERT_EQ(PaymentResult()["data"]["spList"][0]["jsztDm"], "A1");
    Seed("accounts", {{"balance", "100.00"}});
    const json a = Post("NM004", PayRequest(OpenItems()));
    ASSERT_EQ(a["type"], "SUCCESS") << a.dump();
    EXPECT_EQ(a["data"][0]["sfcg"], "Y");
    const json result = FirstResult(a);
    EXPECT_EQ(result["code"], "SUCCESS");
    EXPECT_EQ(result["sbxhs"], json::array({sbxh_}));
    EXPECT_FALSE(result["dzsphm"].get<std::string>().empty());

    EXPECT_TRUE(OpenItems().empty());
    const json after = PaymentResult()["data"];
    EXPECT_EQ(after["ybtye"], "0.00");
    EXPECT_EQ(after["spList"][0]["jsztDm"], "A2");
    EXPECT_EQ(taxsim::PaymentLedger(sim_, kDjxh)["balance"], "10.00");
}

TEST_F(TaxSimLedgerTest, TheBalanceOrAScriptedOutcomeDecidesWhatIsPaid) {
    Seed("accounts", {{"balance", "89.99"}});
    json a = Post("NM004", PayRequest(OpenItems(), "REQ-1"));
    EXPECT_EQ(FirstResult(a)["code"], "ERROR");
    EXPECT_EQ(OpenItems().size(), 1u) << "not paid";

    Seed("payment", {{"outcome", "ZTBM"}});
    a = Post("NM004", PayRequest(OpenItems(), "REQ-2"));
    EXPECT_EQ(FirstResult(a)["code"], "ZTBM");
    EXPECT_EQ(OpenItems().size(), 1u);

    Seed("payment", {{"outcome", "failed"}, {"text", "银行系统维护"}});
    a = Post("NM004", PayRequest(OpenItems(), "REQ-3"));
    EXPECT_EQ(a["data"][0]["sfcg"], "N");
    EXPECT_EQ(a["data"][0]["failMsg"], "银行系统维护");
    EXPECT_EQ(OpenItems().size(), 1u);
    EXPECT_EQ(taxsim::PaymentLedger(sim_, kDjxh)["requestIds"], json::array({"REQ-1", "REQ-2", "REQ-3"}));
}

TEST_F(TaxSimLedgerTest, ThePayerAccountsAreAnsweredInBothFormsForTheRequesterOnly) {
    const json nm003 = json::array({{{"yhyywdMc", "工行一支行"}, {"jkzh", "6222001"}, {"jkzhmc", "测试公司"}}});
    const json nm005 = json::array({{{"yhyywdMc", "建行二支行"}, {"yhzh", "6227002"}, {"yhzhmc", "测试公司"}}});
    Seed("accounts", {{"nm003", nm003}, {"nm005", nm005}});
    EXPECT_EQ(Post("NM003", {{"djxh", kDjxh}, {"nsrlxDm", "1"}})["data"], nm003);
    EXPECT_EQ(Post("NM005", {{"djxh", kDjxh}, {"swjgDm", "13101000000"}})["data"], nm005);
    EXPECT_EQ(Post("NM003", {{"djxh", kOtherDjxh}, {"nsrlxDm", "1"}})["type"], "FAIL");
    EXPECT_EQ(Post("NM005", {{"djxh", kDjxh}, {"swjgDm", ""}})["type"], "FAIL");
    EXPECT_EQ(Post("NM003", {{"djxh", kDjxh}, {"nsrlxDm", "1"}, {"xm", ""}})["type"], "FAIL");
}

TEST_F(TaxSimLedgerTest, AVoucherPaymentIsQueuedWhenItsMembersHold) {
    const json good{{"zzdjxh", kDjxh}, {"nsrsbh", kNsrsbh}, {"yzpzxhGridlb", json::array({{{"yzpzxh", "YZ-1"}}, {{"yzpzxh", "YZ-2"}}})},
                    {"sfxyh", kSfxyh}, {"zgswjgDm", "13101000000"}, {"lrrDm", "99999999999"}, {"yblsh", "YB-1"}};
    auto post = [&](const json& body) { return PostJson(port_, kToken, taxsim::kJsonPaymentPath, body, kDjxh); };
    const json a = post(good);
    ASSERT_EQ(a["type"], "SUCCESS") << a.dump();
    const json queued = taxsim::PaymentLedger(sim_, kDjxh)["queued"];
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0]["yzpzxhs"], json::array({"YZ-1", "YZ-2"}));

    const std::pair<const char*, json> faults[] = {
        {"yblsh", "YB-1"},          {"zzdjxh", kOtherDjxh}, {"sfxyh", "XY-NONE"}, {"lrrDm", "1"},
        {"yzpzxhGridlb", json::array()}, {"yzpzxhGridlb", json::array({{{"yzpzxh", ""}}})}, {"nsrsbh", nullptr}};
    for (const auto& [key, value] : faults) {
        json body = Changed(good, {{key, value}});
        if (std::string(key) != "yblsh") body["yblsh"] = "YB-2";
        EXPECT_EQ(post(body)["type"], "FAIL") << key;
    }
    EXPECT_EQ(taxsim::PaymentLedger(sim_, kDjxh)["queued"].size(), 1u);
}

}  // namespace
