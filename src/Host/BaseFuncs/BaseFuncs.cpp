#include "BaseFuncs.h"

#include "f_BusinessIntf.h"

namespace kvhost {
namespace {

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsLead(unsigned char c) { return c >= 0x81 && c <= 0xFE; }  // first byte of a GBK pair

int Sign(int v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

bool IsAscii(const std::string& s) {
    for (const char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// Natural order in the ANSI code page: runs of digits by their number, the
// rest character by character with a to z taken as capitals.
int NaturalCompare(const std::string& x, const std::string& y) {
    size_t i = 0, j = 0;
    while (i < x.size() && j < y.size()) {
        const unsigned char a = static_cast<unsigned char>(x[i]), b = static_cast<unsigned char>(y[j]);
        if (IsDigit(a) && IsDigit(b)) {
            size_t ie = i, je = j;
            while (ie < x.size() && IsDigit(static_cast<unsigned char>(x[ie]))) ++ie;
            while (je < y.size() && IsDigit(static_cast<unsigned char>(y[je]))) ++je;
            size_t is = i, js = j;
            while (is + 1 < ie && x[is] == '0') ++is;
            while (js + 1 < je && y[js] == '0') ++js;
            if (ie - is != je - js) return ie - is < je - js ? -1 : 1;
            if (const int c = x.compare(is, ie - is, y, js, je - js)) return Sign(c);
            i = ie;
            j = je;
            continue;
        }
        // A double-byte character compares as its two bytes, never folded.
        const size_t na = IsLead(a) && i + 1 < x.size() ? 2 : 1;
        const size_t nb = IsLead(b) && j + 1 < y.size() ? 2 : 1;
        std::string ca = x.substr(i, na), cb = y.substr(j, nb);
        if (na == 1 && a >= 'a' && a <= 'z') ca[0] = char(a - 32);
        if (nb == 1 && b >= 'a' && b <= 'z') cb[0] = char(b - 32);
        if (const int c = ca.compare(cb)) return Sign(c);
        i += na;
        j += nb;
    }
    if (i < x.size()) return 1;
    if (j < y.size()) return -1;
    return 0;
}

}  // namespace

int TBaseFuncs::CompareGH(const std::string& a, const std::string& b) {
    try {
        const std::string ta = kv::Trim(a), tb = kv::Trim(b);
        // ASCII reads the same in the code page: a sort of plain work
        // numbers converts nothing.
        if (IsAscii(ta) && IsAscii(tb)) {
            if (const int c = NaturalCompare(ta, tb)) return c;
        } else if (const int c = NaturalCompare(kv::Utf8ToGbk(ta), kv::Utf8ToGbk(tb))) {
            return c;
        }
        // "007" and "7", "a1" and "A1": still one order, for a stable listing.
        return Sign(a.compare(b));
    } catch (const std::exception& e) {
        kv::LogMethodError("TBaseFuncs.CompareGH", e);
        return Sign(a.compare(b));
    }
}

}  // namespace kvhost
