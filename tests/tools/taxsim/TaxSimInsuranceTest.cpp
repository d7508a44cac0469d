// The insurance services of the simulator refuse what the peer refuses: a
// voucher request with any member amiss, downloads and uploads without the
// agent's voucher, outside one month, or with an item not as specified.
#include "TaxSimClient.h"
#include "TaxSimInsurance.h"

namespace insurance_test {

using taxsim::json;

constexpr const char* kToken = "tok-insurance";
constexpr const char* kDjxh = "10113302000012345678";

class TaxSimInsurance : public ::testing::Test {
protected:
    void SetUp() override {
        taxsim::RegisterInsuranceHandlers(sim_);
        sim_.AddToken(kToken, kDjxh);
        port_ = sim_.Start(0);
        ASSERT_GT(port_, 0);
        int status = 0;
        sim_.Control("insurance", {{"djxh", kDjxh}, {"nsrsbh", "330201000001"}, {"sbmm", "pw"}}, true, &status);
        ASSERT_EQ(status, 200);
    }
    static json VoucherRequest() {
        return {{"yblsh", "Y-" + std::to_string(++serial_)}, {"djxh", kDjxh}, {"nsrsbh", "330201000001"},
                {"rzfs", "0001"}, {"sbmm", "pw"}, {"data", "MTAxMTMzMDIwMDAwMTIzNDU2Nzg="}};
    }
    json Voucher(const json& body) { return taxsim_test::PostJson(port_, kToken, "/dkdj/NO005", body, kDjxh); }
    json Insurance(const std::string& code, const json& body, const std::string& voucher,
                   const std::string& djxh = kDjxh) {
        httplib::Client c("127.0.0.1", port_);
        c.set_read_timeout(10, 0);
        auto r = c.Post(("/sxfw/" + code).c_str(), httplib::Headers{{"Sxfw-Qydjxh", djxh}, {"Sxfw-Sfpz", voucher}},
                        body.dump(), "application/json");
        EXPECT_TRUE(r);
        return r ? json::parse(r->body, nullptr, false) : json();
    }
    static json Upload(json item, bool pension) {
        json body = {{"pzzldm", "BDA0610135"}, {"skssqq", "2021-03-01"}, {"skssqz", "2021-03-31"},
                     {"fbscsj", "2021-04-10 09:30:05"}, {"mxsjx", {std::move(item)}}};
        if (pension) body["tbrsf"] = "扣缴义务人";
        return body;
    }
    static json HealthItem() {
        return {{"xm", "张三"}, {"gj", "156"}, {"zjlx", "01"}, {"zjhm", "110105194912310025"},
                {"ssyhm", "201800000000000011"}, {"bdsxrq", "2020-01-01"}, {"ydbf", "200"}, {"bqkcje", "200"}};
    }

