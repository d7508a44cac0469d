// The arrears of the filed declarations from the simulator's ledger
// (NM001), a declaration's payment result (NM002) and the payer accounts
// (NM003's bank form and NM005), over loopback HTTP.
#include <gtest/gtest.h>

#include "PaymentCloudEnv.h"
#include "f_TaxPayG3Lists.h"

namespace kv::test {
namespace {

constexpr const char* kSbxhA = "20230100000000000001";  // 20 digits: more than 64 bits hold
constexpr const char* kSbxhB = "230200000000000002";

class PaymentArrears : public PaymentCloud {};

TEST_F(PaymentArrears, NoFiledUnpaidCloudDeclarationAsksNothing) {
    Declaration("Y-01", "202301", 2, 2, 0, kSbxhA);    // feedback not yet filed
    Declaration("Y-02", "202302", 2, 3, 1, kSbxhB);    // paid
    Declaration("Y-03", "202303", 2, 3, 0, "");        // no serial number
    Declaration("Y-04", "202304", 2, 3, 0, "2304", 3, 0);  // the file channel's
    Declaration("Y-05", "202305", 2, 3, 0, "2305");    // outside the period
    IPtr<ITaxPayG3PCItems> items;
    EXPECT_EQ(manager_->DoDownLoadMXQDSY(items, Period("202301", "202304").get(), nullptr), 1);
    ASSERT_TRUE(items);
    EXPECT_EQ(items->GetCount(), 0);
    EXPECT_TRUE(Sent("/dkdj/NM001").empty());

    // Without the file channel's declaration no source has one to ask for.
    EXPECT_EQ(manager_->DownLoadMX(items, Period("202301", "202303").get(), nullptr), -1);
    EXPECT_EQ(ErrorCode(), 1);
    EXPECT_EQ(Error(), "当前无待缴款申报记录。");
}

TEST_F(PaymentArrears, TheLinesOfOneDeclarationMakeOneBatch) {
    Declaration("Y-01", "202301", 2, 3, 0, kSbxhA);
    Declaration("Y-02", "202302", 2, 3, 2, kSbxhB);
    const json lateFee = {{"zsSbxh", kSbxhA}, {"sbxh", "LATE-7"}, {"skzlDm", "20"}, {"ybtskxh", "2"},
                          {"ybtye", "0.00"},  {"znj", "1.25"},    {"sl", "0"},      {"znts", "5"}};
    Owes(json::array({MainLine(kSbxhA, "100.004"), lateFee, MainLine(kSbxhB, "7.50", "0.50")}));

    IPtr<ITaxPayG3PCItems> items = Arrears("202301", "202302");
    ASSERT_TRUE(items);
    ASSERT_EQ(items->GetCount(), 2);
    EXPECT_EQ(LastLog(), "获取欠税信息成功。");
    // In the order of the answer's lines.
    IPtr<ITaxPayG3PCItem> a = At(*items, 0), b = At(*items, 1);
    ASSERT_EQ(a->GetWYSBH(), "Y-01");
    EXPECT_EQ(a->GetYZPZXH(), kSbxhA);
    EXPECT_EQ(a->GetSBXH(), kSbxhA);
    EXPECT_EQ(a->GetSDYF(), "202301");
    EXPECT_EQ(a->GetBBLB(), kReportCodeYKYJ);
    EXPECT_EQ(a->GetKKFHDM(), "");
    EXPECT_EQ(a->GetYBTSE(), Currency::FromRaw(1012500)) << "100.00 + 1.25";
    EXPECT_EQ(a->GetYBTSEHZ(), a->GetYBTSE());
    EXPECT_EQ(a->GetQDSY(), 1);
    ASSERT_EQ(a->GetZSPMItems()->GetCount(), 2);
    IPtr<ITaxPayG3ZSPMItem> main, fee;
    a->GetZSPMItems()->GetItem(0, main);
    a->GetZSPMItems()->GetItem(1, fee);
    EXPECT_EQ(main->GetYBTSE(), Currency(100));
    EXPECT_EQ(main->GetSL(), Currency(3)) << "0.03 kept as 3";
    EXPECT_EQ(main->GetSKZLDM(), "10");
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd", main->GetSKSSQ_Q()), "2023-01-01");
    EXPECT_EQ(fee->GetYZPZXH(), kSbxhA) << "the declaration's serial from zsSbxh";
    EXPECT_EQ(fee->GetSBXH(), "LATE-7") << "the line's own serial stays";
    EXPECT_EQ(fee->GetYZPZMXXH(), 2);
    EXPECT_EQ(fee->GetZNJ(), Currency::FromRaw(12500));
    EXPECT_EQ(fee->GetZNTS(), Currency(5));
    EXPECT_EQ(b->GetJKZT(), 2) << "the declaration's payment state";
    EXPECT_EQ(b->GetYBTSE(), Currency(8));

    // A serial number too long for 64 bits travels as text, a shorter one as a number.
    const std::vector<json> sent = Sent("/dkdj/NM001");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], (json{{"nsrlxDm", "1"}, {"nsrdah", kDjxh}, {"sbxhs", json::array({kSbxhA, 230200000000000002LL})}}));
}

