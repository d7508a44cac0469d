#include "f_SysUtils.h"

#include <iconv.h>

#include <algorithm>
#include <charconv>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>

namespace kv {

std::string ExceptionMessage(const std::exception& e) { return e.what(); }

// ---- Format ---------------------------------------------------------------
namespace {

// Fixed text of a double with `prec` decimals, halves away from zero on the
// 17-digit decimal expansion (so 0.125 gives 0.13 and 2.675 gives 2.67).
std::string FloatToFixed(double v, int prec) {
    if (std::isnan(v)) return "NAN";
    if (std::isinf(v)) return v < 0 ? "-INF" : "INF";
    // to_chars, not printf: the point must not follow LC_NUMERIC.
    char buf[64];
    *std::to_chars(buf, buf + sizeof buf - 1, v, std::chars_format::scientific, 16).ptr = '\0';
    // buf: [-]d.dddddddddddddddde[+-]xx
    const bool neg = buf[0] == '-';
    const char* p = buf + (neg ? 1 : 0);
    std::string digits;
    digits += p[0];
    digits.append(p + 2, 16);
    const int exp = std::atoi(std::strchr(p, 'e') + 1);
    // Value = 0.digits * 10^(exp+1); position of the point after intDigits.
    int intDigits = exp + 1;
    if (intDigits < 0) {
        digits.insert(0, size_t(-intDigits), '0');
        intDigits = 0;
    }
    const int keep = intDigits + prec;
    if (int(digits.size()) < keep + 1) digits.append(size_t(keep + 1 - int(digits.size())), '0');
    const bool up = digits[size_t(keep)] >= '5';
    digits.resize(size_t(keep));
    if (up) {
        int i = keep - 1;
        for (; i >= 0; --i) {
            if (digits[size_t(i)] == '9') {
                digits[size_t(i)] = '0';
            } else {
                ++digits[size_t(i)];
                break;
            }
        }
        if (i < 0) {
            digits.insert(digits.begin(), '1');
            ++intDigits;
        }
    }
    std::string ip = intDigits > 0 ? digits.substr(0, size_t(intDigits)) : "0";
    ip.erase(0, std::min(ip.find_first_not_of('0'), ip.size() - 1));
    std::string out = ip;
    if (prec > 0) out += "." + digits.substr(size_t(intDigits), size_t(prec));
    const bool zero = out.find_first_not_of("0.") == std::string::npos;
    return (neg && !zero) ? "-" + out : out;
}

std::string Group(const std::string& fixed) {
    const bool neg = !fixed.empty() && fixed[0] == '-';
    const size_t start = neg ? 1 : 0;
    size_t dot = fixed.find('.');
    if (dot == std::string::npos) dot = fixed.size();
    std::string ip = fixed.substr(start, dot - start);
    std::string g;
    for (size_t i = 0; i < ip.size(); ++i) {
        if (i > 0 && (ip.size() - i) % 3 == 0) g += ',';
        g += ip[i];
    }
    return (neg ? "-" : "") + g + fixed.substr(dot);
}

// Width and precision count characters, not the bytes of their UTF-8 form.
std::string Pad(std::string s, int width, bool left) {
    const size_t len = Utf8Length(s);
    if (width > int(len)) {
        if (left)
            s.append(size_t(width) - len, ' ');
        else
            s.insert(0, size_t(width) - len, ' ');
    }
    return s;
}

std::string Utf8Prefix(std::string_view s, size_t chars) {
    size_t i = 0;
    for (size_t n = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && n++ == chars) break;
    }
    return std::string(s.substr(0, i));
}

[[noreturn]] void FormatFail(std::string_view fmt) {
    throw EFormatError("Format '" + std::string(fmt) + "' invalid or incompatible with argument");
}

}  // namespace

