#include "XmlText.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace kvhost::excel {
namespace {

void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x110000) {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "_xHHHH_" at i: the code unit, else -1.
int OoxmlEscape(std::string_view s, size_t i) {
    if (i + 7 > s.size() || s[i] != '_' || s[i + 1] != 'x' || s[i + 6] != '_') return -1;
    int v = 0;
    for (size_t k = 2; k < 6; ++k) {
        int d = HexDigit(s[i + k]);
        if (d < 0) return -1;
        v = v * 16 + d;
    }
    return v;
}

void AppendWithEscapes(std::string& out, std::string_view s) {
    if (s.find("_x") == std::string_view::npos) {
        out.append(s);
        return;
    }
    for (size_t i = 0; i < s.size();) {
        int v = OoxmlEscape(s, i);
        if (v >= 0) {
            AppendUtf8(out, uint32_t(v));
            i += 7;
        } else {
            out += s[i++];
        }
    }
}

}  // namespace

std::string DecodeReferences(std::string_view raw) {
    std::string plain;
    plain.reserve(raw.size());
    for (size_t i = 0; i < raw.size();) {
        if (raw[i] != '&') {
            plain += raw[i++];
            continue;
        }
        size_t semi = raw.find(';', i);
        if (semi == std::string_view::npos || semi - i > 12) {
            plain += raw[i++];
            continue;
        }
        std::string_view ent = raw.substr(i + 1, semi - i - 1);
        if (ent == "lt") plain += '<';
        else if (ent == "gt") plain += '>';
        else if (ent == "amp") plain += '&';
        else if (ent == "quot") plain += '"';
        else if (ent == "apos") plain += '\'';
        else if (ent.size() > 1 && ent[0] == '#') {
            uint32_t cp = 0;
            bool hex = ent[1] == 'x' || ent[1] == 'X';
            for (size_t k = hex ? 2 : 1; k < ent.size(); ++k) {
                int d = hex ? HexDigit(ent[k]) : (ent[k] >= '0' && ent[k] <= '9' ? ent[k] - '0' : -1);
                if (d < 0 || cp > 0x10FFFF) { cp = 0xFFFD; break; }
                cp = cp * (hex ? 16 : 10) + uint32_t(d);
            }
            AppendUtf8(plain, cp);
        } else {
            plain.append(raw.substr(i, semi - i + 1));
        }
        i = semi + 1;
    }
    return plain;
}

void AppendDecoded(std::string& out, std::string_view raw) {
    if (raw.find('&') == std::string_view::npos) AppendWithEscapes(out, raw);
    else AppendWithEscapes(out, DecodeReferences(raw));
}

std::string DecodeOoxmlEscapes(std::string_view text) {
    std::string out;
    AppendWithEscapes(out, text);
    return out;
}

namespace {
// The length of the character at i when it is well-formed UTF-8 and one an
// XML text can hold (past ASCII); 0 when it is not.
size_t XmlCharLength(std::string_view s, size_t i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const size_t n = (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    uint32_t cp = c & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
        const unsigned char t = static_cast<unsigned char>(s[i + k]);
        if ((t >> 6) != 2) return 0;
        cp = cp << 6 | (t & 0x3F);
    }
    static constexpr uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool xml = cp >= kLeast[n] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF) && cp != 0xFFFE && cp != 0xFFFF;
    return xml ? n : 0;
}

// Whether a byte is written as other than itself (escaped, dropped or, past
// ASCII, checked).
bool NeedsEscape(unsigned char c) {
    return c == '<' || c == '>' || c == '&' || c == '"' || c == '\r' || c == '_' || (c < 0x20 && c != '\t' && c != '\n') ||
           c >= 0x80;
}
}  // namespace

void AppendEscaped(std::string& out, std::string_view s) {
    size_t run = 0;  // the bytes from here on are written as they are
    for (size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (!NeedsEscape(c)) continue;
        if (c >= 0x80) {
            if (const size_t n = XmlCharLength(s, i)) {
                i += n - 1;
                continue;
            }
            // A byte a read kept that is no UTF-8, or one of a character no
            // XML text can hold: the replacement character.
            out.append(s.data() + run, i - run);
            out += "\xEF\xBF\xBD";
            run = i + 1;
            continue;
        }
        out.append(s.data() + run, i - run);
        run = i + 1;
        switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        case '\r': out += "&#13;"; break;
        case '_':
            // A literal "_xHHHH_" would read back as an escape: its underscore is escaped itself.
            out += OoxmlEscape(s, i) >= 0 ? "_x005F_" : "_";
            break;
        default: break;  // a control character no XML text can hold
        }
    }
    out.append(s.data() + run, s.size() - run);
}

std::string_view LocalName(std::string_view q) {
    size_t colon = q.find(':');
    return colon == std::string_view::npos ? q : q.substr(colon + 1);
}

