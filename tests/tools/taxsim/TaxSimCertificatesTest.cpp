// The payment certificates as the simulator lists them (NA012) and gives a
// voucher of one again (NA013): the requests checked as the peer checks
// them, and the seeded certificates answered.
#include <gtest/gtest.h>

#include "TaxSim.h"
#include "TaxSimCertificates.h"

namespace certificates_test {

using taxsim::json;

constexpr const char* kDjxh = "10113101000012345678";

class TaxSimCertificatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        agent_.Djxh = kDjxh;
        agent_.Data["certificates"] = json::array(
            {{{"dzsphm", "P1"}, {"jkzt", "02"}, {"skssqq", "2023-01-01"}, {"skssqz", "2023-01-31"},
              {"lines", json::array({{{"zsxmmc", "个人所得税"}, {"zspmmc", "工资薪金所得"}, {"sjje", 12.5}}})}},
             {{"dzsphm", "P2"}, {"jkzt", "01"}, {"skssqq", "2023-02-01"}, {"skssqz", "2023-02-28"}}});
    }
    static json Query(const json& changes = json::object()) {
        json q = {{"nsrlxDm", "1"}, {"nsrdah", kDjxh}, {"dzsphm", ""}, {"kjrqq", ""}, {"kjrqz", ""},
                  {"skssqq", ""},   {"skssqz", ""},    {"jkrqq", ""},  {"jkrqz", ""}};
        for (const auto& [k, v] : changes.items()) v.is_null() ? (void)q.erase(k) : (void)(q[k] = v);
        return q;
    }
    json Ask(json (*handler)(const taxsim::TRequest&, taxsim::TAgent&), const json& body) {
        taxsim::TRequest r;
        r.Djxh = kDjxh;
        r.Body = body;
        return handler(r, agent_);
    }
    static std::vector<std::string> Numbers(const json& answer) {
        std::vector<std::string> out;
        for (const json& c : answer["data"]) out.push_back(c["dzsphm"]);
        return out;
    }

    taxsim::TAgent agent_;
};

TEST_F(TaxSimCertificatesTest, AListIsRefusedUnlessEveryMemberIsATextOfTheRequester) {
    for (const json& changes : {json{{"nsrlxDm", "2"}}, json{{"nsrdah", "10113101000099999999"}},
                                json{{"skssqq", nullptr}}, json{{"jkrqz", 0}}}) {
        const json a = Ask(taxsim::ListCertificates, Query(changes));
        EXPECT_NE(a.value("type", ""), "SUCCESS") << changes.dump();
    }
    const json all = Ask(taxsim::ListCertificates, Query());
    ASSERT_EQ(all.value("type", ""), "SUCCESS") << all.dump();
    EXPECT_EQ(Numbers(all), (std::vector<std::string>{"P1", "P2"}));
    // The period meets the certificates' own; the inner members stay inside.
    const json feb = Ask(taxsim::ListCertificates, Query({{"skssqq", "2023-02-01"}, {"skssqz", "2023-12-31"}}));
    EXPECT_EQ(Numbers(feb), (std::vector<std::string>{"P2"}));
    EXPECT_FALSE(feb["data"][0].contains("lines"));
    EXPECT_EQ(Numbers(Ask(taxsim::ListCertificates, Query({{"dzsphm", "P1"}}))), (std::vector<std::string>{"P1"}));
}

TEST_F(TaxSimCertificatesTest, AVoucherIsGivenAgainOnlyForANumberOfTheRequester) {
    const json body = {{"dzsphm", "P1"}, {"nsrdah", kDjxh}, {"nsrlxDm", "1"}};
    const json a = Ask(taxsim::FetchCertificateVoucher, body);
    ASSERT_EQ(a.value("type", ""), "SUCCESS") << a.dump();
    EXPECT_EQ(a["data"]["dzsphm"], "P1");
    EXPECT_EQ(a["data"]["spMxDTOS"][0]["zsxmmc"], "个人所得税");
    EXPECT_EQ(a["data"]["spMxDTOS"][0]["sjje"], 12.5);
    // A certificate without lines: the text "null".
    EXPECT_EQ(Ask(taxsim::FetchCertificateVoucher, {{"dzsphm", "P2"}, {"nsrdah", kDjxh}, {"nsrlxDm", "1"}})["data"],
              "null");
    for (const json& wrong : {json{{"dzsphm", "P9"}, {"nsrdah", kDjxh}, {"nsrlxDm", "1"}},
                              json{{"dzsphm", "P1"}, {"nsrdah", "x"}, {"nsrlxDm", "1"}},
                              json{{"dzsphm", "P1"}, {"nsrdah", kDjxh}}})
        EXPECT_NE(Ask(taxsim::FetchCertificateVoucher, wrong).value("type", ""), "SUCCESS") << wrong.dump();
}

}  // namespace
