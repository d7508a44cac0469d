// Bank-side payment vouchers over the cloud channel: the issue by "NM006"
// for a batch's levied items with the answer kept whole, the print again
// from the stored answer, and the cancellation by "NM007".
#include <gtest/gtest.h>

#include "PaymentVoucherEnv.h"
#include "f_TaxPayG3Records.h"

namespace kv::test {
namespace {

class CloudVouchers : public PaymentVouchers {
protected:
    // C-1 owes 150.00 with 1.50 of late fee; its batch downloaded.
    IPtr<ITaxPayG3PCItems> OneDeclaration() {
        Declaration("C-1", month_, 2, 3, 0, "7001");
        Owes(json::array({MainLine("7001", "150.00", "1.50")}));
        IPtr<ITaxPayG3PCItems> batches = Arrears(month_, month_);
        EXPECT_EQ(batches->GetCount(), 1);
        return batches;
    }
    // The one voucher of C-1, printed.
    std::string Issued(ITaxPayG3PCItems* batches) {
        IPtr<ITaxPayYHDJKPZItems> list = Only({"C-1"});
        EXPECT_EQ(manager_->PrintYHJKPZ_Cloud(list.get(), batches, nullptr), 0) << Error();
        return History("YHDZSPHM", "C-1");
    }
    IPtr<ITaxPayJSPZItem> Certificate(const std::string& dzsphm) {
        IPtr<ITaxPayJSPZItem> c(New<TTaxPayJSPZItem>());
        c->SetDZSPHM(dzsphm);
        c->SetYZPZZLDM("000001");
        return c;
    }
};

TEST_F(CloudVouchers, AnIssueIsStoredWholeOnceAndPrintedWithItsCount) {
    IPtr<ITaxPayG3PCItems> batches = OneDeclaration();
    const std::string number = Issued(batches.get());
    ASSERT_FALSE(number.empty());

    const std::vector<json> sent = Sent("/dkdj/NM006");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["nsrdah"], kDjxh);
    EXPECT_EQ(sent[0]["jyqdDm"], "13");
    EXPECT_EQ(sent[0]["yhzh"], "");
    ASSERT_EQ(sent[0]["kpSkDTOs"].size(), 1u);
    EXPECT_EQ(sent[0]["kpSkDTOs"][0]["sjje"], "150.00");
    EXPECT_EQ(sent[0]["kpSkDTOs"][0]["znj"], "1.50");

    std::vector<std::string> pages = Printed();
    ASSERT_EQ(pages.size(), 1u);
    for (const char* part : {"第 1 次打印", "壹佰伍拾壹元伍角整", "￥151.50", "个人所得税", "151.50"})
        EXPECT_TRUE(Has(pages[0], part)) << part << "\n" << pages[0];
    EXPECT_TRUE(Has(pages[0], number)) << pages[0];
    EXPECT_EQ(PdfImageCount(printedFiles_[0]), 0);  // the cloud voucher has no QR code

    EXPECT_EQ(HistoryRows(), 1);
    EXPECT_EQ(History("DYCS", "C-1"), "1");
    EXPECT_EQ(History("SJJE", "C-1"), "151.5");
    const json stored = json::parse(History("JKPZXX", "C-1"), nullptr, false);
    ASSERT_TRUE(stored.is_object());
    EXPECT_EQ(stored["data"]["dzsphm"], number);
    EXPECT_EQ(Declared("YHDZSPHM", "C-1"), number);

    // The office gives the same voucher again: nothing new is stored.
    EXPECT_EQ(Issued(batches.get()), number);
    pages = Printed();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(Has(pages[0], "第 1 次打印")) << pages[0];
    EXPECT_EQ(HistoryRows(), 1);
}

// The amount issued, as the voucher list reads it back and as stored; each
// case on a fresh ledger (one return of the month).
class CloudVoucherAmounts : public CloudVouchers,
                            public ::testing::WithParamInterface<std::tuple<const char*, const char*, const char*>> {};

TEST_P(CloudVoucherAmounts, TheIssuedAmountReadsBackToTheCent) {
    const auto& [ybtye, znj, total] = GetParam();
    Declaration("C-1", month_, 2, 3, 0, "7001");
    Owes(json::array({MainLine("7001", ybtye, znj)}));
    IPtr<ITaxPayG3PCItems> batches = Arrears(month_, month_);
    ASSERT_FALSE(Issued(batches.get()).empty());
    IPtr<ITaxPayYHDJKPZItems> again = Vouchers();
    IPtr<ITaxPayYHDJKPZItem> v = Voucher(*again, "C-1");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->GetSJJE().ToString(2), total);
    Currency stored;
    ASSERT_TRUE(Currency::TryParse(History("SJJE", "C-1"), stored)) << History("SJJE", "C-1");
    EXPECT_EQ(stored.ToString(2), total);
}

INSTANTIATE_TEST_SUITE_P(Amounts, CloudVoucherAmounts,
                         ::testing::Values(std::make_tuple("1409.43", "0.07", "1409.50"),
                                           std::make_tuple("0.05", "0.02", "0.07")));

