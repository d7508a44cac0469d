// The downloader's HTTP client against the simulator's files: a broken
// download resumed with a range, a file already in place, a missing file,
// the size limit, a short answer retried once, the stream forms; the texts
// of speed and time, the URL encoding and the proxy of the environment.
#include <openssl/evp.h>

#include "DownloadTestUtil.h"
#include "HttpClientImpl.h"
#include "f_IniFiles.h"
#include "f_SysUtils.h"
#include "f_WinHttpIEProxy.h"

namespace kv::download::test {
namespace {

constexpr int64_t kLastModified = 1700000000;

std::string Md5(const std::string& bytes) {
    unsigned char d[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EVP_Digest(bytes.data(), bytes.size(), d, &n, EVP_md5(), nullptr);
    return std::string(reinterpret_cast<char*>(d), n);
}

struct TEvents {
    std::vector<THttpDownloadInfo> All;
    THttpProgressProc Proc() {
        return [this](const THttpDownloadInfo& info, bool&) { All.push_back(info); };
    }
    const THttpDownloadInfo& Last() const { return All.back(); }
};

IPtr<IDownloadHttpClient> ResumingClient() {
    IPtr<IDownloadHttpClient> c = NewHttpClient();
    c->SetResumeEnabled(true);
    c->SetTimeOut(25000);
    return c;
}

int Count(const std::vector<taxsim::TFileRequest>& requests, const std::string& method) {
    int n = 0;
    for (const auto& r : requests) n += r.Method == method;
    return n;
}

TEST_F(DownloadTest, BrokenDownloadResumesOneBufferBeforeTheRecordedSize) {
    const std::string content = RandomBytes(1000000, 7);
    sim_.Files().Put("big.bin", content, kLastModified);
    sim_.Files().SetFault("big.bin", taxsim::TFileFault::Drop, 1, 300000);
    const std::string target = (dir_ / "big.bin").string();
    IPtr<IDownloadHttpClient> client = ResumingClient();
    TEvents first;
    EXPECT_EQ(client->Download(Url("big.bin"), target, {}, 3, first.Proc()), kDownloadFailed);
    EXPECT_EQ(first.Last().Event, kDownloadError);
    EXPECT_EQ(first.Last().TaskNo, 3);
    EXPECT_TRUE(StartsText("从网络读取文件失败", client->GetLastError())) << client->GetLastError();
    ASSERT_TRUE(fs::exists(target + ".sdc"));
    TMemIniFile ini;
    ini.SetText(ReadFile(target + ".sdc"));
    const int64_t recorded = StrToInt64Def(ini.ReadString("download", "downloadedSize", ""), -1);
    EXPECT_EQ(recorded, 300000);
    EXPECT_EQ(ini.ReadString("server", "ContentLen", ""), "1000000");

    sim_.Files().ClearRequests();
    TEvents second;
    EXPECT_EQ(client->Download(Url("big.bin"), target, {}, 3, second.Proc()), kDownloadOk) << client->GetLastError();
    const auto requests = sim_.Files().Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].Method, "HEAD");
    EXPECT_EQ(requests[1].Method, "GET");
    EXPECT_EQ(requests[1].Range, "bytes=" + std::to_string(recorded - 131072) + "-");
    EXPECT_TRUE(Md5(ReadFile(target)) == Md5(content));
    EXPECT_FALSE(fs::exists(target + ".sdc"));
    EXPECT_FALSE(fs::exists(target + ".tmp"));
    EXPECT_EQ(second.Last().Event, kDownloadFinished);
    EXPECT_EQ(second.Last().Received, 1000000);

