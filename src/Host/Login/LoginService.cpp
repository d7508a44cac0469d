#include "LoginService.h"

#include <qrencode.h>
#include <zlib.h>

#include <memory>

#include "../HttpClient/Exchange.h"
#include "../Platform/Installation.h"
#include "LoginAnswer.h"
#include "f_BusinessIntf.h"
#include "f_IniFiles.h"

namespace kvhost {
namespace {

struct TServer {
    std::string Scheme, Host;
    int Port = 0;
};

TServer LoginServer() {
    TServer s;
    std::shared_ptr<const TInstallation> installation = CurrentInstallation();
    if (!installation) return s;
    kv::TMemIniFile ini;
    ini.SetText(kv::LoadStringFromFile(installation->Root() + kPlatformFile));
    s.Host = kv::Trim(ini.ReadString("Server", "ServerIP", ""));
    s.Port = kv::StrToIntDef(ini.ReadString("Server", "Port", "0"), 0);
    for (const char* scheme : {"http", "https"}) {
        const std::string prefix = std::string(scheme) + "://";
        if (kv::LowerCase(s.Host.substr(0, prefix.size())) != prefix) continue;
        s.Scheme = scheme;
        s.Host = s.Host.substr(prefix.size());
    }
    while (!s.Host.empty() && s.Host.back() == '/') s.Host.pop_back();
    return s;
}

// An IPv6 address goes into the address in brackets.
std::string UrlHost(const std::string& host) {
    return host.find(':') != std::string::npos && host.front() != '[' ? "[" + host + "]" : host;
}

constexpr long kLoginConnectTimeoutMs = 10000;
constexpr long kLoginTimeoutMs = 40000;

// A server whose certificate or handshake fails is never sent the request.
bool IsSecureConnectionFailure(CURLcode code) {
    switch (code) {
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
            return true;
        default:
            return false;
    }
}

void PutBigEndian(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += char((v >> shift) & 0xFF);
}

void PutChunk(std::string& png, const char* kind, const std::string& data) {
    PutBigEndian(png, uint32_t(data.size()));
    const std::string typed = std::string(kind, 4) + data;
    png += typed;
    PutBigEndian(png, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), uInt(typed.size()))));
}

}  // namespace

bool HasLoginService() {
    const TServer s = LoginServer();
    return !s.Host.empty() && s.Port > 0;
}

std::string LoginScheme(const std::string& configured, const std::string& host) {
    return kv::LowerCase(configured) != "https" && http::IsLoopbackHost(host) ? "http" : "https";
}

nlohmann::json CallLoginService(const std::string& path, const nlohmann::json& body) {
    const TServer s = LoginServer();
    if (s.Host.empty() || s.Port <= 0) throw kv::Exception("未配置登录服务。");
    if (!http::EnsureCurl()) throw kv::Exception("网络组件初始化失败");
    // The requests carry passwords and captchas: in the clear only to this machine.
    const std::string scheme = LoginScheme(s.Scheme, s.Host);
    http::TSettings settings;
    settings.TimeoutMs = kLoginTimeoutMs;
    http::TExchange exchange;
    std::string error;
    if (!exchange.PreparePost(settings, scheme + "://" + UrlHost(s.Host) + ":" + std::to_string(s.Port) + path,
                              {{"Content-Type", "application/json;charset=UTF-8"}}, body.dump(), error))
        throw kv::Exception("登录服务的地址无效。");
    http::Curl().easy_setopt(exchange.Handle(), CURLOPT_CONNECTTIMEOUT_MS, kLoginConnectTimeoutMs);
    const CURLcode code = http::Curl().easy_perform(exchange.Handle());
    if (IsSecureConnectionFailure(code)) throw kv::Exception("登录服务的安全连接校验失败，请检查网络。");
    long status = 0;
    if (code == CURLE_OK) http::Curl().easy_getinfo(exchange.Handle(), CURLINFO_RESPONSE_CODE, &status);
    if (!exchange.Finish(code, error) || status != 200) throw kv::Exception("登录服务无法访问，请检查网络。");
    return ReadLoginAnswer(exchange.TakeResponse());
}

std::string QRCodePng(const std::string& text) {
    std::unique_ptr<QRcode, void (*)(QRcode*)> code(QRcode_encodeString(text.c_str(), 0, QR_ECLEVEL_L, QR_MODE_8, 1),
                                                    QRcode_free);
    if (!code) throw kv::Exception("二维码编码失败。");
    constexpr int px = 4;
    const int side = (code->width + 4) * px;
    std::string raw;
    raw.reserve(size_t(side) * size_t(side + 1));
    for (int y = 0; y < side; ++y) {
        raw += '\0';  // no filter
        for (int x = 0; x < side; ++x) {
            const int mx = x / px - 2, my = y / px - 2;
            const bool dark = mx >= 0 && my >= 0 && mx < code->width && my < code->width &&
                              (code->data[my * code->width + mx] & 1);
            raw += dark ? '\0' : '\xFF';
        }
    }
    uLongf packedSize = compressBound(uLong(raw.size()));
    std::string packed(packedSize, '\0');
    if (compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
                 uLong(raw.size())) != Z_OK)
        throw kv::Exception("二维码图片生成失败。");
    packed.resize(packedSize);
    std::string header;
    PutBigEndian(header, uint32_t(side));
    PutBigEndian(header, uint32_t(side));
    header += std::string("\x08\x00\x00\x00\x00", 5);  // 8-bit grey
    std::string png("\x89PNG\r\n\x1a\n", 8);
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", packed);
    PutChunk(png, "IEND", "");
    return png;
}

}  // namespace kvhost
