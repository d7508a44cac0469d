#include "f_ARU_FLSD_TaxItemIntf.h"

#include <algorithm>

#include "f_SysUtils.h"

namespace kv {

namespace {
constexpr const char* kOverTwelve = "12个月以上";
constexpr const char* kMonths = "个月";
}  // namespace

int TextToCGYFS(const std::string& text) {
    if (text == kOverTwelve) return 13;
    const std::string number = StringReplace(text, kMonths, "");
    return std::clamp(StrToIntDef(Trim(number), 0), 0, 13);
}

std::string CGYFSToText(int months) {
    if (months <= 0) return {};
    if (months > 12) return kOverTwelve;
    return std::to_string(months) + kMonths;
}

}  // namespace kv
