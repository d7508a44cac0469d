#include "f_TaxPayPageUrl.h"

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
