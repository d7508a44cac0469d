// The host's HTTP client service on libcurl.
//
// Every post carries, besides the caller's headers, the host-wide shared
// values listed in kHttpSharedHeaders (Dkdj-Djxh, Dkdj-Nsrsbh, Dkdj-Version,
// Dkdj-Reqsource, Dkdj-Token, Dkdj-Dlfs, Dkdj-Bsydah, Dkdj-Swjgdm,
// Dkdj-Xzqhdm, Dkdj-Mac), read when the post starts. A post that carries a
// token goes only over https, or to a loopback host.
#include <algorithm>
#include <atomic>
#include <mutex>

#include <fstream>
#include <sstream>

#include "AsynQueue.h"
#include "Exchange.h"
#include "HostApi.h"
#include "Multipart.h"
#include "f_BusinessIntf.h"
#include "f_HttpClientIntf.h"
#include "f_SysUtils.h"

namespace kvhost {
namespace {

using http::THeaders;

constexpr long kDefaultTimeoutMs = 120000;
// FetchAsyn's default wait beyond the exchange time-out.
constexpr long kFetchMarginMs = 5000;

void PutHeader(THeaders& h, const std::string& name, const std::string& value) {
    for (auto& [n, v] : h)
        if (kv::SameText(n, name)) {
            v = value;
            return;
        }
    h.emplace_back(name, value);
}

class TCustomerReqHeader : public kv::TInterfacedObject, public virtual kv::ICustomerReqHeader {
public:
    KV_INTERFACES(kv::TInterfacedObject, kv::ICustomerReqHeader)

    bool SetHeader(const std::string& name, const std::string& value) override {
        try {
            if (!http::ValidHeaderName(name) || !http::ValidHeaderValue(value)) return false;
            std::lock_guard<std::mutex> g(mu_);
            if (value.empty()) {
                std::erase_if(items_, [&](const auto& p) { return kv::SameText(p.first, name); });
            } else {
                PutHeader(items_, name, value);
            }
            return true;
        } catch (...) {
            return false;
        }
    }
    std::string GetHeader(const std::string& name) override {
        try {
            std::lock_guard<std::mutex> g(mu_);
            for (const auto& [n, v] : items_)
                if (kv::SameText(n, name)) return v;
        } catch (...) {
        }
        return {};
    }
    int Count() override {
        std::lock_guard<std::mutex> g(mu_);
        return int(items_.size());
    }
    std::string GetName(int index) override { return Item(index, true); }
    std::string GetValue(int index) override { return Item(index, false); }
    void Clear() override {
        std::lock_guard<std::mutex> g(mu_);
        items_.clear();
    }

private:
    std::string Item(int index, bool name) {
        try {
            std::lock_guard<std::mutex> g(mu_);
            if (index < 0 || index >= int(items_.size())) return {};
            return name ? items_[size_t(index)].first : items_[size_t(index)].second;
        } catch (...) {
            return {};
        }
    }

