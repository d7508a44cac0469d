// The downloader's HTTP client as the component downloader and the browser
// runtime check use it: settings, HEAD, plain requests and file downloads
// that resume after a break, with a progress callback that can cancel.
// Not the host's HTTP client service: this one runs its transfers over it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "f_Interface.h"

namespace kv::download {

// Event kinds of THttpDownloadInfo.
inline constexpr int kDownloadStart = 0;
inline constexpr int kDownloadProgress = 1;
inline constexpr int kDownloadFinished = 2;
inline constexpr int kDownloadError = 3;
inline constexpr int kDownloadException = 4;

// Download results.
inline constexpr int kDownloadOk = 0;
inline constexpr int kDownloadCancelled = 1;
inline constexpr int kDownloadFailed = -1;

struct THttpDownloadInfo {
    uint8_t Valid = 1;
    int Event = kDownloadStart;
    int64_t Received = 0;   // bytes so far, a resumed part included
    int64_t Total = 0;      // 0 when unknown
    int TaskNo = 0;
    std::string Message;    // of an error
    int64_t RemainMs = -1;  // -1 when unknown
    std::string RemainText;
    int64_t Speed = 0;      // bytes per second
    std::string SpeedText;
    int NothingToDo = 0;    // event 2: 1 when nothing had to be transferred
    int Result = kDownloadOk;
};

struct TURLParts {
    int Scheme = 0;  // 1 http, 2 https
    std::string SchemeName, HostName;
    int Port = 0;
    std::string UserName, Password, Path, ExtraInfo;
};

// Name/value pairs in the order sent.
using THttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct THttpResponseHeaders {
    std::string Raw;           // the header block as received
    int64_t LastModified = 0;  // seconds since 1970; 0 when none
};

// The callee sets cancel to stop the download.
using THttpProgressProc = std::function<void(const THttpDownloadInfo& info, bool& cancel)>;

class IDownloadHttpClient;

// A byte stream the stream forms read a request body from and write an
// answer to: a size, a position, reads and writes at the position.
class IHttpStream : public virtual IInterface {
public:
    KV_DECLARE_IID("{903BA16D-79AC-4F45-8955-C4390D995971}");

    virtual int64_t GetSize() = 0;
    // Cuts or extends the stream; the position stays within it.
    virtual bool SetSize(int64_t size) = 0;
    virtual int64_t GetPosition() = 0;
    virtual bool Seek(int64_t position) = 0;
    // At the position, which moves on; false with the reason in GetLastError.
    virtual bool Write(const char* data, size_t size) = 0;
    // Up to size bytes from the position; fewer at the end.
    virtual size_t Read(char* data, size_t size) = 0;
    virtual std::string GetLastError() = 0;
};

// A stream in memory, empty.
IPtr<IHttpStream> NewMemoryStream();
// A stream over a file, opened for reading and writing (made when missing);
// nil when it cannot be opened.
IPtr<IHttpStream> NewFileStream(const std::string& file);

// Called before a resumable download. It may replace the URL; handled says
// that it settled the offset itself, so the local resume checks are skipped.
using THttpRequestHook = std::function<void(IDownloadHttpClient& client, std::string& url, bool& handled,
                                            bool& resume, int64_t size, int64_t& offset, THttpHeaders& headers,
                                            const std::string& verb, int taskNo, const std::string& target)>;

class IDownloadHttpClient : public virtual IInterface {
public:
    KV_DECLARE_IID("{17447337-0737-4A11-981B-73C885598DCD}");

    virtual std::string GetAgentName() = 0;
    virtual uint8_t GetProxyMode() = 0;
    virtual int GetTimeOut() = 0;
    virtual std::string GetProxyServer() = 0;
    virtual std::string GetProxyUser() = 0;
    virtual std::string GetProxyPassword() = 0;
    virtual int64_t GetMaxDownloadSize() = 0;
    virtual int GetBufferSize() = 0;
    virtual int GetRetryCount() = 0;
    virtual bool GetResumeEnabled() = 0;
    virtual THttpRequestHook GetRequestHook() = 0;
    virtual std::string GetLastError() = 0;

    virtual void SetAgentName(const std::string& value) = 0;
    // 0 direct, 1 the system's settings (the proxy environment), 2 ProxyServer.
    virtual void SetProxyMode(uint8_t value) = 0;
    virtual void SetTimeOut(int ms) = 0;
    virtual void SetProxyServer(const std::string& value) = 0;
    virtual void SetProxyUser(const std::string& value) = 0;
    virtual void SetProxyPassword(const std::string& value) = 0;
    virtual void SetMaxDownloadSize(int64_t bytes) = 0;
    virtual void SetBufferSize(int bytes) = 0;
    virtual void SetRetryCount(int count) = 0;
    virtual void SetResumeEnabled(bool on) = 0;
    virtual void SetRequestHook(THttpRequestHook hook) = 0;

    virtual IPtr<IDownloadHttpClient> Clone() = 0;
    virtual void Reset() = 0;
    virtual bool Head(const std::string& url, const THttpHeaders& headers, THttpResponseHeaders* response) = 0;
    virtual bool CrackUrl(const std::string& url, TURLParts& parts) = 0;
    virtual std::string MakeTempFileName(const std::string& suffix) = 0;
    virtual int Download(const std::string& url, const std::string& target, const THttpHeaders& headers, int taskNo,
                         const THttpProgressProc& progress) = 0;
    virtual bool DeleteDownload(const std::string& target) = 0;
    virtual std::string InfoFileName(const std::string& target) = 0;
    virtual std::string TempFileName(const std::string& target) = 0;
    virtual int64_t GetDownloadedSize(const std::string& target) = 0;
    virtual bool GetText(const std::string& url, const THttpHeaders& headers, std::string& text,
                         THttpResponseHeaders* response) = 0;
    virtual bool PostText(const std::string& url, const THttpHeaders& headers, std::string& text,
                          const std::string& body, THttpResponseHeaders* response) = 0;
    // The stream forms: the answer stream is emptied first and gets the
    // body as it arrives; a body stream is sent whole, from its start.
    virtual bool GetStream(const std::string& url, const THttpHeaders& headers, IHttpStream* answer,
                           THttpResponseHeaders* response) = 0;
    virtual bool PostStreamForText(const std::string& url, const THttpHeaders& headers, std::string& text,
                                   IHttpStream* body, THttpResponseHeaders* response) = 0;
    virtual bool PostTextForStream(const std::string& url, const THttpHeaders& headers, IHttpStream* answer,
                                   const std::string& body, THttpResponseHeaders* response) = 0;
    virtual bool PostStream(const std::string& url, const THttpHeaders& headers, IHttpStream* answer,
                            IHttpStream* body, THttpResponseHeaders* response) = 0;
    // Any verb with a stream body (nil: none) and a stream answer (nil:
    // the answer is dropped).
    virtual bool RequestStream(const std::string& verb, const std::string& url, IHttpStream* body,
                               IHttpStream* answer, THttpResponseHeaders* response, const THttpHeaders& headers) = 0;
    // Any verb with a text body and a text answer.
    virtual bool Request(const std::string& verb, const std::string& url, std::string& text, const std::string& body,
                         THttpResponseHeaders* response, const THttpHeaders& headers) = 0;
};

// The module's base client, made once; the downloader clones it per task.
IPtr<IDownloadHttpClient> BaseHttpClient();

}  // namespace kv::download
