// The cloud channel against the simulator: the base parameters it
// publishes, the answer it reads, the feedback it polls, the token errors
// it turns into a new login, the exchange files it leaves, and what it
// reports when the peer misbehaves.
#include <fstream>
#include <sstream>

#include "NetTestUtil.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;
using taxsim::json;

class CloudChannel : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        sim_.Register("NX001", taxsim::EchoHandler());
        Actions("[NX001]\nJSONUrl=/dkdj/NX001\n"
                "[NL011]\nJSONUrl=/dkdj/NX001\n"
                "[ND002]\nJSONUrl=/dkdj/ND002\nYBFK=1\nYBFKSJ=0\nYBQQCS=2\n"
                "[ND003]\nJSONUrl=/dkdj/ND002\nYBFK=1\nYBFKSJ=1\nYBQQCS=2\n"
                "[ND004]\nJSONUrl=/dkdj/ND002\nYBFK=1\nYBFKSJ=0\nYBQQCS=1\n"
                "[NOURL]\nHasBody=1\n");
    }

    IPtr<INetInfo> Request(const std::string& code, const std::string& body = R"({"a":"1"})") {
        IPtr<INetInfo> r = cloud_->NewNetInfo(code);
        EXPECT_TRUE(r);
        if (r) r->SetReqText(body);
        return r;
    }
    std::string ErrorText() { return cloud_->GetErrorInfo()->GetErrorMsg(); }

    IPtr<INetManager> cloud_ = nullptr;
};

#define START_CLOUD() cloud_ = Cloud()

TEST_F(CloudChannel, APlainPostPublishesTheBaseParametersAndReadsTheAnswer) {
    START_CLOUD();
    IPtr<INetInfo> r = Request("NX001", R"({"rows":[1,2]})");
    ASSERT_EQ(cloud_->HttpPost(r.get()), 0) << ErrorText();
    const json answer = json::parse(r->GetRespText());
    EXPECT_EQ(answer["type"], "SUCCESS");
    EXPECT_EQ(answer["body"]["rows"], json::array({1, 2}));
    ASSERT_EQ(sim_.Received().size(), 1u);
    const auto headers = sim_.Received()[0].Headers;
    EXPECT_EQ(headers.at("dkdj-token"), kIdentityToken);
    EXPECT_EQ(headers.at("dkdj-djxh"), kDjxh);
    EXPECT_EQ(headers.at("dkdj-dlfs"), "1");
    EXPECT_EQ(headers.at("dkdj-bsydah"), "bsydah-1");
    EXPECT_EQ(headers.at("dkdj-nsrsbh"), "91330201MA2AAAAA1X");
    EXPECT_EQ(headers.at("dkdj-xzqhdm"), "330200");
    EXPECT_EQ(headers.at("dkdj-reqsource"), "VI3.VEZID.KJXT.YQHS20");
    EXPECT_EQ(headers.at("taxid"), "06");
    // The shared values are replaced by the next post, never piled up.
    ASSERT_EQ(cloud_->HttpPost(Request("NX001").get()), 0) << ErrorText();
    IPtr<IStringList> shared = kvhost::ServiceFactory()->GetSharedValues();
    for (const char* name : {"mac", "token", "DJXH", "xzqhDm"}) {
        int n = 0;
        for (int i = 0; i < shared->Count(); ++i) n += shared->GetName(i) == name;
        EXPECT_EQ(n, 1) << name;
    }
}

TEST_F(CloudChannel, TheRegionHeaderIsTheAreaCodeWhenTheAgentNamesNoOffice) {
    START_CLOUD();
    hub_->GetKjywrInfo()->SetZGSWJG("");
    ASSERT_EQ(cloud_->HttpPost(Request("NX001").get()), 0) << ErrorText();
    EXPECT_EQ(sim_.Received().back().Headers.at("dkdj-xzqhdm"), "330200") << "the area text is a name, never sent";
}

struct TTokenCase {
    const char* name;
    int state;
    const char* companies;
    const char* code;
    const char* token;
    const char* dlfs;  // empty: not sent
};
void PrintTo(const TTokenCase& c, std::ostream* os) { *os << c.name; }

class CloudToken : public CloudChannel, public ::testing::WithParamInterface<TTokenCase> {};