TEST_F(PaymentArrears, ALineWhoseAmountIsNoNumberFailsTheDownload) {
    Declaration("Y-01", "202301", 2, 3, 0, kSbxhA);
    Declaration("Y-02", "202302", 2, 3, 0, kSbxhB);
    for (const char* member : {"ybtye", "znj", "znts", "sl"}) {
        sim_.Reset();
        sim_.AddToken(kIdentityToken, kDjxh);
        sim_.AddToken(kSbmmToken, kDjxh);
        json bad = MainLine(kSbxhA, "10.00");
        bad[member] = "abc";
        Owes(json::array({MainLine(kSbxhB, "5.00"), bad}));
        IPtr<ITaxPayG3PCItems> items;
        EXPECT_EQ(manager_->DoDownLoadMXQDSY(items, Period("202301", "202302").get(), nullptr), -1) << member;
        EXPECT_EQ(items->GetCount(), 0) << "nothing kept";
        EXPECT_EQ(Error(), std::string("税务机关返回的第2条欠税信息中") + member + "【abc】不是数字，请联系主管税务机关。");
    }
}

TEST_F(PaymentArrears, AnAnswerWithoutALineListIsAFailure) {
    Declaration("Y-01", "202301", 2, 3, 0, kSbxhA);
    sim_.Register("NM001", [](const taxsim::TRequest&, taxsim::TAgent&) {
        json answer = taxsim::Success();
        answer["data"] = json::object();
        return answer;
    });
    IPtr<ITaxPayG3PCItems> items;
    EXPECT_EQ(manager_->DownLoadMX(items, Period("202301", "202301").get(), nullptr), -1);
    EXPECT_EQ(Error(), "下载欠税信息非标准格式，请联系主管税务机关。");
}

TEST_F(PaymentArrears, NoLineForTheDeclarationsGivesThePeriodMessage) {
    Declaration("Y-01", "202301", 2, 3, 0, kSbxhA);
    IPtr<ITaxPayG3PCItems> items;
    EXPECT_EQ(manager_->DownLoadMX(items, Period("202301", "202301").get(), nullptr), -1);
    EXPECT_EQ(Error(), "2023年01月未查询到您的欠税信息，请稍后点击【查询】按钮尝试重新获取。");
    EXPECT_EQ(manager_->DownLoadMX(items, Period("202301", "202303").get(), nullptr), -1);
    EXPECT_EQ(Error(), "【2023年01月】至【2023年03月】未查询到您的欠税信息，请稍后点击【查询】按钮尝试重新获取。");
}

