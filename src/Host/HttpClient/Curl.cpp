#include "Curl.h"

#include <dlfcn.h>

#include <mutex>

namespace kvhost::http {
namespace {

// The soname of libcurl's interface 4, the one the client is built against.
constexpr const char* kCurlLibrary = "libcurl.so.4";

TCurl g_curl;

template <class F>
bool Resolve(void* library, const char* name, F& function) {
    function = reinterpret_cast<F>(::dlsym(library, name));
    return function != nullptr;
}

bool Open() {
    void* library = ::dlopen(kCurlLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!library) return false;
    TCurl& c = g_curl;
    const bool resolved =
        Resolve(library, "curl_global_init", c.global_init) && Resolve(library, "curl_version_info", c.version_info) &&
        Resolve(library, "curl_free", c.free) && Resolve(library, "curl_easy_init", c.easy_init) &&
        Resolve(library, "curl_easy_cleanup", c.easy_cleanup) && Resolve(library, "curl_easy_setopt", c.easy_setopt) &&
        Resolve(library, "curl_easy_getinfo", c.easy_getinfo) && Resolve(library, "curl_easy_perform", c.easy_perform) &&
        Resolve(library, "curl_easy_strerror", c.easy_strerror) &&
        Resolve(library, "curl_slist_append", c.slist_append) &&
        Resolve(library, "curl_slist_free_all", c.slist_free_all) && Resolve(library, "curl_url", c.url) &&
        Resolve(library, "curl_url_cleanup", c.url_cleanup) && Resolve(library, "curl_url_get", c.url_get) &&
        Resolve(library, "curl_url_set", c.url_set) && Resolve(library, "curl_multi_init", c.multi_init) &&
        Resolve(library, "curl_multi_cleanup", c.multi_cleanup) &&
        Resolve(library, "curl_multi_add_handle", c.multi_add_handle) &&
        Resolve(library, "curl_multi_remove_handle", c.multi_remove_handle) &&
        Resolve(library, "curl_multi_perform", c.multi_perform) && Resolve(library, "curl_multi_poll", c.multi_poll) &&
        Resolve(library, "curl_multi_wakeup", c.multi_wakeup) &&
        Resolve(library, "curl_multi_info_read", c.multi_info_read);
    // The library stays loaded for the life of the process, as it did when
    // the host's library linked it: its global state is set up only once.
    return resolved && c.global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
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
