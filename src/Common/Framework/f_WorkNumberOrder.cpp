#include "f_WorkNumberOrder.h"

#include "f_SysUtils.h"

namespace kv {
namespace {

bool IsGHDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsGbkLead(unsigned char c) { return c >= 0x81 && c <= 0xFE; }  // first byte of a GBK pair

int SignOf(int v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

bool IsAsciiText(std::string_view s) {
    for (const char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

}  // namespace

std::string_view WorkNumberKey(std::string_view gh, std::string& converted) {
    const std::string_view t = TrimView(gh);
    // ASCII reads the same in the code page: plain work numbers convert nothing.
    if (IsAsciiText(t)) return t;
    converted = Utf8ToGbk(t);
    return converted;
}

int CompareWorkNumberKeys(std::string_view x, std::string_view y) {
    size_t i = 0, j = 0;
    while (i < x.size() && j < y.size()) {
        const unsigned char a = static_cast<unsigned char>(x[i]), b = static_cast<unsigned char>(y[j]);
        if (IsGHDigit(a) && IsGHDigit(b)) {
            size_t ie = i, je = j;
            while (ie < x.size() && IsGHDigit(static_cast<unsigned char>(x[ie]))) ++ie;
            while (je < y.size() && IsGHDigit(static_cast<unsigned char>(y[je]))) ++je;
            size_t is = i, js = j;
            while (is + 1 < ie && x[is] == '0') ++is;
            while (js + 1 < je && y[js] == '0') ++js;
            if (ie - is != je - js) return ie - is < je - js ? -1 : 1;
            if (const int c = x.substr(is, ie - is).compare(y.substr(js, je - js))) return SignOf(c);
            i = ie;
            j = je;
            continue;
        }
        // A double-byte character compares as its two bytes, never folded;
        // a single byte before the second byte of a pair, as the shorter.
        const size_t na = IsGbkLead(a) && i + 1 < x.size() ? 2 : 1;
        const size_t nb = IsGbkLead(b) && j + 1 < y.size() ? 2 : 1;
        const unsigned char fa = na == 1 && a >= 'a' && a <= 'z' ? static_cast<unsigned char>(a - 32) : a;
        const unsigned char fb = nb == 1 && b >= 'a' && b <= 'z' ? static_cast<unsigned char>(b - 32) : b;
        if (fa != fb) return fa < fb ? -1 : 1;
        if (na != nb) return na < nb ? -1 : 1;
        if (na == 2 && x[i + 1] != y[j + 1])
            return static_cast<unsigned char>(x[i + 1]) < static_cast<unsigned char>(y[j + 1]) ? -1 : 1;
        i += na;
        j += nb;
    }
    if (i < x.size()) return 1;
    if (j < y.size()) return -1;
    return 0;
}

int CompareWorkNumbers(const std::string& a, const std::string& b) {
    const std::string_view ta = TrimView(a), tb = TrimView(b);
    int c = 0;
    if (IsAsciiText(ta) && IsAsciiText(tb)) c = CompareWorkNumberKeys(ta, tb);
    else c = CompareWorkNumberKeys(Utf8ToGbk(ta), Utf8ToGbk(tb));
    // "007" and "7", "a1" and "A1": still one order, for a stable listing.
    return c != 0 ? c : SignOf(a.compare(b));
}

}  // namespace kv
