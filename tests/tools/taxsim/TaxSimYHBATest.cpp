// The preferential-treatment filings of the simulator over loopback HTTP:
// what NO007 refuses at once, the NO008 feedback of a kept filing, and the
// control operations shared with the YKYJ filing.
#include <gtest/gtest.h>

#include "TaxSim.h"
#include "TaxSimClient.h"
#include "TaxSimDeclare.h"
#include "TaxSimFiling.h"
#include "TaxSimYHBA.h"

namespace yhba_test {

using taxsim::json;
using namespace taxsim_test;

constexpr const char* kToken = "tok-yhba-1";
constexpr const char* kDjxh = "10113101000012345678";
constexpr const char* kNsrsbh = "91310000MA1FL0XX1X";

class TaxSimYHBATest : public ::testing::Test {
protected:
    void SetUp() override {
        taxsim::RegisterBuiltinHandlers(sim_);
        taxsim::RegisterYHBAHandlers(sim_, {1});
        sim_.AddToken(kToken);
        port_ = sim_.Start(0);
        ASSERT_GT(port_, 0);
    }
    static json Row(const std::string& zzhm) {
        return {{"zrrdah", "A1"}, {"zwxm", "张三"},  {"ywxm", "张三"}, {"sfzjlxDm", "201"},
                {"sfzjhm", zzhm}, {"gjhdqDm", "156"}, {"gpqqsyr", "2021-06-10"}};
    }
    static json Body(json rows, const std::string& bars) {
        return {{"fssgqjlbaZbDTO", {{"nsrdah", kDjxh}, {"bars", bars}, {"gqjlxs", "1"}}},
                {"fssgqjlbaMxDTOList", std::move(rows)}};
    }
    static json Request(const std::string& yblsh, const json& body) {
        return {{"yblsh", yblsh},       {"djxh", kDjxh},       {"nsrsbh", kNsrsbh},
                {"sblx", "0"},          {"bblb", "SB0692"},    {"ywlxDm", "A06100809"},
                {"ywbw", Base64(body.dump())}, {"qsrq", "2024-02-01"}, {"zzrq", "2024-02-29"},
                {"swjgDm", "13101000000"}};
    }
    static json Changed(json request, const std::string& yblsh, const json& body) {
        request["yblsh"] = yblsh;
        request["ywbw"] = Base64(body.dump());
        return request;
    }
    static json Without(json row, const char* key) {
        row.erase(key);
        return row;
    }
    json Post(const std::string& code, const json& body) { return PostJson(port_, kToken, "/dkdj/" + code, body, kDjxh); }
    json Feedback(const std::string& yblsh) {
        return Post("NO008", {{"yblsh", yblsh}, {"djxh", kDjxh}, {"bblb", "SB0692"}, {"ywlxDm", "A06100809"}});
    }