    std::mutex mu_;
    THeaders items_;
};

// What PostForm reads of a form this client made; host-internal.
struct IFormContent : virtual kv::IInterface {
    KV_DECLARE_IID("{5E1B7C93-0A4D-4F26-8C3E-9B72D4A1F608}");
    virtual const std::vector<http::TFormPart>& Parts() = 0;
};

class TFormEncoder : public kv::TInterfacedObject, public virtual kv::IHttpFormEncoder, public virtual IFormContent {
public:
    KV_INTERFACES(kv::TInterfacedObject, kv::IHttpFormEncoder, IFormContent)
    void Clear() override { parts_.clear(); }
    void AddField(const std::string& name, const std::string& value) override {
        try {
            parts_.push_back({name, value, {}, false});
        } catch (...) {
        }
    }
    // The path waits in Value until the form is posted.
    void AddFile(const std::string& name, const std::string& filePath) override {
        try {
            parts_.push_back({name, filePath, filePath.substr(filePath.find_last_of("/\\") + 1), true});
        } catch (...) {
        }
    }
    const std::vector<http::TFormPart>& Parts() override { return parts_; }

private:
    std::vector<http::TFormPart> parts_;
};

class TResponseParser : public kv::TInterfacedObject, public virtual kv::IHttpResponseParser {
public:
    KV_INTERFACES(kv::TInterfacedObject, kv::IHttpResponseParser)
    void Clear() override { parts_.clear(); }
    std::string GetValue(const std::string& name) override {
        for (const http::TFormPart& p : parts_)
            if (!p.IsFile && kv::SameText(p.Name, name)) return p.Value;
        return {};
    }
    bool HasDataPart() override { return DataPart() != nullptr; }
    bool SaveDataPart(const std::string& filePath) override {
        try {
            const http::TFormPart* p = DataPart();
            if (!p) return false;
            kv::MakeOwnerOnlyFile(filePath);
            std::ofstream out(filePath, std::ios::binary | std::ios::trunc);
            return out.write(p->Value.data(), std::streamsize(p->Value.size())) && out.flush();
        } catch (...) {
            return false;
        }
    }
    bool Parse(const std::string& contentType, const std::string& body) override {
        try {
            if (http::DecodeMultipart(body, http::BoundaryOf(contentType), parts_)) return true;
        } catch (...) {
        }
        parts_.clear();
        return false;
    }

private:
    const http::TFormPart* DataPart() const {
        for (const http::TFormPart& p : parts_)
            if (p.IsFile) return &p;
        return nullptr;
    }
    std::vector<http::TFormPart> parts_;
};

class THttpClient : public kv::TInterfacedObject, public virtual kv::IHttpClient {
public:
    KV_INTERFACES(kv::TInterfacedObject, kv::IHttpClient)

    bool Post(const std::string& url, kv::ICustomerReqHeader* header, const std::string& request,
              std::string& response, int) override {
        try {
            response.clear();
            http::TSettings s;
            THeaders headers;
            std::string error;
            http::TExchange ex;
            if (!Prepare(header, kv::kHttpSharedHeaders, true, s, headers, error) || !ex.PreparePost(s, url, headers, request, error))
                return Failed("[THttpClient.Post]", error, kv::kHttpStateFailed);
            const CURLcode rc = http::Curl().easy_perform(ex.Handle());
            if (!ex.Finish(rc, error)) return Failed("[THttpClient.Post]", error, kv::kHttpStateFailed);
            response = ex.TakeResponse();
            Succeeded();
            return true;
        } catch (const std::exception& e) {
            response.clear();
            return Failed("[THttpClient.Post]", e.what(), kv::kHttpStateFailed);
        } catch (...) {
            response.clear();
            return Failed("[THttpClient.Post]", "未知异常", kv::kHttpStateFailed);
        }
    }

    kv::IPtr<kv::IHttpFormEncoder> NewFormEncoder() override {
        try {
            return kv::New<TFormEncoder>();
        } catch (...) {
            return nullptr;
        }
    }
    kv::IPtr<kv::IHttpResponseParser> NewResponseParser() override {
        try {
            return kv::New<TResponseParser>();
        } catch (...) {
            return nullptr;
        }
    }

