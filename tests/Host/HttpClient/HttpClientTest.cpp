// The host's HTTP client over real loopback HTTP against the simulator.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "HostApi.h"
#include "TaxSim.h"
#include "f_HttpClientIntf.h"
#include "f_ServiceIntf.h"

namespace {

namespace fs = std::filesystem;
using taxsim::json;

constexpr const char* kToken = "tok-5d41402abc4b2a76b9719d911017c592";
constexpr const char* kDjxh = "10113101000012345678";

std::string Lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

kv::IPtr<kv::IStringList> Shared() { return kvhost::ServiceFactory()->GetSharedValues(); }

kv::IPtr<kv::IHttpClient> NewClient() {
    kv::IPtr<kv::IHttpClient> c;
    kvhost::ServiceFactory()->CreateService(kv::IHttpClient::IID.ToString(), kv::IHttpClient::IID, c.out());
    return c;
}

std::string ReadFile(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

std::vector<fs::path> FilesIn(const fs::path& dir) {
    std::vector<fs::path> r;
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(dir, ec))
        if (e.is_regular_file()) r.push_back(e.path());
    return r;
}

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        sim_.Register("ECHO", taxsim::EchoHandler());
        sim_.AddToken(kToken);
        ASSERT_GT(sim_.Start(0), 0);
        Shared()->SetValue("token", kToken);
        Shared()->SetValue("DJXH", kDjxh);
        logDir_ = fs::temp_directory_path() / ("kv_httpclient_" + std::to_string(::getpid()) + "_" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(logDir_);
        client_ = NewClient();
        ASSERT_TRUE(client_);
        ASSERT_TRUE(client_->SetServer(0, sim_.BaseUrl(), 0, 5, 0, 0));
        ASSERT_TRUE(client_->Open(0));
    }
    void TearDown() override {
        client_ = nullptr;
        for (const kv::THttpSharedHeader& h : kv::kHttpSharedHeaders) {
            const int i = Shared()->IndexOfName(h.ValueName);
            if (i >= 0) Shared()->Delete(i);
        }
        sim_.Stop();
        fs::remove_all(logDir_);
    }

    std::string Url(const std::string& code) { return client_->GetBaseUrl() + "/dkdj/" + code; }
    bool Post(const json& body, std::string& response, kv::ICustomerReqHeader* header = nullptr) {
        return client_->Post(Url("ECHO"), header, body.dump(), response, 0);
    }

    taxsim::TSimulator sim_;
    kv::IPtr<kv::IHttpClient> client_;
    fs::path logDir_;
};

TEST_F(HttpClientTest, PostGetsTheAnswerAndCarriesSharedValuesAndHeaders) {
    for (const kv::THttpSharedHeader& h : kv::kHttpSharedHeaders)
        if (Shared()->IndexOfName(h.ValueName) < 0) Shared()->SetValue(h.ValueName, std::string("v-") + h.ValueName);
    client_->SetExtraHeaderText("TaxId=06\r\nVersion=");
    kv::IPtr<kv::ICustomerReqHeader> custom = client_->NewCustomerReqHeader();
    ASSERT_TRUE(custom);
    ASSERT_TRUE(custom->SetHeader("rzxxDynr", "5L2g5aW9"));

    const json body = {{"xm", "张三"}, {"sre", "12000.00"}};
    std::string response;
    ASSERT_TRUE(Post(body, response, custom.get())) << client_->GetLastError();
    const json answer = json::parse(response);
    EXPECT_EQ(answer["type"], "SUCCESS");
    EXPECT_EQ(answer["body"], body);
    EXPECT_EQ(client_->GetLastError(), "");
    EXPECT_EQ(client_->GetState(), kv::kHttpStateReady);

    const auto got = sim_.Received().back().Headers;
    for (const kv::THttpSharedHeader& h : kv::kHttpSharedHeaders) {
        const auto it = got.find(Lower(h.HeaderName));
        ASSERT_NE(it, got.end()) << h.HeaderName;
        EXPECT_EQ(it->second, Shared()->GetValue(h.ValueName)) << h.HeaderName;
    }
    EXPECT_EQ(got.at("taxid"), "06");
    EXPECT_EQ(got.at("rzxxdynr"), "5L2g5aW9");
}

