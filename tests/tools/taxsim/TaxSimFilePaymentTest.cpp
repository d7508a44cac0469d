// The payment over the TaxML file channel as the simulator's acceptance
// service handles it: the arrears detail of seeded returns (6043) and the
// deduction by agreement (6044), each strict about what it receives; the
// services are called directly on the seeded agent.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "TaxSim.h"
#include "TaxSimFilePayment.h"
#include "TaxSimPayment.h"

namespace file_payment_test {

using taxsim::json;

constexpr const char* kDjxh = "10113101000012345678";
constexpr const char* kSfxyh = "XY-1";

class TaxSimFilePaymentTest : public ::testing::Test {
protected:
    void SetUp() override {
        taxsim::RegisterBuiltinHandlers(sim_);
        Seed("agreements", {{"agreements", json::array({{{"sfxyh", kSfxyh}, {"sfxyztDm", "02"}, {"skssswjgDm", "13101000000"}},
                                                        {{"sfxyh", "XY-OLD"}, {"sfxyztDm", "01"}}})}});
        Seed("filereturns",
             {{"returns", json::array({{{"wysbh", "W-1"}, {"sdyf", "202302"}, {"yzpzxh", "YZ-1"},
                                        {"lines", json::array({{{"ybtse", "100.00"}, {"zspmMc", "A&B"}},
                                                               {{"ybtse", "0.50"}, {"yjse", "0.10"}}})}},
                                       {{"wysbh", "W-2"}, {"sdyf", "202303"}, {"yzpzxh", "YZ-2"},
                                        {"lines", json::array({{{"ybtse", "20.00"}}})}}})}});
        agent_ = sim_.Agent(kDjxh);
    }
    void Seed(const std::string& name, json request) {
        request["djxh"] = kDjxh;
        std::string error;
        ASSERT_TRUE(taxsim::SeedPaymentControl(sim_, name, request, &error)) << error;
    }
    taxsim::TTaxMLRequest Arrears(const std::string& wysbh) {
        taxsim::TTaxMLRequest r;
        r.Code = "6043";
        r.Djxh = kDjxh;
        r.Fields = {{"HAS_BODY", "0"}, {"WYSBH", wysbh}};
        return r;
    }
    static std::string Kkqq(const std::string& djxh = kDjxh, const std::string& sfxyh = kSfxyh,
                            const std::string& vouchers = "<yzpzxhGridlb><yzpzxh>YZ-1</yzpzxh></yzpzxhGridlb>",
                            const std::string& zgswjg = "13101000000", const std::string& lrr = "99999999999") {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><kkqq>  <djxh>" + djxh + "</djxh>  <yzpzxhGrid>" + vouchers +
               "</yzpzxhGrid>  <sfxyh>" + sfxyh + "</sfxyh>  <zgswjgDm>" + zgswjg + "</zgswjgDm>  <lrrDm>" + lrr +
               "</lrrDm></kkqq>";
    }
    taxsim::TTaxMLRequest Deduction(const std::string& kkqq) {
        taxsim::TTaxMLRequest r;
        r.Code = "6044";
        r.Djxh = kDjxh;
        r.Fields = {{"HAS_BODY", "1"}};
        r.Files["kkqq.xml"] = kkqq;
        return r;
    }
    static pugi::xml_node Grid(pugi::xml_document& doc, const taxsim::TTaxMLAnswer& a, const char* file) {
        const auto it = a.Files.find(file);
        EXPECT_NE(it, a.Files.end()) << file;
        if (it == a.Files.end()) return {};
        EXPECT_TRUE(doc.load_string(it->second.c_str())) << it->second;
        return doc.child("taxML").child("yzxxGrid");
    }
    bool Paid(const char* wysbh) {
        for (const json& r : agent_.Data["filePayment"]["returns"])
            if (r["wysbh"] == wysbh) return r["paid"].get<bool>();
        return false;
    }

