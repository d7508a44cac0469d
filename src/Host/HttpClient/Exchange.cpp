#include "Exchange.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstring>
#include <filesystem>

#include <nlohmann/json.hpp>
#include <openssl/evp.h>

#include "f_BusinessIntf.h"
#include "f_JsonLimit.h"
#include "f_SysUtils.h"

namespace kvhost::http {
namespace {

constexpr const char* kMask = "******";
// Answers beyond this are refused rather than held in memory.
constexpr size_t kMaxResponse = 256u << 20;

std::atomic<unsigned> g_fileSeq{0};

bool TChar(unsigned char c) {
    return std::isalnum(c) || std::string_view("!#$%&'*+-.^_`|~").find(char(c)) != std::string_view::npos;
}

std::string UrlPart(CURLU* u, CURLUPart part) {
    char* p = nullptr;
    if (Curl().url_get(u, part, &p, 0) != CURLUE_OK || !p) return {};
    std::string r(p);
    Curl().free(p);
    return r;
}

// Last segment of the path, for the file names.
std::string FileLabel(CURLU* u) {
    const std::string path = UrlPart(u, CURLUPART_PATH);
    std::string seg = path.substr(path.find_last_of('/') + 1);
    std::string r;
    for (unsigned char c : seg)
        if (std::isalnum(c) || c == '-' || c == '_') r += char(c);
    return r.substr(0, 40);
}

void WriteFile(const std::string& path, const std::string& text) {
    // Owner only: the files hold the agent's data even with the secrets masked.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return;
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) break;
        done += size_t(n);
    }
    ::close(fd);
}

std::string Sha256Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    if (!EVP_Digest(bytes.data(), bytes.size(), digest, &n, EVP_sha256(), nullptr)) return "?";
    std::string hex;
    for (unsigned int i = 0; i < n; ++i) hex += kv::Format("%.2x", {int(digest[i])});
    return kv::LowerCase(hex);
}

// A request's business content (a return's Base64 package, the lists of
// persons a staff exchange sends: names, ID numbers, wages) goes into the
// request log as its length and digest only, so that the log says what was
// sent without holding it; the envelope's plain members stay readable.
std::string Digest(const char* kind, std::string_view text) {
    return kv::Format("[%s %d 字符，SHA-256 %s]", {kind, int64_t(text.size()), Sha256Hex(text)});
}

size_t SkipBlanks(const std::string& t, size_t i) {
    while (i < t.size() && std::isspace(static_cast<unsigned char>(t[i]))) ++i;
    return i;
}

// Index of the quote that closes the JSON string opened at `open`.
size_t StringEnd(const std::string& t, size_t open) {
    for (size_t i = open + 1; i < t.size(); ++i) {
        if (t[i] == '\\')
            ++i;
        else if (t[i] == '"')
            return i;
    }
    return std::string::npos;
}

constexpr size_t kNone = std::string::npos;

// Index just past the JSON value that starts at i; kNone when the text
// cannot be followed there.
size_t ValueEnd(const std::string& t, size_t i) {
    if (i >= t.size()) return kNone;
    if (t[i] == '"') {
        const size_t close = StringEnd(t, i);
        return close == kNone ? kNone : close + 1;
    }
    if (t[i] != '{' && t[i] != '[') {
        const size_t start = i;
        while (i < t.size() && !std::strchr(",}] \t\r\n", t[i])) ++i;
        return i > start ? i : kNone;
    }
    int depth = 0;
    for (; i < t.size(); ++i) {
        if (t[i] == '"') {
            i = StringEnd(t, i);
            if (i == kNone) return kNone;
        } else if (t[i] == '{' || t[i] == '[') {
            ++depth;
        } else if ((t[i] == '}' || t[i] == ']') && --depth == 0) {
            return i + 1;
        }
    }
    return kNone;
}

