#include "f_Currency.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace kv {
namespace {

constexpr int64_t kPow10[] = {1, 10, 100, 1000, 10000};

}  // namespace

int64_t DivRoundHalfAwayWide(__int128 a, __int128 b) {
    const bool neg = (a < 0) != (b < 0);
    if (a < 0) a = -a;
    if (b < 0) b = -b;
    __int128 q = a / b;
    if ((a % b) * 2 >= b) ++q;
    return static_cast<int64_t>(neg ? -q : q);
}

Currency MulDivRound2(Currency a, int64_t num, int64_t den) {
    if (den == 0) return {};
    // raw units: a.raw × num / den, then to whole cents (100 raw).
    return Currency::FromRaw(DivRoundHalfAway(__int128(a.Raw()) * num, __int128(den) * 100) * 100);
}

Currency MulDivRound2(Currency a, Currency b, Currency c) {
    if (c.IsZero()) return {};
    return Currency::FromRaw(DivRoundHalfAway(__int128(a.Raw()) * b.Raw(), __int128(c.Raw()) * 100) * 100);
}

Currency Currency::FromDouble(double v) {
    // A value of at most four decimals that comes back as itself is what
    // its text below would give: below 1e11 a double is finer than the
    // 15 digits printed, so that amount is the text's nearest value. Most
    // amounts read from the database are such.
    if (std::fabs(v) < 1e11) {
        const int64_t raw = std::llround(v * Scale);
        if (double(raw) / Scale == v) return FromRaw(raw);
    }
    // Through the shortest decimal text, so 0.1 + 0.2 style noise does not
    // tip a half the wrong way.
    // to_chars, not printf: the point must not follow LC_NUMERIC.
    char buf[64];
    *std::to_chars(buf, buf + sizeof buf - 1, v, std::chars_format::general, 15).ptr = '\0';
    Currency c;
    if (TryParse(buf, c)) return c;
    return FromRaw(static_cast<int64_t>(std::llround(v * Scale)));
}

