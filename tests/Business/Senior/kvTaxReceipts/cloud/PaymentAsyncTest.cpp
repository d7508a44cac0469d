// The asynchronous payment by agreement against the simulator's ledger:
// batches stored in processing, J026 for those without SBXH, NM004 for the
// others and its answer applied, and the summary after a feedback.
#include <gtest/gtest.h>

#include <set>

#include "PaymentCloudEnv.h"
#include "f_TaxPayG3Lists.h"

namespace kv::test {
namespace {

constexpr const char* kSbxh1 = "230100000000000001";
constexpr const char* kSbxh2 = "230200000000000002";

class PaymentAsync : public PaymentCloud {
protected:
    // Two filed cloud declarations with arrears, and two by voucher.
    IPtr<ITaxPayG3PCItems> TwoCloudBatches() {
        Declaration("Y-01", "202301", 2, 3, 0, kSbxh1);
        Declaration("Y-02", "202302", 2, 3, 0, kSbxh2);
        Owes(json::array({MainLine(kSbxh1, "100.00", "1.50"), MainLine(kSbxh2, "20.00")}));
        return Arrears("202301", "202302");
    }
    // The NM004 answer naming the declarations with the codes.
    static json Answer(std::initializer_list<std::pair<const char*, const char*>> results, const char* sfcg = "Y") {
        json list = json::array();
        for (const auto& [sbxh, code] : results)
            list.push_back({{"code", code}, {"message", std::string(code) + "的说明"}, {"sbxhs", {sbxh}}, {"dzsphm", "DZ-1"}});
        return {{"data", json::array({{{"sfcg", sfcg}, {"failMsg", "余额不足"}, {"sfxyKkResultList", list}}})}};
    }
    // Stores the batches as the payment leaves them before its requests.
    void InProcessing(ITaxPayG3PCItems& items) {
        for (int i = 0; i < items.GetCount(); ++i) At(items, i)->SetKKFHDM("003");
        ASSERT_EQ(manager_->UpdateJKZB(&items, nullptr), 0) << Error();
        ASSERT_EQ(manager_->UpadteJKZT(&items, 0), 0) << Error();
    }
};

TEST_F(PaymentAsync, VoucherBatchesGoByJ026AndTheOthersByNM004) {
    IPtr<ITaxPayG3XYItem> agreement = Agreement();
    for (const char* w : {"V-1", "V-2", "V-3"}) Declaration(w, std::string("2022") + (w + 2) + "0", 2, 3, 0, "", 1, 0);
    Declaration("Y-01", "202301", 2, 3, 0, kSbxh1);
    Owes(json::array({MainLine(kSbxh1, "100.00", "1.50")}));
    IPtr<ITaxPayG3PCItems> items = manager_->NewPCItems();
    VoucherBatch(*items, "V-1", "202210");
    VoucherBatch(*items, "V-2", "202220");
    IPtr<ITaxPayG3PCItems> cloud = Arrears("202301", "202301");
    items->Add(At(*cloud, 0).get());
    VoucherBatch(*items, "V-3", "202230");

    ASSERT_EQ(manager_->PayTax_YB(agreement.get(), items, nullptr), 0) << Error();
    EXPECT_EQ(LastLog(), "用户进行了异步缴款。");
    std::set<std::string> serials;
    for (int i = 0; i < items->GetCount(); ++i) serials.insert(At(*items, i)->GetYBLSH());
    EXPECT_EQ(serials.size(), 4u);
    EXPECT_EQ(serials.count(""), 0u);

    const std::vector<json> j026 = Sent(taxsim::kJsonPaymentPath);
    ASSERT_EQ(j026.size(), 1u);
    EXPECT_EQ(j026[0], (json{{"zzdjxh", kDjxh},
                             {"nsrsbh", kAgentCode},
                             {"yzpzxhGridlb", json::array({{{"yzpzxh", "YZ-V-1"}}, {{"yzpzxh", "YZ-V-2"}}, {{"yzpzxh", "YZ-V-3"}}})},
                             {"sfxyh", "XY-1"},
                             {"zgswjgDm", "13302000000"},
                             {"lrrDm", "99999999999"},
                             {"yblsh", At(*items, 0)->GetYBLSH()}}));
    const std::vector<json> nm004 = Sent("/dkdj/NM004");
    ASSERT_EQ(nm004.size(), 1u);
    const json& item = nm004[0]["mxList"][0]["kpSkDTOs"];
    EXPECT_EQ(item, json::array({{{"sbxh", kSbxh1}, {"ybtskxh", "1"}, {"sjje", "100.00"}, {"znj", "1.50"},
                                  {"skssswjgDm", "13302000000"}, {"version", "1"}}}));
    EXPECT_EQ(nm004[0]["sfxyInfoDTO"]["jkzh"], "6222001");

    // The voucher batches wait for the feedback; the cloud one is paid.
    for (const char* w : {"V-1", "V-2", "V-3"}) {
        EXPECT_EQ(Stored("KKFHDM", w), "003") << w;
        EXPECT_EQ(Declared("KKFKBZ", w), "5") << w;
    }
    EXPECT_EQ(Stored("KKFHDM", "Y-01"), "000");
    EXPECT_EQ(Stored("SJSE", "Y-01"), "101.5");
    EXPECT_EQ(Declared("KKFKBZ", "Y-01"), "1");
    EXPECT_EQ(taxsim::PaymentLedger(sim_, kDjxh)["queued"][0]["yzpzxhs"], json::array({"YZ-V-1", "YZ-V-2", "YZ-V-3"}));
}

TEST_F(PaymentAsync, AFailingJ026LeavesTheBatchesInProcessingWithTheNetworkError) {
    IPtr<ITaxPayG3XYItem> agreement = Agreement();
    Declaration("V-1", "202210", 2, 3, 0, "", 1, 0);
    IPtr<ITaxPayG3PCItems> items = manager_->NewPCItems();
    VoucherBatch(*items, "V-1", "202210");
    sim_.InjectFault(taxsim::TFault::Fail, 10);
    EXPECT_EQ(manager_->PayTax_YB(agreement.get(), items, nullptr), 1);
    EXPECT_NE(ErrorCode(), 0);
    EXPECT_FALSE(Error().empty());
    EXPECT_EQ(Stored("KKFHDM", "V-1"), "003");
    EXPECT_FALSE(Stored("YBLSH", "V-1").empty());
    EXPECT_EQ(Declared("KKFKBZ", "V-1"), "5");
    EXPECT_EQ(LastLog(), "用户进行了异步缴款。");
}

TEST_F(PaymentAsync, EveryBatchIsStoredInProcessingBeforeAnyRequestGoesOut) {
    IPtr<ITaxPayG3XYItem> agreement = Agreement();
    IPtr<ITaxPayG3PCItems> items = TwoCloudBatches();
    Declaration("V-1", "202210", 2, 3, 0, "", 1, 0);
    VoucherBatch(*items, "V-1", "202210");
    // No request of the payment, nor of the feedback it falls back on, gets through.
    sim_.InjectFault(taxsim::TFault::Fail, 50);
    EXPECT_EQ(manager_->PayTax_YB(agreement.get(), items, nullptr), 1);
    std::set<std::string> serials;
    for (const char* w : {"Y-01", "Y-02", "V-1"}) {
        EXPECT_EQ(Stored("KKFHDM", w), "003") << w;
        EXPECT_EQ(Declared("KKFKBZ", w), "5") << w;
        serials.insert(Stored("YBLSH", w));
    }
    EXPECT_EQ(serials.size(), 3u);
    EXPECT_EQ(Stored("SFXYH", "V-1"), "XY-1");
}

TEST_F(PaymentAsync, AnEmptyListSendsNothing) {
    IPtr<ITaxPayG3XYItem> agreement = Agreement();
    const size_t before = sim_.Received().size();
    IPtr<ITaxPayG3PCItems> items = manager_->NewPCItems();
    EXPECT_EQ(manager_->PayTax_YB(agreement.get(), items, nullptr), 0);
    EXPECT_EQ(sim_.Received().size(), before);
    EXPECT_EQ(LastLog(), "用户进行了异步缴款。");
    IPtr<ITaxPayG3PCItems> none;
    EXPECT_EQ(manager_->PayTax_YB(agreement.get(), none, nullptr), -1);
}

TEST_F(PaymentAsync, AnAnswerJudgesOnlyTheBatchesItNames) {
    IPtr<ITaxPayG3PCItems> items = TwoCloudBatches();
    Declaration("V-1", "202210", 2, 3, 0, "", 1, 0);
    VoucherBatch(*items, "V-1", "202210");
    InProcessing(*items);
    EXPECT_EQ(manager_->DealWithKKFK_QDSY(items.get(), Answer({{kSbxh1, "SUCCESS"}}), nullptr), 0) << Error();
    IPtr<ITaxPayG3PCItem> paid = At(*items, 0);
    EXPECT_EQ(paid->GetKKFHDM(), "000");
    EXPECT_EQ(paid->GetSJSE(), Currency::FromRaw(1015000)) << "the tax and late fee of its items";
    EXPECT_EQ(paid->GetDZSPHM(), "DZ-1");
    EXPECT_EQ(Declared("KKFKBZ", "Y-01"), "1");
    EXPECT_EQ(Stored("KKFHDM", "Y-02"), "003") << "not named: left for the feedback";
    EXPECT_EQ(Declared("KKFKBZ", "Y-02"), "5");
    EXPECT_EQ(Stored("KKFHDM", "V-1"), "003");
    EXPECT_EQ(Declared("KKFKBZ", "V-1"), "5");
}

TEST_F(PaymentAsync, TheResultCodesOfAnAnswer) {
    struct TCase {
        json Answer;
        int Result;
        const char* Code1;
        const char* Code2;
        const char* Error;  // the text begins with it
    };
    const TCase cases[] = {
        {Answer({{kSbxh1, "SUCCESS"}, {kSbxh2, "SUCCESS"}}), 0, "000", "000", ""},
        {Answer({{kSbxh1, "error"}, {kSbxh2, "SUCCESS"}}), 0, "002", "000", "error的说明"},
        {Answer({{kSbxh1, "SUCCESS"}, {kSbxh2, "ZTBM"}}), 2, "000", "004", "ZTBM的说明\r\n【2023年02月】[综合所得预扣预缴表]，缴款状态不明"},
        {Answer({{kSbxh1, "SUCCESS"}, {kSbxh2, "SUCCESS"}}, "N"), -1, "002", "002", "缴税失败，余额不足"},
        {json{{"data", "none"}}, -1, "003", "003", "解析扣款反馈异常，请联系主管税务机关。"},
    };
    Declaration("Y-01", "202301", 2, 3, 0, kSbxh1);
    Declaration("Y-02", "202302", 2, 3, 0, kSbxh2);
    Owes(json::array({MainLine(kSbxh1, "100.00", "1.50"), MainLine(kSbxh2, "20.00")}));
    for (const TCase& c : cases) {
        install_->Exec("DELETE FROM JKZB");
        install_->Exec("UPDATE ARU_YKYJ_SBZB SET KKFKBZ=0");
        IPtr<ITaxPayG3PCItems> items = Arrears("202301", "202302");
        ASSERT_EQ(items->GetCount(), 2);
        InProcessing(*items);
        EXPECT_EQ(manager_->DealWithKKFK_QDSY(items.get(), c.Answer, nullptr), c.Result) << c.Answer.dump();
        EXPECT_EQ(Stored("KKFHDM", "Y-01"), c.Code1) << c.Answer.dump();
        EXPECT_EQ(Stored("KKFHDM", "Y-02"), c.Code2) << c.Answer.dump();
        EXPECT_EQ(Error().rfind(c.Error, 0), 0u) << Error();
    }
}

// A dropped NM004 answer asks the states at once: a paid batch is paid; an
// unpaid one, while the office may still be carrying out the request, stays
// in processing, and is unpaid only once the office's working time passed.
TEST_F(PaymentAsync, ADroppedNM004AnswerAsksTheStatesAtOnce) {
    IPtr<ITaxPayG3XYItem> agreement = Agreement();
    IPtr<ITaxPayG3PCItems> items = TwoCloudBatches();
    Answers(kSbxh1, "0.00", {"A2"});
    Answers(kSbxh2, "20.00", {"A1"});
    sim_.InjectFault(taxsim::TFault::Drop, 1);
    const int result = manager_->PayTax_YB(agreement.get(), items, nullptr);
    const std::vector<std::string> paths = Paths();
    ASSERT_FALSE(paths.empty());
    EXPECT_EQ(result, 1);
    EXPECT_EQ(std::count(paths.begin(), paths.end(), "/dkdj/NM002"), 2);
    EXPECT_EQ(Stored("KKFHDM", "Y-01"), "000");
    EXPECT_EQ(Stored("KKFHDM", "Y-02"), "003");
    EXPECT_EQ(Declared("KKFKBZ", "Y-02"), "5");
    EXPECT_EQ(Error(), "缴款结果未知，请稍后更新状态。\r\n【2023年02月】[综合所得预扣预缴表]，缴款结果未知，请稍后更新状态。");
    EXPECT_EQ(Error().find("缴款失败"), std::string::npos);

    install_->Exec("UPDATE JKZB SET FSSJ = '2023-03-01 09:00:00' WHERE WYSBH = 'Y-02'");
    IPtr<ITaxPayG3PCQueryCondition> processing = manager_->NewPCQueryCondition();
    EXPECT_EQ(manager_->FeedBack_YB(processing.get(), nullptr, nullptr), -1);
    EXPECT_EQ(Stored("KKFHDM", "Y-02"), "");
    EXPECT_EQ(Declared("KKFKBZ", "Y-02"), "0") << "unpaid: offered again";
}

TEST_F(PaymentAsync, TheSummaryAfterAFeedbackCountsEachBatchByItsCode) {
    struct TCase {
        std::vector<const char*> Codes;
        const char* Text;
    };
    const TCase cases[] = {
        {{}, "缴款成功。"},
        {{"000", "000"}, "缴款成功。"},
        {{"004", "004"}, "当前税款状态不明，请稍后通过【更新状态】按钮更新缴款状态。"},
        {{"", ""}, "系统异常，请重试。"},
        {{"003"}, "缴款未完成，请点击【更新状态】按钮查询缴款结果。"},
        {{"005"}, "无需缴款。"},
        {{"000", "004"},
         "本次共为2位人员进行缴款，其中缴款成功1条，缴款失败0条，处理中1条。\r\n异常记录如下：\r\n【2023年02月】[综合所得预扣预缴表]，"
         "缴款状态不明，请确认账户是否扣款成功或联系税局查询缴款情况。若缴款成功，可通过【更新状态】按钮更新缴款结果（建议第二天更新）。"
         "若缴款失败，请重新缴款。"},
        {{"003", "005", ""},
         "本次共为3位人员进行缴款，其中缴款成功0条，缴款失败1条，处理中0条。\r\n异常记录如下：\r\n【2023年01月】[综合所得预扣预缴表]，"
         "缴款未完成。\r\n【2023年02月】[综合所得预扣预缴表]，无需缴款。\r\n【2023年03月】[综合所得预扣预缴表]，缴款失败，原因：缴款失败，"
         "请稍后重新发起缴款。"},
    };
    for (const TCase& c : cases) {
        IPtr<ITaxPayG3PCItems> items = manager_->NewPCItems();
        int month = 0;
        for (const char* code : c.Codes) {
            ++month;
            VoucherBatch(*items, "W", "20230" + std::to_string(month))->SetKKFHDM(code);
        }
        EXPECT_EQ(manager_->BulidErrorMsgAfterFeedBack(items.get()), c.Text);
    }
}

}  // namespace
}  // namespace kv::test
