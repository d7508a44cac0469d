// The payment certificates of the agent by "NA012" with the state, payment
// way and levy-voucher kind filters, and a bank-side voucher of one of them
// fetched again by "NA013" and written as the voucher workbook.
#include <gtest/gtest.h>

#include <filesystem>

#include "PaymentVoucherBookEnv.h"
#include "f_TaxPayG3Lists.h"
#include "f_TaxPayG3Records.h"
#include "f_TaxPayG3VoucherBook.h"

namespace kv::test {
namespace {

class Certificates : public PaymentVoucherBooks {
protected:
    void Seed(const json& certificates) {
        int status = 0;
        sim_.Control("certificates", {{"djxh", kDjxh}, {"certificates", certificates}}, true, &status);
        ASSERT_EQ(status, 200);
    }
    static json Kinds(std::initializer_list<const char*> codes) {
        json out = json::array();
        for (const char* c : codes) out.push_back({{"yzpzzlDm", c}});
        return out;
    }
    // Four certificates: issued with one accepted kind, of kinds outside
    // the accepted set only, paid at a bank counter, in processing.
    void FourCertificates() {
        Seed(json::array(
            {{{"dzsphm", "A1"}, {"spXjqx", "2026-12-15"}, {"sjzje", "12.30"}, {"kjrq", "2026-11-20"}, {"jkrq", "null"},
              {"jkzt", "01"}, {"skjnfs", "1"}, {"yzpzzlDTOS", Kinds({"ZZZ0000001", "BDA0611062"})}},
             {{"dzsphm", "A2"}, {"sjzje", "5"}, {"kjrq", "2026-11-20"}, {"jkrq", "null"}, {"jkzt", "01"},
              {"skjnfs", "1"}, {"yzpzzlDTOS", Kinds({"ZZZ0000001", "BDA061106"})}},
             {{"dzsphm", "A3"}, {"sjzje", "1,000"}, {"kjrq", "2026-11-21"}, {"jkrq", "2026-11-25"}, {"jkzt", "02"},
              {"skjnfs", "2"}, {"yzpzzlDTOS", Kinds({"BDA0611065"})}},
             {{"dzsphm", "A4"}, {"sjzje", "7.5"}, {"kjrq", "null"}, {"jkrq", "null"}, {"jkzt", "04"}, {"skjnfs", "1"},
              {"yzpzzlDTOS", Kinds({"BDA0010003", "BDA0611068"})}}}));
    }
    std::vector<std::string> Listed(int state, const std::string& way = {}) {
        IPtr<ITaxPayG3PCQueryCondition> c = manager_->NewPCQueryCondition();
        c->Reset();
        c->SetJKZT(state);
        c->SetSKJNFS(way);
        IPtr<ITaxPayJSPZItems> list;
        EXPECT_EQ(manager_->DownLoadJSPZItems(list, c.get(), nullptr), 0) << Error();
        std::vector<std::string> out;
        for (int i = 0; list && i < list->GetCount(); ++i) {
            IPtr<ITaxPayJSPZItem> item;
            list->GetItem(i, item);
            out.push_back(item->GetDZSPHM());
        }
        return out;
    }
    static IPtr<ITaxPayJSPZItem> Certificate(const std::string& dzsphm) {
        IPtr<ITaxPayJSPZItem> c(New<TTaxPayJSPZItem>());
        c->SetDZSPHM(dzsphm);
        return c;
    }
    using V = std::vector<std::string>;
};

TEST_F(Certificates, TheListKeepsAcceptedKindsAndFiltersByStateAndPaymentWay) {
    FourCertificates();
    IPtr<ITaxPayG3PCQueryCondition> c = manager_->NewPCQueryCondition();
    c->Reset();
    c->SetSDYF_Q("2026-11-01");
    c->SetSDYF_Z("2026-11-30");
    IPtr<ITaxPayJSPZItems> list;
    ASSERT_EQ(manager_->DownLoadJSPZItems(list, c.get(), nullptr), 0) << Error();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->GetCount(), 3);
    IPtr<ITaxPayJSPZItem> first, third;
    list->GetItem(0, first);
    list->GetItem(2, third);
    EXPECT_EQ(first->GetDZSPHM(), "A1");
    EXPECT_EQ(first->GetYZPZZLDM(), "BDA0611062");
    EXPECT_EQ(first->GetSPXJQX(), "2026-12-15");
    EXPECT_EQ(first->GetSJZJE(), Currency::FromDouble(12.30));
    EXPECT_EQ(first->GetKJRQ(), "2026-11-20");
    EXPECT_EQ(first->GetJKRQ(), "");  // "null": not paid
    EXPECT_EQ(first->GetJKZT(), "01");
    EXPECT_EQ(third->GetKJRQ(), "");
    EXPECT_EQ(third->GetYZPZZLDM(), "BDA0010003,BDA0611068");

    const std::vector<json> sent = Sent("/dkdj/NA012");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], json({{"nsrlxDm", "1"}, {"nsrdah", kDjxh}, {"dzsphm", ""}, {"kjrqq", ""}, {"kjrqz", ""},
                             {"skssqq", "2026-11-01"}, {"skssqz", "2026-11-30"}, {"jkrqq", ""}, {"jkrqz", ""}}));

    EXPECT_EQ(Listed(2), V({"A3"}));
    EXPECT_EQ(Listed(4), V({"A4"}));
    EXPECT_EQ(Listed(3), V());
    EXPECT_EQ(Listed(-1, "1"), V({"A1", "A4"}));
    EXPECT_EQ(Listed(1, "2"), V());
    // A new condition's state 0 is none of the certificate states: all are listed.
    EXPECT_EQ(Listed(0), V({"A1", "A3", "A4"}));
}