std::string Format(std::string_view fmt, TVarRecs args) {
    std::string out;
    out.reserve(fmt.size() + 16);
    const TVarRec* argv = args.begin();
    const size_t argc = args.size();
    size_t next = 0;
    for (size_t i = 0; i < fmt.size(); ++i) {
        const char ch = fmt[i];
        if (ch != '%') {
            out += ch;
            continue;
        }
        if (++i >= fmt.size()) FormatFail(fmt);
        if (fmt[i] == '%') {
            out += '%';
            continue;
        }
        auto readNum = [&](int& v) -> bool {
            if (fmt[i] == '*') {
                if (next >= argc || argv[next].kind() != TVarRec::Kind::Int) FormatFail(fmt);
                v = int(argv[next++].i());
                ++i;
                return true;
            }
            if (!std::isdigit(static_cast<unsigned char>(fmt[i]))) return false;
            v = 0;
            while (i < fmt.size() && std::isdigit(static_cast<unsigned char>(fmt[i]))) v = v * 10 + (fmt[i++] - '0');
            return true;
        };
        bool left = false;
        int width = -1, prec = -1;
        // An index is digits or "*" followed by ":"; probe without taking an
        // argument, which a "*" width would need.
        size_t j = i;
        if (fmt[j] == '*') {
            ++j;
        } else {
            while (j < fmt.size() && std::isdigit(static_cast<unsigned char>(fmt[j]))) ++j;
        }
        if (j > i && j < fmt.size() && fmt[j] == ':') {
            int num = 0;
            readNum(num);
            if (num < 0) FormatFail(fmt);
            next = size_t(num);
            ++i;
        }
        bool zero = false, alternate = false;
        char sign = 0;  // '+' or ' ' before a non-negative signed number
        for (; i < fmt.size(); ++i) {
            const char f = fmt[i];
            if (f == '-') left = true;
            else if (f == '0') zero = true;
            else if (f == '+') sign = '+';
            else if (f == ' ') sign = sign ? sign : ' ';
            else if (f == '#') alternate = true;
            else break;
        }
        if (i < fmt.size()) readNum(width);
        if (i < fmt.size() && fmt[i] == '.') {
            ++i;
            if (!readNum(prec)) prec = 0;
        }
        if (i >= fmt.size()) FormatFail(fmt);
        const char conv = static_cast<char>(std::tolower(static_cast<unsigned char>(fmt[i])));
        if (next >= argc) FormatFail(fmt);
        const TVarRec& a = argv[next++];
        std::string piece;
        switch (conv) {
            case 'd':
            case 'u': {
                if (a.kind() != TVarRec::Kind::Int) FormatFail(fmt);
                int64_t v = a.i();
                if (conv == 'u' && v < 0) v = int64_t(uint32_t(v));
                std::string digits = std::to_string(v < 0 ? -(v + 1) + uint64_t(1) : uint64_t(v));
                if (prec > int(digits.size())) digits.insert(0, size_t(prec) - digits.size(), '0');
                piece = (v < 0 ? "-" : "") + digits;
                break;
            }
            case 'x': {
                if (a.kind() != TVarRec::Kind::Int) FormatFail(fmt);
                char buf[32];
                std::snprintf(buf, sizeof buf, "%llX", static_cast<unsigned long long>(a.i()));
                piece = buf;
                if (prec > int(piece.size())) piece.insert(0, size_t(prec) - piece.size(), '0');
                break;
            }
            case 'f':
            case 'n':
            case 'm':
            case 'e':
            case 'g': {
                if (a.kind() != TVarRec::Kind::Float && a.kind() != TVarRec::Kind::Curr) FormatFail(fmt);
                const double dv = a.kind() == TVarRec::Kind::Float ? a.d() : a.c().ToDouble();
                if (conv == 'e' || conv == 'g') {
                    char buf[512];
                    const auto r = std::to_chars(buf, buf + sizeof buf, dv,
                                                 conv == 'e' ? std::chars_format::scientific : std::chars_format::general,
                                                 prec < 0 ? 15 : std::min(prec, 100));
                    piece = UpperCase(std::string_view(buf, size_t(r.ptr - buf)));
                } else {
                    const int p = prec < 0 ? 2 : prec;
                    piece = a.kind() == TVarRec::Kind::Curr && p <= 4 ? a.c().ToString(p) : FloatToFixed(dv, p);
                    if (conv != 'f') piece = Group(piece);
                    if (conv == 'm') piece = "￥" + piece;
                }
                break;
            }
            case 's':
                if (a.kind() != TVarRec::Kind::Str) FormatFail(fmt);
                piece = prec >= 0 ? Utf8Prefix(a.s(), size_t(prec)) : std::string(a.s());
                break;
            case 'p': {
                if (a.kind() != TVarRec::Kind::Ptr) FormatFail(fmt);
                char buf[32];
                std::snprintf(buf, sizeof buf, "%016llX", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(a.p())));
                piece = buf;
                break;
            }
            default:
                FormatFail(fmt);
        }
        const bool signedNumber = conv == 'd' || conv == 'f' || conv == 'n' || conv == 'm' || conv == 'e' || conv == 'g';
        if (sign && signedNumber && !piece.empty() && piece[0] != '-') piece.insert(0, 1, sign);
        if (alternate && conv == 'x') piece.insert(0, "0X");
        // Zeros go between the sign (or prefix) and the digits; a
        // left-aligned field and an integer with a precision take blanks,
        // as in C.
        const bool zeroPadded = zero && !left && conv != 's' && conv != 'p' && conv != 'm' &&
                                !((conv == 'd' || conv == 'u' || conv == 'x') && prec >= 0);
        if (zeroPadded && width > int(piece.size())) {
            size_t at = piece.size() > 0 && (piece[0] == '-' || piece[0] == '+' || piece[0] == ' ') ? 1 : 0;
            if (piece.compare(at, 2, "0X") == 0) at += 2;
            const unsigned char first = at < piece.size() ? static_cast<unsigned char>(piece[at]) : 0;
            if (conv == 'x' ? std::isxdigit(first) : std::isdigit(first))  // not INF or NAN
                piece.insert(at, size_t(width) - piece.size(), '0');
        }
        out += Pad(std::move(piece), width, left);
    }
    return out;
}