    taxsim::TSimulator sim_;
    int port_ = 0;
    static inline int serial_ = 0;
};

TEST_F(TaxSimInsurance, AVoucherRequestMustHoldExactlyItsMembers) {
    const json good = Voucher(VoucherRequest());
    ASSERT_EQ(good["type"], "SUCCESS") << good;
    ASSERT_TRUE(good["data"].is_string());
    struct TCase {
        const char* Member;
        json Value;  // null: left out
    };
    const TCase cases[] = {{"djxh", "10113302000099999999"}, {"nsrsbh", "330201000009"}, {"rzfs", "0002"},
                           {"sbmm", "other"},                {"data", "MTAx"},         {"yblsh", nullptr},
                           {"extra", "1"},                   {"rzfs", 1}};
    for (const TCase& c : cases) {
        json body = VoucherRequest();
        if (c.Value.is_null()) body.erase(c.Member);
        else body[c.Member] = c.Value;
        EXPECT_EQ(Voucher(body)["type"], "FAIL") << c.Member;
    }
    json again = VoucherRequest();
    again["yblsh"] = "Y-1";
    EXPECT_EQ(Voucher(again)["errorCode"], taxsim::kDuplicateYblsh);
}

TEST_F(TaxSimInsurance, DownloadsAnswerTheMonthOnlyUnderTheAgentsVoucher) {
    const std::string voucher = Voucher(VoucherRequest())["data"];
    int status = 0;
    sim_.Control("insurance", {{"djxh", kDjxh}, {"health", {{"202103", {{{"sxclsjid", "L-1"}}}}}}}, true, &status);
    const json month = {{"skssqq", "2021-03-01"}, {"skssqz", "2021-03-31"}};
    const json answer = Insurance("NO009", month, voucher);
    ASSERT_EQ(answer["type"], "SUCCESS") << answer;
    EXPECT_EQ(answer["data"], json::array({{{"sxclsjid", "L-1"}}}));
    EXPECT_EQ(Insurance("NO010", month, voucher)["data"], json::array());
    EXPECT_EQ(Insurance("NO009", month, "forged")["type"], "FAIL");
    EXPECT_EQ(Insurance("NO009", month, voucher, "10113302000099999999")["type"], "FAIL");
    for (const json& wrong : {json{{"skssqq", "2021-03-02"}, {"skssqz", "2021-03-31"}},
                              json{{"skssqq", "2021-03-01"}, {"skssqz", "2021-04-30"}},
                              json{{"skssqq", "2021-02-01"}, {"skssqz", "2021-02-28"}, {"x", "1"}}})
        EXPECT_EQ(Insurance("NO009", wrong, voucher)["type"], "FAIL") << wrong;
    EXPECT_EQ(Insurance("NO009", {{"skssqq", "2020-02-01"}, {"skssqz", "2020-02-29"}}, voucher)["type"], "SUCCESS");
}

TEST_F(TaxSimInsurance, UploadsAreCheckedAndKept) {
    const std::string voucher = Voucher(VoucherRequest())["data"];
    ASSERT_EQ(Insurance("J025", Upload(HealthItem(), false), voucher)["type"], "SUCCESS");
    json noFiler = Upload({{"xm", "张三"}, {"gj", "156"}, {"zjlx", "01"}, {"zjhm", "1"}, {"syylzhbh", "ZH"},
                           {"bsjym", "0001"}, {"sbkcyfq", "2021-03-01"}, {"sbkcyfz", "2021-03-31"}, {"ydbf", "650"},
                           {"bqkcje", "650"}},
                          true);
    ASSERT_EQ(Insurance("J061", noFiler, voucher)["type"], "SUCCESS");
    noFiler.erase("tbrsf");
    EXPECT_EQ(Insurance("J061", noFiler, voucher)["type"], "FAIL");
    struct TCase {
        const char* Member;
        json Value;
    };
    for (const TCase& c : {TCase{"ydbf", 200}, TCase{"ydbf", "2,00"}, TCase{"bdsxrq", "20200101"},
                           TCase{"zjlx", ""}, TCase{"ndbf", 1}, TCase{"xm", nullptr}}) {
        json item = HealthItem();
        if (c.Value.is_null()) item.erase(c.Member);
        else item[c.Member] = c.Value;
        EXPECT_EQ(Insurance("J025", Upload(item, false), voucher)["type"], "FAIL") << c.Member;
    }
    json badHead = Upload(HealthItem(), false);
    badHead["fbscsj"] = "2021-04-10";
    EXPECT_EQ(Insurance("J025", badHead, voucher)["type"], "FAIL");
    badHead = Upload(HealthItem(), false);
    badHead["pzzldm"] = "BDA0610100";
    EXPECT_EQ(Insurance("J025", badHead, voucher)["type"], "FAIL");
    const json kept = sim_.Agent(kDjxh).Data["insurance"]["uploads"];
    EXPECT_EQ(kept["J025"].size(), 1u);
    EXPECT_EQ(kept["J061"].size(), 1u);
}

}  // namespace