TEST_P(CloudToken, FollowsTheLoginAndTheIdentitysCompanies) {
    const TTokenCase& c = GetParam();
    START_CLOUD();
    GetDKDJCompanyManager()->SetLoginState(c.state);
    GetIdentityManager()->SetIdentity(kIdentityToken, "bsydah-1", c.companies);
    IPtr<INetInfo> r = Request(c.code);
    ASSERT_EQ(cloud_->HttpPost(r.get()), 0) << ErrorText();
    const auto headers = sim_.Received().back().Headers;
    EXPECT_EQ(headers.at("dkdj-token"), c.token);
    if (*c.dlfs)
        EXPECT_EQ(headers.at("dkdj-dlfs"), c.dlfs);
    else
        EXPECT_EQ(headers.count("dkdj-dlfs"), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Logins, CloudToken,
    ::testing::Values(TTokenCase{"identity_holds_agent", kLoginIdentity, kDjxh, "NX001", kIdentityToken, "1"},
                      TTokenCase{"identity_without_agent", kLoginIdentityTicket, "999", "NX001", kSbmmToken, "2"},
                      TTokenCase{"identity_NL011", kLoginIdentity, "999", "NL011", kIdentityToken, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CloudChannel, OfflineLoginSendsNothing) {
    START_CLOUD();
    GetDKDJCompanyManager()->SetLoginState(kLoginOffline);
    IPtr<INetInfo> r = Request("NX001");
    EXPECT_EQ(cloud_->HttpPost(r.get()), -1);
    EXPECT_EQ(ErrorText(), kOfflineText);
    EXPECT_EQ(cloud_->GetErrorInfo()->GetErrorCode(), 1);
    EXPECT_TRUE(sim_.Received().empty());
    // The caller learns that the request never left, so a filing it locked
    // for the sending is opened again.
    EXPECT_EQ(hub_->GetBaseFuncs()->GetParamValue(r->GetParamText(), "NETERROR"), "BUSINESS");
}

TEST_F(CloudChannel, AnAbnormalAgentMaySendOnlyTheNLCodes) {
    START_CLOUD();
    hub_->GetKjywrInfo()->SetSFYC(true);
    IPtr<INetInfo> refused = Request("NX001");
    EXPECT_EQ(cloud_->HttpPost(refused.get()), -1);
    EXPECT_EQ(ErrorText(), kAbnormalAgentText);
    EXPECT_EQ(hub_->GetBaseFuncs()->GetParamValue(refused->GetParamText(), "NETERROR"), "BUSINESS");
    EXPECT_EQ(cloud_->HttpPost(Request("NL011").get()), 0) << ErrorText();
    // The list is compared exactly.
    IPtr<INetInfo> lower = Request("NL011");
    lower->GetReqHead()->SetACTION_CODE("nl011");
    EXPECT_EQ(cloud_->HttpPost(lower.get()), -1);
    EXPECT_EQ(ErrorText(), kAbnormalAgentText);
    EXPECT_EQ(sim_.Received().size(), 1u);
}

TEST_F(CloudChannel, RequestsAreCheckedBeforeTheyAreSent) {
    START_CLOUD();
    EXPECT_EQ(cloud_->HttpPost(Request("NOURL").get()), -1);
    EXPECT_EQ(ErrorText(), kNoJsonUrlText);
    EXPECT_EQ(cloud_->HttpPost(Request("NX001", "{not json").get()), -1);
    EXPECT_EQ(ErrorText(), kBadJsonText);
    EXPECT_EQ(cloud_->HttpPost(Request("NX001", "[1,2]").get()), -1);
    EXPECT_EQ(ErrorText(), kBadJsonText);
    EXPECT_TRUE(sim_.Received().empty());
}

TEST_F(CloudChannel, AListOfRecordsGoesAsOneRequest) {
    sim_.Register("NX009", taxsim::EchoHandler());
    Actions("[NX009]\nJSONUrl=/dkdj/NX009\n");
    START_CLOUD();
    EXPECT_EQ(cloud_->HttpPost(Request("NX009", R"([{"a":1},{"b":2}])").get()), 0) << ErrorText();
    EXPECT_EQ(cloud_->HttpPost(Request("NX009", "[1,2]").get()), -1);
    EXPECT_EQ(ErrorText(), kBadJsonText);
    EXPECT_EQ(cloud_->HttpPost(Request("NX009", "[]").get()), -1);
    EXPECT_EQ(sim_.Received().size(), 1u);
}

TEST_F(CloudChannel, ARefusalGivesItsMessageAndCodes) {
    sim_.Register("NX002", [](const taxsim::TRequest&, taxsim::TAgent&) {
        return taxsim::Failure("20001", "申报期已过", "period closed");
    });
    Actions("[NX002]\nJSONUrl=/dkdj/NX002\n");
    START_CLOUD();
    IPtr<INetInfo> r = Request("NX002");
    EXPECT_EQ(cloud_->HttpPost(r.get()), -1);
    EXPECT_EQ(ErrorText(), "申报期已过");
    EXPECT_EQ(r->GetErrorCode(), "20001");
    EXPECT_EQ(r->GetReason(), "period closed");
    EXPECT_FALSE(r->GetRespText().empty());
    // A success written in lower case is no success.
    sim_.Register("NX003", [](const taxsim::TRequest&, taxsim::TAgent&) { return json{{"type", "success"}}; });
    Actions("[NX003]\nJSONUrl=/dkdj/NX003\n");
    EXPECT_EQ(cloud_->HttpPost(Request("NX003").get()), -1);
}

TEST_F(CloudChannel, FeedbackIsPolledWithTheSerialNumberOnly) {
    sim_.RegisterAsync("ND002", 0, [](const taxsim::TRequest& r, taxsim::TAgent&) {
        return taxsim::Success(json{{"sbxh", "S-" + r.Body.value("a", std::string())}});
    });
    START_CLOUD();
    IPtr<INetInfo> r = Request("ND002");
    const std::string yblsh = r->GetReqHead()->GetYBLSH();
    cloud_->GetErrorInfo()->SetError(5, "earlier");
    ASSERT_EQ(cloud_->HttpPost(r.get()), 0) << ErrorText();
    const auto got = sim_.Received();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].Path, "/dkdj/ND002");
    EXPECT_EQ(BodyOf(got[0])["yblsh"], yblsh);
    EXPECT_EQ(BodyOf(got[0])["a"], "1");
    EXPECT_EQ(got[1].Path, "/dkdj/synfk");
    EXPECT_EQ(BodyOf(got[1]), json({{"yblsh", yblsh}}));
    EXPECT_EQ(json::parse(r->GetRespText())["body"]["sbxh"], "S-1");
    EXPECT_EQ(cloud_->GetErrorInfo()->GetErrorCode(), 1);
    EXPECT_EQ(ErrorText(), "");
}

TEST_F(CloudChannel, FeedbackStillProcessingAfterTheLastPollFails) {
    sim_.RegisterAsync("ND002", 5, taxsim::EchoHandler());
    START_CLOUD();
    IPtr<INetInfo> r = Request("ND003");  // one poll, after a wait of a second
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(cloud_->HttpPost(r.get()), -1);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(950));
    EXPECT_EQ(sim_.Received().size(), 2u);
    EXPECT_EQ(r->GetErrorCode(), "10042");
    EXPECT_EQ(ErrorText(), "业务正在处理中，请稍后再获取反馈。");
    EXPECT_TRUE(LogHas("[TNetManagerCloud.HttpPost]异步请求反馈正在处理中："));
}