// The quoted text of the object's own "ywbw" member, found by following the
// object's members without parsing it: a return's package is tens of
// megabytes, which a parse would copy twice only to be digested. Only a
// member spelled plainly once whose value is printable ASCII without escapes
// (Base64) is taken, so that its text is its value; {kNone, 0} otherwise,
// and the request is then parsed as a whole.
std::pair<size_t, size_t> PackageSpan(const std::string& t) {
    std::pair<size_t, size_t> found{kNone, 0};
    size_t i = SkipBlanks(t, 0);
    if (i >= t.size() || t[i] != '{') return {kNone, 0};
    for (i = SkipBlanks(t, i + 1); i < t.size() && t[i] == '"';) {
        const size_t keyEnd = StringEnd(t, i);
        if (keyEnd == kNone) return {kNone, 0};
        const std::string_view key(t.data() + i + 1, keyEnd - i - 1);
        if (key.find('\\') != std::string_view::npos) return {kNone, 0};
        i = SkipBlanks(t, keyEnd + 1);
        if (i >= t.size() || t[i] != ':') return {kNone, 0};
        const size_t value = SkipBlanks(t, i + 1), end = ValueEnd(t, value);
        if (end == kNone) return {kNone, 0};
        if (key == "ywbw") {
            if (found.first != kNone || t[value] != '"') return {kNone, 0};
            for (size_t k = value + 1; k + 1 < end; ++k)
                if (t[k] < 0x20 || t[k] > 0x7e || t[k] == '\\') return {kNone, 0};
            found = {value + 1, end - 1};
        }
        i = SkipBlanks(t, end);
        if (i < t.size() && t[i] == ',') i = SkipBlanks(t, i + 1);
        else if (i < t.size() && t[i] == '}') return SkipBlanks(t, i + 1) == t.size() ? found : std::pair{kNone, size_t(0)};
        else return {kNone, 0};
    }
    return {kNone, 0};
}

// The request with its members' business content digested; a package
// digested already stays as it is.
std::string LoggedMembers(const std::string& body, bool packageDigested) {
    nlohmann::json j = kv::ParseJsonLimited(body);
    if (j.is_array()) return Digest("JSON", body);
    if (!j.is_object()) return body;
    for (auto& [key, value] : j.items()) {
        if (key == "ywbw" && value.is_string()) {
            if (!packageDigested) value = Digest("Base64", value.get_ref<const std::string&>());
        } else if (value.is_array() || value.is_object()) {
            value = Digest("JSON", value.dump());
        }
    }
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string LoggedBody(const std::string& body) {
    const auto [begin, end] = PackageSpan(body);
    if (begin == kNone) return LoggedMembers(body, false);
    std::string digested;
    digested.reserve(body.size() - (end - begin) + 80);
    digested.append(body, 0, begin).append(Digest("Base64", std::string_view(body).substr(begin, end - begin)));
    digested.append(body, end, kNone);
    return LoggedMembers(digested, true);
}

// Values of members with sensitive names, in JSON or in text that only
// looks like it (a broken answer is logged too).
std::string MaskJsonMembers(const std::string& t, const std::vector<std::string>& secretMembers = {}) {
    std::string out;
    out.reserve(t.size());
    size_t i = 0;
    while (i < t.size()) {
        if (t[i] != '"') {
            out += t[i++];
            continue;
        }
        const size_t end = StringEnd(t, i);
        if (end == std::string::npos) {
            out.append(t, i, std::string::npos);
            break;
        }
        const std::string name = t.substr(i + 1, end - i - 1);
        out.append(t, i, end - i + 1);
        i = end + 1;
        size_t j = SkipBlanks(t, i);
        const bool secret = SensitiveName(name) ||
                            std::find(secretMembers.begin(), secretMembers.end(), name) != secretMembers.end();
        if (j >= t.size() || t[j] != ':' || !secret) continue;
        j = SkipBlanks(t, j + 1);
        out.append(t, i, j - i);
        if (j < t.size() && t[j] == '"') {
            const size_t e = StringEnd(t, j);
            out += std::string("\"") + kMask + "\"";
            i = e == std::string::npos ? t.size() : e + 1;
        } else {
            size_t e = j;
            while (e < t.size() && std::string_view(",}] \t\r\n").find(t[e]) == std::string_view::npos) ++e;
            if (e > j) out += std::string("\"") + kMask + "\"";
            i = e;
        }
    }
    return out;
}

// A body with a sensitive member that has a value (JSON, or text like it).
bool BodyHoldsSecret(std::string_view body) {
    const std::string text(body);
    return MaskJsonMembers(text) != text;
}

std::string HeaderLine(const std::string& name, const std::string& value) {
    return name + ": " + (SensitiveName(name) ? std::string(kMask) : value);
}

std::string CurlText(CURLcode code, const char* buffer) {
    return buffer && *buffer ? std::string(buffer) : std::string(Curl().easy_strerror(code));
}

std::string TransferError(CURLcode code) {
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT:
            return "网络请求超时";
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return "无法解析服务器地址";
        case CURLE_COULDNT_CONNECT:
            return "无法连接服务器";
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
            return "安全连接失败";
        case CURLE_GOT_NOTHING:
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
        case CURLE_PARTIAL_FILE:
            return "连接中断，未收到完整应答";
        case CURLE_WEIRD_SERVER_REPLY:
        case CURLE_BAD_CONTENT_ENCODING:
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_HTTP2:
        case CURLE_HTTP2_STREAM:
            return "服务器应答格式错误";
        default:
            return "网络请求失败";
    }
}

}  // namespace