// ---- Texts ----------------------------------------------------------------

namespace {
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }
char Up(char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : c; }
char Low(char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; }
}  // namespace

std::string Trim(std::string_view s) { return std::string(TrimView(s)); }
std::string_view TrimView(std::string_view s) {
    size_t i = 0, n = s.size();
    while (n > 0 && IsBlank(s[n - 1])) --n;
    while (i < n && IsBlank(s[i])) ++i;
    return s.substr(i, n - i);
}
std::string TrimLeft(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && IsBlank(s[i])) ++i;
    return std::string(s.substr(i));
}
std::string TrimRight(std::string_view s) {
    size_t n = s.size();
    while (n > 0 && IsBlank(s[n - 1])) --n;
    return std::string(s.substr(0, n));
}
std::string UpperCase(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = Up(c);
    return r;
}
std::string LowerCase(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = Low(c);
    return r;
}
bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Up(a[i]) != Up(b[i])) return false;
    return true;
}
bool StartsText(std::string_view prefix, std::string_view s) {
    return s.size() >= prefix.size() && SameText(s.substr(0, prefix.size()), prefix);
}
bool EndsText(std::string_view suffix, std::string_view s) {
    return s.size() >= suffix.size() && SameText(s.substr(s.size() - suffix.size()), suffix);
}
int CompareText(std::string_view a, std::string_view b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const unsigned char x = static_cast<unsigned char>(Up(a[i])), y = static_cast<unsigned char>(Up(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

std::string StringReplace(std::string_view s, std::string_view from, std::string_view to, bool all,
                          bool ignoreCase) {
    if (from.empty()) return std::string(s);
    std::string out;
    size_t i = 0;
    while (i < s.size()) {
        const bool hit = s.size() - i >= from.size() &&
                         (ignoreCase ? SameText(s.substr(i, from.size()), from) : s.compare(i, from.size(), from) == 0);
        if (hit) {
            out += to;
            i += from.size();
            if (!all) {
                out += s.substr(i);
                return out;
            }
        } else {
            out += s[i++];
        }
    }
    return out;
}

std::vector<std::string> SplitString(std::string_view s, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t p = s.find(sep, start);
        parts.emplace_back(s.substr(start, p == std::string_view::npos ? std::string_view::npos : p - start));
        if (p == std::string_view::npos) break;
        start = p + 1;
    }
    return parts;
}

std::string JoinStrings(const std::vector<std::string>& parts, std::string_view sep) {
    std::string r;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) r += sep;
        r += parts[i];
    }
    return r;
}