TEST_F(CloudChannel, OneRequestOfAFeedbackExchangeMakesNoPoll) {
    sim_.RegisterAsync("ND002", 0, taxsim::EchoHandler());
    START_CLOUD();
    EXPECT_EQ(cloud_->HttpPost(Request("ND004").get()), 0) << ErrorText();
    EXPECT_EQ(sim_.Received().size(), 1u);
}

TEST_F(CloudChannel, ATokenErrorAsksForANewLoginUnlessIgnored) {
    START_CLOUD();
    GetIdentityManager()->SetIdentity("unknown-token", "b", kDjxh);
    kvhost::QueueUIAnswer("2");
    IPtr<INetInfo> r = Request("NX001");
    EXPECT_EQ(cloud_->HttpPost(r.get()), -1);
    EXPECT_EQ(r->GetErrorCode(), "19009");
    EXPECT_EQ(ErrorText(), "登录令牌无效，请重新登录。");
    EXPECT_EQ(Asked("AskThreeButtons"), 1);
    EXPECT_EQ(Asked("Platform.Relogin"), 1);

    IPtr<INetInfo> quiet = Request("NX001");
    quiet->SetParamText("IgnoreToken=true;");
    EXPECT_EQ(cloud_->HttpPost(quiet.get()), -1);
    EXPECT_EQ(Asked("AskThreeButtons"), 1);
    EXPECT_NE(quiet->GetParamText().find("IgnoreToken=true"), std::string::npos);
}