bool ValidHeaderName(const std::string& name) {
    if (name.empty()) return false;
    for (unsigned char c : name)
        if (!TChar(c)) return false;
    return true;
}

bool ValidHeaderValue(const std::string& value) {
    for (unsigned char c : value)
        if (c == '\r' || c == '\n' || c == '\0') return false;
    return true;
}

bool SensitiveName(const std::string& name) {
    const std::string n = kv::LowerCase(name);
    // "sfpz": the identity voucher of the insurance services.
    for (const char* w : {"token", "password", "passwd", "pwd", "secret", "authorization", "cookie", "sfpz"})
        if (n.find(w) != std::string::npos) return true;
    // Password fields of the tax services are pinyin "...mm" (sbmm, dlmm).
    return n.size() >= 2 && n.ends_with("mm");
}

std::string MaskText(std::string text, const std::vector<std::string>& secrets) {
    for (const std::string& s : secrets)
        if (!s.empty()) text = kv::StringReplace(text, s, kMask);
    return MaskJsonMembers(text);
}

std::vector<std::string> AnswerSecretMembers(const std::string& logFolder) {
    // The exchange files of a business code lie in a folder named after it.
    static const std::pair<const char*, const char*> kAnswerSecrets[] = {{"NO005", "data"}};
    std::string folder = logFolder;
    while (!folder.empty() && folder.back() == '/') folder.pop_back();
    const std::string code = folder.substr(folder.find_last_of('/') + 1);
    std::vector<std::string> members;
    for (const auto& [c, member] : kAnswerSecrets)
        if (code == c) members.emplace_back(member);
    return members;
}

bool IsLoopbackHost(const std::string& host) {
    std::string h = kv::LowerCase(host);
    if (h == "localhost") return true;
    if (h.size() > 2 && h.front() == '[' && h.back() == ']') h = h.substr(1, h.size() - 2);
    in_addr a4{};
    if (inet_pton(AF_INET, h.c_str(), &a4) == 1) return (ntohl(a4.s_addr) >> 24) == 127;
    in6_addr a6{};
    if (inet_pton(AF_INET6, h.c_str(), &a6) == 1) return IN6_IS_ADDR_LOOPBACK(&a6);
    return false;
}

TExchange::~TExchange() {
    if (easy_) Curl().easy_cleanup(easy_);
    if (headerList_) Curl().slist_free_all(headerList_);
    if (url_) Curl().url_cleanup(url_);
}

