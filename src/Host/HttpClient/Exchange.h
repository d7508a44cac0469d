// One HTTP exchange of the host's client: the checks a request must pass,
// the prepared transfer, its outcome and its request and response files.
#pragma once


#include <cstdint>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Curl.h"
#include "f_HttpClientIntf.h"

namespace kvhost::http {

using THeaders = std::vector<std::pair<std::string, std::string>>;

// What an exchange takes of its client's settings when it is prepared, so a
// worker never reads the client.
struct TSettings {
    bool UseSSL = false;
    long TimeoutMs = 120000;
    int ProxyKind = 0;
    std::string ProxyHost;
    int ProxyPort = 0;
    long ProxyTimeoutMs = 0;
    std::string ProxyUser, ProxyPassword;
    std::string LogFolder;
    bool DeleteNetFiles = false;
    std::string UserAgent;
};

bool ValidHeaderName(const std::string& name);
bool ValidHeaderValue(const std::string& value);
// Names whose values are secrets: never written to a file or a log line.
bool SensitiveName(const std::string& name);
// The text with every secret value and every sensitive JSON member masked.
std::string MaskText(std::string text, const std::vector<std::string>& secrets);
// The answer members holding secrets of the business code whose exchange
// files lie in the folder (the voucher of NO005).
std::vector<std::string> AnswerSecretMembers(const std::string& logFolder);
bool IsLoopbackHost(const std::string& host);

class TExchange {
public:
    TExchange() = default;
    ~TExchange();
    TExchange(const TExchange&) = delete;
    TExchange& operator=(const TExchange&) = delete;

    // A secret that travels in the body (a form field): masked in the files
    // and kept off plain http as a secret header is.
    void AddBodySecret(const std::string& value) {
        if (value.empty()) return;
        secrets_.push_back(value);
        bodySecret_ = true;
    }
    // A post of body with headers to url. False with the reason when the
    // request is refused; nothing has been sent then.
    bool PreparePost(const TSettings& s, const std::string& url, const THeaders& headers, std::string body,
                     std::string& error);
    // A request of verb with headers to url whose answer, of any status,
    // goes to sink in pieces of bufferSize bytes; see IHttpClient::Transfer.
    bool PrepareTransfer(const TSettings& s, const std::string& verb, const std::string& url, const THeaders& headers,
                         int64_t rangeOffset, std::string body, size_t bufferSize, kv::IHttpTransferSink* sink,
                         std::string& error);
    // A bare connection to url (TCP, and TLS for https), nothing sent.
    bool PrepareProbe(const TSettings& s, const std::string& url, std::string& error);

    CURL* Handle() const { return easy_; }
    // After the transfer: true when a 2xx answer came whole; else the reason.
    bool Finish(CURLcode code, std::string& error);
    std::string TakeResponse() { return std::move(response_); }
    // The answer's Content-Type; empty when it had none.
    std::string ContentType() const;
    // Secret values of this exchange, to mask texts derived from it.
    const std::vector<std::string>& Secrets() const { return secrets_; }

private:
    // Refuses a secret (carried, or a sensitive member of the body) for plain
    // http to any host but loopback.
    bool Begin(const TSettings& s, const std::string& url, bool carriesSecret, std::string_view body,
               std::string& error);
    // Refuses a header that is no header; keeps the secret values and says
    // whether a secret goes with the request.
    bool CheckHeaders(const THeaders& headers, bool& carriesSecret, std::string& error);
    void WriteRequestFile(const std::string& url, const THeaders& headers);
    void WriteResponseFile(bool ok, const std::string& error);
    static size_t OnBody(char* data, size_t size, size_t count, void* self);
    static size_t OnSinkBody(char* data, size_t size, size_t count, void* self);
    static size_t OnSinkHeader(char* data, size_t size, size_t count, void* self);
    bool FlushPiece();
    static size_t OnHeader(char* data, size_t size, size_t count, void* self);

    CURL* easy_ = nullptr;
    CURLU* url_ = nullptr;
    curl_slist* headerList_ = nullptr;
    std::string body_, response_, responseHead_;
    bool tooLarge_ = false;
    bool probe_ = false;
    bool bodySecret_ = false;
    char errorBuffer_[CURL_ERROR_SIZE] = {};
    std::vector<std::string> secrets_, answerSecrets_;
    std::string requestFile_, responseFile_;
    bool deleteFiles_ = false;
    // A transfer to a sink.
    kv::IHttpTransferSink* sink_ = nullptr;
    size_t pieceSize_ = 0;
    std::string piece_;
    bool stopped_ = false;
};

}  // namespace kvhost::http