TEST_F(CloudChannel, AnExpiredTokenWithoutMessageGetsTheTokenText) {
    sim_.Register("NX004", [](const taxsim::TRequest&, taxsim::TAgent&) { return taxsim::Failure("19008", ""); });
    Actions("[NX004]\nJSONUrl=/dkdj/NX004\n");
    START_CLOUD();
    IPtr<INetInfo> r = Request("NX004");
    r->SetParamText("IgnoreToken=true;");
    EXPECT_EQ(cloud_->HttpPost(r.get()), -1);
    EXPECT_EQ(ErrorText(), "错误代码【19008】，令牌失效。");
}

struct TRegionCase {
    const char* office;
    const char* region;
};
void PrintTo(const TRegionCase& c, std::ostream* os) { *os << c.office; }
class CloudRegion : public CloudChannel, public ::testing::WithParamInterface<TRegionCase> {};

TEST_P(CloudRegion, IsTheAgentsRegionPaddedToSixDigits) {
    START_CLOUD();
    hub_->GetKjywrInfo()->SetZGSWJG(GetParam().office);
    ASSERT_EQ(cloud_->HttpPost(Request("NX001").get()), 0) << ErrorText();
    EXPECT_EQ(sim_.Received().back().Headers.at("dkdj-xzqhdm"), GetParam().region);
}

INSTANTIATE_TEST_SUITE_P(Offices, CloudRegion,
                         ::testing::Values(TRegionCase{"14400000000", "440000"}, TRegionCase{"14403000000", "440300"},
                                           TRegionCase{"13302000000", "330200"}),
                         [](const auto& info) { return std::string("office_") + info.param.office; });