std::string IntToStr(int64_t v) { return std::to_string(v); }

bool TryStrToInt64(std::string_view text, int64_t& out) {
    const std::string s = Trim(text);
    if (s.empty()) return false;
    size_t i = 0;
    bool neg = false;
    if (s[0] == '+' || s[0] == '-') neg = s[i++] == '-';
    if (i >= s.size()) return false;
    uint64_t v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        if (v > (UINT64_MAX - 9) / 10) return false;
        v = v * 10 + uint64_t(s[i] - '0');
    }
    if (neg ? v > uint64_t(INT64_MAX) + 1 : v > uint64_t(INT64_MAX)) return false;
    out = neg ? int64_t(0 - v) : int64_t(v);
    return true;
}
int64_t StrToInt64Def(std::string_view s, int64_t def) {
    int64_t v;
    return TryStrToInt64(s, v) ? v : def;
}
int StrToIntDef(std::string_view s, int def) {
    int64_t v;
    return TryStrToInt64(s, v) && v >= INT32_MIN && v <= INT32_MAX ? int(v) : def;
}
bool TryStrToFloat(std::string_view text, double& out) {
    const std::string s = Trim(text);
    if (s.empty()) return false;
    // Only plain decimal notation: sign, digits, one point, optional exponent.
    size_t i = 0;
    if (s[i] == '+' || s[i] == '-') ++i;
    size_t digits = 0;
    bool point = false;
    for (; i < s.size(); ++i) {
        if (s[i] >= '0' && s[i] <= '9')
            ++digits;
        else if (s[i] == '.' && !point)
            point = true;
        else
            break;
    }
    if (!digits) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        if (i >= s.size()) return false;
        for (; i < s.size(); ++i)
            if (s[i] < '0' || s[i] > '9') return false;
    }
    if (i != s.size()) return false;
    // strtod follows LC_NUMERIC; the text always uses ".", so parse in C locale.
    locale_t c = newlocale(LC_NUMERIC_MASK, "C", nullptr);
    out = strtod_l(s.c_str(), nullptr, c);
    freelocale(c);
    return true;
}
double StrToFloatDef(std::string_view s, double def) {
    double v;
    return TryStrToFloat(s, v) ? v : def;
}

namespace {

// The converter of a direction, opened once a thread (opening one costs
// more than converting a name) and put back in its initial state for each
// text.
class TConverters {
public:
    ~TConverters() {
        for (const TEntry& e : entries_) iconv_close(e.Cd);
    }
    iconv_t Get(const char* to, const char* from) {
        for (const TEntry& e : entries_)
            if (e.To == to && e.From == from) {
                iconv(e.Cd, nullptr, nullptr, nullptr, nullptr);
                return e.Cd;
            }
        const iconv_t cd = iconv_open(to, from);
        if (cd != iconv_t(-1)) entries_.push_back({to, from, cd});
        return cd;
    }

private:
    struct TEntry {
        std::string To, From;
        iconv_t Cd;
    };
    std::vector<TEntry> entries_;
};

std::string Convert(std::string_view s, const char* to, const char* from, char bad) {
    thread_local TConverters converters;
    iconv_t cd = converters.Get(to, from);
    if (cd == iconv_t(-1)) return std::string(s);
    std::string out(s.size() * 2 + 8, '\0');
    char* in = const_cast<char*>(s.data());
    size_t inLeft = s.size();
    char* dst = out.data();
    size_t outLeft = out.size();
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &dst, &outLeft) != size_t(-1)) break;
        if (errno == E2BIG) {
            const size_t used = size_t(dst - out.data());
            out.resize(out.size() * 2);
            dst = out.data() + used;
            outLeft = out.size() - used;
        } else {
            // Skip one undecodable unit (a whole UTF-8 sequence when converting from UTF-8).
            size_t skip = 1;
            if (std::strcmp(from, "UTF-8") == 0) {
                const unsigned char c = static_cast<unsigned char>(*in);
                skip = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
                skip = std::min(skip, inLeft);
            } else if (static_cast<unsigned char>(*in) >= 0x80 && inLeft >= 2) {
                skip = 2;
            }
            in += skip;
            inLeft -= skip;
            if (outLeft < 4) {
                const size_t used = size_t(dst - out.data());
                out.resize(out.size() * 2);
                dst = out.data() + used;
                outLeft = out.size() - used;
            }
            if (bad) {
                *dst++ = bad;
                --outLeft;
            }
        }
    }
    out.resize(size_t(dst - out.data()));
    return out;
}

}  // namespace