    // Again: the file in place with the server's size and time.
    sim_.Files().ClearRequests();
    TEvents third;
    EXPECT_EQ(client->Download(Url("big.bin"), target, {}, 3, third.Proc()), kDownloadOk);
    EXPECT_EQ(third.Last().Event, kDownloadFinished);
    EXPECT_EQ(third.Last().NothingToDo, 1);
    EXPECT_EQ(Count(sim_.Files().Requests(), "GET"), 0);
}

TEST_F(DownloadTest, FileOfTheSameSizeWithoutTheServersTimeIsFetchedAgain) {
    sim_.Files().Put("untimed.bin", RandomBytes(3000, 4), 0);
    const std::string target = (dir_ / "untimed.bin").string();
    WriteFile(target, RandomBytes(3000, 9));
    IPtr<IDownloadHttpClient> client = ResumingClient();
    TEvents events;
    EXPECT_EQ(client->Download(Url("untimed.bin"), target, {}, 1, events.Proc()), kDownloadOk) << client->GetLastError();
    EXPECT_EQ(events.Last().NothingToDo, 0);
    EXPECT_EQ(Count(sim_.Files().Requests(), "GET"), 1);
    EXPECT_TRUE(Md5(ReadFile(target)) == Md5(RandomBytes(3000, 4)));
}

TEST_F(DownloadTest, FailuresSayWhy) {
    sim_.Files().Put("small.bin", RandomBytes(2000, 1), kLastModified);
    IPtr<IDownloadHttpClient> client = ResumingClient();
    TEvents events;

    // Missing on the server.
    EXPECT_EQ(client->Download(Url("none.bin"), (dir_ / "none.bin").string(), {}, 1, events.Proc()), kDownloadFailed);
    EXPECT_NE(events.Last().Message.find("发送请求失败:[404]"), std::string::npos) << events.Last().Message;
    IPtr<IDownloadHttpClient> plain = NewHttpClient();
    EXPECT_EQ(plain->Download(Url("none.bin"), (dir_ / "none.bin").string(), {}, 1, events.Proc()), kDownloadFailed);
    EXPECT_TRUE(StartsText("发送请求失败:[404]", plain->GetLastError())) << plain->GetLastError();

    // Larger than allowed: refused after the HEAD.
    sim_.Files().ClearRequests();
    client->SetMaxDownloadSize(1000);
    EXPECT_EQ(client->Download(Url("small.bin"), (dir_ / "small.bin").string(), {}, 1, events.Proc()), kDownloadFailed);
    EXPECT_EQ(events.Last().Message, "超过下载文件大小限制！");
    const auto requests = sim_.Files().Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Method, "HEAD");

    EXPECT_EQ(client->Download(Url("small.bin"), "", {}, 1, events.Proc()), kDownloadFailed);
    EXPECT_EQ(events.Last().Message, "下载保存路径为空！");
    EXPECT_EQ(client->Download("ftp://127.0.0.1/x", (dir_ / "x").string(), {}, 1, events.Proc()), kDownloadFailed);
    EXPECT_EQ(events.Last().Message, "URL类型不是HTTP/HTTPS！");
}

TEST_F(DownloadTest, ShortAnswerIsRetriedOnceThenReported) {
    sim_.Files().Put("short.bin", RandomBytes(5000, 2), kLastModified);
    sim_.Files().SetFault("short.bin", taxsim::TFileFault::Short, 2);
    IPtr<IDownloadHttpClient> client = ResumingClient();
    TEvents events;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(client->Download(Url("short.bin"), (dir_ / "short.bin").string(), {}, 1, events.Proc()), kDownloadFailed);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000));
    EXPECT_EQ(client->GetLastError(), "下载文件小于服务器上记录的大小，请重试!");
    EXPECT_EQ(Count(sim_.Files().Requests(), "GET"), 2);
    // The retry is there again for the next download, which now succeeds.
    EXPECT_EQ(client->Download(Url("short.bin"), (dir_ / "short.bin").string(), {}, 1, events.Proc()), kDownloadOk);
    EXPECT_EQ(fs::file_size(dir_ / "short.bin"), 5000u);
}

TEST_F(DownloadTest, TextRequestsAndHead) {
    sim_.Files().Put("hello.txt", "你好", kLastModified);
    IPtr<IDownloadHttpClient> client = NewHttpClient();
    std::string text;
    THttpResponseHeaders headers;
    ASSERT_TRUE(client->GetText(Url("hello.txt"), {}, text, &headers)) << client->GetLastError();
    EXPECT_EQ(text, "你好");
    EXPECT_EQ(headers.LastModified, kLastModified);
    ASSERT_TRUE(client->Head(Url("hello.txt"), {}, &headers));
    EXPECT_NE(headers.Raw.find("Content-Length: 6"), std::string::npos) << headers.Raw;
    EXPECT_FALSE(client->Head(Url("gone.txt"), {}, &headers));
    EXPECT_EQ(client->GetLastError(), "发送请求失败:[404]Not Found");
}

