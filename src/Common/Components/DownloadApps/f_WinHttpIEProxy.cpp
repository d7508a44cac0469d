#include "f_WinHttpIEProxy.h"

#include <cstdlib>

#include "f_SysUtils.h"

namespace kv::download {
namespace {

std::string Env(const char* lower, const char* upper) {
    for (const char* name : {lower, upper})
        if (const char* v = std::getenv(name); v && *v) return Trim(v);
    return {};
}

}  // namespace

int GetIEProxyInfo(const std::string& url, TProxyInfo& info) {
    info = TProxyInfo{};
    const bool secure = StartsText("https:", url);
    info.Proxy = secure ? Env("https_proxy", "HTTPS_PROXY") : Env("http_proxy", "HTTP_PROXY");
    if (info.Proxy.empty()) info.Proxy = Env("all_proxy", "ALL_PROXY");
    info.ProxyBypass = Env("no_proxy", "NO_PROXY");
    return 0;
}

TProxyAddress SplitProxyText(const std::string& text) {
    std::string t = Trim(text);
    if (const size_t sep = t.find("://"); sep != std::string::npos) t = t.substr(sep + 3);
    // "HTTP=host:port", the form of a named proxy.
    if (const size_t eq = t.find('='); eq != std::string::npos && t.find(':') > eq) t = t.substr(eq + 1);
    if (const size_t slash = t.find('/'); slash != std::string::npos) t = t.substr(0, slash);
    if (const size_t at = t.rfind('@'); at != std::string::npos) t = t.substr(at + 1);
    const size_t colon = t.find(':');
    if (colon == std::string::npos) return {t, t.empty() ? "" : "80"};
    return {t.substr(0, colon), t.substr(colon + 1)};
}

bool ProxyBypassed(const std::string& host, const std::string& bypass) {
    const std::string h = LowerCase(host);
    for (std::string entry : SplitString(bypass, ',')) {
        entry = LowerCase(Trim(entry));
        if (entry.empty()) continue;
        if (entry == "*") return true;
        if (entry[0] == '.') entry = entry.substr(1);
        if (h == entry || (h.size() > entry.size() && h.ends_with("." + entry))) return true;
    }
    return false;
}

int GetIEProxyForUrl(const std::string& url, std::string& host, std::string& port, bool& autoConfig,
                     std::string& bypass) {
    host.clear();
    port.clear();
    bypass.clear();
    autoConfig = false;
    TProxyInfo info;
    if (const int rc = GetIEProxyInfo(url, info); rc != 0) return rc;
    autoConfig = info.Auto;
    bypass = info.ProxyBypass;
    if (info.Proxy.empty()) return 0;
    const TProxyAddress a = SplitProxyText(info.Proxy);
    host = a.Host;
    port = a.Port;
    return 0;
}

}  // namespace kv::download
