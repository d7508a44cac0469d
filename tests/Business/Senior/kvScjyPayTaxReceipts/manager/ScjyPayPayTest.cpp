// The payment by agreement (NM004) against the strict peer: the request as
// the peer demands it, the record's line for every outcome, the agreement
// remembered after a success, answers matched by request, and records that
// cannot be sent.
#include <chrono>
#include <thread>

#include "ScjyPayEnv.h"

namespace kv::test {
namespace {

class ScjyPayPay : public ScjyPayTest {
protected:
    // Investors 1..n filed, each owing 100.00 and a late fee of 2.50 at
    // office A, with one agreement there; arrears queried.
    IPtr<ISCJYTaxPayItems> Owing(int n) {
        Staff(1, n);
        json investors = json::array();
        for (int i = 1; i <= n; ++i) {
            Filed(i);
            investors.push_back(Investor(i, json::array({Entry(i, "1", "100.00", "2.50")}),
                                         json::array({AgreementSeed(i, kOfficeA, "U-" + IntToStr(i))})));
        }
        Peer(investors);
        IPtr<ISCJYTaxPayItems> items = Load({0, 1});
        EXPECT_EQ(manager_->DownloadSFXY(items.get(), nullptr), 0) << Error();
        EXPECT_EQ(manager_->DownLoadQSXX(items.get(), nullptr), 0) << Error();
        return items;
    }
    static std::string Label(int i) { return InvestorName(i) + "[居民身份证：" + IdNumber(i) + "]"; }
};

TEST_F(ScjyPayPay, SuccessPaysTheEntriesAndRemembersTheAgreement) {
    IPtr<ISCJYTaxPayItems> items = Owing(1);
    IPtr<ISCJYTaxPayItem> record = At(*items, 0);
    record->SetTQJKYY("提前缴款");
    ASSERT_EQ(record->GetSFXYDJUUID(), "U-1");
    EXPECT_EQ(manager_->PayTax_SFXY(items.get(), nullptr), -1);
    EXPECT_EQ(Error(), Label(1) + " 缴款成功。\r\n");
    EXPECT_EQ(record->GetJKFKXX(), "扣款成功。");
    EXPECT_EQ(Preferred(1), "U-1");
    EXPECT_TRUE(PeerEntries(1)[0]["paid"].get<bool>());
    EXPECT_EQ(PeerEntries(1)[0]["version"], "2");

    const json body = Sent("/dkdj/NM004").at(0);
    EXPECT_EQ(body["yblsh"], FlowNo(1));
    EXPECT_EQ(body["dljsLx"], "");
    const json& line = body["mxList"][0];
    EXPECT_EQ(line["nsrdah"], ArchiveNo(1));
    EXPECT_EQ(line["tqjnly"], "提前缴款");
    EXPECT_EQ(line["requestId"].get<std::string>().empty(), false);
    EXPECT_EQ(line["kpSkDTOs"][0]["sjje"], 100.0);
    EXPECT_EQ(line["kpSkDTOs"][0]["znj"], 2.5);
    EXPECT_FALSE(body["sfxyInfoDTO"].contains("yhhbmc"));

    // The same payment again: the entry is paid and its version moved on.
    EXPECT_EQ(manager_->PayTax_SFXY(items.get(), nullptr), -1);
    EXPECT_NE(Error().find(Label(1) + " 发送缴款请求失败，失败原因为["), std::string::npos) << Error();
    EXPECT_EQ(record->GetJKFKXX(), "扣款成功。");
}

TEST_F(ScjyPayPay, ScriptedOutcomesGiveTheirLines) {
    struct TCase {
        json script;
        std::string line;
        std::string feedback;
    };
    const TCase cases[] = {
        {{{"result", "ZTBM"}, {"message", "状态未明"}}, " 暂无法获取到明确缴款状态，请稍后重试。", "状态未明"},
        {{{"result", "ERROR"}, {"message", "余额不足"}}, " 缴款失败，失败原因为[余额不足]", "余额不足"},
        {{{"result", "N"}}, " 缴款失败。", ""},
    };
    IPtr<ISCJYTaxPayItems> items = Owing(1);
    for (const TCase& c : cases) {
        Script(c.script);
        At(*items, 0)->SetJKFKXX("");
        EXPECT_EQ(manager_->PayTax_SFXY(items.get(), nullptr), -1);
        EXPECT_EQ(Error(), Label(1) + c.line + "\r\n");
        EXPECT_EQ(At(*items, 0)->GetJKFKXX(), c.feedback);
        EXPECT_EQ(Preferred(1), "");
        EXPECT_FALSE(PeerEntries(1)[0]["paid"].get<bool>());
    }
}

TEST_F(ScjyPayPay, AnswersAreMatchedByRequestNotByOrder) {
    IPtr<ISCJYTaxPayItems> items = Owing(2);
    // The second investor's version is stale: the peer refuses only that one.
    At(*items, 1)->GetSCJYQSXXItems()->GetItems(0)->SetVERSION("0");
    sim_.InjectFault(taxsim::TFault::Delay, 1, 1500);
    EXPECT_EQ(manager_->PayTax_SFXY(items.get(), nullptr), -1);
    const std::string text = Error();
    EXPECT_NE(text.find(Label(2) + " 缴款成功。\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find(Label(1) + " 发送缴款请求失败，失败原因为["), std::string::npos) << text;
    EXPECT_EQ(items->FindItem(Serial(2))->GetJKFKXX(), "扣款成功。");
    EXPECT_EQ(items->FindItem(Serial(1))->GetJKFKXX(), "");
    EXPECT_NE(At(*items, 0)->GetRequestID(), At(*items, 1)->GetRequestID());
}

TEST_F(ScjyPayPay, RecordsThatCannotBeSentSayWhy) {
    IPtr<ISCJYTaxPayItems> items = Owing(1);
    At(*items, 0)->SetSFXYDJUUID("U-404");
    EXPECT_EQ(manager_->PayTax_SFXY(items.get(), nullptr), -1);
    EXPECT_EQ(Error(), Label(1) + " 找不到对应的三方协议[U-404]。\r\n");
    EXPECT_TRUE(Sent("/dkdj/NM004").empty());
    EXPECT_EQ(manager_->PayTax_SFXY(manager_->NewTaxPayItems().get(), nullptr), -1);
}

TEST_F(ScjyPayPay, DeductionAnswerWithoutDataSaysSo) {
    IPtr<ISCJYTaxPayItem> record = manager_->NewTaxPayItem();
    EXPECT_EQ(manager_->DealWithKKFKQDSY(record.get(), json{{"data", "null"}, {"errorMessage", ""}}, nullptr), -1);
    EXPECT_EQ(Error(), "没有返回缴款结果。");
    EXPECT_EQ(manager_->DealWithKKFKQDSY(record.get(), json{{"data", json::array()}, {"errorMessage", "局端忙"}}, nullptr),
              -1);
    EXPECT_EQ(Error(), "局端忙");
    const json unknown = {{"data", json::array({{{"sfcg", "Y"}, {"sfxyKkResultList", json::array({{{"code", "ZTBM"}, {"message", "稍后"}}})}}})}};
    EXPECT_EQ(manager_->DealWithKKFKQDSY(record.get(), unknown, nullptr), 6);
    EXPECT_EQ(record->GetJKFKXX(), "稍后");
}

// The client gives up on its requests after three seconds here.
class ScjyPayLate : public ScjyPayPay {
protected:
    int ExchangeTimeoutSeconds() const override { return 3; }
};

// A payment answered past the time-out that the office carried out at once:
// the return's arrears are asked and gone, so it reads paid, never failed.
TEST_F(ScjyPayLate, APaymentAnsweredPastTheTimeOutIsSettledByTheArrears) {
    IPtr<ISCJYTaxPayItems> items = Owing(1);
    sim_.InjectFault(taxsim::TFault::Late, 1, 4000, "NM004");
    EXPECT_EQ(manager_->PayTax_SFXY(items.get(), nullptr), -1);
    EXPECT_EQ(Error(), Label(1) + " 缴款成功。\r\n");
    EXPECT_EQ(At(*items, 0)->GetJKZT(), jkztPaid);
    EXPECT_TRUE(PeerEntries(1)[0]["paid"].get<bool>());
    EXPECT_EQ(Sent("/dkdj/NM004").size(), 1u);
}

// One the office is still carrying out when asked: the result is unknown,
// and the return is not paid again while the office may still be working.
TEST_F(ScjyPayLate, APaymentTheOfficeStillWorksOnIsNotSentAgain) {
    IPtr<ISCJYTaxPayItems> items = Owing(1);
    sim_.InjectFault(taxsim::TFault::Delay, 1, 4000, "NM004");
    EXPECT_EQ(manager_->PayTax_SFXY(items.get(), nullptr), -1);
    EXPECT_EQ(Error(), Label(1) + " 缴款结果未知，请稍后更新状态。\r\n");
    EXPECT_EQ(Error().find("系统异常"), std::string::npos);
    EXPECT_EQ(At(*items, 0)->GetJKZT(), jkztAwaiting);
    EXPECT_EQ(manager_->PayTax_SFXY(items.get(), nullptr), -1);
    EXPECT_NE(Error().find("上次缴款的结果未知"), std::string::npos) << Error();
    EXPECT_EQ(Sent("/dkdj/NM004").size(), 1u) << "not sent again";
    for (int i = 0; i < 50 && !PeerEntries(1)[0]["paid"].get<bool>(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(PeerEntries(1)[0]["paid"].get<bool>()) << "the office carried it out";
    IPtr<ISCJYTaxPayItems> again = Load({0, 1});
    ASSERT_EQ(manager_->DownLoadQSXX(again.get(), nullptr), 0) << Error();
    EXPECT_EQ(At(*again, 0)->GetSCJYQSXXItems()->GetCount(), 0) << "nothing is owed any more";
}

TEST_F(ScjyPayPay, RequestIdsDifferingInCaseFindTheFirst) {
    IPtr<ISCJYTaxPayItems> items = manager_->NewTaxPayItems();
    items->NewItem()->SetRequestID("req-a");
    items->NewItem()->SetRequestID("REQ-A");
    IPtr<INetInfo> info = GetGlobalCloudNetManager()->NewNetInfo("NM004");
    info->SetExtraText("Req-A");
    IPtr<ISCJYTaxPayItem> found;
    manager_->FindTaxPayItemByRequestID(items.get(), info.get(), found);
    EXPECT_EQ(found.get(), At(*items, 0).get());
    info->SetExtraText("other");
    manager_->FindTaxPayItemByRequestID(items.get(), info.get(), found);
    EXPECT_FALSE(found);
}

}  // namespace
}  // namespace kv::test

namespace kv::test {
namespace {

// Offline every post fails before it leaves: each flow says so in its own words.
TEST_F(ScjyPayPay, OfflineEveryFlowSaysWhyNothingWent) {
    IPtr<ISCJYTaxPayItems> items = Owing(1);
    const size_t before = sim_.Received().size();
    GetDKDJCompanyManager()->SetLoginState(kLoginOffline);
    EXPECT_EQ(manager_->DownLoadQSXX(items.get(), nullptr), -1);
    EXPECT_EQ(Error(), std::string("获取欠税信息失败，失败原因[") + kOfflineText + "]\r\n");
    EXPECT_EQ(At(*items, 0)->GetSCJYQSXXItems()->GetCount(), 1) << "the arrears queried before stay";
    EXPECT_EQ(manager_->PayTax_SFXY(items.get(), nullptr), -1);
    EXPECT_EQ(Error(), Label(1) + " 发送缴款请求失败，失败原因为[" + kOfflineText + "]。\r\n");
    EXPECT_EQ(manager_->DownloadSFXY(items.get(), nullptr), -1);
    EXPECT_NE(Error().find(std::string("失败原因为[") + kOfflineText + "]"), std::string::npos) << Error();
    EXPECT_EQ(sim_.Received().size(), before);
    EXPECT_EQ(At(*items, 0)->GetSFXYDJUUID(), "U-1") << "a failed download keeps the chosen agreement";
}

}  // namespace
}  // namespace kv::test