bool TExchange::Begin(const TSettings& s, const std::string& url, bool carriesSecret, std::string_view body,
                      std::string& error) {
    if (!EnsureCurl() || !(easy_ = Curl().easy_init()) || !(url_ = Curl().url())) {
        error = "网络组件初始化失败";
        return false;
    }
    // The address is parsed once, and the transfer uses that very parse: the
    // host checked below is the host connected to.
    if (Curl().url_set(url_, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
        error = "网络地址不合法：" + kv::StringReplace(url, "\r\n", " ");
        return false;
    }
    const std::string scheme = kv::LowerCase(UrlPart(url_, CURLUPART_SCHEME));
    const std::string host = UrlPart(url_, CURLUPART_HOST);
    if (host.empty() || (scheme != "http" && scheme != "https")) {
        error = "不支持的网络地址：" + url;
        return false;
    }
    if (scheme != "https" && s.UseSSL) {
        error = "已要求安全连接，拒绝以http访问" + host;
        return false;
    }
    // Plain http only to loopback (the simulator) for anything a log would
    // mask: a token, a password, a cookie, a voucher, in a header, a form
    // field or a member of the body.
    if (scheme != "https" && !IsLoopbackHost(host) && (carriesSecret || BodyHoldsSecret(body))) {
        error = "拒绝通过非加密连接向" + host + "发送登录令牌、密码等保密信息，请使用https地址";
        return false;
    }

    Curl().easy_setopt(easy_, CURLOPT_CURLU, url_);
    Curl().easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect would carry the token headers to wherever it points.
    Curl().easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 0L);
    Curl().easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    Curl().easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
    Curl().easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
    Curl().easy_setopt(easy_, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    Curl().easy_setopt(easy_, CURLOPT_TIMEOUT_MS, s.TimeoutMs);
    Curl().easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorBuffer_);
    if (!s.UserAgent.empty()) Curl().easy_setopt(easy_, CURLOPT_USERAGENT, s.UserAgent.c_str());
    // An empty proxy also keeps libcurl from taking one from the environment.
    Curl().easy_setopt(easy_, CURLOPT_PROXY, s.ProxyHost.c_str());
    if (!s.ProxyHost.empty()) {
        Curl().easy_setopt(easy_, CURLOPT_PROXYTYPE, long(s.ProxyKind == 1 ? CURLPROXY_SOCKS5_HOSTNAME : CURLPROXY_HTTP));
        if (s.ProxyPort > 0) Curl().easy_setopt(easy_, CURLOPT_PROXYPORT, long(s.ProxyPort));
        if (!s.ProxyUser.empty()) {
            Curl().easy_setopt(easy_, CURLOPT_PROXYUSERNAME, s.ProxyUser.c_str());
            Curl().easy_setopt(easy_, CURLOPT_PROXYPASSWORD, s.ProxyPassword.c_str());
        }
        Curl().easy_setopt(easy_, CURLOPT_NOPROXY, "localhost,127.0.0.0/8,::1");
        if (s.ProxyTimeoutMs > 0 && s.ProxyTimeoutMs < s.TimeoutMs)
            Curl().easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, s.ProxyTimeoutMs);
    }
    if (!s.ProxyPassword.empty()) secrets_.push_back(s.ProxyPassword);
    return true;
}

bool TExchange::CheckHeaders(const THeaders& headers, bool& carriesSecret, std::string& error) {
    for (const auto& [name, value] : headers) {
        if (!ValidHeaderName(name) || !ValidHeaderValue(value)) {
            error = "请求头不合法：" + (ValidHeaderName(name) ? name : std::string("?"));
            return false;
        }
        if (SensitiveName(name) && !value.empty()) {
            secrets_.push_back(value);
            carriesSecret = true;
        }
    }
    return true;
}

bool TExchange::PreparePost(const TSettings& s, const std::string& url, const THeaders& headers, std::string body,
                            std::string& error) {
    bool carriesSecret = false;
    if (!CheckHeaders(headers, carriesSecret, error)) return false;
    if (!Begin(s, url, carriesSecret || bodySecret_, body, error)) {
        error = MaskText(error, secrets_);
        return false;
    }

    for (const auto& [name, value] : headers)
        headerList_ = Curl().slist_append(headerList_, (value.empty() ? name + ";" : name + ": " + value).c_str());
    // No "Expect: 100-continue" round trip before larger bodies.
    headerList_ = Curl().slist_append(headerList_, "Expect:");
    body_ = std::move(body);
    Curl().easy_setopt(easy_, CURLOPT_HTTPHEADER, headerList_);
    Curl().easy_setopt(easy_, CURLOPT_POST, 1L);
    Curl().easy_setopt(easy_, CURLOPT_POSTFIELDS, body_.data());
    Curl().easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body_.size()));
    Curl().easy_setopt(easy_, CURLOPT_ACCEPT_ENCODING, "");
    Curl().easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &TExchange::OnBody);
    Curl().easy_setopt(easy_, CURLOPT_WRITEDATA, this);
    Curl().easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &TExchange::OnHeader);
    Curl().easy_setopt(easy_, CURLOPT_HEADERDATA, this);

    deleteFiles_ = s.DeleteNetFiles;
    if (!s.LogFolder.empty()) {
        kv::ForceOwnerOnlyFolders(s.LogFolder);
        std::string base = s.LogFolder;
        if (base.back() != '/') base += '/';
        base += kv::FormatDateTime("yyyymmddhhnnsszzz", kv::Now()) + "_" +
                kv::Format("%.6d", {int((g_fileSeq.fetch_add(1) + 1) % 1000000)});
        const std::string label = FileLabel(url_);
        if (!label.empty()) base += "_" + label;
        answerSecrets_ = AnswerSecretMembers(s.LogFolder);
        requestFile_ = base + "_Request.txt";
        responseFile_ = base + "_Response.txt";
        WriteRequestFile(url, headers);
    }
    return true;
}

