// Asynchronous posts of the cloud channel: the answers collected by key,
// the feedback polled inside the fetch, the records kept until cancelled.
#include <set>

#include "NetTestUtil.h"

namespace kv::test {
namespace {

using taxsim::json;

class AsynRequests : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        sim_.Register("NX001", taxsim::EchoHandler());
        Actions("[NX001]\nJSONUrl=/dkdj/NX001\n"
                "[ND002]\nJSONUrl=/dkdj/ND002\nYBFK=1\nYBFKSJ=0\nYBQQCS=2\n"
                "[ND007]\nJSONUrl=/dkdj/ND002\nYBFK=1\nYBFKSJ=0\nYBQQCS=4\n");
        cloud_ = Cloud();
    }
    IPtr<INetInfo> Request(const std::string& code, const std::string& body) {
        IPtr<INetInfo> r = cloud_->NewNetInfo(code);
        r->SetReqText(body);
        return r;
    }
    std::string ErrorText() { return cloud_->GetErrorInfo()->GetErrorMsg(); }

    IPtr<INetManager> cloud_;
};

TEST_F(AsynRequests, EachAnswerComesBackWithItsRequest) {
    const int key = cloud_->NewAsynKey();
    ASSERT_GT(key, 0);
    IPtr<INetInfo> a = Request("NX001", R"({"n":"a"})"), b = Request("NX001", R"({"n":"b"})");
    ASSERT_EQ(cloud_->AsynHttpPost(key, a.get()), 0) << ErrorText();
    ASSERT_EQ(cloud_->AsynHttpPost(key, b.get()), 0) << ErrorText();
    std::set<std::string> seen;
    for (int i = 0; i < 2; ++i) {
        IPtr<INetInfo> got;
        int pending = -1;
        ASSERT_EQ(cloud_->FetchData(key, got, pending), 0) << ErrorText();
        ASSERT_TRUE(got == a || got == b);
        EXPECT_EQ(json::parse(got->GetRespText())["body"]["n"], got == a ? "a" : "b");
        seen.insert(got == a ? "a" : "b");
        EXPECT_EQ(pending, 1 - i);
    }
    EXPECT_EQ(seen.size(), 2u);
    // Nothing more under the key.
    IPtr<INetInfo> none;
    int pending = 0;
    EXPECT_EQ(cloud_->FetchData(key, none, pending), -1);
    EXPECT_EQ(ErrorText(), kTryLaterText);
    EXPECT_FALSE(none);
    cloud_->CancelAsynRequests(key);
}

TEST_F(AsynRequests, TheFeedbackIsPolledInsideTheFetch) {
    sim_.RegisterAsync("ND002", 1, [](const taxsim::TRequest&, taxsim::TAgent&) {
        return taxsim::Success(json{{"sbzt", "1"}});
    });
    const int key = cloud_->NewAsynKey();
    IPtr<INetInfo> r = Request("ND007", R"({"x":1})");
    const std::string yblsh = r->GetReqHead()->GetYBLSH();
    ASSERT_EQ(cloud_->AsynHttpPost(key, r.get()), 0) << ErrorText();
    IPtr<INetInfo> got;
    int pending = 0;
    ASSERT_EQ(cloud_->FetchData(key, got, pending), 0) << ErrorText();
    EXPECT_EQ(got, r);
    EXPECT_EQ(json::parse(r->GetRespText())["body"]["sbzt"], "1");
    // The first request, a poll answered 10042, and the poll with the answer.
    const auto received = sim_.Received();
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[1].Path, "/dkdj/synfk");
    EXPECT_EQ(BodyOf(received[2]), json({{"yblsh", yblsh}}));
    cloud_->CancelAsynRequests(0);
}

TEST_F(AsynRequests, FeedbackStillProcessingWhenThePollsRunOut) {
    sim_.RegisterAsync("ND002", 9, taxsim::EchoHandler());
    const int key = cloud_->NewAsynKey();
    IPtr<INetInfo> r = Request("ND002", "{}");
    ASSERT_EQ(cloud_->AsynHttpPost(key, r.get()), 0) << ErrorText();
    IPtr<INetInfo> got;
    int pending = 0;
    EXPECT_EQ(cloud_->FetchData(key, got, pending), -1);
    EXPECT_EQ(sim_.Received().size(), 2u);
    EXPECT_EQ(ErrorText(), "业务正在处理中，请稍后再获取反馈。");
    EXPECT_TRUE(LogHas("[TNetManagerCloud.FetchData]异步请求反馈正在处理中："));
    cloud_->CancelAsynRequests(key);
}

TEST_F(AsynRequests, ATokenErrorOfTheFeedbackDropsTheTokenWithoutAsking) {
    sim_.RegisterAsync("ND002", 0, [](const taxsim::TRequest&, taxsim::TAgent&) {
        json j = taxsim::Success();
        j["errorCode"] = "19009";
        j["errorMessage"] = "令牌已失效";
        return j;
    });
    // The declaration-password login and the identity share the token here.
    GetIdentityManager()->SetIdentity(kSbmmToken, "b", kDjxh);
    const int key = cloud_->NewAsynKey();
    ASSERT_EQ(cloud_->AsynHttpPost(key, Request("ND002", "{}").get()), 0) << ErrorText();
    IPtr<INetInfo> got;
    int pending = 0;
    EXPECT_EQ(cloud_->FetchData(key, got, pending), -1);
    EXPECT_EQ(ErrorText(), "令牌已失效");
    EXPECT_EQ(GetSBMMManager()->GetToken(), "");
    EXPECT_EQ(Shared("login_token_timeout"), "0");
    EXPECT_EQ(Asked("AskThreeButtons"), 0);
    cloud_->CancelAsynRequests(key);
}

TEST_F(AsynRequests, OfflineAndInvalidRequestsAreNotPosted) {
    const int key = cloud_->NewAsynKey();
    EXPECT_EQ(cloud_->AsynHttpPost(key, Request("NX001", "nope").get()), -1);
    EXPECT_EQ(ErrorText(), kBadJsonText);
    GetDKDJCompanyManager()->SetLoginState(kLoginOffline);
    EXPECT_EQ(cloud_->AsynHttpPost(key, Request("NX001", "{}").get()), -1);
    EXPECT_EQ(ErrorText(), kOfflineText);
    EXPECT_TRUE(sim_.Received().empty());
}

TEST_F(AsynRequests, CancellingReleasesTheRequests) {
    const int key = cloud_->NewAsynKey();
    IPtr<INetInfo> r = Request("NX001", "{}");
    ASSERT_EQ(cloud_->AsynHttpPost(key, r.get()), 0) << ErrorText();
    IPtr<INetInfo> got;
    int pending = 0;
    ASSERT_EQ(cloud_->FetchData(key, got, pending), 0) << ErrorText();
    got = nullptr;
    // The record keeps the request until the key is dropped.
    const int held = r->AddRef() - 1;
    r->Release();
    cloud_->CancelAsynRequests(0);
    const int after = r->AddRef() - 1;
    r->Release();
    EXPECT_EQ(after, held - 1);
}

}  // namespace
}  // namespace kv::test
