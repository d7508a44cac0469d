#include "f_ARU_YHBA_WYSBH.h"

#include <cmath>
#include <cstdio>

namespace kv {
namespace {

constexpr int64_t kMsPerDay = 86400000;

std::string StampOf(int64_t ms) {
    const int64_t days = ms >= 0 ? ms / kMsPerDay : -((-ms + kMsPerDay - 1) / kMsPerDay);
    int64_t rest = ms - days * kMsPerDay;
    int y = 0, m = 0, d = 0;
    DecodeDate(TDateTime(double(days)), y, m, d);
    const int zzz = int(rest % 1000);
    rest /= 1000;
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d%03d", y, m, d, int(rest / 3600),
                  int(rest / 60 % 60), int(rest % 60), zzz);
    return text;
}

}  // namespace

std::string TYHBAStamps::Next(TDateTime now) {
    const int64_t ms = std::llround(now.Value * double(kMsPerDay));
    std::lock_guard<std::mutex> lock(FGuard);
    FLast = ms > FLast ? ms : FLast + 1;
    return StampOf(FLast);
}

TYHBAStamps& YHBAStamps() {
    static TYHBAStamps stamps;
    return stamps;
}

std::string MakeYHBAWYSBH(const std::string& code, const std::string& agentCode, int32_t sblx,
                          const std::string& tail, TDateTime now, TYHBAStamps& stamps) {
    return Format("%s_%s_%s_%d_%s", {code, agentCode, stamps.Next(now), sblx, tail});
}

}  // namespace kv
