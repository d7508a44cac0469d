// The downloader's HTTP client over the host's HTTP client service.
#pragma once

#include <string>

#include "HttpClientIntf.h"

namespace kv::download {

// Non-ASCII characters as lower-case percent-encoded UTF-8, spaces as
// "%20"; every other character stays.
std::string EncodeUrl(const std::string& url);
// "%.2f" in the largest unit of B … PB, then "/s"; "--" when negative.
std::string FormatSpeed(int64_t bytesPerSecond);
// "--:--:--" unknown (< 0), "大于999天..." from 1000 days, "<d>天 " from one
// day, else "hh:mm:ss".
std::string FormatRemainTime(int64_t seconds);
// An HTTP date ("Sun, 06 Nov 1994 08:49:37 GMT") as seconds since 1970; 0
// when it is none.
int64_t ParseHttpDate(const std::string& text);

IPtr<IDownloadHttpClient> NewHttpClient();

}  // namespace kv::download