TEST_F(CloudVouchers, WithoutItsBatchAVoucherPrintsFromTheStoredAnswer) {
    IPtr<ITaxPayG3PCItems> batches = OneDeclaration();
    const std::string number = Issued(batches.get());
    Printed();
    const size_t asked = Sent("/dkdj/NM006").size();
    IPtr<ITaxPayG3PCItems> none = manager_->NewPCItems();
    IPtr<ITaxPayYHDJKPZItems> list = Only({"C-1"});
    ASSERT_EQ(manager_->PrintYHJKPZ_Cloud(list.get(), none.get(), nullptr), 0) << Error();
    EXPECT_EQ(Sent("/dkdj/NM006").size(), asked);
    const std::vector<std::string> pages = Printed();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(Has(pages[0], number)) << pages[0];
    EXPECT_TRUE(Has(pages[0], "￥151.50")) << pages[0];

    Filed("C-2", 2, 0, 3, 1, "7002");
    IPtr<ITaxPayYHDJKPZItems> unissued = Only({"C-2"});
    EXPECT_EQ(manager_->PrintYHJKPZ_Cloud(unissued.get(), none.get(), nullptr), -1);
    EXPECT_EQ(Error(), "没有查询到银行端缴款凭证信息。");
    EXPECT_TRUE(Printed().empty());
}

TEST_F(CloudVouchers, AnAnswerWithoutDataIsADownloadFailure) {
    IPtr<ITaxPayG3PCItems> batches = OneDeclaration();
    sim_.Register("NM006", [](const taxsim::TRequest&, taxsim::TAgent&) { return taxsim::Success(); });
    IPtr<ITaxPayYHDJKPZItems> list = Only({"C-1"});
    EXPECT_EQ(manager_->PrintYHJKPZ_Cloud(list.get(), batches.get(), nullptr), -1);
    EXPECT_EQ(ErrorCode(), 2006006);
    EXPECT_TRUE(Has(Error(), "下载【银行端查询缴款凭证】失败")) << Error();
    EXPECT_EQ(HistoryRows(), 0);
}

TEST_F(CloudVouchers, AnAnswerWithoutAVoucherNumberIsNeitherStoredNorPrinted) {
    IPtr<ITaxPayG3PCItems> batches = OneDeclaration();
    sim_.Register("NM006", [](const taxsim::TRequest&, taxsim::TAgent&) {
        json a = taxsim::Success();
        a["data"] = {{"sjzje", "151.50"}, {"spXjqx", "2023-03-15"}};
        return a;
    });
    IPtr<ITaxPayYHDJKPZItems> list = Only({"C-1"});
    EXPECT_EQ(manager_->PrintYHJKPZ_Cloud(list.get(), batches.get(), nullptr), -1);
    EXPECT_EQ(Error(), "银行端缴款凭证解析出错");
    EXPECT_EQ(HistoryRows(), 0);
    EXPECT_EQ(Declared("YHDZSPHM", "C-1"), "");
    EXPECT_TRUE(Printed().empty());
}

TEST_F(CloudVouchers, ACancelledVoucherLeavesTheHistoryAndTheDeclaration) {
    IPtr<ITaxPayG3PCItems> batches = OneDeclaration();
    const std::string number = Issued(batches.get());
    IPtr<ITaxPayJSPZItem> certificate = Certificate(number);
    ASSERT_EQ(manager_->CancelYHJKPZ_Cloud(certificate.get(), nullptr), 0) << Error();
    EXPECT_EQ(HistoryRows(), 0);
    EXPECT_EQ(Declared("YHDZSPHM", "C-1"), "");
    const std::vector<json> sent = Sent("/dkdj/NM007");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], json({{"nsrlxDm", "1"}, {"nsrdah", kDjxh}, {"dzsphm", number}}));

    // The office refuses a voucher that is no longer issued.
    EXPECT_EQ(manager_->CancelYHJKPZ_Cloud(certificate.get(), nullptr), -1);
    EXPECT_TRUE(Has(Error(), "不是本纳税人已开具的银行端缴税凭证")) << Error();
}

TEST_F(CloudVouchers, ACancelWhoseLocalDeleteFailsSaysSoAndKeepsTheVoucher) {
    IPtr<ITaxPayG3PCItems> batches = OneDeclaration();
    const std::string number = Issued(batches.get());
    FailOn("YHDJKPZXXB", "DELETE");
    IPtr<ITaxPayJSPZItem> certificate = Certificate(number);
    EXPECT_EQ(manager_->CancelYHJKPZ_Cloud(certificate.get(), nullptr), -1);
    EXPECT_EQ(ErrorCode(), 1000002);
    EXPECT_EQ(HistoryRows(), 1);
    EXPECT_EQ(Declared("YHDZSPHM", "C-1"), number);
}

TEST_F(CloudVouchers, AnotherAgentsVoucherOfTheSameNumberSurvives) {
    IPtr<ITaxPayG3PCItems> batches = OneDeclaration();
    const std::string number = Issued(batches.get());
    StoredIssue("C-1", number, 1, kOtherAgent);
    IPtr<ITaxPayYHDJKPZItem> v = Voucher(*Vouchers(), "C-1");
    ASSERT_EQ(manager_->DoDeleteYHJKPZ(v.get()), 0) << Error();
    EXPECT_EQ(HistoryRows(Format("KJYWRID=%d", {kPayAgent})), 0);
    EXPECT_EQ(HistoryRows(Format("KJYWRID=%d", {kOtherAgent})), 1);
}

TEST_F(CloudVouchers, AReturnWithAVoucherOutCannotBePaidByUnionPay) {
    IPtr<ITaxPayG3PCItems> batches = OneDeclaration();
    IPtr<TTaxPayYLManager> unionPay = New<TTaxPayYLManager>();
    IPtr<ITaxPayYLJkxxItem> record = OnlyUnionPayRecord(*unionPay);
    ASSERT_TRUE(record);

    ASSERT_FALSE(Issued(batches.get()).empty());
    std::string content;
    EXPECT_EQ(unionPay->PayTax(record.get(), content, nullptr), 1);
    EXPECT_EQ(unionPay->GetLastError()->GetErrorMsg(), "该笔申报记录已打印了银行端缴款凭证，不可使用银联缴款。");
}

}  // namespace
}  // namespace kv::test