TEST_F(PaymentArrears, ADeclarationIsFoundByItsSerialWhateverTheCase) {
    IPtr<IARU_DeclareInfos> infos(New<TARU_DeclareInfos>());
    for (const char* sbxh : {"", "ab12", "AB12"}) {
        IPtr<IARU_DeclareInfo> d(New<TARU_DeclareInfo>());
        d->SetSBXH(sbxh);
        infos->Add(d.get());
    }
    EXPECT_EQ(TTaxPayG3Manager::IndexOfDeclareBySBXH(infos.get(), "AB12"), 1);
    EXPECT_EQ(TTaxPayG3Manager::IndexOfDeclareBySBXH(infos.get(), "ab1"), -1);
    EXPECT_EQ(TTaxPayG3Manager::IndexOfDeclareBySBXH(nullptr, "ab12"), -1);
}

TEST_F(PaymentArrears, APaymentResultIsStoredOnTheVouchersDeclaration) {
    IPtr<ITaxPayYHDJKPZItem> voucher(New<TTaxPayYHDJKPZItem>());
    EXPECT_EQ(manager_->GetTaxPaymentResult(voucher.get(), nullptr), -1) << "no declaration";
    EXPECT_TRUE(Sent("/dkdj/NM002").empty());

    Declaration("Y-01", "202301", 2, 3, 0, kSbxhA);
    IPtr<IARU_DeclareInfos> infos;
    ASSERT_EQ(manager_->LoadDeclareInfos(nullptr, infos), 0);
    voucher->SetDeclareInfo(infos->GetDeclareInfo(0).get());
    Answers(kSbxhA, "0.00", {"A2", "A2"});
    ASSERT_EQ(manager_->GetTaxPaymentResult(voucher.get(), nullptr), 0) << Error();
    EXPECT_EQ(Declared("KKFKBZ", "Y-01"), "1");
    EXPECT_EQ(Sent("/dkdj/NM002").back(),
              (json{{"nsrlxDm", "1"}, {"btzdwdjxh", ""}, {"nsrdah", kDjxh}, {"sbxh", kSbxhA}}));

    results_[kSbxhA] = nullptr;
    EXPECT_EQ(manager_->GetTaxPaymentResult(voucher.get(), nullptr), -1);
    EXPECT_EQ(Error(), "没有返回明细状态。");
    EXPECT_EQ(Declared("KKFKBZ", "Y-01"), "1") << "left as it was";
}

TEST_F(PaymentArrears, AnAccountInBothAnswersIsListedOnceWithTheFirstNames) {
    const json nm003 = json::array({{{"yhyywdMc", " 工行一支行 "}, {"jkzh", " 6222001 "}, {"jkzhmc", "测试公司"}},
                                    {{"yhyywdMc", "农行"}, {"jkzh", "6228003"}, {"jkzhmc", "测试公司三"}}});
    const json nm005 = json::array({{{"yhyywdMc", "建行"}, {"yhzh", "6222001"}, {"yhzhmc", "别名"}},
                                    {{"yhyywdMc", "建行二支行"}, {"yhzh", "6227002"}, {"yhzhmc", "测试公司二"}}});
    std::string error;
    ASSERT_TRUE(taxsim::SeedPaymentControl(sim_, "accounts", {{"djxh", kDjxh}, {"nm003", nm003}, {"nm005", nm005}},
                                           &error))
        << error;
    IPtr<ITaxPayG3YHXXItems> banks;
    ASSERT_EQ(manager_->DownLoadYHXX(banks, nullptr), 0) << Error();
    std::string listed;
    for (int i = 0; i < banks->GetCount(); ++i) {
        IPtr<ITaxPayG3YHXXItem> b;
        banks->GetItem(i, b);
        listed += b->GetKHYHMC() + "/" + b->GetFKRZH() + "/" + b->GetFKRMC() + ";";
    }
    EXPECT_EQ(listed, "工行一支行/6222001/测试公司;农行/6228003/测试公司三;建行二支行/6227002/测试公司二;");
    EXPECT_EQ(Sent("/dkdj/NM005").back(), (json{{"djxh", kDjxh}, {"swjgDm", "13302000000"}}));

    sim_.InjectFault(taxsim::TFault::Fail, 5);
    EXPECT_EQ(manager_->DownLoadYHXX(banks, nullptr), -1);
    EXPECT_EQ(banks->GetCount(), 0);
}

}  // namespace
}  // namespace kv::test