bool HasDoctype(std::string_view xml) {
    return xml.find("<!DOCTYPE") != std::string_view::npos || xml.find("<!ENTITY") != std::string_view::npos;
}

size_t TagEnd(std::string_view xml, size_t lt) {
    char q = 0;
    for (size_t i = lt + 1; i < xml.size(); ++i) {
        const char c = xml[i];
        if (q) {
            if (c == q) q = 0;
        } else if (c == '"' || c == '\'') {
            q = c;
        } else if (c == '>') {
            return i;
        }
    }
    return std::string_view::npos;
}

bool TagReader::Next(Tag& t) {
    constexpr size_t npos = std::string_view::npos;
    for (;;) {
        const size_t lt = xml_.find('<', i_);
        if (lt == npos) {
            i_ = xml_.size();
            return false;
        }
        // Passed over whole: "-->" and "]]>" may hold a '>' before their end.
        for (const auto& [open, close] : {std::pair<std::string_view, std::string_view>{"<!--", "-->"},
                                          {"<![CDATA[", "]]>"}}) {
            if (xml_.compare(lt, open.size(), open) != 0) continue;
            const size_t e = xml_.find(close, lt + open.size());
            if (e == npos) {
                cut_ = true;
                return false;
            }
            i_ = e + close.size();
            break;
        }
        if (i_ > lt) continue;
        const size_t gt = TagEnd(xml_, lt);
        if (gt == npos) {
            cut_ = true;
            return false;
        }
        i_ = gt + 1;
        if (lt + 1 < xml_.size() && (xml_[lt + 1] == '?' || xml_[lt + 1] == '!')) continue;
        t.begin = lt;
        t.end = gt + 1;
        std::string_view body = xml_.substr(lt + 1, gt - lt - 1);
        t.closing = !body.empty() && body[0] == '/';
        if (t.closing) body.remove_prefix(1);
        t.empty = !body.empty() && body.back() == '/';
        if (t.empty) body.remove_suffix(1);
        const size_t nameEnd = std::min(body.find_first_of(" \t\r\n"), body.size());
        t.name = body.substr(0, nameEnd);
        t.attrs = body.substr(nameEnd);
        return true;
    }
}

void ForEachTag(std::string_view xml, const std::function<bool(const Tag&, int depth)>& visit) {
    TagReader reader(xml);
    int depth = 0;
    for (Tag t; reader.Next(t);) {
        if (t.closing) --depth;
        if (visit(t, depth)) return;
        if (!t.closing && !t.empty) ++depth;
    }
}

std::string AttrValue(const Tag& t, std::string_view local) {
    AttrScanner sc(t.attrs);
    std::string_view name, value, whole;
    while (sc.Next(name, value, whole))
        if (LocalName(name) == local) return DecodeReferences(value);
    return {};
}

bool SafePartName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.back() == '/') return false;
    size_t start = 0;
    for (;;) {
        const size_t slash = name.find('/', start);
        const std::string_view step = name.substr(start, slash == std::string_view::npos ? name.size() - start : slash - start);
        if (step.empty() || step == "." || step == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    for (const unsigned char c : name)
        if (c < 0x20 || c == 0x7F || c == '\\' || c == ':') return false;
    return true;
}

std::string ShownName(std::string_view name) {
    constexpr size_t kShown = 80;
    std::string out;
    size_t shown = 0, i = 0;
    while (i < name.size() && shown < kShown) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        const size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        bool valid = n > 0 && i + n <= name.size() && !(n == 1 && (c < 0x20 || c == 0x7F));
        for (size_t k = 1; valid && k < n; ++k) valid = (static_cast<unsigned char>(name[i + k]) & 0xC0) == 0x80;
        if (valid) out.append(name.substr(i, n));
        else out += '?';
        i += valid ? n : 1;
        ++shown;
    }
    if (i < name.size()) out += "…";
    return out;
}

bool AttrScanner::Next(std::string_view& name, std::string_view& value, std::string_view& whole) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (i_ < s_.size() && space(s_[i_])) ++i_;
    if (i_ >= s_.size() || s_[i_] == '/' || s_[i_] == '>') return false;
    const size_t start = i_;
    while (i_ < s_.size() && s_[i_] != '=' && !space(s_[i_])) ++i_;
    name = s_.substr(start, i_ - start);
    while (i_ < s_.size() && space(s_[i_])) ++i_;
    if (i_ >= s_.size() || s_[i_] != '=') return false;
    ++i_;
    while (i_ < s_.size() && space(s_[i_])) ++i_;
    if (i_ >= s_.size() || (s_[i_] != '"' && s_[i_] != '\'')) return false;
    const char q = s_[i_++];
    const size_t vstart = i_;
    while (i_ < s_.size() && s_[i_] != q) ++i_;
    if (i_ >= s_.size()) return false;
    value = s_.substr(vstart, i_ - vstart);
    ++i_;
    whole = s_.substr(start, i_ - start);
    return true;
}

}  // namespace kvhost::excel