namespace {
// Both codes spell ASCII alike: such a text needs no converter (work
// numbers compared in a sort of many rows are).
bool AllAscii(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}
}  // namespace

std::string Utf8ToGbk(std::string_view s) { return AllAscii(s) ? std::string(s) : Convert(s, "GBK", "UTF-8", '?'); }
std::string GbkToUtf8(std::string_view s) { return AllAscii(s) ? std::string(s) : Convert(s, "UTF-8", "GBK", '?'); }

size_t AnsiLength(std::string_view utf8) {
    bool ascii = true;
    for (char c : utf8)
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    return ascii ? utf8.size() : Utf8ToGbk(utf8).size();
}

std::vector<char32_t> Utf8Decode(std::string_view s) {
    std::vector<char32_t> cps;
    cps.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        int n = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        if (i + size_t(n) > s.size()) n = 1;
        char32_t cp = n == 1 ? c : char32_t(c & (0x3F >> (n - 1)));
        for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + size_t(k)]) & 0x3F);
        cps.push_back(cp);
        i += size_t(n);
    }
    return cps;
}

size_t Utf8Length(std::string_view s) {
    size_t n = 0;
    for (char c : s)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

bool IsUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        const size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return false;
        i += n;
    }
    return true;
}

namespace {

// The code point at i and its length in bytes; length 0 for bytes that
// are no well-formed UTF-8.
char32_t DecodeStrict(std::string_view s, size_t i, size_t& n) {
    const auto c = static_cast<unsigned char>(s[i]);
    n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size()) return n = 0, 0;
    if (n == 1) return c;
    char32_t cp = c & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
        const auto t = static_cast<unsigned char>(s[i + k]);
        if ((t >> 6) != 0x2) return n = 0, 0;
        cp = cp << 6 | (t & 0x3F);
    }
    static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kLeast[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return n = 0, 0;
    return cp;
}

bool IsXmlChar(char32_t cp) {
    return cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) || (cp >= 0xE000 && cp <= 0xFFFD) ||
           cp >= 0x10000;
}

}  // namespace

size_t FirstNonXmlChar(std::string_view s) {
    for (size_t i = 0, n = 0; i < s.size(); i += n)
        if (!IsXmlChar(DecodeStrict(s, i, n)) || n == 0) return i;
    return std::string_view::npos;
}

std::string ShownXmlText(std::string_view s) {
    std::string r;
    r.reserve(s.size());
    for (size_t i = 0, n = 0; i < s.size(); i += n) {
        const char32_t cp = DecodeStrict(s, i, n);
        if (n == 0 || !IsXmlChar(cp)) {
            r += "\xEF\xBF\xBD";
            n = std::max<size_t>(n, 1);
        } else {
            r.append(s.substr(i, n));
        }
    }
    return r;
}

std::string Utf8Encode(char32_t cp) {
    std::string r;
    if (cp < 0x80) {
        r += char(cp);
    } else if (cp < 0x800) {
        r += char(0xC0 | (cp >> 6));
        r += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        r += char(0xE0 | (cp >> 12));
        r += char(0x80 | ((cp >> 6) & 0x3F));
        r += char(0x80 | (cp & 0x3F));
    } else {
        r += char(0xF0 | (cp >> 18));
        r += char(0x80 | ((cp >> 12) & 0x3F));
        r += char(0x80 | ((cp >> 6) & 0x3F));
        r += char(0x80 | (cp & 0x3F));
    }
    return r;
}

