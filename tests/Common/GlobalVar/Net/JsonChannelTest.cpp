// The JSON channel (new business codes mapped to the older ones the main
// services take) and the tax-risk channel, against the simulator.
#include "NetTestUtil.h"

namespace kv::test {
namespace {

using taxsim::json;

struct TMapCase {
    const char* code;
    const char* older;
};
void PrintTo(const TMapCase& c, std::ostream* os) { *os << c.code; }
class JsonCodeMap : public NetTest, public ::testing::WithParamInterface<TMapCase> {};

TEST_P(JsonCodeMap, NewCodesBecomeTheOlderOnes) {
    Action("[J135]\nJSONUrl=/dkdj/service/J135\nYBFK=1\n");
    IPtr<INetInfo> r = hub_->GetJsonNetManager()->NewNetInfo(GetParam().code);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->GetReqHead()->GetACTION_CODE(), GetParam().older);
}

INSTANTIATE_TEST_SUITE_P(Codes, JsonCodeMap,
                         ::testing::Values(TMapCase{"ND002", "J135"}, TMapCase{"nd002", "J135"},
                                           TMapCase{"ND003", "J136"}, TMapCase{"ND004", "J138"},
                                           TMapCase{"ND005", "J137"}, TMapCase{"NM002", "J147"},
                                           TMapCase{"NL011", "J177"}, TMapCase{"NA007", "J175"},
                                           TMapCase{"6043", "6043"}),
                         [](const auto& info) { return std::string(info.param.code); });

class JsonChannel : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        sim_.RegisterAsync("J135", "/dkdj/service/J135", 0, taxsim::EchoHandler());
        sim_.Register("J177", "/dkdj/service/J177", taxsim::EchoHandler());
        Action("[J135]\nJSONUrl=/dkdj/service/J135\nYBFK=1\nYBFKSJ=0\n"
               "[J177]\nJSONUrl=/dkdj/service/J177\n");
        json_ = Started(hub_->GetJsonNetManager());
    }
    std::string ErrorText() { return json_->GetErrorInfo()->GetErrorMsg(); }
    IPtr<INetManager> json_;
};

TEST_F(JsonChannel, AFilingWithFeedbackOverTheOlderCode) {
    IPtr<INetInfo> r = json_->NewNetInfo("ND002");
    EXPECT_EQ(r->GetReqHead()->GetJSONUrl(), "/dkdj/service/J135");
    r->SetReqText(R"({"sbxx":"1"})");
    ASSERT_EQ(json_->HttpPost(r.get()), 0) << ErrorText();
    const auto received = sim_.Received();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[1].Path, "/dkdj/service/synfk");
    EXPECT_EQ(received[0].Headers.at("dkdj-token"), kIdentityToken);
    // This channel sends no login method, region or MAC address.
    EXPECT_EQ(received[0].Headers.count("dkdj-dlfs"), 0u);
    EXPECT_EQ(received[0].Headers.count("dkdj-xzqhdm"), 0u);
}

TEST_F(JsonChannel, TheIdentityCodeTakesTheIdentityTokenAndAbnormalAgentsMaySendAll) {
    GetIdentityManager()->SetIdentity(kIdentityToken, "b", "another-company");
    hub_->GetKjywrInfo()->SetSFYC(true);
    IPtr<INetInfo> r = json_->NewNetInfo("NL011");
    r->SetReqText("{}");
    ASSERT_EQ(json_->HttpPost(r.get()), 0) << ErrorText();
    EXPECT_EQ(sim_.Received().back().Headers.at("dkdj-token"), kIdentityToken);
    IPtr<INetInfo> filing = json_->NewNetInfo("ND002");
    filing->SetReqText("{}");
    // Any other code of an identity without the agent takes the password login's token.
    EXPECT_EQ(json_->HttpPost(filing.get()), 0) << ErrorText();
    EXPECT_EQ(sim_.Received().back().Headers.at("dkdj-token"), kSbmmToken);
}

