// The bank-side payment vouchers as the simulator issues them: SKCX.xml
// read as strictly as the peer reads it, the vouchers of a seeded return,
// and the amount in capital numerals the peer writes.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "TaxSim.h"
#include "TaxSimDesk.h"
#include "TaxSimFilePayment.h"
#include "TaxSimPayment.h"
#include "TaxSimVouchers.h"

namespace vouchers_test {

using taxsim::json;

constexpr const char* kDjxh = "10113101000012345678";
constexpr const char* kNsrsbh = "310101000001";

class TaxSimVouchersTest : public ::testing::Test {
protected:
    void SetUp() override {
        taxsim::RegisterBuiltinHandlers(sim_);
        std::string error;
        ASSERT_TRUE(taxsim::SeedPaymentControl(
            sim_, "filereturns",
            {{"djxh", kDjxh},
             {"returns", json::array({{{"wysbh", "W-1"}, {"sdyf", "202302"}, {"yzpzxh", "YZ-1"},
                                       {"lines", json::array({{{"ybtse", "100.00"}},
                                                              {{"ybtse", "0.50"}, {"pzxh", "2"}}})}}})}},
            &error))
            << error;
        agent_ = sim_.Agent(kDjxh);
    }
    static std::string Skcx(const std::string& type = "HXZGZS10007Request",
                            const std::string& ns = taxsim::kTaxMLNamespace, const std::string& wysbh = "W-1",
                            const std::string& extra = "") {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><taxML xsi:type=\"" + type +
               "\" bbh=\"String\" xmlbh=\"String\" xmlmc=\"String\" xsi:schemaLocation=\"" + ns + " " +
               taxsim::kVoucherRequestSchema + "\" xmlns=\"" + ns +
               "\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><djxh>" + kDjxh +
               "</djxh><swjgdm>13302000000</swjgdm><nsrsbh>" + kNsrsbh + "</nsrsbh><wysbh>" + wysbh + "</wysbh>" +
               extra + "</taxML>";
    }
    taxsim::TTaxMLAnswer Ask(const std::string& skcx, const char* file = "SKCX.xml") {
        taxsim::TTaxMLRequest r;
        r.Code = "6060";
        r.Djxh = kDjxh;
        r.Fields = {{"HAS_BODY", "1"}, {"SENDER", kNsrsbh}};
        r.Files[file] = skcx;
        return taxsim::IssueVouchersByFile(r, agent_);
    }

    taxsim::TSimulator sim_;
    taxsim::TAgent agent_;
};

TEST_F(TaxSimVouchersTest, AQueryThePeerCannotReadOrWillNotAnswerIsRefused) {
    const struct {
        const char* Name;
        std::string Xml;
        const char* File;
        const char* Code;
    } cases[] = {
        {"other file", Skcx(), "kkqq.xml", taxsim::kTaxMLBadRequest},
        {"not XML", "<taxML", "SKCX.xml", taxsim::kTaxMLBadRequest},
        {"type", Skcx("HXZGZS10006Request"), "SKCX.xml", taxsim::kTaxMLBadRequest},
        {"namespace", Skcx("HXZGZS10007Request", "http://example.org/"), "SKCX.xml", taxsim::kTaxMLBadRequest},
        {"element twice", Skcx("HXZGZS10007Request", taxsim::kTaxMLNamespace, "W-1", "<wysbh>W-1</wysbh>"),
         "SKCX.xml", taxsim::kTaxMLBadRequest},
        {"unknown return", Skcx("HXZGZS10007Request", taxsim::kTaxMLNamespace, "W-9"), "SKCX.xml",
         taxsim::kTaxMLRefused},
    };
    for (const auto& c : cases) {
        const taxsim::TTaxMLAnswer a = Ask(c.Xml, c.File);
        EXPECT_EQ(a.Code, c.Code) << c.Name << ": " << a.Message;
        EXPECT_TRUE(a.Files.empty()) << c.Name;
    }
}

TEST_F(TaxSimVouchersTest, AReturnIsIssuedOneVoucherPerGroupAndTheSameWhenAskedAgain) {
    const taxsim::TTaxMLAnswer first = Ask(Skcx());
    ASSERT_EQ(first.Code, "") << first.Message;
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(first.Files.at("JKXX.xml").c_str()));
    const pugi::xml_node grid = doc.child("taxML").child("jkxxGrid");
    const pugi::xml_node one = grid.first_child(), two = one.next_sibling();
    ASSERT_TRUE(one && two);
    EXPECT_STREQ(one.child_value("yjse"), "100.00");
    EXPECT_STREQ(one.child_value("cnyjse"), "壹佰元整");
    EXPECT_STREQ(two.child_value("cnyjse"), "伍角整");
    EXPECT_STRNE(one.child_value("dzsphm"), two.child_value("dzsphm"));
    EXPECT_EQ(std::string(one.child_value("qrCode")).rfind("Qk", 0), 0u) << "Base64 of a bitmap begins \"Qk\"";
    EXPECT_EQ(Ask(Skcx()).Files.at("JKXX.xml"), first.Files.at("JKXX.xml"));
}

