#include "f_FileNames.h"

#include <algorithm>

#include "f_SysUtils.h"

namespace kv {

bool IsSafeFileName(std::string_view name) {
    if (name.empty() || name == "." || name.find("..") != std::string_view::npos) return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return c == '/' || c == '\\' || u < 0x20 || u == 0x7f;
    });
}

const std::string& CheckedFileName(const std::string& name, const char* what) {
    if (!IsSafeFileName(name)) {
        std::string shown;
        for (const char c : name) shown += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c;
        throw Exception(std::string(what) + "【" + shown + "】不能用作文件名。");
    }
    return name;
}

std::string PlainFileNamePart(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f || std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos) c = '_';
    }
    for (size_t at = out.find(".."); at != std::string::npos; at = out.find("..", at)) out.replace(at, 2, "__");
    return out;
}

}  // namespace kv
