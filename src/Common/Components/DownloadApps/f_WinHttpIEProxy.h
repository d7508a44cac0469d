// The proxy the user's environment prescribes for a URL: the variables
// https_proxy / http_proxy (then all_proxy) with no_proxy as the bypass
// list, lower case before upper case. Automatic configuration scripts are
// code from outside and are never run, so Auto stays false.
#pragma once

#include <string>

namespace kv::download {

struct TProxyInfo {
    std::string Proxy;        // as the environment gives it
    std::string ProxyBypass;  // comma-separated host suffixes
    bool Auto = false;        // an automatic configuration is in force
};

// 0 on success.
int GetIEProxyInfo(const std::string& url, TProxyInfo& info);
// Host and port of the URL's proxy, both empty when there is none; a proxy
// without a port gets "80". 0 on success.
int GetIEProxyForUrl(const std::string& url, std::string& host, std::string& port, bool& autoConfig,
                     std::string& bypass);

struct TProxyAddress {
    std::string Host, Port;
};
// "[scheme://][user:password@]host[:port][/...]": host and port ("80"
// when none); the credentials are dropped.
TProxyAddress SplitProxyText(const std::string& text);
// True when host is named by the bypass list ("*" names every host).
bool ProxyBypassed(const std::string& host, const std::string& bypass);

}  // namespace kv::download