TEST_F(HttpClientTest, AbsentSharedValuesSendNoHeader) {
    std::string response;
    ASSERT_TRUE(Post(json::object(), response));
    const auto got = sim_.Received().back().Headers;
    EXPECT_EQ(got.count("dkdj-nsrsbh"), 0u);
    EXPECT_EQ(got.count("dkdj-mac"), 0u);
}

TEST_F(HttpClientTest, CustomHeaderMatchesAnyCaseAndRefusesLineBreaks) {
    kv::IPtr<kv::ICustomerReqHeader> h = client_->NewCustomerReqHeader();
    EXPECT_TRUE(h->SetHeader("rzxxDynr", "a"));
    EXPECT_TRUE(h->SetHeader("RZXXDYNR", "b"));
    EXPECT_EQ(h->Count(), 1);
    EXPECT_EQ(h->GetHeader("rzxxdynr"), "b");
    EXPECT_FALSE(h->SetHeader("X-Evil", "a\r\nDkdj-Token: forged"));
    EXPECT_FALSE(h->SetHeader("bad name", "a"));
    EXPECT_TRUE(h->SetHeader("rzxxDynr", ""));
    EXPECT_EQ(h->Count(), 0);

    client_->SetExtraHeaderText("no separator here");
    std::string response;
    EXPECT_FALSE(Post(json::object(), response));
    EXPECT_NE(client_->GetLastError(), "");
    EXPECT_TRUE(sim_.Received().empty());
}

TEST_F(HttpClientTest, DefaultInstanceIsSharedAndCreatedOnesAreFresh) {
    kv::IHttpClient* cache = nullptr;
    kv::IPtr<kv::IHttpClient> d1 = kv::DefaultNamedService(cache, "创建基础网络通信组件接口失败！");
    kv::IHttpClient* cache2 = nullptr;
    kv::IPtr<kv::IHttpClient> d2 = kv::DefaultNamedService(cache2, "创建基础网络通信组件接口失败！");
    ASSERT_TRUE(d1);
    EXPECT_EQ(d1.get(), d2.get());

    kv::IPtr<kv::IHttpClient> other = NewClient();
    ASSERT_TRUE(other);
    EXPECT_NE(other.get(), client_.get());
    EXPECT_NE(other.get(), d1.get());
    other->SetServer(0, "https://tax.example.invalid", 443, 5, 0, 0);
    EXPECT_EQ(client_->GetBaseUrl(), sim_.BaseUrl()) << "settings stay with their instance";
}

TEST_F(HttpClientTest, BaseUrlTakesSchemeAndPortFromTheSettings) {
    struct Row {
        const char* address;
        int port;
        bool ssl;
        const char* url;
    } rows[] = {
        {"https://tax.example.cn:8443", 8443, true, "https://tax.example.cn:8443"},
        {"  tax.example.cn ", 8443, true, "https://tax.example.cn:8443"},
        {"tax.example.cn:7001", 0, false, "http://tax.example.cn:7001"},
        {"https://tax.example.cn/sbzx/", 443, true, "https://tax.example.cn:443/sbzx"},
        {"http://127.0.0.1:9001", 9002, false, "http://127.0.0.1:9001"},
    };
    for (const Row& r : rows) {
        kv::IPtr<kv::IHttpClient> c = NewClient();
        c->SetUseSSL(r.ssl);
        ASSERT_TRUE(c->SetServer(0, r.address, r.port, 5, 0, 0)) << r.address;
        EXPECT_EQ(c->GetBaseUrl(), r.url) << r.address;
    }
}

