// The report on staff dispatched abroad at the simulator over loopback
// HTTP: what NO007 refuses at once, the numbers NO008 gives, and the change
// filing of an accepted report.
#include <gtest/gtest.h>

#include "TaxSim.h"
#include "TaxSimClient.h"
#include "TaxSimDeclare.h"
#include "TaxSimFiling.h"
#include "TaxSimYHBA.h"

namespace yhbapycj_test {

using taxsim::json;
using namespace taxsim_test;

constexpr const char* kToken = "tok-pycj-1";
constexpr const char* kDjxh = "10113101000012345679";

class TaxSimPYCJTest : public ::testing::Test {
protected:
    void SetUp() override {
        taxsim::RegisterBuiltinHandlers(sim_);
        taxsim::RegisterYHBAHandlers(sim_, {0});
        sim_.AddToken(kToken);
        port_ = sim_.Start(0);
        ASSERT_GT(port_, 0);
    }
    static json Row(int mxxh, const std::string& zzhm) {
        return {{"mxxh", std::to_string(mxxh)}, {"zrrdah", "A1"},         {"xm", "张三"},
                {"sfzjlxDm", "201"},            {"sfzjhm", zzhm},         {"gjhdqDm", "156"},
                {"zwDm", "1"},                  {"pwgjhdq", "840"},       {"jwgzdwmc", "某公司"},
                {"jwgzdwdz", "纽约"},           {"pqqxq", "2023-07-01"}, {"pqqxz", "2025-06-30"},
                {"jnwsr", "800"},               {"jsqk", ""},             {"bz", ""}};
    }
    static json Summary(const std::string& bars = "1") {
        return {{"baxh", ""},         {"babh", ""},          {"nsrdah", kDjxh},     {"lrrDm", "9999999999"},
                {"xgrDm", "9"},       {"sjgsdq", "1"},       {"sjxgdq", "1"},       {"jyqdDm", "13"},
                {"slswjgDm", "1"},    {"slrDm", "9"},        {"slrq", "2024-05-01"}, {"jylxDm", "0"},
                {"nsrlxDm", "1"},     {"pcssnd", "2024"},    {"tbrq", "2024-05-01"}, {"bars", bars},
                {"sfdlsb", "N"}};
    }
    static json Body(json summary, json rows) { return {{"pycjbgZbDTO", std::move(summary)}, {"pycjbgMxDTOS", std::move(rows)}}; }
    static json Request(const std::string& yblsh, const json& body) {
        return {{"yblsh", yblsh},  {"djxh", kDjxh},          {"nsrsbh", "91310000MA1FL0XX2X"},
                {"sblx", "0"},     {"ywlxDm", "A06100911"},   {"ywbw", Base64(body.dump())},
                {"qsrq", "2024-01-01"}, {"zzrq", "2024-12-31"}, {"swjgDm", "13101000000"}};
    }
    json Post(const std::string& code, const json& body) { return PostJson(port_, kToken, "/dkdj/" + code, body, kDjxh); }
    json Feedback(const std::string& yblsh) { return Post("NO008", {{"yblsh", yblsh}, {"ywlxDm", "A06100911"}}); }

    taxsim::TSimulator sim_;
    int port_ = 0;
};

TEST_F(TaxSimPYCJTest, AnAcceptedReportGetsItsNumbersAndMayBeChanged) {
    ASSERT_EQ(Post("NO007", Request("P1", Body(Summary(), {Row(1, "1"), Row(2, "1")})))["type"], "SUCCESS");
    const json accepted = Feedback("P1");
    const std::string babh = accepted["data"]["babh"], baxh = accepted["data"]["baxh"];
    EXPECT_FALSE(babh.empty());
    EXPECT_FALSE(baxh.empty());

    json change = Summary();
    change["jylxDm"] = "1";
    change["baxh"] = baxh;
    change["babh"] = babh;
    const json refiled = Post("NO007", Request("P2", Body(change, {Row(1, "1")})));
    ASSERT_EQ(refiled["type"], "SUCCESS") << refiled.dump();
    const json again = Feedback("P2");
    EXPECT_EQ(again["data"]["babh"], babh);
    EXPECT_EQ(again["data"]["baxh"], baxh);
}

TEST_F(TaxSimPYCJTest, WhatTheReportIsRefusedFor) {
    const auto summaryWith = [](const char* key, const char* value) {
        json s = Summary();
        s[key] = value;
        return s;
    };
    const auto rowWith = [](const char* key, const char* value) {
        json r = Row(1, "1");
        r[key] = value;
        return r;
    };
    const auto envelopeWith = [](const char* key, const char* value) {
        json r = Request("X", Body(Summary(), {Row(1, "1")}));
        r[key] = value;
        return r;
    };
    const struct {
        json Request;
        const char* Reason;
    } cases[] = {
        {envelopeWith("bblb", "SB0699"), "不支持的报表类别"},
        {envelopeWith("qsrq", "2024-02-01"), "自然年"},
        {envelopeWith("zzrq", "2024-01-31"), "自然年"},
        {envelopeWith("sblx", "2"), "sblx"},
        {envelopeWith("extra", "1"), "多余的字段extra"},
        {Request("X", Body(summaryWith("pcssnd", "2023"), {Row(1, "1")})), "派出年度"},
        {Request("X", Body(summaryWith("jylxDm", "1"), {Row(1, "1")})), "未查询到备案序号"},
        {Request("X", Body(summaryWith("baxh", "X1"), {Row(1, "1")})), "新增的报告表"},
        {Request("X", Body(summaryWith("bars", "2"), {Row(1, "1")})), "备案人数"},
        {Request("X", Body(Summary(), json::array())), "没有明细"},
        {Request("X", Body(Summary(), {Row(2, "1")})), "mxxh"},
        {Request("X", Body(Summary(), {rowWith("zwDm", "2")})), "zwDm"},
        {Request("X", Body(Summary(), {rowWith("pwgjhdq", "156")})), "不能为中国"},
        {Request("X", Body(Summary(), {rowWith("pqqxq", "2025-01-01")})), "不包含派出年度"},
        {Request("X", Body(Summary(), {rowWith("jnwsr", "八百")})), "jnwsr"},
    };
    for (const auto& c : cases) {
        const json answer = Post("NO007", c.Request);
        EXPECT_EQ(answer["type"], "ERROR") << c.Reason;
        EXPECT_NE(answer.value("errorMessage", "").find(c.Reason), std::string::npos)
            << c.Reason << " " << answer.dump();
    }
}

}  // namespace