    taxsim::TSimulator sim_;
    int port_ = 0;
};

TEST_F(TaxSimYHBATest, AFilingWaitsItsPollsThenGetsANumber) {
    const json filed = Post("NO007", Request("Y1", Body({Row("1"), Row("2"), Row("1")}, "2")));
    ASSERT_EQ(filed["type"], "SUCCESS") << filed.dump();
    const json pending = Feedback("Y1");
    EXPECT_EQ(pending["type"], "SUCCESS");
    EXPECT_EQ(pending["errorCode"], "10042");
    const json accepted = Feedback("Y1");
    EXPECT_EQ(accepted["errorCode"], "");
    const std::string babh = accepted["data"]["babh"];
    EXPECT_FALSE(babh.empty());
    EXPECT_EQ(Feedback("Y1")["data"]["babh"], babh);
    const json back = taxsim::Filed(sim_, kDjxh, "yblsh", "Y1");
    EXPECT_EQ(back["state"], "accepted");
    EXPECT_EQ(back["body"]["fssgqjlbaMxDTOList"].size(), 3u);
    EXPECT_FALSE(back["envelope"].contains("ywbw"));
    // The YKYJ controls still answer their own.
    EXPECT_TRUE(taxsim::Filed(sim_, kDjxh, "skssqq", "2019-10-01").is_null());
    EXPECT_TRUE(taxsim::ScriptNext(sim_, {{"djxh", kDjxh}, {"code", "ND003"}, {"result", "accepted"}}));
}

TEST_F(TaxSimYHBATest, WhatTheFilingRequestIsRefusedFor) {
    const json ok = Request("Y", Body({Row("1")}, "1"));
    auto with = [&](const char* key, json value) {
        json r = ok;
        if (value.is_null()) r.erase(key);
        else r[key] = std::move(value);
        return r;
    };
    struct TCase {
        const char* Key;
        json Value;
        const char* Reason;
    };
    const TCase cases[] = {
        {"sblx", "1", "sblx"},
        {"djxh", "10113101000099999999", "登记序号"},
        {"bblb", "SB0693", "不支持的报表类别"},
        {"qsrq", "2024-02-02", "自然月"},
        {"zzrq", "2024-03-31", "自然月"},
        {"swjgDm", nullptr, "swjgDm"},
        {"sblx", 0, "不是字符串"},
        {"ywbw", "@@@", "Base64"},
        {"ywbw", Base64(Body({Row("1"), Row("2")}, "1").dump()), "人数bars"},
        {"ywbw", Base64(Body({Without(Row("1"), "zwxm")}, "1").dump()), "zwxm"},
        {"ywbw", Base64(Body({Row("1")}, "1").dump()).substr(4), "备案报文"},
        {"ywbw",
         Base64(json{{"fssgqjlbaZbDTO", {{"nsrdah", "x"}, {"bars", "1"}}}, {"fssgqjlbaMxDTOList", {Row("1")}}}.dump()),
         "nsrdah"},
    };
    int n = 0;
    for (const TCase& c : cases) {
        json r = with(c.Key, c.Value);
        r["yblsh"] = "R" + std::to_string(++n);
        const json answer = Post("NO007", r);
        EXPECT_EQ(answer["type"], "ERROR") << c.Key << " " << answer.dump();
        EXPECT_NE(answer.value("errorMessage", "").find(c.Reason), std::string::npos) << c.Key << " " << answer.dump();
    }
    json badDate = Row("1");
    badDate["gpqqsyr"] = "2021/06/10";
    EXPECT_EQ(Post("NO007", Changed(ok, "R-date", Body({badDate}, "1")))["type"], "ERROR");
    EXPECT_EQ(Post("NO007", Changed(ok, "R-ok", Body({Row("1")}, "1")))["type"], "SUCCESS");
    EXPECT_EQ(Post("NO007", Changed(ok, "R-ok", Body({Row("1")}, "1")))["errorCode"], taxsim::kYHBAUsedYblsh);
    json other = Changed(ok, "R-code", Body({Row("1")}, "1"));
    other["nsrsbh"] = "91310000MA1FL0YY2Y";
    EXPECT_EQ(Post("NO007", other)["errorCode"], taxsim::kYHBAOtherAgent);
}

TEST_F(TaxSimYHBATest, ScriptedOutcomesAndUnknownFilings) {
    ASSERT_TRUE(taxsim::ScriptNext(sim_, {{"djxh", kDjxh}, {"code", "NO008"}, {"result", "refused"}, {"text", "不符合条件。"}}));
    ASSERT_EQ(Post("NO007", Request("Y2", Body({Row("1")}, "1")))["type"], "SUCCESS");
    const json refused = Feedback("Y2");
    EXPECT_EQ(refused["errorCode"], "10043");
    EXPECT_EQ(refused["errorMessage"], "不符合条件。");
    EXPECT_EQ(Feedback("Y2")["errorCode"], "10043");
    const json unknown = Feedback("NEVER");
    EXPECT_EQ(unknown["type"], "ERROR");
    EXPECT_EQ(unknown["errorCode"], taxsim::kYHBAUnknownYblsh);
    EXPECT_FALSE(taxsim::ScriptNext(sim_, {{"djxh", kDjxh}, {"code", "NO008"}, {"result", "maybe"}}));
    ASSERT_TRUE(taxsim::ScriptNext(sim_, {{"djxh", kDjxh}, {"code", "NO007"}, {"result", "refused"}}));
    EXPECT_EQ(Post("NO007", Request("Y3", Body({Row("1")}, "1")))["errorCode"], taxsim::kYHBARefused);
    EXPECT_TRUE(taxsim::Filed(sim_, kDjxh, "yblsh", "Y3").is_null());
}

// ---- instalment filings ----

json InstalmentSummary() {
    json s = json::object();
    for (const char* key : {"baxh", "gxjsqyzsbh", "lxr", "lxdh", "kjdwfzr", "sfdlsb", "slrDm", "slswjgDm", "lrrDm",
                            "xgrDm", "sjgsdq", "sjxgdq", "jyqdDm", "requestid", "qthlff", "dljgr", "dljbr",
                            "dljbrzyzjhm"})
        s[key] = "";
    for (const char* key : {"dlsbrq", "slrq", "lrrq", "xgrq"}) s[key] = "2024-03-05";
    s["nsrdah"] = kDjxh;
    s["zgb"] = "1000000.00";
    s["mgjg"] = "3.50";
    s["bars"] = "1";
    s["gqjgqdffDm"] = "1";
    return s;
}

json InstalmentRow() {
    json r = {{"zrrdah", "A1"}, {"xm", "张三"},      {"sfzjlxDm", "201"},      {"sfzjhm", "1"},
              {"gjhdqDm", "156"}, {"gqjlsj", "2024-01-10"}, {"gfs", "1000"}, {"cgbl", "12.50"},
              {"jsjg", "3500.00"}, {"yjgrsds1", "700.00"}, {"fqjsjehj", "700.00"}};
    for (int n = 1; n <= 5; ++n) {
        r["jhjssj" + std::to_string(n)] = n == 1 ? "2025-01-10" : "";
        r["fqjsje" + std::to_string(n)] = n == 1 ? "700.00" : "0.00";
    }
    return r;
}

TEST_F(TaxSimYHBATest, AnEquityAwardInstalmentFilingIsCheckedMemberByMember) {
    const auto request = [&](const std::string& yblsh, const json& summary, const json& rows) {
        json r = Request(yblsh, json{{"gqjlbazbDTO", summary}, {"gqjlbamxDTOList", rows}});
        r["bblb"] = "SB0696";
        r["ywlxDm"] = "A06100805";
        return r;
    };
    const auto changed = [](json object, const char* key, json value) {
        if (value.is_null()) object.erase(key);
        else object[key] = std::move(value);
        return object;
    };
    const json row = InstalmentRow(), summary = InstalmentSummary();
    const json ok = Post("NO007", request("F-ok", summary, json::array({row, changed(row, "sfzjhm", "2")})));
    ASSERT_EQ(ok["type"], "SUCCESS") << ok.dump();
    EXPECT_EQ(taxsim::Filed(sim_, kDjxh, "yblsh", "F-ok")["body"]["gqjlbamxDTOList"].size(), 2u);
    struct TCase {
        json Summary, Row;
        const char* Reason;
    };
    const TCase cases[] = {
        {changed(summary, "requestid", nullptr), row, "requestid"},
        {changed(summary, "zgb", "1000000"), row, "zgb"},
        {changed(summary, "bars", 1), row, "bars"},
        {changed(summary, "nsrdah", "x"), row, "nsrdah"},
        {summary, changed(row, "jhjssj2", nullptr), "jhjssj2"},
        {summary, changed(row, "jhjssj1", "2025/01/10"), "jhjssj1"},
        {summary, changed(row, "cgbl", "12.5"), "cgbl"},
        {summary, changed(row, "fqjsje2", "0"), "fqjsje2"},
        {summary, changed(row, "fqjsjehj", "700.01"), "fqjsjehj"},
        {summary, changed(row, "gfs", "1,000"), "gfs"},
        {summary, changed(row, "xm", ""), "xm"},
    };
    int n = 0;
    for (const TCase& c : cases) {
        const json answer = Post("NO007", request("F" + std::to_string(++n), c.Summary, json::array({c.Row})));
        EXPECT_EQ(answer["type"], "ERROR") << c.Reason << " " << answer.dump();
        EXPECT_NE(answer.value("errorMessage", "").find(c.Reason), std::string::npos) << answer.dump();
    }
    EXPECT_EQ(Post("NO007", request("F-empty", summary, json::array()))["errorCode"], taxsim::kYHBABadBody);
    // The capitalisation share may carry four decimals; the agent's tax office is the one it filed with.
    json zzgb = Request("Z1", json{{"zzgbbazbDTO", summary}, {"zzgbmxDTOList", json::array({row})}});
    zzgb["bblb"] = "SB0697";
    zzgb["ywlxDm"] = "A06100806";
    json capital = changed(changed(changed(row, "gqjlsj", nullptr), "gfs", nullptr), "jsjg", nullptr);
    capital["cygfs"] = "1000";
    capital["jsje"] = "3500.00";
    capital["cgbl"] = "33.3333";
    json capitalSummary = summary;
    for (const char* key : {"nxse", "zcze", "wfplrzzje", "zbgjzzje", "yygjzzje"}) capitalSummary[key] = "1.00";
    for (const char* key : {"dljgrmc", "dljgjbrxm", "dljgjbrzyzjhm"}) capitalSummary[key] = "";
    capitalSummary["ygrs"] = "12";
    zzgb["ywbw"] = Base64(json{{"zzgbbazbDTO", capitalSummary}, {"zzgbmxDTOList", json::array({capital})}}.dump());
    EXPECT_EQ(Post("NO007", zzgb)["type"], "SUCCESS");
    zzgb["yblsh"] = "Z2";
    zzgb["swjgDm"] = "13101009999";
    EXPECT_EQ(Post("NO007", zzgb)["errorCode"], taxsim::kYHBAOtherAgent);
}

TEST_F(TaxSimYHBATest, ACashRewardFilingIsCheckedMemberByMember) {
    const auto request = [&](const std::string& yblsh, const json& body) {
        json r = Request(yblsh, body);
        r["bblb"] = "SB0699";
        r["ywlxDm"] = "A06100813";
        return r;
    };
    const auto changed = [](json object, const char* key, json value) {
        if (value.is_null()) object.erase(key);
        else object[key] = std::move(value);
        return object;
    };
    json body = {{"nsrdah", kDjxh}, {"qdzhsrje", "2500.5"}, {"qdzhsrsj", "2024-01-10"}, {"tbrq", "2024-02-05"},
                 {"lrrq", "2024-02-05"}, {"xgrq", "2024-02-05"}, {"slrq", "2024-02-05"}};
    for (const char* key : {"baxh", "kjywrlxDm", "kjywrlxbz", "kjcgmc", "kjcglxDm", "fzjgmc1", "kjcgzsbh", "zhfs",
                            "jshtdjjg", "jshtbh", "jshtxmmc", "gsjgwjwh", "gsjgwjmc", "jbr", "slswjgDm", "lrrDm",
                            "xgrDm", "sjgsdq", "sjxgdq", "jyqdDm", "requestid", "slrDm"})
        body[key] = "x";
    const json row = {{"zrrdah", "A1"}, {"xm", "张三"},          {"sfzjlxDm", "201"},       {"sfzjhm", "1"},
                      {"gjhdqDm", "156"}, {"xjjlje", "300"}, {"xjjlqdsj", "2024-01-15"}};
    body["kjryJbqkList"] = json::array({row});
    const json ok = Post("NO007", request("C-ok", body));
    ASSERT_EQ(ok["type"], "SUCCESS") << ok.dump();
    EXPECT_EQ(taxsim::Filed(sim_, kDjxh, "yblsh", "C-ok")["body"]["kjryJbqkList"].size(), 1u);
    EXPECT_EQ(Post("NO007", request("C-none", changed(body, "kjryJbqkList", json::array())))["type"], "SUCCESS");
    const std::pair<json, const char*> cases[] = {
        {changed(body, "jshtxmmc", nullptr), "jshtxmmc"},
        {changed(body, "qdzhsrje", "2,500.50"), "qdzhsrje"},
        {changed(body, "qdzhsrsj", "2024/01/10"), "qdzhsrsj"},
        {changed(body, "nsrdah", "x"), "nsrdah"},
        {changed(body, "kjryJbqkList", nullptr), "kjryJbqkList"},
        {changed(body, "kjryJbqkList", json::array({changed(row, "xjjlje", 300)})), "xjjlje"},
        {changed(body, "kjryJbqkList", json::array({changed(row, "xjjlqdsj", "昨天")})), "xjjlqdsj"},
    };
    int n = 0;
    for (const auto& [changedBody, reason] : cases) {
        const json answer = Post("NO007", request("C" + std::to_string(++n), changedBody));
        EXPECT_EQ(answer["errorCode"], taxsim::kYHBABadBody) << reason << " " << answer.dump();
        EXPECT_NE(answer.value("errorMessage", "").find(reason), std::string::npos) << answer.dump();
    }
}

}  // namespace