TEST_F(HttpClientTest, AsynPostsAreFetchedBackEachOnce) {
    const int key = client_->NewAsynKey();
    ASSERT_GT(key, 0);
    std::map<int, int> sent;  // request id -> body number
    for (int n = 1; n <= 3; ++n) {
        const int id = client_->PostAsyn(key, Url("ECHO"), json{{"n", n}}.dump());
        ASSERT_GT(id, 0) << client_->GetLastError();
        sent[id] = n;
    }
    ASSERT_EQ(sent.size(), 3u);

    std::set<int> seen;
    int pending = -1;
    for (int i = 0; i < 3; ++i) {
        std::string response;
        int id = 0;
        ASSERT_TRUE(client_->FetchAsyn(key, response, &pending, id, 0)) << client_->GetLastError();
        ASSERT_EQ(sent.count(id), 1u);
        EXPECT_TRUE(seen.insert(id).second) << "answered twice: " << id;
        EXPECT_EQ(json::parse(response)["body"]["n"], sent[id]);
        EXPECT_EQ(pending, 2 - i);
    }
    std::string response;
    int id = -1;
    EXPECT_FALSE(client_->FetchAsyn(key, response, &pending, id, 0)) << "nothing outstanding: at once";
    EXPECT_EQ(id, 0);
    EXPECT_EQ(pending, 0);
}

TEST_F(HttpClientTest, AsynFailureIsReportedWithItsRequestId) {
    sim_.InjectFault(taxsim::TFault::Fail, 1);
    const int key = client_->NewAsynKey();
    const int id = client_->PostAsyn(key, Url("ECHO"), "{}");
    ASSERT_GT(id, 0);
    std::string response;
    int got = 0, pending = -1;
    EXPECT_FALSE(client_->FetchAsyn(key, response, &pending, got, 0));
    EXPECT_EQ(got, id);
    EXPECT_EQ(pending, 0);
    EXPECT_NE(client_->GetLastError().find("500"), std::string::npos) << client_->GetLastError();
}

TEST_F(HttpClientTest, CancelledKeysGiveNothingBackAndOtherKeysGoOn) {
    sim_.InjectFault(taxsim::TFault::Delay, 2, 40);
    const int a = client_->NewAsynKey(), b = client_->NewAsynKey();
    ASSERT_GT(client_->PostAsyn(a, Url("ECHO"), R"({"k":"a"})"), 0);
    ASSERT_GT(client_->PostAsyn(a, Url("ECHO"), R"({"k":"a"})"), 0);
    ASSERT_GT(client_->PostAsyn(b, Url("ECHO"), R"({"k":"b"})"), 0);
    client_->CancelAsyn(a);

    std::string response;
    int id = -1, pending = -1;
    EXPECT_FALSE(client_->FetchAsyn(a, response, &pending, id, 0));
    EXPECT_EQ(id, 0);
    EXPECT_EQ(pending, 0);
    ASSERT_TRUE(client_->FetchAsyn(b, response, &pending, id, 0)) << client_->GetLastError();
    EXPECT_EQ(json::parse(response)["body"]["k"], "b");

    ASSERT_GT(client_->PostAsyn(a, Url("ECHO"), "{}"), 0);
    ASSERT_GT(client_->PostAsyn(b, Url("ECHO"), "{}"), 0);
    client_->CancelAsyn(0);
    for (int key : {a, b}) {
        EXPECT_FALSE(client_->FetchAsyn(key, response, &pending, id, 0));
        EXPECT_EQ(pending, 0);
    }
}

TEST_F(HttpClientTest, ReleasingTheClientStopsItsRunningPosts) {
    sim_.InjectFault(taxsim::TFault::Delay, 2, 50);
    const int key = client_->NewAsynKey();
    ASSERT_GT(client_->PostAsyn(key, Url("ECHO"), "{}"), 0);
    ASSERT_GT(client_->PostAsyn(key, Url("ECHO"), "{}"), 0);
    client_ = nullptr;  // joins its worker; the sanitizer builds catch a late one

    client_ = NewClient();
    client_->SetServer(0, sim_.BaseUrl(), 0, 5, 0, 0);
    std::string response;
    EXPECT_TRUE(Post(json::object(), response)) << client_->GetLastError();
}

