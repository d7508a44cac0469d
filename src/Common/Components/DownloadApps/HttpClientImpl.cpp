#include "HttpClientImpl.h"

#include <sys/stat.h>
#include <utime.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "f_BusinessIntf.h"
#include "f_HttpClientIntf.h"
#include "f_IniFiles.h"
#include "f_ServiceIntf.h"
#include "f_SysUtils.h"
#include "f_WinHttpIEProxy.h"

namespace fs = std::filesystem;

namespace kv::download {
namespace {

constexpr const char* kUserAgent =
    "Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 6.1; WOW64; Trident/5.0) AppleWebKit/537.36 (KHTML, like Gecko) "
    "Chrome/30.0.1599.101 Safari/537.36";
constexpr int64_t kDefaultMaxDownload = 2097152000;
constexpr int kDefaultBufferSize = 131072;
constexpr int kDefaultTimeOut = 60000;
constexpr int kShortRetryWaitMs = 1000;

using Clock = std::chrono::steady_clock;

int64_t MsSince(Clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t).count();
}

std::string TempFolder() {
    static const std::string folder = [] {
        const char* t = std::getenv("TEMP");
        if (!t || !*t) t = std::getenv("TMPDIR");
        return IncludeTrailingPathDelimiter(t && *t ? t : "/tmp");
    }();
    return folder;
}

bool FileExists(const std::string& f) {
    std::error_code ec;
    return fs::is_regular_file(f, ec);
}

int64_t FileSize(const std::string& f) {
    std::error_code ec;
    const auto n = fs::file_size(f, ec);
    return ec ? -1 : int64_t(n);
}

int64_t FileTime(const std::string& f) {
    struct stat st {};
    return ::stat(f.c_str(), &st) == 0 ? int64_t(st.st_mtime) : 0;
}

void SetFileTime(const std::string& f, int64_t t) {
    utimbuf times{std::time_t(t), std::time_t(t)};
    ::utime(f.c_str(), &times);
}

std::string IniTime(int64_t t) {
    if (t <= 0) return {};
    const std::time_t tt = std::time_t(t);
    std::tm tm{};
    gmtime_r(&tt, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

// The header's value in a raw header block; empty when absent.
std::string HeaderValue(const std::string& raw, const std::string& name) {
    for (const std::string& line : SplitString(raw, '\n')) {
        const size_t colon = line.find(':');
        if (colon != std::string::npos && SameText(Trim(line.substr(0, colon)), name)) return Trim(line.substr(colon + 1));
    }
    return {};
}

// The info file "<F>.sdc" of a download.
struct TInfoFile {
    std::string File;
    TMemIniFile Ini;
    explicit TInfoFile(std::string file) : File(std::move(file)) {
        if (FileExists(File)) Ini.SetText(LoadStringFromFile(File));
    }
    void Save() {
        try {
            SaveStringToFile(Ini.GetText(), File);
        } catch (const std::exception& e) {
            LogError(std::string("[THttpClient.InfoFile]") + e.what());
        }
    }
};

// The answer's status and head, the body dropped, kept or written to a
// stream, which each good answer starts afresh (an attempt broken off
// leaves nothing behind); a failed write stops the transfer.
class TAnswerSink : public TInterfacedObject, public virtual IHttpTransferSink {
public:
    KV_INTERFACES(TInterfacedObject, IHttpTransferSink)
    int Status = 0;
    std::string Reason, Head, Body;
    bool KeepBody = true;
    IHttpStream* Target = nullptr;
    std::string WriteError;
    bool OnResponse(int status, const std::string& reason, const std::string& head) override {
        Status = status;
        Reason = reason;
        Head = head;
        const bool good = status == 200 || status == 206;
        if (good && Target && !(Target->SetSize(0) && Target->Seek(0))) return Failed();
        return good;
    }
    bool OnData(const char* data, size_t size) override {
        if (Target) return Target->Write(data, size) || Failed();
        if (KeepBody) Body.append(data, size);
        return true;
    }

private:
    bool Failed() {
        WriteError = Target->GetLastError();
        if (WriteError.empty()) WriteError = "写入失败";
        return false;
    }
};

// The whole stream, from its start.
bool ReadWhole(IHttpStream& stream, std::string& out) {
    const int64_t size = stream.GetSize();
    if (size < 0 || !stream.Seek(0)) return false;
    out.resize(size_t(size));
    return stream.Read(out.data(), out.size()) == out.size();
}

// The sink of a GET that writes to the temporary file: opens it when the
// answer is good, reports progress, stops on a cancel or a write failure.
class TDownloadSink : public TInterfacedObject, public virtual IHttpTransferSink {
public:
    KV_INTERFACES(TInterfacedObject, IHttpTransferSink)
    std::function<bool(int status, const std::string& reason, const std::string& head)> Head;
    std::function<bool(const char* data, size_t size)> Data;
    bool OnResponse(int status, const std::string& reason, const std::string& head) override {
        return Head(status, reason, head);
    }
    bool OnData(const char* data, size_t size) override { return Data(data, size); }
};

class THttpClient : public TInterfacedObject, public virtual IDownloadHttpClient {
public:
    KV_INTERFACES(TInterfacedObject, IDownloadHttpClient)

    THttpClient() { Reset(); }

    std::string GetAgentName() override { return agentName_; }
    uint8_t GetProxyMode() override { return proxyMode_; }
    int GetTimeOut() override { return timeOut_; }
    std::string GetProxyServer() override { return proxyServer_; }
    std::string GetProxyUser() override { return proxyUser_; }
    std::string GetProxyPassword() override { return proxyPassword_; }
    int64_t GetMaxDownloadSize() override { return maxDownloadSize_; }
    int GetBufferSize() override { return bufferSize_; }
    int GetRetryCount() override { return retryCount_; }
    bool GetResumeEnabled() override { return resumeEnabled_; }
    THttpRequestHook GetRequestHook() override { return requestHook_; }
    std::string GetLastError() override { return lastError_; }

    void SetAgentName(const std::string& v) override { agentName_ = v; }
    void SetProxyMode(uint8_t v) override { proxyMode_ = v; }
    void SetTimeOut(int ms) override { timeOut_ = ms; }
    void SetProxyServer(const std::string& v) override { proxyServer_ = v; }
    void SetProxyUser(const std::string& v) override { proxyUser_ = v; }
    void SetProxyPassword(const std::string& v) override { proxyPassword_ = v; }
    void SetMaxDownloadSize(int64_t v) override { maxDownloadSize_ = v; }
    void SetBufferSize(int v) override { bufferSize_ = v > 0 ? v : kDefaultBufferSize; }
    void SetRetryCount(int v) override { retryCount_ = v > 0 ? v : 1; }
    void SetResumeEnabled(bool on) override { resumeEnabled_ = on; }
    void SetRequestHook(THttpRequestHook hook) override { requestHook_ = std::move(hook); }

    IPtr<IDownloadHttpClient> Clone() override {
        auto c = New<THttpClient>();
        c->agentName_ = agentName_;
        c->proxyMode_ = proxyMode_;
        c->timeOut_ = timeOut_;
        c->proxyServer_ = proxyServer_;
        c->proxyUser_ = proxyUser_;
        c->proxyPassword_ = proxyPassword_;
        c->maxDownloadSize_ = maxDownloadSize_;
        c->bufferSize_ = bufferSize_;
        c->retryCount_ = retryCount_;
        c->resumeEnabled_ = resumeEnabled_;
        c->requestHook_ = requestHook_;
        shortRetryUsed_ = 1;
        return c;
    }

    void Reset() override {
        agentName_ = "kvAppMainView";
        proxyServer_.clear();
        proxyUser_.clear();
        proxyPassword_.clear();
        lastError_.clear();
        proxyMode_ = 1;
        timeOut_ = kDefaultTimeOut;
        maxDownloadSize_ = kDefaultMaxDownload;
        bufferSize_ = kDefaultBufferSize;
        retryCount_ = 1;
        shortRetryUsed_ = 0;
        resumeEnabled_ = false;
        requestHook_ = nullptr;
    }

    bool Head(const std::string& url, const THttpHeaders& headers, THttpResponseHeaders* response) override {
        auto sink = New<TAnswerSink>();
        if (!Send("HEAD", url, headers, 0, {}, *sink)) return false;
        if (response) *response = ResponseOf(sink->Head);
        return true;
    }

    bool CrackUrl(const std::string& url, TURLParts& p) override {
        p = TURLParts{};
        const size_t sep = url.find("://");
        if (sep == std::string::npos || sep == 0) return false;
        p.SchemeName = url.substr(0, sep);
        p.Scheme = SameText(p.SchemeName, "http") ? 1 : SameText(p.SchemeName, "https") ? 2 : 0;
        std::string rest = url.substr(sep + 3);
        const size_t pathStart = rest.find_first_of("/?#");
        std::string authority = rest.substr(0, pathStart);
        std::string tail = pathStart == std::string::npos ? std::string() : rest.substr(pathStart);
        if (const size_t at = authority.rfind('@'); at != std::string::npos) {
            const std::string user = authority.substr(0, at);
            authority = authority.substr(at + 1);
            const size_t colon = user.find(':');
            p.UserName = user.substr(0, colon);
            if (colon != std::string::npos) p.Password = user.substr(colon + 1);
        }
        const size_t colon = authority.rfind(':');
        if (colon != std::string::npos && authority.find(']', colon) == std::string::npos) {
            p.HostName = authority.substr(0, colon);
            p.Port = StrToIntDef(authority.substr(colon + 1), -1);
            if (p.Port <= 0 || p.Port > 65535) return false;
        } else {
            p.HostName = authority;
            p.Port = p.Scheme == 2 ? 443 : 80;
        }
        if (p.HostName.empty()) return false;
        const size_t extra = tail.find_first_of("?#");
        p.Path = tail.substr(0, extra);
        if (extra != std::string::npos) p.ExtraInfo = tail.substr(extra);
        return true;
    }

    std::string MakeTempFileName(const std::string& suffix) override {
        return TempFolder() + TGUID::NewGUID().ToString() + suffix;
    }

    int Download(const std::string& url, const std::string& target, const THttpHeaders& headers, int taskNo,
                 const THttpProgressProc& progress) override;

    bool DeleteDownload(const std::string& target) override {
        std::error_code ec;
        for (const std::string& f : {target, TempFileName(target), InfoFileName(target)}) fs::remove(f, ec);
        return true;
    }
    std::string InfoFileName(const std::string& target) override { return target + ".sdc"; }
    std::string TempFileName(const std::string& target) override { return target + ".tmp"; }
    int64_t GetDownloadedSize(const std::string& target) override {
        const std::string tmp = TempFileName(target);
        if (FileExists(tmp)) return FileSize(tmp);
        return FileExists(target) ? FileSize(target) : 0;
    }

    bool GetText(const std::string& url, const THttpHeaders& headers, std::string& text,
                 THttpResponseHeaders* response) override {
        return Request("GET", url, text, {}, response, headers);
    }
    bool PostText(const std::string& url, const THttpHeaders& headers, std::string& text, const std::string& body,
                  THttpResponseHeaders* response) override {
        return Request("POST", url, text, body, response, headers);
    }
    bool Request(const std::string& verb, const std::string& url, std::string& text, const std::string& body,
                 THttpResponseHeaders* response, const THttpHeaders& headers) override {
        return Exchange(verb, url, body, nullptr, &text, response, headers);
    }
    bool GetStream(const std::string& url, const THttpHeaders& headers, IHttpStream* answer,
                   THttpResponseHeaders* response) override {
        return RequestStream("GET", url, nullptr, answer, response, headers);
    }
    bool PostStreamForText(const std::string& url, const THttpHeaders& headers, std::string& text, IHttpStream* body,
                           THttpResponseHeaders* response) override {
        text.clear();
        std::string sent;
        return BodyOf(body, sent) && Exchange("POST", url, sent, nullptr, &text, response, headers);
    }
    bool PostTextForStream(const std::string& url, const THttpHeaders& headers, IHttpStream* answer,
                           const std::string& body, THttpResponseHeaders* response) override {
        return Exchange("POST", url, body, answer, nullptr, response, headers);
    }
    bool PostStream(const std::string& url, const THttpHeaders& headers, IHttpStream* answer, IHttpStream* body,
                    THttpResponseHeaders* response) override {
        return RequestStream("POST", url, body, answer, response, headers);
    }
    bool RequestStream(const std::string& verb, const std::string& url, IHttpStream* body, IHttpStream* answer,
                       THttpResponseHeaders* response, const THttpHeaders& headers) override {
        std::string sent;
        return BodyOf(body, sent) && Exchange(verb, url, sent, answer, nullptr, response, headers);
    }

private:
    // One request with a text body: the answer into the stream when one is
    // given (emptied first), else into text when asked, else dropped.
    bool Exchange(const std::string& verb, const std::string& url, const std::string& body, IHttpStream* answer,
                  std::string* text, THttpResponseHeaders* response, const THttpHeaders& headers) {
        if (text) text->clear();
        if (answer && !(answer->SetSize(0) && answer->Seek(0))) {
            lastError_ = "将响应报文写入流失败：" + answer->GetLastError();
            return false;
        }
        auto sink = New<TAnswerSink>();
        sink->Target = answer;
        sink->KeepBody = text != nullptr;
        if (!Send(verb, url, headers, 0, body, *sink)) {
            if (!sink->WriteError.empty()) lastError_ = "将响应报文写入流失败：" + sink->WriteError;
            return false;
        }
        if (text) *text = std::move(sink->Body);
        if (response) *response = ResponseOf(sink->Head);
        return true;
    }
    // The body stream's bytes; none without a stream.
    bool BodyOf(IHttpStream* body, std::string& out) {
        out.clear();
        if (!body || ReadWhole(*body, out)) return true;
        lastError_ = "读取请求报文失败：" + body->GetLastError();
        return false;
    }

    static THttpResponseHeaders ResponseOf(const std::string& head) {
        return THttpResponseHeaders{head, ParseHttpDate(HeaderValue(head, "Last-Modified"))};
    }

    // The host client set up with this client's proxy; the reason in
    // lastError_ when there is none.
    IPtr<IHttpClient> Connect(const std::string& url);
    IPtr<ICustomerReqHeader> RequestHeaders(IHttpClient& host, const THttpHeaders& headers, int64_t offset);
    // One request, up to RetryCount attempts; a status other than 200 or 206
    // counts as a failure. The reason in lastError_.
    bool Send(const std::string& verb, const std::string& url, const THttpHeaders& headers, int64_t offset,
              const std::string& body, TAnswerSink& sink);
    bool SendOn(IHttpClient& host, const std::string& verb, const std::string& url, ICustomerReqHeader* headers,
                int64_t offset, const std::string& body, IHttpTransferSink& sink, TAnswerSink* status,
                std::string& reason);
    // One download's steps.
    class TDownload;
    int Fail(const THttpProgressProc& progress, THttpDownloadInfo& info, const std::string& message, int event = kDownloadError);
    static void Notify(const THttpProgressProc& progress, THttpDownloadInfo& info, bool* cancel = nullptr) {
        bool c = false;
        if (progress) progress(info, c);
        if (cancel) *cancel = c;
    }

    std::string agentName_;
    uint8_t proxyMode_ = 1;
    int timeOut_ = kDefaultTimeOut;
    std::string proxyServer_, proxyUser_, proxyPassword_;
    int64_t maxDownloadSize_ = kDefaultMaxDownload;
    int bufferSize_ = kDefaultBufferSize;
    int retryCount_ = 1;
    int shortRetryUsed_ = 0;
    bool resumeEnabled_ = false;
    THttpRequestHook requestHook_;
    std::string lastError_;
};

IPtr<IHttpClient> THttpClient::Connect(const std::string& url) {
    TURLParts parts;
    if (url.empty()) {
        lastError_ = "URL地址为空！";
        return nullptr;
    }
    if (!CrackUrl(url, parts)) {
        lastError_ = "解析URL失败！";
        return nullptr;
    }
    if (parts.Scheme == 0) {
        lastError_ = "URL类型不是HTTP/HTTPS！";
        return nullptr;
    }
    try {
        IPtr<IServiceFactory> factory = GetServiceFactory();
        IPtr<IHttpClient> host;
        if (!factory || !factory->CreateService(IHttpClient::IID.ToString(), IHttpClient::IID, host.out()) || !host) {
            lastError_ = "打开一个Internet连接失败:网络服务不可用";
            return nullptr;
        }
        std::string proxyHost, proxyPort;
        if (proxyMode_ == 2) {
            TProxyAddress a = SplitProxyText(proxyServer_);
            proxyHost = a.Host;
            proxyPort = a.Port;
        } else if (proxyMode_ == 1) {
            bool autoConfig = false;
            std::string bypass;
            GetIEProxyForUrl(url, proxyHost, proxyPort, autoConfig, bypass);
            if (ProxyBypassed(parts.HostName, bypass)) proxyHost.clear();
        }
        host->SetProxy(0, proxyHost, StrToIntDef(proxyPort, 0), 0, proxyMode_ == 2 ? proxyUser_ : "",
                       proxyMode_ == 2 ? proxyPassword_ : "");
        return host;
    } catch (const std::exception& e) {
        lastError_ = std::string("[THttpClient._CreateInternetConnect]") + e.what();
        return nullptr;
    }
}

IPtr<ICustomerReqHeader> THttpClient::RequestHeaders(IHttpClient& host, const THttpHeaders& headers, int64_t offset) {
    IPtr<ICustomerReqHeader> h = host.NewCustomerReqHeader();
    bool ok = h && h->SetHeader("User-Agent", kUserAgent) && h->SetHeader("Content-type", "application/octet-stream");
    if (ok && offset > 0) ok = h->SetHeader("Accept-Ranges", "bytes");
    for (const auto& [name, value] : headers)
        if (ok && !Trim(name).empty()) ok = h->SetHeader(Trim(name), value);
    if (!ok) {
        lastError_ = "组织请求头失败！";
        return nullptr;
    }
    return h;
}

bool THttpClient::SendOn(IHttpClient& host, const std::string& verb, const std::string& url, ICustomerReqHeader* headers,
                         int64_t offset, const std::string& body, IHttpTransferSink& sink, TAnswerSink* status,
                         std::string& reason) {
    for (int attempt = 0; attempt < std::max(retryCount_, 1); ++attempt) {
        if (host.Transfer(verb, url, headers, offset, body, bufferSize_, timeOut_, &sink)) return true;
        reason = status && status->Status != 0 && status->Status != 200 && status->Status != 206
                     ? "[" + std::to_string(status->Status) + "]" + status->Reason
                     : host.GetLastError();
        // The answer's own stream refused it: another attempt fares no better.
        if (status && !status->WriteError.empty()) break;
    }
    return false;
}

bool THttpClient::Send(const std::string& verb, const std::string& url0, const THttpHeaders& headers, int64_t offset,
                       const std::string& body, TAnswerSink& sink) {
    const std::string url = EncodeUrl(url0);
    IPtr<IHttpClient> host = Connect(url);
    if (!host) return false;
    IPtr<ICustomerReqHeader> h = RequestHeaders(*host, headers, offset);
    if (!h) return false;
    std::string reason;
    if (SendOn(*host, verb, url, h.get(), offset, body, sink, &sink, reason)) return true;
    lastError_ = "发送请求失败:" + reason;
    return false;
}

int THttpClient::Fail(const THttpProgressProc& progress, THttpDownloadInfo& info, const std::string& message, int event) {
    lastError_ = message;
    info.Event = event;
    info.Message = message;
    info.Result = kDownloadFailed;
    Notify(progress, info);
    return kDownloadFailed;
}

// One download, in its steps: the server asked for the file's size and time
// when downloads resume, the point to resume from, the transfer into the
// temporary file, and the file put in its place. A step that ends the
// download gives its result; none goes on.
class THttpClient::TDownload {
public:
    TDownload(THttpClient& owner, const std::string& url0, const std::string& target, const THttpHeaders& headers0,
              int taskNo, const THttpProgressProc& progress)
        : owner_(owner), url0_(url0), target_(target), headers0_(headers0), taskNo_(taskNo), progress_(progress) {
        info_.TaskNo = taskNo;
    }

    int Run();

private:
    using TOutcome = std::optional<int>;

    int Fail(const std::string& message) { return owner_.Fail(progress_, info_, message); }
    int FinishedWithout();
    int Cancelled();
    // Without the server's time a file of the same size may still be another.
    bool SameFile() {
        return lastModified_ > 0 && FileExists(target_) && FileSize(target_) == size_ &&
               FileTime(target_) == lastModified_;
    }

    // The file's size and time by a HEAD, then the request hook; ends when
    // the file is too large or already here.
    TOutcome AskServer();
    // Where the transfer starts: after the part an earlier run left of the
    // same server file (less a buffer, fetched again), else afresh.
    void FindResumePoint();
    void ResumeFromInfoFile();
    TOutcome Transfer();
    // The answer's head: the temporary file opened at the resume point, or
    // afresh for a whole file. False stops the transfer.
    bool OnHead(int status, const std::string& reason, const std::string& head);
    bool OpenAfresh(const std::string& head);
    bool OnData(const char* data, size_t size);
    // The progress told at most twice a second, the speed and the time left
    // measured over windows of a second.
    bool ReportProgress(int64_t bytes);
    void MeasureSpeed(int64_t windowMs);
    // A file shorter than the server said is fetched again once.
    TOutcome CheckReceivedSize();
    // The temporary file takes the server's time and its place.
    int Finish();

    THttpClient& owner_;
    const std::string& url0_;
    const std::string& target_;
    const THttpHeaders& headers0_;
    const int taskNo_;
    const THttpProgressProc& progress_;

    THttpDownloadInfo info_;
    std::string tmp_, sdc_, url_;
    THttpHeaders headers_;
    IPtr<IHttpClient> host_;
    int64_t size_ = 0, lastModified_ = 0, offset_ = 0;
    bool resume_ = false, handled_ = false;

    // The transfer.
    int64_t received_ = 0;  // in this run
    std::ofstream out_;
    std::string failure_;
    bool cancelled_ = false, skip_ = false;
    int status_ = 0;
    std::string statusReason_;
    Clock::time_point windowStart_;
    int64_t windowBytes_ = 0;
    std::optional<TInfoFile> ini_;
};

int THttpClient::Download(const std::string& url0, const std::string& target, const THttpHeaders& headers0, int taskNo,
                          const THttpProgressProc& progress) {
    return TDownload(*this, url0, target, headers0, taskNo, progress).Run();
}

int THttpClient::TDownload::Run() {
    try {
        if (target_.empty()) return Fail("下载保存路径为空！");
        tmp_ = owner_.TempFileName(target_);
        sdc_ = owner_.InfoFileName(target_);
        std::error_code ec;
        fs::create_directories(fs::path(tmp_).parent_path(), ec);
        bool cancel = false;
        Notify(progress_, info_, &cancel);
        if (cancel) return kDownloadFailed;

        url_ = EncodeUrl(url0_);
        headers_ = headers0_;
        host_ = owner_.Connect(url_);
        if (!host_) return Fail(owner_.lastError_);
        if (owner_.resumeEnabled_)
            if (const TOutcome end = AskServer()) return *end;
        info_.Total = size_;
        FindResumePoint();
        const bool complete = resume_ && offset_ == size_ && size_ > 0;
        if (!complete)
            if (const TOutcome end = Transfer()) return *end;
        return Finish();
    } catch (const std::exception& e) {
        return owner_.Fail(progress_, info_, e.what(), kDownloadException);
    }
}

int THttpClient::TDownload::FinishedWithout() {
    info_.Event = kDownloadFinished;
    info_.NothingToDo = 1;
    info_.Received = size_;
    info_.Total = size_;
    info_.Result = kDownloadOk;
    Notify(progress_, info_);
    return kDownloadOk;
}

int THttpClient::TDownload::Cancelled() {
    info_.Event = kDownloadFinished;
    info_.Result = kDownloadCancelled;
    Notify(progress_, info_);
    return kDownloadCancelled;
}

THttpClient::TDownload::TOutcome THttpClient::TDownload::AskServer() {
    auto head = New<TAnswerSink>();
    IPtr<ICustomerReqHeader> h = owner_.RequestHeaders(*host_, headers_, 0);
    if (!h) return Fail(owner_.lastError_);
    std::string reason;
    if (!owner_.SendOn(*host_, "HEAD", url_, h.get(), 0, {}, *head, head.get(), reason))
        return Fail(reason.empty() ? "获取下载包信息失败!" : "获取下载包信息失败:发送请求失败:" + reason);
    size_ = StrToInt64Def(HeaderValue(head->Head, "Content-Length"), 0);
    lastModified_ = ParseHttpDate(HeaderValue(head->Head, "Last-Modified"));
    if (size_ > owner_.maxDownloadSize_) return Fail("超过下载文件大小限制！");
    if (size_ > 0 && SameFile()) return FinishedWithout();
    if (owner_.requestHook_)
        owner_.requestHook_(owner_, url_, handled_, resume_, size_, offset_, headers_, "GET", taskNo_, target_);
    return std::nullopt;
}

void THttpClient::TDownload::FindResumePoint() {
    std::error_code ec;
    if (owner_.resumeEnabled_ && !handled_) {
        if (size_ > 0) {
            ResumeFromInfoFile();
        } else {
            offset_ = 0;
            fs::remove(tmp_, ec);
        }
    } else if (!owner_.resumeEnabled_) {
        offset_ = 0;
        fs::remove(sdc_, ec);
    }
}

void THttpClient::TDownload::ResumeFromInfoFile() {
    TInfoFile ini(sdc_);
    const bool sameServerFile =
        FileExists(tmp_) && StrToInt64Def(ini.Ini.ReadString("server", "ContentLen", ""), -1) == size_ &&
        (lastModified_ == 0 || ini.Ini.ReadString("server", "LastModified", "") == IniTime(lastModified_));
    if (sameServerFile) {
        offset_ = std::min(FileSize(tmp_), StrToInt64Def(ini.Ini.ReadString("download", "downloadedSize", "0"), 0));
        resume_ = offset_ > 0;
    }
    if (resume_ && offset_ == size_) {
        info_.Received = size_;
    } else if (resume_) {
        offset_ = offset_ > owner_.bufferSize_ ? offset_ - owner_.bufferSize_ : 0;
        resume_ = offset_ > 0;
    }
    ini.Ini.WriteString("server", "ContentLen", std::to_string(size_));
    ini.Ini.WriteString("server", "LastModified", IniTime(lastModified_));
    ini.Save();
    std::error_code ec;
    if (!resume_) fs::remove(tmp_, ec);
}

THttpClient::TDownload::TOutcome THttpClient::TDownload::Transfer() {
    windowStart_ = Clock::now();
    ini_.emplace(sdc_);
    auto sink = New<TDownloadSink>();
    sink->Head = [this](int status, const std::string& reason, const std::string& head) {
        return OnHead(status, reason, head);
    };
    sink->Data = [this](const char* data, size_t size) { return OnData(data, size); };
    const int64_t from = resume_ ? offset_ : 0;
    IPtr<ICustomerReqHeader> h = owner_.RequestHeaders(*host_, headers_, from);
    if (!h) return Fail(owner_.lastError_);
    const bool ok = host_->Transfer("GET", url_, h.get(), from, {}, owner_.bufferSize_, owner_.timeOut_, sink.get());
    if (out_.is_open()) out_.close();
    if (skip_) return FinishedWithout();
    if (cancelled_) return Cancelled();
    if (!failure_.empty()) return Fail(failure_);
    if (status_ != 0 && status_ != 200 && status_ != 206)
        return Fail("发送请求失败:[" + std::to_string(status_) + "]" + statusReason_);
    if (!ok) {
        const std::string why = host_->GetLastError();
        if (status_ == 0) return Fail("发送请求失败:" + why);
        return Fail(why.empty() ? "从网络读取文件失败!" : "从网络读取文件失败:" + why);
    }
    info_.Event = kDownloadProgress;
    Notify(progress_, info_);
    return CheckReceivedSize();
}

bool THttpClient::TDownload::OnHead(int status, const std::string& reason, const std::string& head) {
    status_ = status;
    statusReason_ = reason;
    if (status != 200 && status != 206) return false;
    if (resume_ && status == 206) {
        out_.open(tmp_, std::ios::binary | std::ios::in | std::ios::out);
        if (!out_) out_.open(tmp_, std::ios::binary | std::ios::out);
        out_.seekp(offset_);
    } else if (!OpenAfresh(head)) {
        return false;
    }
    if (!out_) {
        failure_ = "创建下载文件失败!";
        return false;
    }
    info_.Event = kDownloadProgress;
    info_.Received = offset_;
    bool c = false;
    Notify(progress_, info_, &c);
    cancelled_ = c;
    return !c;
}

bool THttpClient::TDownload::OpenAfresh(const std::string& head) {
    // A server that ignores the range sends the whole file.
    offset_ = 0;
    if (!owner_.resumeEnabled_) {
        size_ = StrToInt64Def(HeaderValue(head, "Content-Length"), 0);
        lastModified_ = ParseHttpDate(HeaderValue(head, "Last-Modified"));
        info_.Total = size_;
        if (size_ > 0 && SameFile()) {
            skip_ = true;
            return false;
        }
        std::error_code ec;
        if (FileExists(target_) && !fs::remove(target_, ec)) {
            failure_ = Format("存在同名文件[%s]，删除该文件失败：%s", {target_, ec.message()});
            return false;
        }
    }
    out_.open(tmp_, std::ios::binary | std::ios::trunc | std::ios::out);
    return true;
}

bool THttpClient::TDownload::OnData(const char* data, size_t size) {
    out_.write(data, std::streamsize(size));
    out_.flush();
    if (!out_) {
        failure_ = "写文件失败:" + std::string(std::strerror(errno));
        return false;
    }
    received_ += int64_t(size);
    if (owner_.resumeEnabled_) {
        ini_->Ini.WriteString("download", "downloadedSize", std::to_string(offset_ + received_));
        ini_->Save();
    }
    return ReportProgress(int64_t(size));
}

bool THttpClient::TDownload::ReportProgress(int64_t bytes) {
    windowBytes_ += bytes;
    const int64_t windowMs = MsSince(windowStart_);
    info_.Received = offset_ + received_;
    if (windowMs > 999) MeasureSpeed(windowMs);
    if (windowMs >= 501 || windowBytes_ == 0) {
        info_.Event = kDownloadProgress;
        bool c = false;
        Notify(progress_, info_, &c);
        if (c) {
            cancelled_ = true;
            return false;
        }
    }
    return true;
}

void THttpClient::TDownload::MeasureSpeed(int64_t windowMs) {
    info_.Speed = windowBytes_ * 1000 / windowMs;
    const int64_t remain = size_ - info_.Received;
    info_.RemainMs = size_ <= 0 || remain < 0 ? -1 : windowBytes_ > 0 ? remain * windowMs / windowBytes_ : -1;
    info_.SpeedText = FormatSpeed(info_.Speed);
    info_.RemainText = FormatRemainTime(info_.RemainMs < 0 ? -1 : info_.RemainMs / 1000);
    windowStart_ = Clock::now();
    windowBytes_ = 0;
}

THttpClient::TDownload::TOutcome THttpClient::TDownload::CheckReceivedSize() {
    const int64_t have = FileSize(tmp_);
    if (size_ > 0 && have < size_) {
        if (owner_.shortRetryUsed_ == 0) {
            owner_.shortRetryUsed_ = 1;
            std::this_thread::sleep_for(std::chrono::milliseconds(kShortRetryWaitMs));
            return owner_.Download(url0_, target_, headers0_, taskNo_, progress_);
        }
        owner_.shortRetryUsed_ = 0;
        return Fail("下载文件小于服务器上记录的大小，请重试!");
    }
    if (size_ > 0 && have > size_) {
        owner_.DeleteDownload(target_);
        return Fail("下载文件大于服务器上记录的大小，请重试!");
    }
    return std::nullopt;
}

int THttpClient::TDownload::Finish() {
    std::error_code ec;
    if (FileExists(tmp_)) {
        if (lastModified_ > 0) SetFileTime(tmp_, lastModified_);
        if (FileExists(target_) && !fs::remove(target_, ec))
            return Fail("删除[" + target_ + "]文件失败:" + ec.message());
        fs::rename(tmp_, target_, ec);
        if (ec) return Fail("删除[" + target_ + "]文件失败:" + ec.message());
    }
    fs::remove(sdc_, ec);
    info_.Event = kDownloadFinished;
    info_.Total = size_;
    info_.Received = offset_ + received_;
    info_.Result = kDownloadOk;
    Notify(progress_, info_);
    return kDownloadOk;
}

}  // namespace

std::string EncodeUrl(const std::string& url) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(url.size());
    for (unsigned char c : url) {
        if (c >= 0x80) {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        } else if (c == ' ') {
            out += "%20";
        } else {
            out += char(c);
        }
    }
    return out;
}

std::string FormatSpeed(int64_t bytesPerSecond) {
    if (bytesPerSecond < 0) return "--";
    static const char* units[] = {"B", "KB", "MB", "GB", "TB", "PB"};
    double v = double(bytesPerSecond);
    int u = 0;
    while (v > 1024 && u < 5) {
        v /= 1024;
        ++u;
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f%s/s", v, units[u]);
    return buf;
}

std::string FormatRemainTime(int64_t seconds) {
    if (seconds < 0) return "--:--:--";
    const int64_t days = seconds / 86400;
    if (days >= 1000) return "大于999天...";
    if (days >= 1) return std::to_string(days) + "天 ";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", int(seconds / 3600), int(seconds / 60 % 60), int(seconds % 60));
    return buf;
}

int64_t ParseHttpDate(const std::string& text) {
    if (Trim(text).empty()) return 0;
    std::tm tm{};
    const char* end = strptime(Trim(text).c_str(), "%a, %d %b %Y %H:%M:%S", &tm);
    if (!end) return 0;
    return int64_t(timegm(&tm));
}

IPtr<IDownloadHttpClient> NewHttpClient() { return New<THttpClient>(); }

IPtr<IDownloadHttpClient> BaseHttpClient() {
    static IPtr<IDownloadHttpClient> base = NewHttpClient();
    return base;
}

}  // namespace kv::download
