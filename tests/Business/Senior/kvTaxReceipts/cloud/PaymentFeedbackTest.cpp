// The outcome of asynchronous payments asked with NM002 batch by batch, and
// whether a period holds anything to pay, against the loopback simulator.
#include <gtest/gtest.h>

#include <ostream>

#include "FakeReturnModules.h"
#include "PaymentCloudEnv.h"

namespace kv::test {
namespace {

constexpr const char* kSbxh1 = "230100000000000001";
constexpr const char* kSbxh2 = "230200000000000002";

class PaymentFeedback : public PaymentCloud {
protected:
    // The declarations' batches stored in processing, as a payment left them.
    IPtr<ITaxPayG3PCItems> Processing() {
        Owes(json::array({MainLine(kSbxh1, "100.00"), MainLine(kSbxh2, "20.00")}));
        IPtr<ITaxPayG3PCItems> items = Arrears("202301", "202302");
        for (int i = 0; items && i < items->GetCount(); ++i) At(*items, i)->SetKKFHDM("003");
        EXPECT_EQ(manager_->UpdateJKZB(items.get(), nullptr), 0) << Error();
        EXPECT_EQ(manager_->UpadteJKZT(items.get(), 0), 0) << Error();
        return items;
    }
    int AutoFeedBack(const std::string& from, const std::string& to, bool& needToPay) {
        return manager_->AutoFeedBack(Period(from, to).get(), needToPay, nullptr);
    }
};

TEST_F(PaymentFeedback, WithoutAListTheStoredBatchesInProcessingAreAsked) {
    EXPECT_EQ(manager_->FeedBack_YB(nullptr, nullptr, nullptr), -1);
    IPtr<ITaxPayG3PCQueryCondition> condition = Period("202301", "202312");
    EXPECT_EQ(manager_->FeedBack_YB(condition.get(), nullptr, nullptr), -1);
    EXPECT_EQ(condition->GetJKZT(), 5);
    EXPECT_EQ(Error(), "没有需要获取反馈的数据！");

    Declaration("Y-01", "202301", 2, 3, 0, kSbxh1);
    Declaration("Y-02", "202302", 2, 3, 0, kSbxh2);
    Processing();
    Answers(kSbxh1, "0.00", {"A2"});
    Answers(kSbxh2, "-1.00", {});
    ASSERT_EQ(manager_->FeedBack_YB(condition.get(), nullptr, nullptr), 0) << Error();
    EXPECT_EQ(Error(), "缴款成功！");
    EXPECT_EQ(Stored("KKFHDM", "Y-01"), "000");
    EXPECT_EQ(Declared("KKFKBZ", "Y-01"), "1");
    EXPECT_EQ(Stored("KKFHDM", "Y-02"), "005");
    EXPECT_EQ(Declared("KKFKBZ", "Y-02"), "3");
    EXPECT_EQ(Declared("KKFKXX", "Y-02"), "");
    EXPECT_EQ(LastLog(), "用户进行了异步缴款反馈。");
    EXPECT_EQ(Sent("/dkdj/NM002").back(),
              (json{{"nsrlxDm", "1"}, {"nsrdah", kDjxh}, {"sbxh", kSbxh2}, {"btzdwdjxh", ""}}));
}

TEST_F(PaymentFeedback, UnpaidAndUnknownBatchesEachAddALine) {
    Declaration("Y-01", "202301", 2, 3, 0, kSbxh1);
    Declaration("Y-02", "202302", 2, 3, 0, kSbxh2);
    IPtr<ITaxPayG3PCItems> items = Processing();
    Answers(kSbxh1, "100.00", {"A1"});
    Answers(kSbxh2, "0.00", {"A2", "X9"});
    EXPECT_EQ(manager_->FeedBack_YB(nullptr, items.get(), nullptr), 1);
    EXPECT_EQ(Error(),
              "缴款已完成！\r\n【2023年01月】[综合所得预扣预缴表]，缴款未成功，请重新缴款。\r\n【2023年02月】[综合所得预扣预缴表]，"
              "缴款状态不明，请稍后通过【更新状态】按钮更新缴款状态。");
    EXPECT_EQ(Stored("KKFHDM", "Y-01"), "");
    EXPECT_EQ(Declared("KKFKBZ", "Y-01"), "0");
    EXPECT_EQ(Stored("KKFHDM", "Y-02"), "004");
    EXPECT_EQ(Declared("KKFKBZ", "Y-02"), "6");

    Answers(kSbxh2, "20.00", {"A1"});
    EXPECT_EQ(manager_->FeedBack_YB(nullptr, items.get(), nullptr), -1);
    EXPECT_EQ(Error().rfind("缴款失败！\r\n", 0), 0u) << Error();
}

TEST_F(PaymentFeedback, ABatchWithoutSerialIsUnknownAndNotAsked) {
    Declaration("V-1", "202210", 2, 3, 0, "", 1, 0);
    IPtr<ITaxPayG3PCItems> items = manager_->NewPCItems();
    VoucherBatch(*items, "V-1", "202210")->SetKKFHDM("003");
    EXPECT_EQ(manager_->FeedBack_YB(nullptr, items.get(), nullptr), 1);
    EXPECT_EQ(Error().rfind("缴款已完成！\r\n【2022年10月】[综合所得预扣预缴表]没有申报序号", 0), 0u) << Error();
    EXPECT_TRUE(Sent("/dkdj/NM002").empty());
}

TEST_F(PaymentFeedback, AFailedStoreLeavesTheOtherBatchesStored) {
    TFakeReturnModules fakes({kReportCodeFLSD});
    Declaration("Y-01", "202301", 2, 3, 0, kSbxh1);
    IPtr<IARU_DeclareInfo> flsd = fakes.FLSD.Add("L-1", "202302", 2, 3, 0);
    flsd->SetSBXH(kSbxh2);
    flsd->SetSYBZ(1);
    IPtr<ITaxPayG3PCItems> items = Processing();
    ASSERT_EQ(items->GetCount(), 2);
    Answers(kSbxh1, "0.00", {"A2"});
    Answers(kSbxh2, "0.00", {"A2"});
    fakes.FLSD.FailSave = true;
    fakes.FLSD.Saved.clear();
    EXPECT_EQ(manager_->FeedBack_YB(nullptr, items.get(), nullptr), 1);
    EXPECT_EQ(Stored("KKFHDM", "Y-01"), "000");
    EXPECT_EQ(Declared("KKFKBZ", "Y-01"), "1");
    EXPECT_EQ(Stored("KKFHDM", "L-1"), "003") << "its own as before";
    EXPECT_TRUE(fakes.FLSD.Saved.empty());
    EXPECT_EQ(install_->DB()->TransLevel(), 0);
}

TEST_F(PaymentFeedback, ADeclarationMissingForABatchIsAFailure) {
    Declaration("Y-01", "202301", 2, 3, 0, kSbxh1);
    IPtr<ITaxPayG3PCItems> items = Processing();
    install_->Exec("DELETE FROM ARU_YKYJ_SBZB");
    Answers(kSbxh1, "0.00", {"A2"});
    EXPECT_EQ(manager_->DoFeedBackOnQDSY(At(*items, 0).get(), nullptr), -1);
    EXPECT_EQ(Error(), "未查询到对应的申报明细。");
    EXPECT_EQ(Stored("KKFHDM", "Y-01"), "003");
    results_[kSbxh1] = json::object();
    EXPECT_EQ(manager_->DoFeedBackOnQDSY(At(*items, 0).get(), nullptr), -1);
    EXPECT_EQ(Error(), "没有返回明细状态。");
}

struct TAutoCase {
    const char* Name;
    // KKFKBZ of the declarations of 202301, 202302, 202303 (SBBZ 2 filed),
    // or -1 for one with no person declared.
    std::vector<int> States;
    int Result;
    bool NeedToPay;
    const char* Text;
};

void PrintTo(const TAutoCase& c, std::ostream* os) { *os << c.Name; }

class PaymentAutoFeedback : public PaymentFeedback, public ::testing::WithParamInterface<TAutoCase> {};

TEST_P(PaymentAutoFeedback, SaysWhyNothingIsToPay) {
    const TAutoCase& c = GetParam();
    int month = 0;
    for (int state : c.States) {
        const std::string sdyf = "20230" + std::to_string(++month);
        Declaration("Y-" + sdyf, sdyf, 2, 3, state < 0 ? 0 : state, "23" + sdyf, state < 0 ? 0 : 3);
    }
    bool needToPay = !c.NeedToPay;
    EXPECT_EQ(AutoFeedBack("202301", "202303", needToPay), c.Result) << c.Name;
    EXPECT_EQ(needToPay, c.NeedToPay) << c.Name;
    EXPECT_EQ(ErrorCode(), 2002007) << c.Name;
    EXPECT_EQ(Error(), c.Text) << c.Name;
}

INSTANTIATE_TEST_SUITE_P(
    Periods, PaymentAutoFeedback,
    ::testing::Values(
        TAutoCase{"every one under one yuan", {3, 3, 3}, 0, false, "2023年01月 至 2023年03月税款不足一元，无需缴款。"},
        TAutoCase{"no one declared", {-1, -1}, -1, true, "2023年01月 至 2023年03月申报未完成，暂无需缴款。"},
        TAutoCase{"nothing in the period", {}, -1, true, "2023年01月 至 2023年03月申报未完成，暂无需缴款。"},
        TAutoCase{"paid and processing", {1, 5}, 0, false,
                  "2023年01月 至 2023年03月缴款未完成，请点击【更新状态】按钮查询缴款结果。"},
        TAutoCase{"paid and unknown", {1, 6, -1}, 0, false,
                  "2023年01月 至 2023年03月缴款状态不明，请确认账户是否扣款成功或联系税局查询缴款情况。若缴款成功，"
                  "可从申报表报送界面更新缴款结果（建议第二天更新）。若缴款失败，请重新缴款。"},
        TAutoCase{"paid and nothing due", {1, 3}, 0, false, "2023年01月 至 2023年03月缴款已经完成，暂无需缴款。"}),
    [](const ::testing::TestParamInfo<TAutoCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(PaymentFeedback, ASingleMonthIsNamedAlone) {
    Declaration("Y-01", "202301", 2, 3, 3, kSbxh1);
    bool needToPay = true;
    EXPECT_EQ(AutoFeedBack("202301", "202301", needToPay), 0);
    EXPECT_EQ(Error(), "2023年01月税款不足一元，无需缴款。");
}

TEST_F(PaymentFeedback, AFiledDeclarationStillToPayNeedsPaymentAfterItsFeedback) {
    TFakeReturnModules fakes({kReportCodeFLSD});
    fakes.FLSD.Add("L-1", "202302", 2, 3, 0)->SetSBRS(2);
    Declaration("Y-01", "202301", 2, 3, 1, kSbxh1);
    bool needToPay = false;
    ASSERT_EQ(AutoFeedBack("202301", "202303", needToPay), 0) << Error();
    EXPECT_TRUE(needToPay);
    EXPECT_EQ(Error(), "") << "the error information still clear";
    EXPECT_EQ(fakes.FLSD.FedBack, std::vector<std::string>{"L-1"});
}

TEST_F(PaymentFeedback, OneLinePerDeclarationWhenTheGroupsAreMixed) {
    TFakeReturnModules fakes({kReportCodeFLSD});
    // Declared, but its feedback shows it not filed.
    fakes.FLSD.Add("L-1", "202302", 2, 2, 0)->SetSBRS(2);
    Declaration("Y-01", "202301", 2, 3, 1, kSbxh1);
    Declaration("Y-03", "202303", 0, 0, 0, "", 4);
    bool needToPay = true;
    ASSERT_EQ(AutoFeedBack("202301", "202303", needToPay), 0) << Error();
    EXPECT_FALSE(needToPay);
    EXPECT_EQ(Error(), "\r\n2023年01月综合所得预扣预缴表缴款已经完成，暂无需缴款。"
                       "\r\n2023年02月分类所得代扣代缴表申报未完成，暂无需缴款。"
                       "\r\n2023年03月综合所得预扣预缴表申报未完成，暂无需缴款。");
}

}  // namespace
}  // namespace kv::test
