#include "Curl.h"

#include <mutex>

#include "f_LateLibrary.h"

namespace kvhost::http {
namespace {

// The soname of libcurl's interface 4, the one the client is built against.
constexpr const char* kCurlLibrary = "libcurl.so.4";

TCurl g_curl;

bool Open() {
    TCurl& c = g_curl;
    const bool opened = kv::OpenLateLibrary(kCurlLibrary, {
        kv::LateSymbol("curl_global_init", c.global_init),
        kv::LateSymbol("curl_version_info", c.version_info),
        kv::LateSymbol("curl_free", c.free),
        kv::LateSymbol("curl_easy_init", c.easy_init),
        kv::LateSymbol("curl_easy_cleanup", c.easy_cleanup),
        kv::LateSymbol("curl_easy_setopt", c.easy_setopt),
        kv::LateSymbol("curl_easy_getinfo", c.easy_getinfo),
        kv::LateSymbol("curl_easy_perform", c.easy_perform),
        kv::LateSymbol("curl_easy_strerror", c.easy_strerror),
        kv::LateSymbol("curl_slist_append", c.slist_append),
        kv::LateSymbol("curl_slist_free_all", c.slist_free_all),
        kv::LateSymbol("curl_url", c.url),
        kv::LateSymbol("curl_url_cleanup", c.url_cleanup),
        kv::LateSymbol("curl_url_get", c.url_get),
        kv::LateSymbol("curl_url_set", c.url_set),
        kv::LateSymbol("curl_multi_init", c.multi_init),
        kv::LateSymbol("curl_multi_cleanup", c.multi_cleanup),
        kv::LateSymbol("curl_multi_add_handle", c.multi_add_handle),
        kv::LateSymbol("curl_multi_remove_handle", c.multi_remove_handle),
        kv::LateSymbol("curl_multi_perform", c.multi_perform),
        kv::LateSymbol("curl_multi_poll", c.multi_poll),
        kv::LateSymbol("curl_multi_wakeup", c.multi_wakeup),
        kv::LateSymbol("curl_multi_info_read", c.multi_info_read),
    });
    // Its global state is set up once, as when the host's library linked it.
    return opened && c.global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
}

}  // namespace

bool EnsureCurl() {
    static std::once_flag once;
    static bool ok = false;
    std::call_once(once, [] { ok = Open(); });
    return ok;
}

const TCurl& Curl() { return g_curl; }

}  // namespace kvhost::http
