#include "f_NsrCharChecks.h"

#include <algorithm>
#include <span>

#include "f_TaxNsrIntf.h"

namespace kv {
namespace {

bool HasAny(const std::string& text, std::span<const char32_t> list) {
    for (const char32_t c : Utf8Decode(text))
        if (std::find(list.begin(), list.end(), c) != list.end()) return true;
    return false;
}

}  // namespace

bool NsrHasSpecialChar(const std::string& text) { return HasAny(text, kNsrSpecialChars); }

std::string NsrSpecialCharHint() {
    std::string hint;
    for (size_t i = 0; i < 11; ++i) hint += (i ? ",'" : "'") + Utf8Encode(kNsrSpecialChars[i]) + "'";
    return hint + "等";
}

bool NsrCheckExistTSZF_JN(const std::string& text) {
    return HasAny(text, kNsrSpecialChars) || HasAny(text, kNsrNotInChineseNameExtra);
}

bool NsrCheckExistZYZF(const std::string& text) { return HasAny(text, kNsrEscapeChars); }

int NsrCheckChineseXM(const std::string& name, std::string& message) {
    try {
        const std::vector<char32_t> cps = Utf8Decode(name);
        if (std::any_of(cps.begin(), cps.end(), [](char32_t c) { return c == 0x20 || c == 0x3000; })) {
            message = "姓名中间不允许有空格，请修改。";
            return -1;
        }
        if (NsrCheckExistTSZF_JN(name)) {
            message = "姓名中不允许包含数字、英文字母、特殊字符，请修改。";
            return -1;
        }
        if (cps.size() < 2) {
            message = "姓名至少是两个汉字，请修改。";
            return -1;
        }
        return 0;
    } catch (const std::exception& e) {
        LogMethodError("TTaxNsrManager.CheckChineseXM", e);
        return -1;
    }
}

}  // namespace kv