    taxsim::TSimulator sim_;
    taxsim::TAgent agent_;
};

TEST_F(TaxSimFilePaymentTest, TheArrearsDetailListsTheOpenLinesOfTheReturnsAsked) {
    const taxsim::TTaxMLAnswer a = taxsim::ArrearsDetail(Arrears("W-2,W-1"), agent_);
    EXPECT_EQ(a.Code, "");
    pugi::xml_document doc;
    const pugi::xml_node grid = Grid(doc, a, "YZXX.xml");
    std::vector<std::string> seen;
    for (const pugi::xml_node line : grid.children("yzxxGridlb"))
        seen.push_back(std::string(line.child_value("wysbh")) + "/" + line.child_value("yzpzmxxh"));
    EXPECT_EQ(seen, (std::vector<std::string>{"W-2/1", "W-1/1", "W-1/2"}));
    const pugi::xml_node first = grid.child("yzxxGridlb");
    EXPECT_STREQ(first.child_value("yzpzxh"), "YZ-2");
    EXPECT_STREQ(first.child_value("skssqq"), "2023-03-01");
    EXPECT_STREQ(first.child_value("skssqz"), "2023-03-31");
    EXPECT_STREQ(first.child_value("jkqx"), "2023-04-15");
    EXPECT_STREQ(first.child_value("sl1"), "0.03");
    EXPECT_STREQ(grid.child("yzxxGridlb").next_sibling().child_value("zspmMc"), "A&B") << "escaped and read back";
}

TEST_F(TaxSimFilePaymentTest, TheArrearsDetailRefusesWhatIsNotTheRequestersReturns) {
    const struct {
        const char* Name;
        const char* Wysbh;
        bool Body;
        const char* Code;
    } cases[] = {
        {"no number", "", false, "8001"},       {"an empty entry", "W-1,", false, "8001"},
        {"twice", "W-1,W-1", false, "8001"},    {"unknown", "W-1,W-9", false, "9002"},
        {"with a data part", "W-1", true, "8001"},
    };
    for (const auto& c : cases) {
        taxsim::TTaxMLRequest r = Arrears(c.Wysbh);
        if (c.Body) r.Files["x.xml"] = "<x/>";
        const taxsim::TTaxMLAnswer a = taxsim::ArrearsDetail(r, agent_);
        EXPECT_EQ(a.Code, c.Code) << c.Name << ": " << a.Message;
        EXPECT_TRUE(a.Files.empty()) << c.Name;
    }
    taxsim::TAgent stranger;
    stranger.Djxh = "10113101000087654321";
    EXPECT_EQ(taxsim::ArrearsDetail(Arrears("W-1"), stranger).Code, "9002");
}

TEST_F(TaxSimFilePaymentTest, TheNextArrearsAnswerCanBeBusyOrEmpty) {
    // Scripted answers are taken in the order they were queued, one a request.
    Seed("filereturns", {{"next", {{"code", "6043"}, {"outcome", "9999"}}}});
    Seed("filereturns", {{"next", {{"code", "6043"}, {"outcome", "empty"}}}});
    agent_ = sim_.Agent(kDjxh);
    for (const char* outcome : {"9999", "empty"}) {
        const taxsim::TTaxMLAnswer a = taxsim::ArrearsDetail(Arrears("W-1"), agent_);
        EXPECT_EQ(a.Code, outcome == std::string("9999") ? "9999" : "") << outcome;
        EXPECT_TRUE(a.Files.empty()) << outcome;
    }
    EXPECT_EQ(taxsim::ArrearsDetail(Arrears("W-1"), agent_).Files.size(), 1u);
    std::string error;
    EXPECT_FALSE(taxsim::SeedPaymentControl(sim_, "filereturns",
                                            {{"djxh", kDjxh}, {"next", {{"code", "6044"}, {"outcome", "9999"}}}}, &error));
    EXPECT_FALSE(error.empty());
}

TEST_F(TaxSimFilePaymentTest, ADeductionPaysEachVoucherTheBalanceCovers) {
    Seed("accounts", {{"balance", "100.50"}});
    agent_ = sim_.Agent(kDjxh);
    const std::string both = "<yzpzxhGridlb><yzpzxh>YZ-1</yzpzxh></yzpzxhGridlb><yzpzxhGridlb><yzpzxh>YZ-2</yzpzxh></yzpzxhGridlb>";
    const taxsim::TTaxMLAnswer a = taxsim::DeductByFile(Deduction(Kkqq(kDjxh, kSfxyh, both)), agent_);
    ASSERT_EQ(a.Code, "") << a.Message;
    pugi::xml_document doc;
    const pugi::xml_node grid = Grid(doc, a, "KKFK.xml");
    const pugi::xml_node first = grid.child("yzxxGridlb"), second = first.next_sibling("yzxxGridlb");
    EXPECT_STREQ(first.child_value("kkfhDm"), "000");
    EXPECT_STREQ(first.child_value("sjse"), "100.50");
    EXPECT_STRNE(first.child_value("dzsphm"), "");
    EXPECT_STREQ(first.child("szmxGrid").child("szmxGridlb").child_value("yzpzxh"), "YZ-1");
    EXPECT_STREQ(first.child("szmxGrid").child("szmxGridlb").child_value("sl"), "0.03");
    EXPECT_STREQ(second.child_value("kkfhDm"), "002");
    EXPECT_STREQ(second.child_value("kkfhmc"), "账户余额不足");
    EXPECT_TRUE(Paid("W-1"));
    EXPECT_FALSE(Paid("W-2"));
    // A paid voucher is no longer open.
    EXPECT_EQ(taxsim::DeductByFile(Deduction(Kkqq()), agent_).Code, "9002");
    EXPECT_EQ(taxsim::ArrearsDetail(Arrears("W-1"), agent_).Files.size(), 0u);
}

TEST_F(TaxSimFilePaymentTest, ADeductionTheOfficeCannotCarryOutPaysNothing) {
    const std::string twice = "<yzpzxhGridlb><yzpzxh>YZ-1</yzpzxh></yzpzxhGridlb><yzpzxhGridlb><yzpzxh>YZ-1</yzpzxh></yzpzxhGridlb>";
    const struct {
        const char* Name;
        std::string Kkqq;
        const char* Code;
        const char* Says;
    } cases[] = {
        {"byte-order mark", "\xEF\xBB\xBF" + Kkqq(), "8001", "字节顺序标记"},
        {"not XML", "<kkqq><djxh>", "8001", "不是合法的XML"},
        {"a raw ampersand", Kkqq(kDjxh, "a&b"), "8001", "不是合法的XML"},
        {"another root", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><kk/>", "8001", "根节点"},
        {"an element missing", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><kkqq><djxh>1</djxh></kkqq>", "8001", "恰有一个"},
        {"an unknown element", Kkqq().insert(Kkqq().size() - 7, "<x/>"), "8001", "不认识的节点"},
        {"no voucher", Kkqq(kDjxh, kSfxyh, ""), "8001", "没有应征凭证"},
        {"another agent", Kkqq("10113101000087654321"), "9002", "登记序号"},
        {"an unknown agreement", Kkqq(kDjxh, "XY-9"), "9002", "不存在或未生效"},
        {"an agreement not in force", Kkqq(kDjxh, "XY-OLD"), "9002", "不存在或未生效"},
        {"another tax office", Kkqq(kDjxh, kSfxyh, "<yzpzxhGridlb><yzpzxh>YZ-1</yzpzxh></yzpzxhGridlb>", "1"), "9002",
         "zgswjgDm"},
        {"another operator", Kkqq(kDjxh, kSfxyh, "<yzpzxhGridlb><yzpzxh>YZ-1</yzpzxh></yzpzxhGridlb>", "13101000000", "1"),
         "9002", "lrrDm"},
        {"an unknown voucher", Kkqq(kDjxh, kSfxyh, "<yzpzxhGridlb><yzpzxh>YZ-9</yzpzxh></yzpzxhGridlb>"), "9002",
         "没有待缴的税款"},
        {"a voucher twice", Kkqq(kDjxh, kSfxyh, twice), "9002", "重复"},
    };
    for (const auto& c : cases) {
        const taxsim::TTaxMLAnswer a = taxsim::DeductByFile(Deduction(c.Kkqq), agent_);
        EXPECT_EQ(a.Code, c.Code) << c.Name << ": " << a.Message;
        EXPECT_NE(a.Message.find(c.Says), std::string::npos) << c.Name << ": " << a.Message;
        EXPECT_TRUE(a.Files.empty()) << c.Name;
    }
    taxsim::TTaxMLRequest two = Deduction(Kkqq());
    two.Files["other.xml"] = "<x/>";
    EXPECT_EQ(taxsim::DeductByFile(two, agent_).Code, "8001");
    EXPECT_FALSE(Paid("W-1"));
    EXPECT_TRUE(agent_.Data["filePayment"]["deductions"].empty());
}

TEST_F(TaxSimFilePaymentTest, SeededReturnsAreChecked) {
    const struct {
        const char* Name;
        json Return;
    } cases[] = {
        {"no number", {{"sdyf", "202301"}, {"lines", json::array({json::object()})}}},
        {"a known number", {{"wysbh", "W-1"}, {"sdyf", "202301"}, {"lines", json::array({json::object()})}}},
        {"no period", {{"wysbh", "W-7"}, {"sdyf", "2023-01"}, {"lines", json::array({json::object()})}}},
        {"no lines", {{"wysbh", "W-7"}, {"sdyf", "202301"}, {"lines", json::array()}}},
        {"a line of numbers", {{"wysbh", "W-7"}, {"sdyf", "202301"}, {"lines", json::array({{{"ybtse", 1}}})}}},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(taxsim::SeedPaymentControl(sim_, "filereturns",
                                                {{"djxh", kDjxh}, {"returns", json::array({c.Return})}}, &error))
            << c.Name;
        EXPECT_FALSE(error.empty()) << c.Name;
    }
}

}  // namespace