bool TExchange::PrepareTransfer(const TSettings& s, const std::string& verb, const std::string& url,
                                const THeaders& headers, int64_t rangeOffset, std::string body, size_t bufferSize,
                                kv::IHttpTransferSink* sink, std::string& error) {
    if (!sink || verb.empty() || !ValidHeaderName(verb)) {
        error = "请求方法不合法";
        return false;
    }
    bool carriesSecret = false;
    if (!CheckHeaders(headers, carriesSecret, error)) return false;
    if (!Begin(s, url, carriesSecret, body, error)) {
        error = MaskText(error, secrets_);
        return false;
    }
    // The time-out bounds the connection and any stall, as a receive
    // time-out does; a large file may take longer as a whole.
    Curl().easy_setopt(easy_, CURLOPT_TIMEOUT_MS, 0L);
    Curl().easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, s.TimeoutMs);
    Curl().easy_setopt(easy_, CURLOPT_LOW_SPEED_LIMIT, 1L);
    Curl().easy_setopt(easy_, CURLOPT_LOW_SPEED_TIME, std::max(1L, (s.TimeoutMs + 999) / 1000));
    for (const auto& [name, value] : headers)
        headerList_ = Curl().slist_append(headerList_, (value.empty() ? name + ";" : name + ": " + value).c_str());
    headerList_ = Curl().slist_append(headerList_, "Expect:");
    Curl().easy_setopt(easy_, CURLOPT_HTTPHEADER, headerList_);
    if (rangeOffset > 0) Curl().easy_setopt(easy_, CURLOPT_RANGE, (std::to_string(rangeOffset) + "-").c_str());
    body_ = std::move(body);
    if (kv::SameText(verb, "HEAD")) {
        Curl().easy_setopt(easy_, CURLOPT_NOBODY, 1L);
    } else if (kv::SameText(verb, "GET") && body_.empty()) {
        Curl().easy_setopt(easy_, CURLOPT_HTTPGET, 1L);
    } else {
        Curl().easy_setopt(easy_, CURLOPT_POSTFIELDS, body_.data());
        Curl().easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body_.size()));
        Curl().easy_setopt(easy_, CURLOPT_CUSTOMREQUEST, kv::UpperCase(verb).c_str());
    }
    sink_ = sink;
    pieceSize_ = std::max<size_t>(bufferSize, 1);
    piece_.reserve(pieceSize_);
    Curl().easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &TExchange::OnSinkBody);
    Curl().easy_setopt(easy_, CURLOPT_WRITEDATA, this);
    Curl().easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &TExchange::OnSinkHeader);
    Curl().easy_setopt(easy_, CURLOPT_HEADERDATA, this);
    return true;
}

bool TExchange::PrepareProbe(const TSettings& s, const std::string& url, std::string& error) {
    if (!Begin(s, url, false, {}, error)) return false;
    probe_ = true;
    Curl().easy_setopt(easy_, CURLOPT_CONNECT_ONLY, 1L);
    return true;
}

bool TExchange::Finish(CURLcode code, std::string& error) {
    if (sink_) {
        // What came before a break is good data: the caller resumes after it.
        if (!stopped_ && !piece_.empty()) FlushPiece();
        if (stopped_) {
            error = "传输已被中止";
            return false;
        }
        if (code != CURLE_OK) {
            error = MaskText(TransferError(code) + "（" + CurlText(code, errorBuffer_) + "）", secrets_);
            return false;
        }
        error.clear();
        return true;
    }
    bool ok = false;
    long status = 0;
    if (code == CURLE_OK) Curl().easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    if (code == CURLE_WRITE_ERROR && tooLarge_) {
        error = "服务器应答数据过大";
    } else if (code != CURLE_OK) {
        error = TransferError(code) + "（" + CurlText(code, errorBuffer_) + "）";
    } else if (!probe_ && (status < 200 || status > 299)) {
        error = kv::Format("服务器返回HTTP状态%d", {int(status)});
    } else {
        ok = true;
        error.clear();
    }
    error = MaskText(error, secrets_);
    if (!responseFile_.empty()) {
        WriteResponseFile(ok, error);
        if (ok && deleteFiles_) {
            ::unlink(requestFile_.c_str());
            ::unlink(responseFile_.c_str());
        }
    }
    if (!ok) response_.clear();
    return ok;
}

