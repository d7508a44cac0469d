// The simulator's business-operation services over loopback HTTP: NR009
// and NR005 answer the seeded figures of the requested investors, the
// queries NR011 to NR021 answer the agent's state (what NR018 and NR021
// submit, NR016 and NR020 answer back); each refuses any request the peer
// would refuse.
#include <gtest/gtest.h>

#include "TaxSim.h"
#include "TaxSimClient.h"
#include "TaxSimScjy.h"

namespace scjy_test {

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

// NR011, NR013, NR016 to NR021: the annual return's, the deferral's and the
// equity report's queries.
class TaxSimScjyQueriesTest : public TaxSimScjyTest {
protected:
    void SetUp() override {
        TaxSimScjyTest::SetUp();
        std::string error;
        ASSERT_TRUE(taxsim::SeedScjyQueries(sim_, kDjxh,
                                            {{"zgswjgDm", kOffice},
                                             {"zxfjkc", {{"DA1", {{"znjyLjye", "24000"}}}, {"DA2", nullptr}}},
                                             {"hnbmd", {{"123", "Y"}}},
                                             {"zhsd", {{"DA1", {{"2023", {{"sfsb", "Y"}}}}}}}},
                                            &error))
            << error;
    }
    json Ask(const char* code, const json& body) {
        return taxsim_test::PostJson(port_, kToken, std::string("/dkdj/") + code, body, kDjxh, nullptr);
    }
    static json Deductions(json people = json::array({"DA1"})) {
        return {{"zrrdahs", std::move(people)},
                {"skssqq", "2023-01-01"},
                {"skssqz", "2023-12-31"},
                {"zxfjkclxDms", {"0201", "0202", "0203", "0204", "0205", "0206"}},
                {"sflj", "1"},
                {"swjgDm", kOffice},
                {"kjywrdah", kDjxh},
                {"sgqxq", ""},
                {"sgqxz", ""}};
    }
    static json With(json body, const char* key, json value) {
        if (value.is_null()) body.erase(key);
        else body[key] = std::move(value);
        return body;
    }
};

TEST_F(TaxSimScjyQueriesTest, EachQueryAnswersTheAgentsState) {
    EXPECT_EQ(Ask("NR011", Deductions())["data"], json::parse(R"([{"znjyLjye":"24000"}])"));
    const json none = Ask("NR011", Deductions(json::array({"DA2"})));
    ASSERT_EQ(none["type"], "SUCCESS") << none.dump();
    EXPECT_TRUE(none["data"].is_null());
    EXPECT_EQ(Ask("NR013", {{"skssnd", "2023"}, {"zrrdahs", {123, "DA1"}}})["data"],
              json::parse(R"([{"zrrdah":"123","sfbmd":"Y"},{"zrrdah":"DA1","sfbmd":"N"}])"));
    EXPECT_EQ(Ask("NR019", {{"zrrdah", "DA1"}, {"skssnd", "2023"}})["data"], json::parse(R"({"sfsb":"Y"})"));
    EXPECT_TRUE(Ask("NR019", {{"zrrdah", "DA1"}, {"skssnd", "2022"}})["data"].is_null());

    const json period = {{"skssqq", "2023-01-01"}, {"skssqz", "2023-03-31"}};
    EXPECT_EQ(Ask("NR016", period)["data"], json::parse(R"({"qyhxlxDm":""})"));
    EXPECT_EQ(Ask("NR018", {{"qyhxlxDm", "03"}, {"mdnd", "2023"}})["type"], "SUCCESS");
    EXPECT_EQ(Ask("NR016", period)["data"], json::parse(R"({"qyhxlxDm":"03"})"));
    EXPECT_FALSE(Ask("NR017", period).contains("data"));

    EXPECT_EQ(Ask("NR020", json::object())["data"], json::array());
    const json report = {{"sfcyqyxtz", "Y"}, {"yxqq", "2023-01-01"}, {"yxqz", "2023-12-31"}, {"xgrq", "2023-02-01"}};
    EXPECT_EQ(Ask("NR021", report)["type"], "SUCCESS");
    const json found = Ask("NR020", {{"bgrqq", "2023-01-01"}, {"bgrqz", "2023-06-30"}});
    ASSERT_EQ(found["data"].size(), 1u) << found.dump();
    EXPECT_EQ(found["data"][0]["qyxtzxxxh"], "QYXTZ1");
    EXPECT_EQ(found["data"][0]["sfcyqyxtz"], "Y");
    EXPECT_EQ(Ask("NR020", {{"bgrqq", "2024-01-01"}, {"bgrqz", "2024-06-30"}})["data"], json::array());
}

TEST_F(TaxSimScjyQueriesTest, RequestsThePeerWouldRefuseAreRefused) {
    const json period = {{"skssqq", "2023-01-01"}, {"skssqz", "2023-03-31"}};
    const json report = {{"sfcyqyxtz", "Y"}, {"yxqq", "2023-01-01"}, {"yxqz", "2023-12-31"}, {"xgrq", "2023-02-01"}};
    const struct {
        const char* name;
        const char* code;
        json body;
    } cases[] = {
        {"NR011 two people", "NR011", Deductions(json::array({"DA1", "DA2"}))},
        {"NR011 a number", "NR011", Deductions(json::array({1}))},
        {"NR011 five kinds", "NR011", With(Deductions(), "zxfjkclxDms", {"0201", "0202", "0203", "0204", "0205"})},
        {"NR011 another kind", "NR011",
         With(Deductions(), "zxfjkclxDms", {"0201", "0202", "0203", "0204", "0205", "0207"})},
        {"NR011 sflj", "NR011", With(Deductions(), "sflj", "0")},
        {"NR011 another office", "NR011", With(Deductions(), "swjgDm", "13101999999")},
        {"NR011 another agent", "NR011", With(Deductions(), "kjywrdah", "10113101000099999999")},
        {"NR011 a member missing", "NR011", With(Deductions(), "sgqxz", nullptr)},
        {"NR011 a member more", "NR011", With(Deductions(), "xm", "张三")},
        {"NR011 not a date", "NR011", With(Deductions(), "skssqq", "20230101")},
        {"NR013 a two-digit year", "NR013", {{"skssnd", "23"}, {"zrrdahs", {"DA1"}}}},
        {"NR013 no numbers", "NR013", {{"skssnd", "2023"}, {"zrrdahs", json::array()}}},
        {"NR013 51 numbers", "NR013", {{"skssnd", "2023"}, {"zrrdahs", json(std::vector<json>(51, "DA1"))}}},
        {"NR013 a fraction", "NR013", {{"skssnd", "2023"}, {"zrrdahs", {1.5}}}},
        {"NR019 a number year", "NR019", {{"zrrdah", "DA1"}, {"skssnd", 2023}}},
        {"NR019 no person", "NR019", {{"zrrdah", ""}, {"skssnd", "2023"}}},
        {"NR016 a half month", "NR016", With(period, "skssqz", "2023-03-15")},
        {"NR017 one day only", "NR017", With(period, "skssqz", nullptr)},
        {"NR018 no code", "NR018", {{"qyhxlxDm", ""}, {"mdnd", "2023"}}},
        {"NR018 no year", "NR018", {{"qyhxlxDm", "03"}}},
        {"NR020 one date", "NR020", {{"bgrqq", "2023-01-01"}}},
        {"NR020 not dates", "NR020", {{"bgrqq", "2023/01/01"}, {"bgrqz", "2023-06-30"}}},
        {"NR021 the serial number", "NR021", With(report, "qyxtzxxxh", "1")},
        {"NR021 no flag", "NR021", With(report, "sfcyqyxtz", nullptr)},
        {"NR021 another flag", "NR021", With(report, "sfcyqyxtz", "是")},
        {"NR021 backwards", "NR021", With(report, "yxqq", "2024-01-01")},
        {"NR021 not a date", "NR021", With(report, "xgrq", "2023-2-1")},
    };
    for (const auto& c : cases) {
        const json answer = Ask(c.code, c.body);
        EXPECT_EQ(answer["type"], "FAIL") << c.name;
        EXPECT_TRUE(answer["errorCode"] == taxsim::kBadScjyRequest || answer["errorCode"] == taxsim::kBadBody)
            << c.name << answer.dump();
    }
    EXPECT_EQ(Ask("NR013", {{"skssnd", "2023"}, {"zrrdahs", json(std::vector<json>(50, "DA1"))}})["type"], "SUCCESS");
}

}  // namespace