TEST_F(HttpClientTest, LogFolderGetsRequestAndResponseWithSecretsMasked) {
    // Backslashes, as the channels build the folder, are folder separators.
    client_->SetLogFolder(logDir_.string() + "\\ND002\\");
    EXPECT_EQ(client_->GetLogFolder(), logDir_.string() + "/ND002/");
    const json body = {{"sbmm", "pw-246810"}, {"note", std::string("copy of ") + kToken}, {"xm", "李四"}};
    std::string response;
    ASSERT_TRUE(Post(body, response)) << client_->GetLastError();

    const auto files = FilesIn(logDir_ / "ND002");
    ASSERT_EQ(files.size(), 2u);
    int requests = 0, responses = 0;
    for (const fs::path& p : files) {
        const std::string text = ReadFile(p);
        const std::string name = p.filename().string();
        EXPECT_EQ(text.find(kToken), std::string::npos) << name;
        EXPECT_EQ(text.find("pw-246810"), std::string::npos) << name;
        EXPECT_NE(text.find("李四"), std::string::npos) << name;
        if (name.ends_with("_Request.txt")) {
            ++requests;
            EXPECT_NE(text.find("/dkdj/ECHO"), std::string::npos);
            EXPECT_NE(text.find("Dkdj-Token: ******"), std::string::npos);
            EXPECT_NE(text.find(std::string("Dkdj-Djxh: ") + kDjxh), std::string::npos);
        } else if (name.ends_with("_Response.txt")) {
            ++responses;
            EXPECT_NE(text.find("SUCCESS"), std::string::npos);
        }
        EXPECT_EQ(fs::status(p).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
    }
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(responses, 1);
}

TEST_F(HttpClientTest, TheRequestLogOfAFailedFilingHoldsTheBusinessBodysLengthAndDigestOnly) {
    client_->SetLogFolder(logDir_.string());
    // "张三 110105194912310025" in Base64: what a package of a return holds.
    const std::string ywbw = "5byg5LiJIDExMDEwNTE5NDkxMjMxMDAyNQ==";
    const json body = {{"yblsh", "LSH-1"}, {"ywbw", ywbw}, {"skssqq", "2019-10-01"}};
    sim_.InjectFault(taxsim::TFault::Fail, 1);
    std::string response;
    EXPECT_FALSE(Post(body, response));
    int requests = 0;
    for (const fs::path& p : FilesIn(logDir_)) {
        if (!p.filename().string().ends_with("_Request.txt")) continue;
        ++requests;
        const std::string text = ReadFile(p);
        EXPECT_EQ(text.find(ywbw), std::string::npos) << text;
        EXPECT_NE(text.find("[Base64 36 字符，SHA-256 "), std::string::npos) << text;
        EXPECT_NE(text.find("\"yblsh\":\"LSH-1\""), std::string::npos) << "the rest of the request stays readable";
    }
    EXPECT_EQ(requests, 1);
}

// The package is found in the request's text without a parse of the whole
// request: however the request is written (blanks, escapes, the package
// named twice or inside another member), its log is the one a parse of the
// whole request gives.
TEST_F(HttpClientTest, TheRequestLogDigestsThePackageAsAParseOfTheWholeRequestWould) {
    client_->SetLogFolder(logDir_.string());
    auto logged = [&](const std::string& body) {
        fs::remove_all(logDir_);
        fs::create_directories(logDir_);
        sim_.InjectFault(taxsim::TFault::Fail, 1);
        std::string response;
        EXPECT_FALSE(client_->Post(Url("ECHO"), nullptr, body, response, 0));
        for (const fs::path& p : FilesIn(logDir_))
            if (p.filename().string().ends_with("_Request.txt")) {
                const std::string text = ReadFile(p);
                return text.substr(text.find("\r\n\r\n") + 4);
            }
        return std::string("no request log");
    };
    const std::string plain = logged(R"({"yblsh":"LSH-1","ywbw":"QUJD/+Rk","skssqq":"2019-10-01"})");
    EXPECT_EQ(plain.find("QUJD"), std::string::npos) << plain;
    EXPECT_NE(plain.find("\"ywbw\":\"[Base64 8 字符，SHA-256 "), std::string::npos) << plain;
    const struct {
        const char* Why;
        std::string Body;
    } same[] = {
        {"blanks and line breaks between the tokens",
         " {\r\n \"skssqq\" : \"2019-10-01\" ,\n\t\"ywbw\":\"QUJD/+Rk\" , \"yblsh\":\"LSH-1\"\n}\n"},
        {"an escaped slash in the package", R"({"yblsh":"LSH-1","ywbw":"QUJD\/+Rk","skssqq":"2019-10-01"})"},
        {"the package named twice: the later counts",
         R"({"ywbw":"T1RIRVI=","yblsh":"LSH-1","ywbw":"QUJD/+Rk","skssqq":"2019-10-01"})"},
    };
    for (const auto& c : same) EXPECT_EQ(logged(c.Body), plain) << c.Why;
    const std::string nested = logged(R"({"yblsh":"LSH-1","data":{"ywbw":"QUJD/+Rk"},"n":[1,{"a":"]}"}]})");
    EXPECT_EQ(nested.find("QUJD"), std::string::npos) << nested;
    EXPECT_NE(nested.find("\"data\":\"[JSON "), std::string::npos) << nested;
    EXPECT_NE(nested.find("\"n\":\"[JSON "), std::string::npos) << nested;
}