    bool PostForm(kv::IHttpFormEncoder* form, kv::IHttpResponseParser* parser, int) override {
        try {
            kv::IPtr<IFormContent> content;
            if (!form || !parser || form->QueryInterface(IFormContent::IID, reinterpret_cast<void**>(content.out())) != kv::S_OK)
                return Failed("[THttpClient.PostForm]", "表单不是本网络组件创建的", kv::kHttpStateFailed);
            http::TExchange ex;
            std::vector<http::TFormPart> parts;
            for (http::TFormPart p : content->Parts()) {
                if (p.IsFile && !ReadWholeFile(p.Value, p.Value))
                    return Failed("[THttpClient.PostForm]", "无法读取上传文件：" + p.FileName, kv::kHttpStateFailed);
                if (!p.IsFile && http::SensitiveName(p.Name)) ex.AddBodySecret(p.Value);
                parts.push_back(std::move(p));
            }
            const std::string boundary = http::NewBoundary(parts);
            http::TSettings s;
            THeaders headers;
            std::string error, url;
            {
                std::lock_guard<std::mutex> g(mu_);
                url = BaseUrl();
            }
            if (!Prepare(nullptr, kv::kHttpSharedHeaders, true, s, headers, error))
                return Failed("[THttpClient.PostForm]", error, kv::kHttpStateFailed);
            PutHeader(headers, "Content-Type", "multipart/form-data; boundary=" + boundary);
            if (!ex.PreparePost(s, url, headers, http::EncodeMultipart(parts, boundary), error))
                return Failed("[THttpClient.PostForm]", error, kv::kHttpStateFailed);
            if (!ex.Finish(http::Curl().easy_perform(ex.Handle()), error))
                return Failed("[THttpClient.PostForm]", error, kv::kHttpStateFailed);
            if (!parser->Parse(ex.ContentType(), ex.TakeResponse()))
                return Failed("[THttpClient.PostForm]", "服务器应答不是表单格式", kv::kHttpStateFailed);
            Succeeded();
            return true;
        } catch (const std::exception& e) {
            return Failed("[THttpClient.PostForm]", e.what(), kv::kHttpStateFailed);
        } catch (...) {
            return Failed("[THttpClient.PostForm]", "未知异常", kv::kHttpStateFailed);
        }
    }

    bool PostStream(const std::string& url, const std::string& request, std::string& response) override {
        try {
            response.clear();
            http::TSettings s;
            THeaders headers;
            std::string error;
            http::TExchange ex;
            if (!Prepare(nullptr, kv::kHttpSxfwSharedHeaders, false, s, headers, error) ||
                !ex.PreparePost(s, url, headers, request, error))
                return Failed("[THttpClient.PostStream]", error, kv::kHttpStateFailed);
            if (!ex.Finish(http::Curl().easy_perform(ex.Handle()), error))
                return Failed("[THttpClient.PostStream]", error, kv::kHttpStateFailed);
            response = ex.TakeResponse();
            Succeeded();
            return true;
        } catch (const std::exception& e) {
            response.clear();
            return Failed("[THttpClient.PostStream]", e.what(), kv::kHttpStateFailed);
        } catch (...) {
            response.clear();
            return Failed("[THttpClient.PostStream]", "未知异常", kv::kHttpStateFailed);
        }
    }

    bool Transfer(const std::string& verb, const std::string& url, kv::ICustomerReqHeader* header,
                  int64_t rangeOffset, const std::string& body, int bufferSize, int timeoutMs,
                  kv::IHttpTransferSink* sink) override {
        try {
            http::TSettings s;
            {
                std::lock_guard<std::mutex> g(mu_);
                s = Snapshot();
            }
            if (timeoutMs > 0) s.TimeoutMs = timeoutMs;
            // The caller names its own agent among its headers.
            THeaders headers;
            if (header)
                for (int i = 0, n = header->Count(); i < n; ++i) PutHeader(headers, header->GetName(i), header->GetValue(i));
            std::string error;
            http::TExchange ex;
            if (!ex.PrepareTransfer(s, verb, url, headers, rangeOffset, body, size_t(std::max(bufferSize, 1)), sink, error))
                return Failed("[THttpClient.Transfer]", error, -1);
            if (!ex.Finish(http::Curl().easy_perform(ex.Handle()), error)) return Failed("", error, -1);
            Succeeded();
            return true;
        } catch (const std::exception& e) {
            return Failed("[THttpClient.Transfer]", e.what(), -1);
        } catch (...) {
            return Failed("[THttpClient.Transfer]", "未知异常", -1);
        }
    }

