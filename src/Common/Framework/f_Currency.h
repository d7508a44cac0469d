// Fixed-point money with four decimals (an integer count of 1/10000).
#pragma once

#include <cstdint>
#include <compare>
#include <string>

namespace kv {

class Currency {
public:
    static constexpr int64_t Scale = 10000;

    constexpr Currency() = default;
    constexpr Currency(int v) : raw_(int64_t(v) * Scale) {}
    constexpr Currency(int64_t v) : raw_(v * Scale) {}

    static constexpr Currency FromRaw(int64_t raw) {
        Currency c;
        c.raw_ = raw;
        return c;
    }
    // Nearest four-decimal value, halves away from zero.
    static Currency FromDouble(double v);
    // Decimal text with optional sign, digits, point and exponent; more than
    // four decimals are rounded half away from zero. False on anything else.
    static bool TryParse(const std::string& text, Currency& out);

    constexpr int64_t Raw() const { return raw_; }
    double ToDouble() const { return double(raw_) / Scale; }
    bool IsZero() const { return raw_ == 0; }

    // Rounded to `decimals` (0..4) places, halves away from zero.
    Currency Round(int decimals = 2) const;
    // Truncated towards zero to `decimals` places.
    Currency Trunc(int decimals = 0) const;
    // Fixed text with exactly `decimals` places after rounding half away.
    std::string ToString(int decimals = 2) const;
    // Shortest text: no trailing zeros after the point ("12.5", "3").
    std::string ToShortString() const;
    // Two places with thousands separators ("1,234.50", "-1,000.00"), the
    // form printed vouchers show amounts in.
    std::string ToGroupedString() const;

    Currency operator-() const { return FromRaw(-raw_); }
    Currency& operator+=(Currency o) { raw_ += o.raw_; return *this; }
    Currency& operator-=(Currency o) { raw_ -= o.raw_; return *this; }
    friend Currency operator+(Currency a, Currency b) { return a += b; }
    friend Currency operator-(Currency a, Currency b) { return a -= b; }
    // Products and quotients are rounded to four decimals, halves away from zero.
    friend Currency operator*(Currency a, Currency b);
    friend Currency operator/(Currency a, Currency b);
    friend Currency operator*(Currency a, int64_t k) { return FromRaw(a.raw_ * k); }
    friend Currency operator*(Currency a, int k) { return FromRaw(a.raw_ * k); }
    friend Currency operator/(Currency a, int64_t k);
    friend Currency operator/(Currency a, int k) { return a / int64_t(k); }
    friend constexpr auto operator<=>(Currency a, Currency b) = default;
    friend constexpr bool operator==(Currency a, Currency b) = default;

private:
    std::string CentsText() const;

    int64_t raw_ = 0;
};

// a / b rounded half away from zero past 64 bits.
int64_t DivRoundHalfAwayWide(__int128 a, __int128 b);

// a / b rounded half away from zero, in 128 bits. Always inline: amounts
// times rates fit 64 bits, where the machine's division (a product, for a
// constant divisor) stands in for the library's 128-bit one.
[[gnu::always_inline]] inline int64_t DivRoundHalfAway(__int128 a, __int128 b) {
    if (a >= INT64_MIN && a <= INT64_MAX && b > 0 && b <= INT64_MAX) {
        const int64_t n = static_cast<int64_t>(a);
        const uint64_t m = n < 0 ? 0 - uint64_t(n) : uint64_t(n), d = uint64_t(b);
        uint64_t q = m / d;
        if ((m % d) * 2 >= d) ++q;
        return n < 0 ? int64_t(0 - q) : int64_t(q);
    }
    return DivRoundHalfAwayWide(a, b);
}
// round2(a × num / den), formed exactly and rounded half away from zero; 0
// when den is 0.
Currency MulDivRound2(Currency a, int64_t num, int64_t den);
// round2(a × b / c) for amounts; 0 when c is 0.
Currency MulDivRound2(Currency a, Currency b, Currency c);

inline Currency Max(Currency a, Currency b) { return a < b ? b : a; }
inline Currency Min(Currency a, Currency b) { return a < b ? a : b; }

}  // namespace kv