std::string ReadAll(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

TEST_F(CloudChannel, EveryExchangeLeavesItsFilesWithTheSecretsMasked) {
    kvhost::ServiceFactory()->GetSharedValues()->SetValue("DeleteNetFile", "FALSE");
    START_CLOUD();
    ASSERT_EQ(cloud_->HttpPost(Request("NX001", R"({"sbmm":"pass-8899","a":"1"})").get()), 0) << ErrorText();
    const std::string folder = AppFile("Logs/NetworkInteraction/" + hub_->GetSystemBusinessInfo()->GetSDYF() + "/" +
                                       kAgentCode + "/NX001/");
    ASSERT_TRUE(fs::is_directory(folder)) << folder;
    int files = 0;
    for (const auto& e : fs::directory_iterator(folder)) {
        ++files;
        const std::string text = ReadAll(e.path());
        EXPECT_EQ(text.find(kIdentityToken), std::string::npos) << e.path();
        EXPECT_EQ(text.find("pass-8899"), std::string::npos) << e.path();
    }
    EXPECT_EQ(files, 2);
}

TEST_F(CloudChannel, FilesOfAnAnsweredExchangeGoUnlessKept) {
    START_CLOUD();
    ASSERT_EQ(cloud_->HttpPost(Request("NX001").get()), 0) << ErrorText();
    const std::string folder = AppFile("Logs/NetworkInteraction/" + hub_->GetSystemBusinessInfo()->GetSDYF() + "/" +
                                       kAgentCode + "/NX001/");
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(CloudChannel, AnAgentCodeThatIsNoPlainNameWritesNoLogsAndSendsNothing) {
    START_CLOUD();
    const fs::path app = fs::weakly_canonical(AppFile(""));
    const auto filesOutside = [&] {
        int n = 0;
        std::error_code ec;
        for (const auto& e : fs::recursive_directory_iterator(app.parent_path(), ec)) {
            const std::string p = e.path().string();
            n += e.is_regular_file() && p.compare(0, app.string().size(), app.string()) != 0;
        }
        return n;
    };
    const int before = filesOutside();
    for (const char* code : {"../x", "../../x", "a/b", "..", "a\\b", "a\nb"}) {
        hub_->GetKjywrInfo()->SetKJYWRBM(code);
        EXPECT_EQ(cloud_->HttpPost(Request("NX001").get()), -1) << code;
        EXPECT_NE(ErrorText().find("不能用作文件名"), std::string::npos) << ErrorText();
    }
    EXPECT_TRUE(sim_.Received().empty());
    EXPECT_EQ(filesOutside(), before);
    hub_->GetKjywrInfo()->SetKJYWRBM(kAgentCode);
    EXPECT_EQ(cloud_->HttpPost(Request("NX001").get()), 0) << ErrorText();
}

struct TFaultCase {
    const char* name;
    taxsim::TFault fault;
    int delayMs;
    const char* text;
};
void PrintTo(const TFaultCase& c, std::ostream* os) { *os << c.name; }
class CloudFault : public CloudChannel, public ::testing::WithParamInterface<TFaultCase> {};

TEST_P(CloudFault, GivesAClearErrorAndNoSuccess) {
    const TFaultCase& c = GetParam();
    install_->UseLoopbackServices(sim_.Port(), 2);
    START_CLOUD();
    sim_.InjectFault(c.fault, 1, c.delayMs);
    IPtr<INetInfo> r = Request("NX001");
    EXPECT_EQ(cloud_->HttpPost(r.get()), -1);
    EXPECT_EQ(ErrorText(), c.text);
    // The next request goes through again.
    EXPECT_EQ(cloud_->HttpPost(Request("NX001").get()), 0) << ErrorText();
}

INSTANTIATE_TEST_SUITE_P(
    Faults, CloudFault,
    ::testing::Values(TFaultCase{"garbage", taxsim::TFault::Garble, 0, kTryLaterText},
                      TFaultCase{"malformed", taxsim::TFault::Malformed, 0, kBadAnswerText},
                      TFaultCase{"nested_deep", taxsim::TFault::Nested, 0, kBadAnswerText},
                      TFaultCase{"dropped", taxsim::TFault::Drop, 0, kTryLaterText},
                      TFaultCase{"server_error", taxsim::TFault::Fail, 0, kTryLaterText},
                      TFaultCase{"timeout", taxsim::TFault::Delay, 5000, kTryLaterText}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CloudChannel, UsageTrackingTakesTheSuccessOfTheAnswer) {
    sim_.Register("NO006", taxsim::EchoHandler());
    Actions("[NO006]\nJSONUrl=/dkdj/NO006\n");
    START_CLOUD();
    EXPECT_TRUE(cloud_->SendHotTrackData(R"({"gnmc":"申报"})"));
    ASSERT_EQ(sim_.Received().size(), 1u);
    EXPECT_FALSE(sim_.Received()[0].Headers.at("rzxxdynr").empty());
    GetDKDJCompanyManager()->SetLoginState(kLoginOffline);
    EXPECT_FALSE(cloud_->SendHotTrackData("{}"));
    EXPECT_TRUE(LogHas("[TNetManagerCloud.SendHotTrackData]"));
}

TEST_F(CloudChannel, ATokenGoesOnlyOverHttpsOrToLoopback) {
    install_->WriteFile("AppModules/ARUKHD/AppComs/Net/NetCommunication.ncc",
                        "<ROOT><COMMUNICATIONS><X><NAME>grsdsfsjscommunication</NAME><SERVERS><SERVER>"
                        "<SERVERIP>  http://192.0.2.1  </SERVERIP><PORT>80</PORT></SERVER></SERVERS>"
                        "<TIMEOUT>x</TIMEOUT></X></COMMUNICATIONS></ROOT>");
    START_CLOUD();
    EXPECT_EQ(hub_->GetCloudHttpClient()->GetBaseUrl().rfind("http://192.0.2.1", 0), 0u);
    EXPECT_EQ(cloud_->HttpPost(Request("NX001").get()), -1);
    EXPECT_EQ(ErrorText(), kTryLaterText);
    EXPECT_TRUE(LogHas("拒绝通过非加密连接"));
}

TEST_F(CloudChannel, EveryPostIsBracketedAsANetworkOperation) {
    START_CLOUD();
    IPtr<IBaseFuncs> funcs = hub_->GetBaseFuncs();
    EXPECT_EQ(funcs->NetOperationDepth(), 0);
    cloud_->HttpPost(Request("NX001").get());
    GetDKDJCompanyManager()->SetLoginState(kLoginOffline);
    cloud_->HttpPost(Request("NX001").get());
    EXPECT_EQ(funcs->NetOperationDepth(), 0);
}

}  // namespace
}  // namespace kv::test