    std::string GetBaseUrl() override {
        try {
            std::lock_guard<std::mutex> g(mu_);
            return BaseUrl();
        } catch (...) {
            return {};
        }
    }

    void SetLogFolder(const std::string& folder) override {
        try {
            std::lock_guard<std::mutex> g(mu_);
            logFolder_ = kv::StringReplace(folder, "\\", "/");
        } catch (...) {
        }
    }
    std::string GetLogFolder() override {
        std::lock_guard<std::mutex> g(mu_);
        return logFolder_;
    }

    bool SetServer(int slot, const std::string& address, int port, int timeoutSeconds, int timeoutMs,
                   int) override {
        try {
            if (slot != 0) return Failed("", "只支持0号服务器", kv::kHttpStateClosed);
            std::lock_guard<std::mutex> g(mu_);
            address_ = kv::Trim(address);
            port_ = port;
            timeoutMs_ = timeoutMs > 0        ? long(timeoutMs)
                         : timeoutSeconds > 0 ? long(timeoutSeconds) * 1000
                                              : kDefaultTimeoutMs;
            return !address_.empty();
        } catch (...) {
            return false;
        }
    }

    void SetUseSSL(bool on) override {
        std::lock_guard<std::mutex> g(mu_);
        useSSL_ = on;
    }
    // Every method negotiates TLS 1.2 or newer (see TExchange), so there is
    // nothing to keep.
    void SetSSLMethod(kv::TSSLMethod) override {}

    void SetProxy(int kind, const std::string& host, int port, int timeoutSeconds, const std::string& user,
                  const std::string& password) override {
        try {
            std::lock_guard<std::mutex> g(mu_);
            proxyKind_ = kind;
            proxyHost_ = kv::Trim(host);
            proxyPort_ = port;
            proxyTimeoutMs_ = timeoutSeconds > 0 ? long(timeoutSeconds) * 1000 : 0;
            proxyUser_ = user;
            proxyPassword_ = password;
        } catch (...) {
        }
    }

    bool Open(int slot) override {
        try {
            if (slot != 0) return Failed("", "只支持0号服务器", kv::kHttpStateClosed);
            if (!http::EnsureCurl()) return Failed("[THttpClient.Open]", "网络组件初始化失败", kv::kHttpStateClosed);
            const curl_version_info_data* v = http::Curl().version_info(CURLVERSION_NOW);
            if (!v || !(v->features & CURL_VERSION_SSL))
                return Failed("[THttpClient.Open]", "网络组件不支持安全连接", kv::kHttpStateClosed);
            std::lock_guard<std::mutex> g(mu_);
            state_ = kv::kHttpStateReady;
            lastError_.clear();
            return true;
        } catch (...) {
            return false;
        }
    }

    void SetDeleteNetFiles(bool on) override {
        std::lock_guard<std::mutex> g(mu_);
        deleteNetFiles_ = on;
    }

    void SetExtraHeaderText(const std::string& text) override {
        try {
            std::lock_guard<std::mutex> g(mu_);
            extraHeaderText_ = text;
        } catch (...) {
        }
    }

    int NewAsynKey() override { return nextKey_.fetch_add(1) + 1; }

    int PostAsyn(int key, const std::string& url, const std::string& request) override {
        try {
            if (key <= 0) return Refused("异步请求的键无效");
            http::TSettings s;
            THeaders headers;
            std::string error;
            auto ex = std::make_unique<http::TExchange>();
            if (!Prepare(nullptr, kv::kHttpSharedHeaders, true, s, headers, error) || !ex->PreparePost(s, url, headers, request, error))
                return Refused(error);
            const int id = nextRequestId_.fetch_add(1) + 1;
            if (!asyn_.Submit(key, id, std::move(ex), error)) return Refused(error);
            return id;
        } catch (const std::exception& e) {
            return Refused(e.what());
        } catch (...) {
            return 0;
        }
    }