// ---- Dates ----------------------------------------------------------------
namespace {

// Days from 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + int64_t(doe) - 719468;
}
void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = int64_t(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    m = int(mp < 10 ? mp + 3 : mp - 9);
    y = int(yy + (m <= 2));
}
constexpr int64_t kDelphiEpochFromUnix = 25569;  // 1899-12-30 .. 1970-01-01

}  // namespace

const TFormatSettings& UserFormatSettings() {
    static const TFormatSettings fs{'/', ':', "yyyy/M/d", "yyyy'年'M'月'd'日'", "H:mm:ss", "上午", "下午"};
    return fs;
}

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeapYear(y) ? 29 : days[m - 1];
}

bool TryEncodeDate(int y, int m, int d, TDateTime& out) {
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > DaysInMonth(y, m)) return false;
    out = TDateTime(double(DaysFromCivil(y, unsigned(m), unsigned(d)) + kDelphiEpochFromUnix));
    return true;
}
bool TryEncodeTime(int h, int n, int s, int ms, TDateTime& out) {
    if (h < 0 || h > 23 || n < 0 || n > 59 || s < 0 || s > 59 || ms < 0 || ms > 999) return false;
    out = TDateTime((h * 3600000.0 + n * 60000.0 + s * 1000.0 + ms) / 86400000.0);
    return true;
}
TDateTime EncodeDate(int y, int m, int d) {
    TDateTime r;
    if (!TryEncodeDate(y, m, d, r)) throw EConvertError("Invalid argument to date encode");
    return r;
}
TDateTime EncodeDateTime(int y, int m, int d, int h, int n, int s, int ms) {
    TDateTime dd = EncodeDate(y, m, d), t;
    if (!TryEncodeTime(h, n, s, ms, t)) throw EConvertError("Invalid argument to time encode");
    return TDateTime(dd.Value >= 0 ? dd.Value + t.Value : dd.Value - t.Value);
}
void DecodeDate(TDateTime dt, int& y, int& m, int& d) {
    CivilFromDays(int64_t(std::trunc(dt.Value)) - kDelphiEpochFromUnix, y, m, d);
}
void DecodeTime(TDateTime dt, int& h, int& n, int& s, int& ms) {
    const double frac = std::fabs(dt.Value - std::trunc(dt.Value));
    int64_t msec = int64_t(std::llround(frac * 86400000.0));
    if (msec >= 86400000) msec = 86399999;
    h = int(msec / 3600000);
    n = int(msec / 60000 % 60);
    s = int(msec / 1000 % 60);
    ms = int(msec % 1000);
}
void DecodeDateTime(TDateTime dt, int& y, int& m, int& d, int& h, int& n, int& s, int& ms) {
    DecodeDate(dt, y, m, d);
    DecodeTime(dt, h, n, s, ms);
}

TDateTime Now() {
    using namespace std::chrono;
    const auto t = system_clock::now();
    const std::time_t tt = system_clock::to_time_t(t);
    std::tm lt{};
    localtime_r(&tt, &lt);
    const int ms = int(duration_cast<milliseconds>(t.time_since_epoch()).count() % 1000);
    return EncodeDateTime(lt.tm_year + 1900, lt.tm_mon + 1, lt.tm_mday, lt.tm_hour, lt.tm_min, lt.tm_sec, ms);
}
TDateTime Today() { return TDateTime(std::trunc(Now().Value)); }

TDateTime IncMonth(TDateTime dt, int months) {
    int y, m, d;
    DecodeDate(dt, y, m, d);
    int total = y * 12 + (m - 1) + months;
    y = total / 12;
    m = total % 12 + 1;
    d = std::min(d, DaysInMonth(y, m));
    // Before 1899-12-30 the time is subtracted from the day count.
    const double time = std::fabs(dt.Value - std::trunc(dt.Value));
    const double day = EncodeDate(y, m, d).Value;
    return TDateTime(day >= 0 ? day + time : day - time);
}