TEST_F(HttpClientTest, TheRequestLogOfAFailedStaffExchangeHoldsThePersonListsLengthAndDigestOnly) {
    client_->SetLogFolder(logDir_.string());
    const json body = {{"yblsh", "LSH-2"}, {"nsrxxList", json::array({{{"xm", "王五"}, {"zzhm", "110105194912310025"}}})}};
    sim_.InjectFault(taxsim::TFault::Fail, 1);
    std::string response;
    EXPECT_FALSE(Post(body, response));
    int requests = 0;
    for (const fs::path& p : FilesIn(logDir_)) {
        if (!p.filename().string().ends_with("_Request.txt")) continue;
        ++requests;
        const std::string text = ReadFile(p);
        EXPECT_EQ(text.find("110105194912310025"), std::string::npos) << text;
        EXPECT_EQ(text.find("王五"), std::string::npos) << text;
        EXPECT_NE(text.find("\"nsrxxList\":\"[JSON "), std::string::npos) << text;
        EXPECT_NE(text.find("\"yblsh\":\"LSH-2\""), std::string::npos) << text;
    }
    EXPECT_EQ(requests, 1);
}

TEST_F(HttpClientTest, DeleteNetFilesKeepsOnlyTheFilesOfFailedExchanges) {
    client_->SetLogFolder(logDir_.string());
    client_->SetDeleteNetFiles(true);
    std::string response;
    ASSERT_TRUE(Post(json::object(), response));
    EXPECT_TRUE(FilesIn(logDir_).empty());

    sim_.InjectFault(taxsim::TFault::Fail, 1);
    EXPECT_FALSE(Post(json::object(), response));
    const auto files = FilesIn(logDir_);
    ASSERT_EQ(files.size(), 2u);
    for (const fs::path& p : files) {
        if (p.filename().string().ends_with("_Response.txt")) {
            EXPECT_NE(ReadFile(p).find("失败"), std::string::npos);
        }
    }
}

TEST_F(HttpClientTest, BrokenAnswersFailWithAReasonAndTheClientRecovers) {
    struct Row {
        taxsim::TFault fault;
        int delayMs;
        int timeoutMs;
        const char* reason;
    } rows[] = {
        {taxsim::TFault::Garble, 0, 0, "应答格式错误"},
        {taxsim::TFault::Drop, 0, 0, "连接中断"},
        {taxsim::TFault::Fail, 0, 0, "HTTP状态500"},
        {taxsim::TFault::Delay, 80, 20, "超时"},
    };
    client_->SetLogFolder(logDir_.string());
    for (const Row& r : rows) {
        client_->SetServer(0, sim_.BaseUrl(), 0, 5, r.timeoutMs, 0);
        sim_.InjectFault(r.fault, 1, r.delayMs);
        std::string response = "left over";
        EXPECT_FALSE(Post(json::object(), response)) << r.reason;
        EXPECT_EQ(response, "") << r.reason;
        EXPECT_NE(client_->GetLastError().find(r.reason), std::string::npos) << client_->GetLastError();
        EXPECT_EQ(client_->GetState(), kv::kHttpStateFailed) << r.reason;

        client_->SetServer(0, sim_.BaseUrl(), 0, 5, 0, 0);
        EXPECT_TRUE(Post(json::object(), response)) << r.reason << ": " << client_->GetLastError();
        EXPECT_EQ(client_->GetState(), kv::kHttpStateReady);
    }
    for (const fs::path& p : FilesIn(logDir_)) EXPECT_EQ(ReadFile(p).find(kToken), std::string::npos) << p;

    // A body that is not JSON is still an answer: reading it is the caller's job.
    sim_.InjectFault(taxsim::TFault::Malformed, 1);
    std::string response;
    EXPECT_TRUE(Post(json::object(), response));
    EXPECT_TRUE(json::parse(response, nullptr, false).is_discarded());
}