    bool FetchAsyn(int key, std::string& response, int* pending, int& requestId, int waitMs) override {
        try {
            response.clear();
            requestId = 0;
            if (pending) *pending = 0;
            long wait = waitMs;
            if (wait <= 0) {
                std::lock_guard<std::mutex> g(mu_);
                wait = timeoutMs_ + kFetchMarginMs;
            }
            http::TAsynResult r;
            int left = 0;
            const bool ok = asyn_.Fetch(key, wait, r, left);
            if (pending) *pending = left;
            requestId = r.Id;
            if (!ok) return Failed("[THttpClient.FetchAsyn]", r.Error, r.Id ? kv::kHttpStateFailed : -1);
            response = std::move(r.Response);
            Succeeded();
            return true;
        } catch (const std::exception& e) {
            response.clear();
            return Failed("[THttpClient.FetchAsyn]", e.what(), -1);
        } catch (...) {
            return false;
        }
    }

    void CancelAsyn(int key) override {
        try {
            asyn_.Cancel(key);
        } catch (...) {
        }
    }

    kv::IPtr<kv::ICustomerReqHeader> NewCustomerReqHeader() override {
        try {
            return kv::New<TCustomerReqHeader>();
        } catch (...) {
            return nullptr;
        }
    }

    void Reset() override {
        try {
            http::TSettings s;
            std::string url;
            {
                std::lock_guard<std::mutex> g(mu_);
                lastError_.clear();
                if (address_.empty()) {
                    state_ = kv::kHttpStateClosed;
                    return;
                }
                s = Snapshot();
                url = BaseUrl();
            }
            http::TExchange ex;
            std::string error;
            if (!ex.PrepareProbe(s, url, error) || !ex.Finish(http::Curl().easy_perform(ex.Handle()), error)) {
                Failed("[THttpClient.Reset]", error, kv::kHttpStateFailed);
                return;
            }
            std::lock_guard<std::mutex> g(mu_);
            state_ = kv::kHttpStateReady;
        } catch (const std::exception& e) {
            Failed("[THttpClient.Reset]", e.what(), kv::kHttpStateFailed);
        } catch (...) {
        }
    }

    int GetState() override {
        std::lock_guard<std::mutex> g(mu_);
        return state_;
    }

    std::string GetLastError() override {
        try {
            std::lock_guard<std::mutex> g(mu_);
            return lastError_;
        } catch (...) {
            return {};
        }
    }

private:
    // Caller holds mu_.
    http::TSettings Snapshot() const {
        http::TSettings s;
        s.UseSSL = useSSL_;
        s.TimeoutMs = timeoutMs_;
        s.ProxyKind = proxyKind_;
        s.ProxyHost = proxyHost_;
        s.ProxyPort = proxyPort_;
        s.ProxyTimeoutMs = proxyTimeoutMs_;
        s.ProxyUser = proxyUser_;
        s.ProxyPassword = proxyPassword_;
        s.LogFolder = logFolder_;
        s.DeleteNetFiles = deleteNetFiles_;
        return s;
    }

    // Caller holds mu_.
    std::string BaseUrl() const {
        if (address_.empty()) return {};
        std::string a = address_;
        if (a.find("://") == std::string::npos) a = (useSSL_ ? "https://" : "http://") + a;
        std::string result = a;
        if (CURLU* u = http::EnsureCurl() ? http::Curl().url() : nullptr) {
            char* p = nullptr;
            if (http::Curl().url_set(u, CURLUPART_URL, a.c_str(), 0) == CURLUE_OK) {
                if (port_ > 0 && http::Curl().url_get(u, CURLUPART_PORT, &p, 0) == CURLUE_NO_PORT)
                    http::Curl().url_set(u, CURLUPART_PORT, std::to_string(port_).c_str(), 0);
                if (p) http::Curl().free(p);
                p = nullptr;
                if (http::Curl().url_get(u, CURLUPART_URL, &p, 0) == CURLUE_OK && p) result = p;
                if (p) http::Curl().free(p);
            }
            http::Curl().url_cleanup(u);
        }
        while (!result.empty() && result.back() == '/') result.pop_back();
        return result;
    }

