// The YKYJ desk of the simulator as its tests reach it over loopback HTTP:
// an agent's token, its return filed from the document format alone, and
// the posts of the business codes.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include "TaxSim.h"
#include "TaxSimClient.h"
#include "TaxSimDeclare.h"
#include "TaxSimFiling.h"
#include "f_HttpClientIntf.h"

namespace taxsim_test {

using taxsim::json;

constexpr const char* kToken = "tok-declare-1";
constexpr const char* kDjxh = "10113101000012345678";
constexpr const char* kOtherDjxh = "10113101000087654321";
constexpr const char* kNsrsbh = "91310000MA1FL0XX1X";

class TaxSimDeclareTest : public ::testing::Test {
protected:
    void SetUp() override {
        taxsim::RegisterBuiltinHandlers(sim_);
        sim_.AddToken(kToken);
        port_ = sim_.Start(0);
        ASSERT_GT(port_, 0);
    }

    static TMainForm Form(const std::string& djxh = kDjxh) {
        TMainForm f(djxh, kNsrsbh, "2019-10-01", "2019-10-31");
        f.AddWage(1, {{"bqsre", "8000"}, {"ljsre", "80000"}, {"ljjbjcfy", "50000"}, {"ljynssde", "30000"},
                      {"ljynse", "900"}, {"ljyingkjse", "900"}, {"ljyiyujse", "810"}, {"ybtse", "90"}});
        f.AddWage(2, {{"bqsre", "4000.5"}, {"ljsre", "40000.5"}});
        return f;
    }
    static std::string Package(const std::string& mainForm, std::vector<std::pair<std::string, std::string>> more = {}) {
        more.insert(more.begin(), {kMainForm, mainForm});
        return Base64(Zip(more));
    }
    static json Request(const std::string& yblsh, const std::string& ywbw, const std::string& djxh = kDjxh) {
        return {{"yblsh", yblsh},        {"djxh", djxh},           {"nsrsbh", kNsrsbh}, {"sblx", "0"},
                {"ysblsh", ""},          {"bmbh", ""},             {"ywbw", ywbw},      {"skssqq", "2019-10-01"},
                {"skssqz", "2019-10-31"}, {"swjgDm", "13101000000"}, {"ywlxDm", "A061005019"}};
    }

    json Post(const std::string& code, const json& body, const std::string& djxh = kDjxh) {
        return PostJson(port_, kToken, "/dkdj/" + code, body, djxh);
    }
    json File(const std::string& yblsh, const std::string& ywbw) { return Post("ND002", Request(yblsh, ywbw)); }
    json Feedback(const std::string& yblsh, const std::string& djxh = kDjxh) {
        return Post("ND003", {{"djxh", djxh}, {"yblsh", yblsh}}, djxh);
    }
    // Files the main form and gives the feedback's data.
    json FiledAndFedBack(const std::string& yblsh, const std::string& mainForm,
                         std::vector<std::pair<std::string, std::string>> more = {}) {
        const json filed = File(yblsh, Package(mainForm, std::move(more)));
        EXPECT_EQ(filed["type"], "SUCCESS") << filed.dump();
        const json fb = Feedback(yblsh);
        EXPECT_EQ(fb["type"], "SUCCESS") << fb.dump();
        EXPECT_EQ(fb["errorCode"], "") << fb.dump();
        return fb.value("data", json::object());
    }

    // The body with the changes: a null member removed, any other set.
    static json Changed(json body, const json& changes) {
        for (const auto& [k, v] : changes.items()) {
            if (v.is_null()) body.erase(k);
            else body[k] = v;
        }
        return body;
    }
    // What the peer keeps of a filing.
    std::string Kept(const std::string& yblsh, const char* key) {
        return taxsim::Filed(sim_, kDjxh, "yblsh", yblsh).value(key, "");
    }
    json Recheck(const std::string& sblsh) { return Post("ND004", {{"djxh", kDjxh}, {"bmbh", ""}, {"sblsh", sblsh}}); }
    void Next(json entry) {
        entry["djxh"] = kDjxh;
        std::string error;
        ASSERT_TRUE(taxsim::ScriptNext(sim_, entry, &error)) << error;
    }

    taxsim::TSimulator sim_;
    int port_ = -1;
};

}  // namespace taxsim_test