std::string Contents(IHttpStream& stream) {
    std::string out(size_t(stream.GetSize()), '\0');
    stream.Seek(0);
    out.resize(stream.Read(out.data(), out.size()));
    return out;
}

IPtr<IHttpStream> MemoryWith(const std::string& bytes) {
    IPtr<IHttpStream> s = NewMemoryStream();
    s->Write(bytes.data(), bytes.size());
    return s;  // left at its end, as a writer leaves it
}

// A stream whose writes fail, as a full disk's would.
class TFullStream : public TInterfacedObject, public virtual IHttpStream {
public:
    KV_INTERFACES(TInterfacedObject, IHttpStream)
    int Writes = 0;
    int64_t GetSize() override { return 0; }
    bool SetSize(int64_t) override { return true; }
    int64_t GetPosition() override { return 0; }
    bool Seek(int64_t) override { return true; }
    bool Write(const char*, size_t) override { return ++Writes, false; }
    size_t Read(char*, size_t) override { return 0; }
    std::string GetLastError() override { return "磁盘空间不足"; }
};

TEST_F(DownloadTest, StreamFormsCarryWholeBodiesBothWays) {
    // Larger than a buffer, so the answer arrives in pieces.
    const std::string big = RandomBytes(300000, 5), posted = RandomBytes(200000, 6);
    sim_.Files().Put("big.bin", big, kLastModified);
    sim_.Files().Put("answer.txt", "已收到", kLastModified);
    IPtr<IDownloadHttpClient> client = NewHttpClient();

    IPtr<IHttpStream> memory = MemoryWith("the bytes of an earlier answer");
    THttpResponseHeaders headers;
    ASSERT_TRUE(client->GetStream(Url("big.bin"), {}, memory.get(), &headers)) << client->GetLastError();
    EXPECT_TRUE(Contents(*memory) == big) << "the stream is emptied first";
    EXPECT_EQ(headers.LastModified, kLastModified);
    IPtr<IHttpStream> file = NewFileStream((dir_ / "got.bin").string());
    ASSERT_TRUE(file);
    ASSERT_TRUE(client->GetStream(Url("big.bin"), {}, file.get(), nullptr)) << client->GetLastError();
    file = nullptr;
    EXPECT_TRUE(ReadFile(dir_ / "got.bin") == big);

    sim_.Files().ClearRequests();
    std::string text;
    ASSERT_TRUE(client->PostStreamForText(Url("answer.txt"), {}, text, MemoryWith(posted).get(), nullptr))
        << client->GetLastError();
    EXPECT_EQ(text, "已收到");
    IPtr<IHttpStream> answer = NewMemoryStream();
    ASSERT_TRUE(client->PostTextForStream(Url("big.bin"), {}, answer.get(), "你好", nullptr)) << client->GetLastError();
    EXPECT_TRUE(Contents(*answer) == big);
    ASSERT_TRUE(client->PostStream(Url("answer.txt"), {}, answer.get(), MemoryWith("ab").get(), nullptr));
    EXPECT_EQ(Contents(*answer), "已收到");
    const auto requests = sim_.Files().Requests();
    ASSERT_EQ(requests.size(), 3u);
    for (const auto& r : requests) EXPECT_EQ(r.Method, "POST");
    EXPECT_TRUE(requests[0].Body == posted) << "the body stream is sent whole, from its start";
    EXPECT_EQ(requests[1].Body, "你好");
    EXPECT_EQ(requests[2].Body, "ab");
}