TEST_F(HttpClientTest, TokenIsSentInClearOnlyToLoopback) {
    // With the simulator as the proxy, any request that was not refused
    // would reach it: an empty list proves no connection was attempted.
    client_->SetProxy(0, "127.0.0.1", sim_.Port(), 5, "", "");
    client_->SetLogFolder(logDir_.string());
    struct Row {
        const char* url;
        const char* reason;
    } rows[] = {
        {"http://192.0.2.10/dkdj/ECHO", "https"},
        {"http://tax.example.invalid:8080/dkdj/ECHO", "https"},
        {"http://127.0.0.1.example.invalid/dkdj/ECHO", "https"},
        {"ftp://127.0.0.1/dkdj/ECHO", "不支持"},
    };
    for (const Row& r : rows) {
        std::string response;
        EXPECT_FALSE(client_->Post(r.url, nullptr, "{}", response, 0)) << r.url;
        EXPECT_NE(client_->GetLastError().find(r.reason), std::string::npos) << client_->GetLastError();
    }
    EXPECT_TRUE(sim_.Received().empty());
    EXPECT_TRUE(FilesIn(logDir_).empty()) << "nothing sent, nothing logged";

    // Without a token the same plain address is allowed (here: to the proxy).
    Shared()->Delete(Shared()->IndexOfName("token"));
    std::string response;
    client_->Post("http://192.0.2.10/dkdj/ECHO", nullptr, "{}", response, 0);
    EXPECT_EQ(sim_.Received().size(), 1u);

    Shared()->SetValue("token", kToken);
    for (const std::string host : {"127.0.0.1", "localhost"}) {
        const std::string url = "http://" + host + ":" + std::to_string(sim_.Port()) + "/dkdj/ECHO";
        EXPECT_TRUE(client_->Post(url, nullptr, "{}", response, 0)) << url << ": " << client_->GetLastError();
    }

    client_->SetUseSSL(true);
    EXPECT_FALSE(Post(json::object(), response)) << "https required: loopback too";
    EXPECT_EQ(sim_.Received().size(), 3u);
}