bool Currency::TryParse(const std::string& text, Currency& out) {
    const char* p = text.c_str();
    bool neg = false;
    if (*p == '+' || *p == '-') neg = *p++ == '-';
    __int128 mant = 0;
    int digits = 0, fracDigits = 0;
    bool point = false;
    for (;; ++p) {
        if (*p >= '0' && *p <= '9') {
            if (mant < (__int128(1) << 100)) {
                mant = mant * 10 + (*p - '0');
                if (point) ++fracDigits;
            } else if (!point) {
                return false;
            }
            ++digits;
        } else if (*p == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digits == 0) return false;
    int exp = 0;
    if (*p == 'e' || *p == 'E') {
        ++p;
        bool eneg = false;
        if (*p == '+' || *p == '-') eneg = *p++ == '-';
        if (*p < '0' || *p > '9') return false;
        while (*p >= '0' && *p <= '9') {
            exp = exp * 10 + (*p++ - '0');
            if (exp > 40) return false;
        }
        if (eneg) exp = -exp;
    }
    if (*p != '\0') return false;
    // value = mant * 10^(exp - fracDigits); we need value * 10^4.
    int shift = exp - fracDigits + 4;
    constexpr __int128 kMax = INT64_MAX;
    __int128 scaled = mant;
    if (shift >= 0) {
        for (int i = 0; i < shift; ++i) {
            scaled *= 10;
            if (scaled > kMax) return false;
        }
    } else {
        __int128 div = 1;
        for (int i = 0; i < -shift && div < (__int128(1) << 110); ++i) div *= 10;
        scaled = (scaled + div / 2) / div;
    }
    if (scaled > kMax) return false;
    out = FromRaw(static_cast<int64_t>(neg ? -scaled : scaled));
    return true;
}

Currency Currency::Round(int decimals) const {
    if (decimals >= 4) return *this;
    // Cents, nearly every call: a division by a constant.
    if (decimals == 2) return FromRaw(DivRoundHalfAway(raw_, 100) * 100);
    if (decimals < 0) decimals = 0;
    const int64_t unit = kPow10[4 - decimals];
    return FromRaw(DivRoundHalfAway(raw_, unit) * unit);
}

Currency Currency::Trunc(int decimals) const {
    if (decimals >= 4) return *this;
    if (decimals < 0) decimals = 0;
    const int64_t unit = kPow10[4 - decimals];
    return FromRaw(raw_ / unit * unit);
}

// Made in place from the end, as ToShortString: every amount a grid shows
// is written so.
std::string Currency::ToString(int decimals) const {
    if (decimals == 2) return CentsText();
    if (decimals > 4) decimals = 4;
    if (decimals < 0) decimals = 0;
    const int64_t r = Round(decimals).raw_;
    const uint64_t a = r < 0 ? uint64_t(0) - uint64_t(r) : uint64_t(r);
    char buf[32];
    char* const end = buf + sizeof buf;
    char* p = end;
    if (decimals > 0) {
        uint64_t frac = (a % Scale) / uint64_t(kPow10[4 - decimals]);
        for (int d = 0; d < decimals; ++d, frac /= 10) *--p = char('0' + frac % 10);
        *--p = '.';
    }
    uint64_t whole = a / Scale;
    do {
        *--p = char('0' + whole % 10);
        whole /= 10;
    } while (whole != 0);
    if (r < 0) *--p = '-';
    return std::string(p, end);
}

namespace {

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes v < 100 as two digits at p.
inline void WritePair(char* p, unsigned v) { std::memcpy(p, kDigitPairs + 2 * v, 2); }

// The number of decimal digits of v, at least one: from its bit length, one
// comparison instead of a loop.
inline size_t DecimalDigits(uint64_t v) {
    static constexpr uint64_t kPowers[] = {1,
                                           10,
                                           100,
                                           1000,
                                           10000,
                                           100000,
                                           1000000,
                                           10000000,
                                           100000000,
                                           1000000000,
                                           10000000000,
                                           100000000000,
                                           1000000000000,
                                           10000000000000,
                                           100000000000000,
                                           1000000000000000,
                                           10000000000000000,
                                           100000000000000000,
                                           1000000000000000000,
                                           10000000000000000000u};
    v |= 1;
    const size_t t = size_t(std::bit_width(v) * 1233) >> 12;  // log10(2) ~ 1233/4096: t or t+1 digits
    return t + (v >= kPowers[t]);
}

// Writes v (of the given number of digits) ending at end, two digits at a
// time; in 32 bits when it fits, as nearly every amount's whole part does.
template <class U>
inline void WriteDigits(char* end, U v) {
    while (v >= 100) {
        const U q = v / 100;
        end -= 2;
        WritePair(end, unsigned(v - q * 100));
        v = q;
    }
    if (v >= 10) WritePair(end - 2, unsigned(v));
    else end[-1] = char('0' + v);
}

// "0.00", made in the caller's result.
[[gnu::always_inline]] inline std::string NoughtText() {
    std::string text(4, '0');
    text[1] = '.';
    return text;
}

}  // namespace

// ToString(2), nearly every amount shown: the cents rounded half away from
// zero, the digits written by pairs straight into the result, sized once.
// The whole part is divided out of the same sum as the cents, not out of
// the cents, so neither division waits on the other; written into a buffer
// and copied, the copy's wide reads of the byte-wise stores stalled.
std::string Currency::CentsText() const {
    // Nought to the cent, as most amounts of a wage grid are (the
    // deductions and allowances few persons have): a text of its own.
    if (raw_ > -50 && raw_ < 50) return NoughtText();
    const uint64_t m = (raw_ < 0 ? uint64_t(0) - uint64_t(raw_) : uint64_t(raw_)) + 50;
    const uint64_t cents = m / 100, whole = m / 10000;
    const bool negative = raw_ < 0 && cents != 0;
    std::string text(size_t(negative) + DecimalDigits(whole) + 3, '-');
    char* const end = text.data() + text.size();
    WritePair(end - 2, unsigned(cents - whole * 100));
    end[-3] = '.';
    if (whole <= UINT32_MAX) WriteDigits(end - 3, uint32_t(whole));
    else WriteDigits(end - 3, whole);
    return text;
}

// ToString(4) without its trailing zeros and point, made in place: the
// documents carry every amount so.
std::string Currency::ToShortString() const {
    const uint64_t a = raw_ < 0 ? uint64_t(0) - uint64_t(raw_) : uint64_t(raw_);
    uint64_t whole = a / Scale, frac = a % Scale;
    char buf[32];
    char* const end = buf + sizeof buf;
    char* p = end;
    if (frac != 0) {
        int digits = 4;
        for (; frac % 10 == 0; frac /= 10) --digits;
        for (; digits > 0; --digits, frac /= 10) *--p = char('0' + frac % 10);
        *--p = '.';
    }
    do *--p = char('0' + whole % 10);
    while ((whole /= 10) != 0);
    if (raw_ < 0) *--p = '-';
    return std::string(p, end);
}

std::string Currency::ToGroupedString() const {
    const std::string plain = ToString(2);
    const size_t sign = plain[0] == '-' ? 1 : 0, point = plain.find('.');
    std::string out = plain.substr(0, sign);
    for (size_t i = sign; i < point; ++i) {
        if (i > sign && (point - i) % 3 == 0) out += ',';
        out += plain[i];
    }
    return out + plain.substr(point);
}

Currency operator*(Currency a, Currency b) {
    return Currency::FromRaw(DivRoundHalfAway(__int128(a.raw_) * b.raw_, Currency::Scale));
}

Currency operator/(Currency a, Currency b) {
    if (b.raw_ == 0) throw std::domain_error("Currency division by zero");
    return Currency::FromRaw(DivRoundHalfAway(__int128(a.raw_) * Currency::Scale, b.raw_));
}

Currency operator/(Currency a, int64_t k) {
    if (k == 0) throw std::domain_error("Currency division by zero");
    return Currency::FromRaw(DivRoundHalfAway(a.raw_, k));
}

}  // namespace kv