std::string TExchange::ContentType() const {
    char* type = nullptr;
    if (!easy_ || Curl().easy_getinfo(easy_, CURLINFO_CONTENT_TYPE, &type) != CURLE_OK || !type) return {};
    return type;
}

void TExchange::WriteRequestFile(const std::string& url, const THeaders& headers) {
    std::string t = "POST " + url + "\r\n";
    for (const auto& [name, value] : headers) t += HeaderLine(name, value) + "\r\n";
    t += "\r\n" + LoggedBody(body_);
    WriteFile(requestFile_, MaskText(std::move(t), secrets_));
}

void TExchange::WriteResponseFile(bool ok, const std::string& error) {
    std::string t;
    if (!ok) t = "失败：" + error + "\r\n";
    for (const std::string& line : kv::SplitString(responseHead_, '\n')) {
        const std::string l = kv::TrimRight(line);
        if (l.empty()) continue;
        const size_t colon = l.find(':');
        t += (colon == std::string::npos ? l : HeaderLine(l.substr(0, colon), kv::Trim(l.substr(colon + 1)))) + "\r\n";
    }
    t += "\r\n" + response_;
    WriteFile(responseFile_, MaskJsonMembers(MaskText(std::move(t), secrets_), answerSecrets_));
}

size_t TExchange::OnBody(char* data, size_t size, size_t count, void* self) {
    auto* ex = static_cast<TExchange*>(self);
    const size_t n = size * count;
    if (ex->response_.size() + n > kMaxResponse) {
        ex->tooLarge_ = true;
        return 0;
    }
    ex->response_.append(data, n);
    return n;
}

bool TExchange::FlushPiece() {
    const bool go = sink_->OnData(piece_.data(), piece_.size());
    piece_.clear();
    stopped_ = stopped_ || !go;
    return go;
}

size_t TExchange::OnSinkBody(char* data, size_t size, size_t count, void* self) {
    auto* ex = static_cast<TExchange*>(self);
    const size_t n = size * count;
    size_t used = 0;
    while (used < n) {
        const size_t take = std::min(n - used, ex->pieceSize_ - ex->piece_.size());
        ex->piece_.append(data + used, take);
        used += take;
        if (ex->piece_.size() == ex->pieceSize_ && !ex->FlushPiece()) return 0;
    }
    return n;
}

// Hands on the head of the final answer when its blank line arrives.
size_t TExchange::OnSinkHeader(char* data, size_t size, size_t count, void* self) {
    auto* ex = static_cast<TExchange*>(self);
    const size_t n = size * count;
    const std::string_view line(data, n);
    if (line.starts_with("HTTP/")) ex->responseHead_.clear();
    if (ex->responseHead_.size() < 64 * 1024) ex->responseHead_.append(data, n);
    if (line != "\r\n" && line != "\n") return n;
    long status = 0;
    Curl().easy_getinfo(ex->easy_, CURLINFO_RESPONSE_CODE, &status);
    if (status >= 100 && status < 200) return n;
    // "HTTP/1.1 404 Not Found": the reason follows the second space.
    const std::string first = ex->responseHead_.substr(0, ex->responseHead_.find_first_of("\r\n"));
    const size_t sp1 = first.find(' ');
    const size_t sp2 = sp1 == std::string::npos ? std::string::npos : first.find(' ', sp1 + 1);
    const std::string reason = sp2 == std::string::npos ? std::string() : kv::Trim(first.substr(sp2 + 1));
    if (!ex->sink_->OnResponse(int(status), reason, ex->responseHead_)) {
        ex->stopped_ = true;
        return 0;
    }
    return n;
}

size_t TExchange::OnHeader(char* data, size_t size, size_t count, void* self) {
    auto* ex = static_cast<TExchange*>(self);
    const size_t n = size * count;
    // A status line starts the head of each answer (a 100 Continue first).
    if (n >= 5 && std::string_view(data, 5) == "HTTP/") ex->responseHead_.clear();
    if (ex->responseHead_.size() < 64 * 1024) ex->responseHead_.append(data, n);
    return n;
}

}  // namespace kvhost::http