TEST_F(DownloadTest, StreamFormsFailuresSayWhyAndLeaveNoPartAnswer) {
    const std::string big = RandomBytes(300000, 7);
    sim_.Files().Put("big.bin", big, kLastModified);
    IPtr<IDownloadHttpClient> client = NewHttpClient();
    client->SetRetryCount(3);

    IPtr<IHttpStream> memory = MemoryWith("old");
    EXPECT_FALSE(client->GetStream(Url("none.bin"), {}, memory.get(), nullptr));
    EXPECT_EQ(client->GetLastError(), "发送请求失败:[404]Not Found");
    EXPECT_EQ(memory->GetSize(), 0);

    // A stream that cannot take the answer is not asked again.
    sim_.Files().ClearRequests();
    auto full = New<TFullStream>();
    EXPECT_FALSE(client->GetStream(Url("big.bin"), {}, full.get(), nullptr));
    EXPECT_EQ(client->GetLastError(), "将响应报文写入流失败：磁盘空间不足");
    EXPECT_EQ(full->Writes, 1);
    EXPECT_EQ(Count(sim_.Files().Requests(), "GET"), 1);

    // An answer broken off is asked again; the stream holds the whole
    // answer only, nothing of the broken attempt.
    sim_.Files().SetFault("big.bin", taxsim::TFileFault::Drop, 1, 150000);
    ASSERT_TRUE(client->GetStream(Url("big.bin"), {}, memory.get(), nullptr)) << client->GetLastError();
    EXPECT_TRUE(Contents(*memory) == big);
}

TEST(HttpClientTextsTest, SpeedRemainingTimeAndUrl) {
    EXPECT_EQ(FormatSpeed(1536), "1.50KB/s");
    EXPECT_EQ(FormatSpeed(1000), "1000.00B/s");
    EXPECT_EQ(FormatSpeed(3 * 1024 * 1024), "3.00MB/s");
    EXPECT_EQ(FormatSpeed(-1), "--");
    EXPECT_EQ(FormatRemainTime(3661), "01:01:01");
    EXPECT_EQ(FormatRemainTime(90061), "1天 ");
    EXPECT_EQ(FormatRemainTime(1000LL * 86400), "大于999天...");
    EXPECT_EQ(FormatRemainTime(-1), "--:--:--");
    EXPECT_EQ(EncodeUrl("http://h/组件 1.zip?a=b"), "http://h/%e7%bb%84%e4%bb%b6%201.zip?a=b");
    EXPECT_EQ(ParseHttpDate("Tue, 14 Nov 2023 22:13:20 GMT"), 1700000000);
    EXPECT_EQ(ParseHttpDate("yesterday"), 0);
    IPtr<IDownloadHttpClient> c = NewHttpClient();
    TURLParts p;
    ASSERT_TRUE(c->CrackUrl("https://u:p@example.test:8443/a/b.zip?x=1#f", p));
    EXPECT_EQ(p.Scheme, 2);
    EXPECT_EQ(p.HostName, "example.test");
    EXPECT_EQ(p.Port, 8443);
    EXPECT_EQ(p.UserName, "u");
    EXPECT_EQ(p.Password, "p");
    EXPECT_EQ(p.Path, "/a/b.zip");
    EXPECT_EQ(p.ExtraInfo, "?x=1#f");
    EXPECT_FALSE(c->CrackUrl("no url", p));
}

TEST(HttpClientTextsTest, ProxyOfTheEnvironment) {
    for (const char* v : {"https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY", "no_proxy", "NO_PROXY", "HTTP_PROXY"})
        ::unsetenv(v);
    std::string host, port, bypass;
    bool autoConfig = true;
    ::setenv("http_proxy", "proxy.example", 1);
    EXPECT_EQ(GetIEProxyForUrl("http://a.test/x", host, port, autoConfig, bypass), 0);
    EXPECT_EQ(host, "proxy.example");
    EXPECT_EQ(port, "80");
    EXPECT_FALSE(autoConfig);
    ::setenv("http_proxy", "http://u:p@proxy.example:3128/", 1);
    GetIEProxyForUrl("http://a.test/x", host, port, autoConfig, bypass);
    EXPECT_EQ(host, "proxy.example");
    EXPECT_EQ(port, "3128");
    // An https address takes the https variable only.
    GetIEProxyForUrl("https://a.test/x", host, port, autoConfig, bypass);
    EXPECT_EQ(host, "");
    ::unsetenv("http_proxy");
    EXPECT_EQ(SplitProxyText("HTTP=10.1.1.1:8080").Host, "10.1.1.1");
    EXPECT_TRUE(ProxyBypassed("cdn.example.com", "localhost, .example.com"));
    EXPECT_FALSE(ProxyBypassed("example.org", "localhost,.example.com"));
}

}  // namespace
}  // namespace kv::download::test