TEST_F(Certificates, AMissingConditionOrAnswerWithoutDataLeavesNothing) {
    IPtr<ITaxPayJSPZItems> list;
    EXPECT_EQ(manager_->DownLoadJSPZItems(list, nullptr, nullptr), -1);
    EXPECT_TRUE(Sent("/dkdj/NA012").empty());
    sim_.Register("NA012", [](const taxsim::TRequest&, taxsim::TAgent&) {
        json answer = taxsim::Success();
        answer["data"] = "null";
        return answer;
    });
    list = IPtr<ITaxPayJSPZItems>(New<TTaxPayJSPZItems>());
    list->Add(Certificate("OLD").get());
    EXPECT_EQ(manager_->DownLoadJSPZItems(list, manager_->NewPCQueryCondition().get(), nullptr), -1);
    EXPECT_EQ(Error(), "没有返回信息。");
    EXPECT_EQ(list->GetCount(), 0);
}

TEST_F(Certificates, AnIssuedVoucherIsListedAndWrittenAgainWithTodayAndTheBankGiven) {
    Declaration("C-1", month_, 2, 3, 0, "7001");
    Owes(json::array({MainLine("7001", "150.00", "1.50")}));
    IPtr<ITaxPayG3PCItems> batches = Arrears(month_, month_);
    IPtr<ITaxPayYHDJKPZItems> vouchers = Only({"C-1"});
    ASSERT_EQ(manager_->PrintYHJKPZ_Cloud(vouchers.get(), batches.get(), nullptr), 0) << Error();
    const std::string number = History("YHDZSPHM", "C-1");
    ASSERT_EQ(Listed(1), V({number}));

    IPtr<ITaxPayG3YHXXItem> bank(New<TTaxPayG3YHXXItem>());
    bank->SetFKRMC("宁波测试有限公司");
    bank->SetKHYHMC("工商银行宁波分行");
    bank->SetFKRZH("6222000011112222");
    ASSERT_EQ(manager_->ReExportYHDJKPZ(Certificate(number).get(), bank.get(), Target("重开.xlsx"), nullptr), 0)
        << Error();
    const std::vector<json> sent = Sent("/dkdj/NA013");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], json({{"dzsphm", number}, {"nsrdah", kDjxh}, {"nsrlxDm", "1"}}));
    json book = ReadBook(Target("重开.xlsx"));
    EXPECT_EQ(book["names"], json::array({"凭证1"}));
    json s = book["sheets"]["凭证1"];
    EXPECT_EQ(Cell(s, "C2"), number);
    EXPECT_EQ(Cell(s, "F2"), VoucherDate(Now()));
    EXPECT_EQ(Cell(s, "B5"), "宁波测试有限公司");
    EXPECT_EQ(Cell(s, "G5"), "工商银行宁波分行");
    EXPECT_EQ(Cell(s, "B6"), "6222000011112222");
    EXPECT_EQ(Cell(s, "A8"), "个人所得税");
    EXPECT_EQ(Cell(s, "D8"), "工资薪金所得");
    EXPECT_EQ(Cell(s, "G8"), "151.50");
    EXPECT_EQ(Cell(s, "A10"), "金额合计（小写）：￥151.50");
    EXPECT_EQ(Cell(s, "A11"), "金额合计（大写）：壹佰伍拾壹元伍角整");
    EXPECT_EQ(HistoryRows(), 1);  // a re-export stores nothing

    // Without bank information the template's cells stay empty.
    ASSERT_EQ(manager_->ReExportYHDJKPZ(Certificate(number).get(), nullptr, Target("无银行.xlsx"), nullptr), 0)
        << Error();
    s = ReadBook(Target("无银行.xlsx"))["sheets"]["凭证1"];
    EXPECT_EQ(Cell(s, "B5"), "");
    EXPECT_EQ(Cell(s, "G5"), "");
}

TEST_F(Certificates, AVoucherThatCannotBeFetchedWritesNothing) {
    Seed(json::array({{{"dzsphm", "B1"}, {"jkzt", "01"}, {"yzpzzlDTOS", Kinds({"BDA0611062"})}}}));
    EXPECT_EQ(manager_->ReExportYHDJKPZ(Certificate("B1").get(), nullptr, Target("空.xlsx"), nullptr), -1);
    EXPECT_EQ(Error(), "没有返回欠税信息。");
    EXPECT_FALSE(std::filesystem::exists(Target("空.xlsx")));
    // Another agent's number: the office's refusal.
    EXPECT_EQ(manager_->ReExportYHDJKPZ(Certificate("X9").get(), nullptr, Target("别人.xlsx"), nullptr), -1);
    EXPECT_NE(Error().find("不是本纳税人的缴税凭证"), std::string::npos) << Error();
    EXPECT_EQ(manager_->ReExportYHDJKPZ(nullptr, nullptr, Target("无.xlsx"), nullptr), -1);
    EXPECT_FALSE(std::filesystem::exists(Target("别人.xlsx")));
}

}  // namespace
}  // namespace kv::test