TEST_F(TaxSimVouchersTest, OnlyTheRequestersUnpaidVouchersAreCancelled) {
    const taxsim::TTaxMLAnswer issued = Ask(Skcx());
    ASSERT_EQ(issued.Code, "") << issued.Message;
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(issued.Files.at("JKXX.xml").c_str()));
    const pugi::xml_node one = doc.child("taxML").child("jkxxGrid").first_child();
    const std::string first = one.child_value("dzsphm"), second = one.next_sibling().child_value("dzsphm");
    const auto request = [](const std::string& djxh, const json& body) {
        taxsim::TRequest r;
        r.Djxh = djxh;
        r.Body = body;
        return r;
    };
    const auto j015 = [&](const std::string& djxh, const json& grid, taxsim::TAgent& agent) {
        return taxsim::CancelVouchersByJson(request(djxh, {{"pzzfxxGrid", grid}}), agent);
    };

    // Another agent knows none of them.
    taxsim::TAgent other;
    other.Djxh = "10113101000087654321";
    json answer = j015(other.Djxh, json::array({{{"swjg", "13302000000"}, {"dzsphm", first}}}), other);
    ASSERT_EQ(answer["data"].size(), 1u) << answer.dump();
    EXPECT_EQ(answer["data"][0]["kkfhDm"], "001");
    answer = taxsim::CancelVoucherByCloud(request(other.Djxh, {{"nsrlxDm", "1"}, {"nsrdah", other.Djxh}, {"dzsphm", first}}),
                                          other);
    EXPECT_NE(answer["type"], "SUCCESS") << answer.dump();
    EXPECT_NE(taxsim::Text(answer, "errorMessage"), "") << answer.dump();

    // A request with one bad entry cancels nothing.
    answer = j015(kDjxh, json::array({{{"swjg", "13302000000"}, {"dzsphm", first}}, {{"dzsphm", second}}}), agent_);
    EXPECT_NE(answer["type"], "SUCCESS") << answer.dump();
    // The requester's own: the first cancelled once, the second by the cloud channel.
    answer = j015(kDjxh, json::array({{{"swjg", "13302000000"}, {"dzsphm", first}}, {{"swjg", "13302000000"}, {"dzsphm", first}}}),
                  agent_);
    ASSERT_EQ(answer["data"].size(), 2u) << answer.dump();
    EXPECT_EQ(answer["data"][0]["kkfhDm"], "000");
    EXPECT_EQ(answer["data"][1]["kkfhDm"], "001");
    const json cloud = {{"nsrlxDm", "1"}, {"nsrdah", kDjxh}, {"dzsphm", second}};
    EXPECT_EQ(taxsim::CancelVoucherByCloud(request(kDjxh, cloud), agent_)["type"], "SUCCESS");
    EXPECT_NE(taxsim::CancelVoucherByCloud(request(kDjxh, cloud), agent_)["type"], "SUCCESS");
}

TEST(TaxSimCapitalAmount, WritesTheZerosOnce) {
    const std::pair<int64_t, const char*> cases[] = {
        {1, "壹分"},           {1000, "壹拾元整"},         {100150, "壹仟零壹元伍角整"},
        {10000000000, "壹亿元整"}, {10001000000, "壹亿零壹万元整"}, {123456, "壹仟贰佰叁拾肆元伍角陆分"},
        {105, "壹元零伍分"},
    };
    for (const auto& [cents, words] : cases) EXPECT_EQ(taxsim::CapitalAmount(cents), words) << cents;
}

}  // namespace
