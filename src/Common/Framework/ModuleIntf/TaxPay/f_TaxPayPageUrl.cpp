#include "f_TaxPayPageUrl.h"

#include <filesystem>

#include "f_BusinessIntf.h"
#include "f_NetCommunication.h"
#include "f_SubAppInfoIntf.h"
#include "f_VarConstIntf.h"

namespace kv {

std::string PercentEncode(const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (const unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += char(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

bool IsWebAddress(const std::string& url) {
    auto startsWith = [&](const char* scheme) {
        const std::string s(scheme);
        if (url.size() <= s.size()) return false;
        for (size_t i = 0; i < s.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != s[i]) return false;
        return true;
    };
    const bool web = startsWith("http://") || startsWith("https://");
    return web && url.find_first_of(" \t\r\n\"<>\\") == std::string::npos;
}

std::string WebAddressHost(const std::string& url) {
    if (!IsWebAddress(url)) return {};
    const size_t start = url.find("://") + 3;
    const std::string authority = url.substr(start, url.find_first_of("/?#", start) - start);
    if (authority.find_first_of("@%") != std::string::npos) return {};
    std::string host = authority;
    if (!host.empty() && host.front() == '[') {
        const size_t close = host.find(']');
        if (close == std::string::npos) return {};
        host = host.substr(1, close - 1);
    } else {
        host = host.substr(0, host.find(':'));
    }
    return LowerCase(host);
}

std::string PaymentPlatformHost() {
    IPtr<ISubAppInfo> app = GetGlobalSubAppInfo();
    const std::string file = app ? app->GetPath() + "AppComs/Net/NetCommunication.ncc" : std::string();
    std::error_code ec;
    if (file.empty() || !std::filesystem::is_regular_file(file, ec)) return {};
    TServerEntry entry;
    if (ReadNetCommunication(LoadStringFromFile(file), kCloudCommunication, entry) != TCommRead::Ok) return {};
    // The configuration names the server with or without its scheme.
    const std::string address = entry.Address.find("://") == std::string::npos ? "http://" + entry.Address : entry.Address;
    return WebAddressHost(address);
}

std::string UnionPayPageAddress() {
    IPtr<ISubAppInfo> app = GetGlobalSubAppInfo();
    return app ? app->ReadAppIniValue("UnionPay", "PageUrl", "") : std::string();
}

std::string BuildUnionPayPageUrl(const std::string& address, const std::string& content) {
    if (!IsWebAddress(address) || content.empty()) return {};
    return address + PercentEncode(content);
}

std::string BuildThirdPayPageUrl(const ITaxPayThirdUrlItem& page) {
    const std::string url = page.GetURL();
    if (!IsWebAddress(url)) return {};
    const char joint = url.find('?') == std::string::npos ? '?' : '&';
    return url + joint + "dataId=" + PercentEncode(page.GetDATAID()) + "&appId=" + PercentEncode(page.GetAPPID()) +
           "&sign=" + PercentEncode(page.GetSIGN());
}

}  // namespace kv
