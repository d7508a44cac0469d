// The staff registry of the simulator over loopback HTTP: the checks of a
// submission and of the download, and the persons it keeps.
#include <gtest/gtest.h>
#include <httplib.h>

#include "TaxSim.h"
#include "TaxSimStaff.h"
#include "f_HttpClientIntf.h"

namespace staff_test {

using taxsim::json;

constexpr const char* kToken = "tok-staff-1";
constexpr const char* kDjxh = "10113101000012345678";

class TaxSimStaffTest : public ::testing::Test {
protected:
    void SetUp() override {
        taxsim::RegisterBuiltinHandlers(sim_);
        sim_.AddToken(kToken);
        port_ = sim_.Start(0);
        ASSERT_GT(port_, 0);
    }
    json Post(const std::string& code, const json& body, bool ascii = true) {
        httplib::Client c("127.0.0.1", port_);
        httplib::Headers h{{kv::kHttpTokenHeader, kToken}, {kv::kHttpDjxhHeader, kDjxh}};
        auto r = c.Post(("/dkdj/" + code).c_str(), h, body.dump(-1, ' ', ascii), "application/json");
        if (!r) return json::object();
        return json::parse(r->body, nullptr, false);
    }
    static json Person(const std::string& number) {
        json p = json::object();
        for (const char* k :
             {"djxh", "nsrsbh", "zrrdah", "zwxm", "ywxm", "sfzjlxDm", "sfzjhm", "gjhdqszDm", "csrq", "csdgjhdqszDm",
              "xbDm", "zyDm", "xlDm", "hjszdsjxzqhszDm", "hjszddsxzqhszDm", "hjszdqxxzqhszDm", "hjszdjdxzDm", "hjszdxxdz",
              "jzdsjxzqhszDm", "jzddsxzqhszDm", "jzdqxxzqhszDm", "jzdjdxzDm", "jzdxxdz", "sjhm", "lxfslxDm", "lxfs",
              "cjbz", "cjzjhm", "lsbz", "lszjhm", "glbz", "khhsfxzqhszdm", "khyhDm", "yhzh", "rzsgcylxDm", "rzndjyqxDm",
              "rzsgrq", "lzrq", "gszbgbze", "grtzgbe", "tzbl", "sfjnwzsgr", "jwnsrsbh", "lxdsjxzqhszDm", "lxddsxzqhszDm",
              "lxdqxxzqhszDm", "lxdjdxzDm", "lxdxxdz", "scrjsj", "bnrjsj", "rzqx", "yjljsj", "jnzw", "jwzw", "zfd",
              "jwzfggbdq", "bz", "fddbrxm", "jbrxm", "dljgmc", "dljgjbrxm", "dljgjbrzyzjhm", "dlsbrq", "tbrq", "slrDm",
              "slrq", "slswjgDm", "jyqdDm", "sfkcjcfy"})
            p[k] = "";
        p["zwxm"] = "张三";
        p["sfzjlxDm"] = "201";
        p["sfzjhm"] = number;
        p["gjhdqszDm"] = "156";
        p["csrq"] = "1990-01-01";
        p["rzsgcylxDm"] = "10";
        p["fzzjxxList"] = json::array({{{"sfzjlxDm", ""}, {"sfzjhm", ""}}});
        p["sssyDmList"] = json::array();
        return p;
    }
    static json Submission(json persons) {
        return {{"kjywrdjxh", kDjxh}, {"kjywrmc", "A"}, {"kjywrnsrsbh", "B"}, {"bmbh", ""}, {"nsrlxDm", "1"},
                {"ryxxLb", std::move(persons)}};
    }

    taxsim::TSimulator sim_;
    int port_ = -1;
};

TEST_F(TaxSimStaffTest, ASubmissionThePeerCannotReadIsRefused) {
    struct TCase {
        const char* What;
        std::function<void(json&)> Spoil;
        bool Ascii = true;
    };
    const TCase cases[] = {
        {"a person key missing", [](json& b) { b["ryxxLb"][0].erase("jbrxm"); }},
        {"a person key of another type", [](json& b) { b["ryxxLb"][0]["xbDm"] = 1; }},
        {"the lists not arrays", [](json& b) { b["ryxxLb"][0]["sssyDmList"] = ""; }},
        {"a date of another form", [](json& b) { b["ryxxLb"][0]["csrq"] = "1990/01/01"; }},
        {"an unknown ID type", [](json& b) { b["ryxxLb"][0]["sfzjlxDm"] = "1"; }},
        {"another agent", [](json& b) { b["kjywrdjxh"] = "1"; }},
        {"a top key missing", [](json& b) { b.erase("bmbh"); }},
        {"51 persons", [](json& b) { for (int i = 0; i < 50; ++i) b["ryxxLb"].push_back(Person(std::to_string(i))); }},
        {"characters outside ASCII", [](json&) {}, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        json body = Submission(json::array({Person("110105199001010011")}));
        c.Spoil(body);
        const json answer = Post("NP001", body, c.Ascii);
        EXPECT_EQ(answer["type"], "FAIL");
        EXPECT_EQ(answer["errorCode"], taxsim::kStaffBadRequest);
    }
    EXPECT_EQ(Post("NP001", Submission(json::array({Person("110105199001010011")})))["type"], "SUCCESS");
}

TEST_F(TaxSimStaffTest, AnAcceptedPersonKeepsTheFileNumberAndIsDownloaded) {
    const json first = Post("NP001", Submission(json::array({Person("110105199001010011")})));
    ASSERT_EQ(first["data"][0]["code"], "SUCCESS") << first.dump();
    const std::string zrrdah = first["data"][0]["zrrdah"];
    EXPECT_EQ(Post("NP001", Submission(json::array({Person("110105199001010011")})))["data"][0]["zrrdah"], zrrdah);

    json renamed = Person("110105199001010011");
    renamed["zwxm"] = "张四";
    EXPECT_EQ(Post("NP001", Submission(json::array({renamed})))["data"][0]["code"], taxsim::kStaffOtherName);

    EXPECT_EQ(Post("NP008", {{"token", "T1-x"}, {"zrrdahList", {zrrdah}}})["errorCode"], taxsim::kStaffBadRequest)
        << "a token NP007 did not give";
    const json token = Post("NP007", {{"code", "c"}, {"zrrdah", "z"}, {"bmbh", ""}});
    ASSERT_EQ(token["data"]["zrrJbxxList"].size(), 1u);
    const json persons = Post("NP008", {{"token", token["data"]["token"]}, {"zrrdahList", {zrrdah}}});
    ASSERT_EQ(persons["data"].size(), 1u) << persons.dump();
    EXPECT_EQ(persons["data"][0]["zwxm"], "张三");
    EXPECT_EQ(persons["data"][0]["csrq"], 631123200000) << "midnight of the day in China";

    const json identity = Post("NP003", {{"djxh", kDjxh}, {"bmbh", ""}, {"zrrdahs", json::array({std::stoull(zrrdah)})}});
    ASSERT_EQ(identity["data"].size(), 1u) << identity.dump();
    EXPECT_EQ(identity["data"][0]["sfyzzt"], "1");
}

}  // namespace