namespace {

// "yyyy-mm-dd" and "yyyy-mm-dd hh:nn:ss" written at once: every date a record
// shows or stores takes one of the two. Years of five digits or before year 0
// are left to the picture reader.
bool IsoDateTimeText(std::string_view fmt, TDateTime dt, std::string& out) {
    const bool withTime = fmt == "yyyy-mm-dd hh:nn:ss";
    if (!withTime && fmt != "yyyy-mm-dd") return false;
    int y, m, d, h = 0, n = 0, s = 0, ms = 0;
    DecodeDate(dt, y, m, d);
    if (y < 0 || y > 9999) return false;
    if (withTime) DecodeTime(dt, h, n, s, ms);
    // Written in the result itself: a copy from a buffer reads back the
    // byte-wise stores at once, and stalls on them.
    out.assign(withTime ? 19 : 10, '-');
    char* const buf = out.data();
    auto two = [&](int at, int v) { buf[at] = char('0' + v / 10), buf[at + 1] = char('0' + v % 10); };
    two(0, y / 100), two(2, y % 100), two(5, m), two(8, d);
    if (withTime) buf[10] = ' ', two(11, h), buf[13] = ':', two(14, n), buf[16] = ':', two(17, s);
    return true;
}

}  // namespace

std::string FormatDateTime(std::string_view fmt, TDateTime dt) {
    // One result for both ways: a short text's move would copy it.
    std::string out;
    if (IsoDateTimeText(fmt, dt, out)) return out;
    int y, m, d, h, n, s, ms;
    DecodeDateTime(dt, y, m, d, h, n, s, ms);
    out.reserve(fmt.size() + 8);
    char buf[16];
    // As "%0<width>d" does, without its cost: dates are formatted row by
    // row in large runs.
    auto padded = [&](int v, int width) {
        if (v < 0) {
            std::snprintf(buf, sizeof buf, "%0*d", width, v);
            out += buf;
            return;
        }
        char digits[12];
        int count = 0;
        do digits[count++] = char('0' + v % 10), v /= 10;
        while (v > 0);
        for (int k = count; k < width; ++k) out += '0';
        while (count > 0) out += digits[--count];
    };
    auto two = [&](int v) { padded(v, 2); };
    // The pattern letters are ASCII; the locale's tolower costs a call each.
    auto lower = [](char ch) { return ch >= 'A' && ch <= 'Z' ? char(ch - 'A' + 'a') : ch; };
    char lastLetter = 0;  // "m" right after "h" means minutes
    for (size_t i = 0; i < fmt.size();) {
        char c = lower(fmt[i]);
        size_t run = 1;
        while (i + run < fmt.size() && lower(fmt[i + run]) == c) ++run;
        if (fmt[i] == '\'' || fmt[i] == '"') {
            const char q = fmt[i];
            const size_t e = fmt.find(q, i + 1);
            out += fmt.substr(i + 1, (e == std::string_view::npos ? fmt.size() : e) - i - 1);
            i = e == std::string_view::npos ? fmt.size() : e + 1;
            continue;
        }
        if (c >= 'a' && c <= 'z') {
            if (c == 'm' && lastLetter == 'h') c = 'n';
            lastLetter = c;
        }
        switch (c) {
            case 'y':
                if (run >= 3) {
                    padded(y, 4);
                } else {
                    two(y % 100);
                }
                break;
            case 'm':
                run >= 2 ? two(m) : void(out += std::to_string(m));
                break;
            case 'd':
                run >= 2 ? two(d) : void(out += std::to_string(d));
                break;
            case 'h':
                run >= 2 ? two(h) : void(out += std::to_string(h));
                break;
            case 'n':
                run >= 2 ? two(n) : void(out += std::to_string(n));
                break;
            case 's':
                run >= 2 ? two(s) : void(out += std::to_string(s));
                break;
            case 'z':
                run >= 3 ? padded(ms, 3) : void(out += std::to_string(ms));
                break;
            default:
                out.append(fmt.substr(i, run));
        }
        i += run;
    }
    return out;
}