TEST_F(JsonChannel, AsynchronousPostsGoThroughTheJsonClient) {
    const int key = json_->NewAsynKey();
    IPtr<INetInfo> r = json_->NewNetInfo("ND002");
    r->SetReqText("{}");
    ASSERT_EQ(json_->AsynHttpPost(key, r.get()), 0) << ErrorText();
    IPtr<INetInfo> got;
    int pending = 0;
    ASSERT_EQ(json_->FetchData(key, got, pending), 0) << ErrorText();
    EXPECT_EQ(got, r);
    EXPECT_EQ(sim_.Received().size(), 2u);
    json_->CancelAsynRequests(key);
}

class SxfwChannel : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        sim_.RegisterSxfw("/sxfw/fxsm", [](const taxsim::TRequest& r, taxsim::TAgent&) {
            if (r.Body.value("ok", true))
                return json{{"type", "SUCCESS"}, {"body", r.Body}, {"nsrmc", r.Headers.at("sxfw-nsrmc")}};
            return json{{"type", "FAIL"}, {"code", "F01"}, {"content", "存在风险疑点"}, {"cause", "rule 7"}};
        });
        Actions("[FX001]\nJSONUrl=/sxfw/fxsm\n");
    }
    std::string ErrorText() { return sxfw_->GetErrorInfo()->GetErrorMsg(); }
    IPtr<INetManager> sxfw_;
};

TEST_F(SxfwChannel, TheBodyTravelsAsUtf8AndTheAnswerIsRead) {
    sxfw_ = Started(hub_->GetSxfwNetManager());
    IPtr<INetInfo> r = sxfw_->NewNetInfo("FX001");
    r->GetReqHead()->Setsfpz("1");
    // 𠀀 lies outside the 8-bit code page.
    r->SetReqText(R"({"xm":"张𠀀"})");
    ASSERT_EQ(sxfw_->HttpPost(r.get()), 0) << ErrorText();
    const json answer = json::parse(r->GetRespText());
    EXPECT_EQ(answer["body"]["xm"], "张𠀀");
    EXPECT_EQ(answer["nsrmc"], "宁波测试有限公司");
    const auto headers = sim_.Received().back().Headers;
    EXPECT_EQ(headers.at("sxfw-qydjxh"), kDjxh);
    EXPECT_EQ(headers.at("sxfw-sfpz"), "1");
    // The tax-risk service gets no login token.
    EXPECT_EQ(headers.count("dkdj-token"), 0u);
}

TEST_F(SxfwChannel, ARefusalTakesTheServicesOwnKeys) {
    sxfw_ = Started(hub_->GetSxfwNetManager());
    IPtr<INetInfo> r = sxfw_->NewNetInfo("FX001");
    r->SetReqText(R"({"ok":false})");
    EXPECT_EQ(sxfw_->HttpPost(r.get()), -1);
    EXPECT_EQ(ErrorText(), "存在风险疑点");
    EXPECT_EQ(r->GetErrorCode(), "F01");
    EXPECT_EQ(r->GetErrorMessage(), "存在风险疑点");
    EXPECT_EQ(r->GetReason(), "rule 7");
    EXPECT_FALSE(r->GetRespText().empty());
    for (const taxsim::TFault fault : {taxsim::TFault::Malformed, taxsim::TFault::Nested}) {
        sim_.InjectFault(fault, 1);
        EXPECT_EQ(sxfw_->HttpPost(r.get()), -1);
        EXPECT_EQ(ErrorText(), "税险系统返回信息有误。");
    }
}

TEST_F(SxfwChannel, AServerFileWithoutTimeoutSetsNoServer) {
    install_->WriteFile("AppModules/ARUKHD/AppComs/Net/SxfwCommunication.ncc",
                        "<ROOT><SERVERIP>http://127.0.0.1</SERVERIP><PORT>" + std::to_string(sim_.Port()) +
                            "</PORT></ROOT>");
    sxfw_ = Started(hub_->GetSxfwNetManager());
    EXPECT_TRUE(LogHas("[TNetManagerSXFW.SetNetParam]"));
    EXPECT_EQ(hub_->GetSxfwHttpClient()->GetBaseUrl(), "");
    IPtr<INetInfo> r = sxfw_->NewNetInfo("FX001");
    r->SetReqText("{}");
    EXPECT_EQ(sxfw_->HttpPost(r.get()), -1);
    EXPECT_EQ(ErrorText(), kTryLaterText);
}

}  // namespace
}  // namespace kv::test