// Whatever a log would mask goes over plain http to loopback only: a header,
// a member of the body, a form field; the same request without it goes.
TEST_F(HttpClientTest, NoSecretIsSentInClearToAnotherHost) {
    Shared()->Delete(Shared()->IndexOfName("token"));
    client_->SetProxy(0, "127.0.0.1", sim_.Port(), 5, "", "");
    const std::string remote = "http://192.0.2.10/dkdj/ECHO";
    struct TSink : kv::TInterfacedObject, virtual kv::IHttpTransferSink {
        KV_INTERFACES(kv::TInterfacedObject, kv::IHttpTransferSink)
        bool OnResponse(int, const std::string&, const std::string&) override { return true; }
        bool OnData(const char*, size_t) override { return true; }
    };
    const kv::IPtr<kv::IHttpTransferSink> sink = kv::New<TSink>();
    struct Row {
        const char* header;
        const char* body;
    } rows[] = {
        {"Authorization", "{}"},
        {"Cookie", "{}"},
        {"sfpz", "{}"},
        {"sbmm", "{}"},
        {nullptr, R"({"nsrsbh":"1","sbmm":"123456"})"},
        {nullptr, R"({"dlxx":{"password" : 7}})"},
    };
    for (const Row& r : rows) {
        kv::IPtr<kv::ICustomerReqHeader> custom = client_->NewCustomerReqHeader();
        if (r.header) {
            ASSERT_TRUE(custom->SetHeader(r.header, "s3cret"));
        }
        std::string response;
        EXPECT_FALSE(client_->Post(remote, custom.get(), r.body, response, 0)) << (r.header ? r.header : r.body);
        EXPECT_NE(client_->GetLastError().find("https"), std::string::npos) << client_->GetLastError();
        EXPECT_FALSE(client_->Transfer("PUT", remote, custom.get(), 0, r.body, 4096, 5000, sink.get()));
        EXPECT_NE(client_->GetLastError().find("https"), std::string::npos) << client_->GetLastError();
        // To loopback the same request is sent.
        client_->Post(Url("ECHO"), custom.get(), r.body, response, 0);
    }
    EXPECT_EQ(sim_.Received().size(), std::size(rows)) << "only the loopback posts went out";

    ASSERT_TRUE(client_->SetServer(0, remote, 0, 5, 0, 0));
    kv::IPtr<kv::IHttpFormEncoder> form = client_->NewFormEncoder();
    kv::IPtr<kv::IHttpResponseParser> parser = client_->NewResponseParser();
    form->AddField("ZYXX", "摘要");
    form->AddField("dlmm", "s3cret");
    EXPECT_FALSE(client_->PostForm(form.get(), parser.get(), 0));
    EXPECT_NE(client_->GetLastError().find("https"), std::string::npos) << client_->GetLastError();
    EXPECT_EQ(sim_.Received().size(), std::size(rows));

    // Nothing secret: the plain remote address is allowed (here: to the proxy).
    std::string response;
    client_->Post(remote, nullptr, R"({"nsrsbh":"1","note":"sbmm"})", response, 0);
    EXPECT_EQ(sim_.Received().size(), std::size(rows) + 1);
}

TEST_F(HttpClientTest, HttpsToAPlainPortFailsCleanly) {
    client_->SetUseSSL(true);
    client_->SetSSLMethod(kv::smTLSv1);
    std::string response;
    EXPECT_FALSE(client_->Post("https://127.0.0.1:" + std::to_string(sim_.Port()) + "/dkdj/ECHO", nullptr, "{}",
                               response, 0));
    EXPECT_NE(client_->GetLastError().find("安全连接失败"), std::string::npos) << client_->GetLastError();
    EXPECT_EQ(client_->GetState(), kv::kHttpStateFailed);
    EXPECT_EQ(response, "");
}

TEST_F(HttpClientTest, ResetProbesTheServer) {
    client_->Reset();
    EXPECT_EQ(client_->GetState(), kv::kHttpStateReady) << client_->GetLastError();

    int deadPort = 0;
    {
        taxsim::TSimulator gone;
        deadPort = gone.Start(0);
    }
    client_->SetServer(0, "http://127.0.0.1", deadPort, 5, 0, 0);
    client_->Reset();
    EXPECT_EQ(client_->GetState(), kv::kHttpStateFailed);
    EXPECT_NE(client_->GetLastError().find("无法连接服务器"), std::string::npos) << client_->GetLastError();

    kv::IPtr<kv::IHttpClient> fresh = NewClient();
    EXPECT_EQ(fresh->GetState(), kv::kHttpStateClosed);
    fresh->Reset();
    EXPECT_EQ(fresh->GetState(), kv::kHttpStateClosed) << "no server to probe";
}


// ---- form posts and plain streams -------------------------------------------------------