    // The settings and the headers of a post, in this order (a later one of
    // the same name wins): content type, extra header text, shared values,
    // the caller's custom header.
    template <size_t N>
    bool Prepare(kv::ICustomerReqHeader* custom, const kv::THttpSharedHeader (&shared)[N], bool extraText,
                 http::TSettings& s, THeaders& h, std::string& error) {
        std::string extra;
        {
            std::lock_guard<std::mutex> g(mu_);
            s = Snapshot();
            if (extraText) extra = extraHeaderText_;
        }
        s.UserAgent = ServiceFactory()->GetAppName();
        PutHeader(h, "Content-Type", "application/json;charset=UTF-8");
        for (const std::string& line : kv::SplitString(kv::StringReplace(extra, "\r\n", "\n"), '\n')) {
            if (kv::Trim(line).empty()) continue;
            const size_t sep = line.find_first_of("=:");
            if (sep == std::string::npos || sep == 0) {
                error = "附加请求头不合法：" + line;
                return false;
            }
            PutHeader(h, kv::Trim(line.substr(0, sep)), kv::Trim(line.substr(sep + 1)));
        }
        if (kv::IPtr<kv::IStringList> values = ServiceFactory()->GetSharedValues()) {
            for (const kv::THttpSharedHeader& sh : shared) {
                const std::string v = values->GetValueDef(sh.ValueName, "");
                if (!v.empty()) PutHeader(h, sh.HeaderName, v);
            }
        }
        if (custom) {
            const int n = custom->Count();
            for (int i = 0; i < n; ++i) PutHeader(h, custom->GetName(i), custom->GetValue(i));
        }
        return true;
    }

    static bool ReadWholeFile(const std::string& path, std::string& bytes) {
        std::ifstream in(path, std::ios::binary);
        if (!in) return false;
        std::ostringstream s;
        s << in.rdbuf();
        bytes = s.str();
        return !in.bad();
    }

    int Refused(const std::string& error) {
        Failed("[THttpClient.PostAsyn]", error, -1);
        return 0;
    }

    void Succeeded() {
        std::lock_guard<std::mutex> g(mu_);
        lastError_.clear();
        state_ = kv::kHttpStateReady;
    }

    // Records the failure (newState < 0 leaves the state) and logs it under tag.
    bool Failed(const char* tag, const std::string& error, int newState) {
        try {
            {
                std::lock_guard<std::mutex> g(mu_);
                lastError_ = error;
                if (newState >= 0) state_ = newState;
            }
            if (*tag) kv::LogError(std::string(tag) + error);
        } catch (...) {
        }
        return false;
    }

    std::mutex mu_;
    std::string address_;
    int port_ = 0;
    long timeoutMs_ = kDefaultTimeoutMs;
    bool useSSL_ = false;
    int proxyKind_ = 0;
    std::string proxyHost_;
    int proxyPort_ = 0;
    long proxyTimeoutMs_ = 0;
    std::string proxyUser_, proxyPassword_;
    std::string logFolder_;
    bool deleteNetFiles_ = false;
    std::string extraHeaderText_;
    int state_ = kv::kHttpStateClosed;
    std::string lastError_;
    std::atomic<int> nextKey_{0};
    std::atomic<int> nextRequestId_{0};
    // Last member: destroyed first, so no worker runs once the rest goes.
    http::TAsynQueue asyn_;
};

kv::IInterface* CreateHttpClient() {
    try {
        return static_cast<kv::IHttpClient*>(new THttpClient);
    } catch (...) {
        return nullptr;
    }
}

}  // namespace

kv::TClass HttpClientClass() {
    static const kv::TServiceClassRec rec{"THttpClient", &CreateHttpClient};
    return &rec;
}

}  // namespace kvhost
