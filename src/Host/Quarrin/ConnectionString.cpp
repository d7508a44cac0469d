#include "ConnectionString.h"

#include "f_SysUtils.h"

namespace quarrin {
namespace {

// Where the value of a pair lies within the text.
struct TValueSpan {
    size_t Begin = std::string_view::npos;
    size_t End = std::string_view::npos;
    bool Found() const { return Begin != std::string_view::npos; }
};

TValueSpan FindValue(std::string_view text, std::string_view key) {
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find(';', pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view pair = text.substr(pos, end - pos);
        const size_t eq = pair.find('=');
        if (eq != std::string_view::npos && kv::SameText(kv::Trim(pair.substr(0, eq)), key)) return {pos + eq + 1, end};
        pos = end + 1;
    }
    return {};
}

}  // namespace

std::string ConnectionValue(std::string_view text, std::string_view key) {
    const TValueSpan span = FindValue(text, key);
    return span.Found() ? std::string(text.substr(span.Begin, span.End - span.Begin)) : std::string();
}

std::string WithConnectionValue(std::string_view text, std::string_view key, std::string_view value) {
    const TValueSpan span = FindValue(text, key);
    std::string result;
    if (span.Found()) {
        result.reserve(text.size() + value.size());
        result.append(text.substr(0, span.Begin)).append(value).append(text.substr(span.End));
        return result;
    }
    result.assign(text);
    if (!result.empty() && result.back() != ';') result += ';';
    result.append(key).append("=").append(value).append(";");
    return result;
}

}  // namespace quarrin
