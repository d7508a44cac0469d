#include "f_ConnectionText.h"

#include "f_SysUtils.h"

namespace kv {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// One pair of the text: where its key and its value lie. The value span
// holds the quotes of a quoted value.
struct TPair {
    std::string Key;
    size_t ValueBegin = 0, ValueEnd = 0;
    bool HasValue = false;  // false for a part without "="
    size_t Next = 0;        // just past the ";" that ends the pair
};

// Index just past the closing quote of the value that opens at begin, or
// npos when the quote is never closed.
size_t QuotedEnd(std::string_view text, size_t begin) {
    const char q = text[begin];
    for (size_t i = begin + 1; i < text.size(); ++i) {
        if (text[i] != q) continue;
        if (i + 1 < text.size() && text[i + 1] == q) {
            ++i;
            continue;
        }
        return i + 1;
    }
    return std::string_view::npos;
}

TPair ReadPair(std::string_view text, size_t pos) {
    TPair p;
    size_t i = pos;
    while (i < text.size() && text[i] != '=' && text[i] != ';') ++i;
    if (i >= text.size() || text[i] == ';') {
        p.Next = i + 1;
        return p;
    }
    p.Key = Trim(text.substr(pos, i - pos));
    p.HasValue = true;
    size_t v = i + 1, lead = v;
    while (lead < text.size() && IsBlank(text[lead])) ++lead;
    if (lead < text.size() && (text[lead] == '"' || text[lead] == '\'')) {
        const size_t close = QuotedEnd(text, lead);
        if (close != std::string_view::npos) {
            p.ValueBegin = lead;
            p.ValueEnd = close;
            const size_t semi = text.find(';', close);
            p.Next = semi == std::string_view::npos ? text.size() + 1 : semi + 1;
            return p;
        }
    }
    const size_t semi = text.find(';', v);
    p.ValueBegin = v;
    p.ValueEnd = semi == std::string_view::npos ? text.size() : semi;
    p.Next = p.ValueEnd + 1;
    return p;
}

bool FindPair(std::string_view text, std::string_view key, TPair& found) {
    for (size_t pos = 0; pos < text.size();) {
        const TPair p = ReadPair(text, pos);
        if (p.HasValue && SameText(p.Key, key)) {
            found = p;
            return true;
        }
        pos = p.Next;
    }
    return false;
}

std::string Unquoted(std::string_view raw) {
    if (raw.size() < 2 || (raw.front() != '"' && raw.front() != '\'') || raw.back() != raw.front())
        return std::string(raw);
    const char q = raw.front();
    std::string out;
    for (size_t i = 1; i + 1 < raw.size(); ++i) {
        out += raw[i];
        if (raw[i] == q) ++i;
    }
    return out;
}

}  // namespace

std::string QuoteConnectionValue(std::string_view value) {
    const bool needs = value.find_first_of(";\"'") != std::string_view::npos ||
                       (!value.empty() && (IsBlank(value.front()) || IsBlank(value.back())));
    if (!needs) return std::string(value);
    std::string out = "\"";
    for (const char c : value) {
        out += c;
        if (c == '"') out += '"';
    }
    return out + "\"";
}

std::string ConnectionValue(std::string_view text, std::string_view key) {
    TPair p;
    if (!FindPair(text, key, p)) return {};
    const std::string_view raw = text.substr(p.ValueBegin, p.ValueEnd - p.ValueBegin);
    size_t lead = 0;
    while (lead < raw.size() && IsBlank(raw[lead])) ++lead;
    return lead < raw.size() && (raw[lead] == '"' || raw[lead] == '\'') ? Unquoted(raw.substr(lead)) : std::string(raw);
}

std::string WithConnectionValue(std::string_view text, std::string_view key, std::string_view value) {
    const std::string quoted = QuoteConnectionValue(value);
    TPair p;
    std::string result;
    if (FindPair(text, key, p)) {
        result.reserve(text.size() + quoted.size());
        result.append(text.substr(0, p.ValueBegin)).append(quoted).append(text.substr(p.ValueEnd));
        return result;
    }
    result.assign(text);
    if (!result.empty() && result.back() != ';') result += ';';
    result.append(key).append("=").append(quoted).append(";");
    return result;
}

bool IsRawDatabaseKey(std::string_view key) {
    if (key.size() != 67 || key.substr(0, 2) != "x'" || key.back() != '\'') return false;
    for (char c : key.substr(2, 64))
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
    return true;
}

}  // namespace kv