TEST_F(HttpClientTest, AFormGoesInOrderWithItsFileAndTheMultipartAnswerIsRead) {
    sim_.SetTaxMLCodec({});
    sim_.RegisterTaxML("6043", [](const taxsim::TTaxMLRequest& r, taxsim::TAgent&) {
        taxsim::TTaxMLAnswer a;
        a.Fields = {{"IS_CRYPT", "0"}, {"IS_COMPRESS", "0"}, {"ZYXX", r.Fields.at("ZYXX")}};
        a.HeadXml = "-";
        a.Files["back.dat"] = "answer bytes";
        return a;
    });
    ASSERT_TRUE(client_->SetServer(0, sim_.BaseUrl() + "/sbzx/taxml", 0, 5, 0, 0));
    client_->SetDeleteNetFiles(false);
    client_->SetLogFolder(logDir_.string());
    const fs::path data = logDir_ / "data.bin";
    fs::create_directories(logDir_);
    std::ofstream(data, std::ios::binary) << std::string("\0\x01zip\r\n--", 9);
    kv::IPtr<kv::IHttpFormEncoder> form = client_->NewFormEncoder();
    kv::IPtr<kv::IHttpResponseParser> parser = client_->NewResponseParser();
    form->AddField("HAS_BODY", "0");
    form->AddField("ACTION_CODE", "6043");
    form->AddField("ZYXX", "摘要");
    form->AddField("token", kToken);
    form->AddFile("DATA", data.string());
    ASSERT_TRUE(client_->PostForm(form.get(), parser.get(), 0)) << client_->GetLastError();
    EXPECT_EQ(sim_.Received().back().Form,
              (std::vector<std::string>{"HAS_BODY=0", "ACTION_CODE=6043", "ZYXX=摘要", std::string("token=") + kToken}));
    EXPECT_EQ(parser->GetValue("ZYXX"), "摘要");
    EXPECT_EQ(parser->GetValue("zyxx"), "摘要");
    ASSERT_TRUE(parser->HasDataPart());
    ASSERT_TRUE(parser->SaveDataPart((logDir_ / "back.dat").string()));
    EXPECT_EQ(ReadFile(logDir_ / "back.dat"), "answer bytes");
    // The token of the form stays out of the exchange files.
    for (const fs::path& f : FilesIn(logDir_))
        if (f.filename().string().find("_Request") != std::string::npos) {
            EXPECT_EQ(ReadFile(f).find(kToken), std::string::npos);
            EXPECT_NE(ReadFile(f).find("ACTION_CODE"), std::string::npos);
        }
}

TEST_F(HttpClientTest, AFormAnswerThatIsNoFormFails) {
    ASSERT_TRUE(client_->SetServer(0, sim_.BaseUrl() + "/dkdj/ECHO", 0, 5, 0, 0));
    kv::IPtr<kv::IHttpFormEncoder> form = client_->NewFormEncoder();
    kv::IPtr<kv::IHttpResponseParser> parser = client_->NewResponseParser();
    form->AddField("a", "1");
    EXPECT_FALSE(client_->PostForm(form.get(), parser.get(), 0));
    EXPECT_NE(client_->GetState(), kv::kHttpStateReady);
    EXPECT_NE(client_->GetLastError(), "");
    form->AddFile("DATA", (logDir_ / "absent").string());
    EXPECT_FALSE(client_->PostForm(form.get(), parser.get(), 0));
    EXPECT_NE(client_->GetLastError().find("absent"), std::string::npos);
}

TEST_F(HttpClientTest, AStreamCarriesTheTaxRiskValuesAndNoToken) {
    sim_.RegisterSxfw("/sxfw/x", [](const taxsim::TRequest& r, taxsim::TAgent&) {
        return json{{"type", "SUCCESS"}, {"body", r.Body}};
    });
    Shared()->SetValue("qydjxh", kDjxh);
    Shared()->SetValue("nsrmc", "公司");
    std::string response;
    ASSERT_TRUE(client_->PostStream(client_->GetBaseUrl() + "/sxfw/x", R"({"a":"𠀀"})", response))
        << client_->GetLastError();
    EXPECT_EQ(json::parse(response)["body"]["a"], "𠀀");
    const auto got = sim_.Received().back().Headers;
    EXPECT_EQ(got.at("sxfw-qydjxh"), kDjxh);
    EXPECT_EQ(got.at("sxfw-nsrmc"), "公司");
    EXPECT_EQ(got.count("dkdj-token"), 0u);
    EXPECT_EQ(got.count("dkdj-djxh"), 0u);
    Shared()->Delete(Shared()->IndexOfName("qydjxh"));
    Shared()->Delete(Shared()->IndexOfName("nsrmc"));
}

}  // namespace