namespace {

bool ReadInt(std::string_view s, size_t& i, int& v, int maxDigits = 9) {
    const size_t start = i;
    v = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9' && int(i - start) < maxDigits) v = v * 10 + (s[i++] - '0');
    return i > start && (i >= s.size() || s[i] < '0' || s[i] > '9');
}

bool ReadTime(std::string_view s, size_t& i, const TFormatSettings& fs, TDateTime& t) {
    int h, n, sec = 0, ms = 0;
    if (!ReadInt(s, i, h) || i >= s.size() || s[i] != fs.TimeSeparator) return false;
    ++i;
    if (!ReadInt(s, i, n)) return false;
    if (i < s.size() && s[i] == fs.TimeSeparator) {
        ++i;
        if (!ReadInt(s, i, sec)) return false;
        if (i < s.size() && s[i] == '.') {
            ++i;
            if (!ReadInt(s, i, ms, 3)) return false;
        }
    }
    while (i < s.size() && s[i] == ' ') ++i;
    auto am = [&](const std::string& tag) {
        return !tag.empty() && s.substr(i, tag.size()) == tag;
    };
    if (am(fs.TimePMString)) {
        if (h < 12) h += 12;
        i += fs.TimePMString.size();
    } else if (am(fs.TimeAMString)) {
        if (h == 12) h = 0;
        i += fs.TimeAMString.size();
    }
    return TryEncodeTime(h, n, sec, ms, t);
}

}  // namespace

bool TryStrToDateTime(std::string_view text, TDateTime& out, const TFormatSettings& fs) {
    const std::string s = Trim(text);
    size_t i = 0;
    int y, m, d;
    const bool hasDate = s.find(fs.DateSeparator) != std::string::npos;
    if (!hasDate) {
        TDateTime t;
        if (!ReadTime(s, i, fs, t) || i != s.size()) return false;
        out = t;
        return true;
    }
    if (!ReadInt(s, i, y) || i >= s.size() || s[i] != fs.DateSeparator) return false;
    ++i;
    if (!ReadInt(s, i, m) || i >= s.size() || s[i] != fs.DateSeparator) return false;
    ++i;
    if (!ReadInt(s, i, d)) return false;
    TDateTime date;
    if (!TryEncodeDate(y, m, d, date)) return false;
    if (i == s.size()) {
        out = date;
        return true;
    }
    if (s[i] != ' ') return false;
    while (i < s.size() && s[i] == ' ') ++i;
    TDateTime t;
    if (!ReadTime(s, i, fs, t) || i != s.size()) return false;
    out = TDateTime(date.Value >= 0 ? date.Value + t.Value : date.Value - t.Value);
    return true;
}

void AppendXmlEscaped(std::string& out, std::string_view text) {
    // The characters between two that change go out in one piece.
    size_t kept = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        std::string_view entity;
        switch (c) {
            case '&': entity = "&amp;"; break;
            case '<': entity = "&lt;"; break;
            case '>': entity = "&gt;"; break;
            case '"': entity = "&quot;"; break;
            case '\'': entity = "&apos;"; break;
            default:
                if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n' || c == '\r') continue;
        }
        out.append(text.data() + kept, i - kept);
        out.append(entity);
        kept = i + 1;
    }
    out.append(text.data() + kept, text.size() - kept);
}

std::string XmlEscaped(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    AppendXmlEscaped(out, text);
    return out;
}

bool ParsePeriod(std::string_view text, int& year, int& month) {
    if (text.size() != 6 || text.find_first_not_of("0123456789") != std::string_view::npos) return false;
    const auto digits = [&](size_t from, size_t n) {
        int v = 0;
        for (size_t i = from; i < from + n; ++i) v = v * 10 + (text[i] - '0');
        return v;
    };
    year = digits(0, 4);
    month = digits(4, 2);
    return year >= 1 && month >= 1 && month <= 12;
}

}  // namespace kv
