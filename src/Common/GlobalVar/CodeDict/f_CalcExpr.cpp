#include "f_CalcExpr.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace kv {
namespace {

const char kInvalidExpression[] = "输入算式不正确或者没有输入";

[[noreturn]] void Invalid() { throw ECalcError(kInvalidExpression); }

// ---- Exact decimal ------------------------------------------------------------

using u128 = unsigned __int128;

constexpr int kDigits = 15;
// The range of the double the formulas were written for: 0.d...d times 10^X.
constexpr int kMaxPointExp = 309;
constexpr int kMinPointExp = -323;

constexpr std::array<u128, 39> BuildPow10() {
    std::array<u128, 39> p{};
    p[0] = 1;
    for (size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
    return p;
}
constexpr std::array<u128, 39> kPow10 = BuildPow10();
constexpr u128 kCoefEnd = kPow10[kDigits];

// The digits of a non-zero m: from its bit length (log10 2 ~ 1233 / 4096),
// one power of ten to tell the two counts it allows apart.
int DigitCount(u128 m) {
    const uint64_t hi = uint64_t(m >> 64), lo = uint64_t(m);
    const int bits = hi ? 128 - __builtin_clzll(hi) : lo ? 64 - __builtin_clzll(lo) : 1;
    const int t = (bits * 1233) >> 12;
    return t + (t < static_cast<int>(kPow10.size()) && m >= kPow10[size_t(t)]);
}

// m / d and m % d for a divisor of 64 bits: the operands of the formulas are
// 15 digits and their quotients fit 64 bits, which one machine division
// gives; the library's 128-bit division is for the rest.
u128 DivideBy(u128 m, uint64_t d, uint64_t& remainder) {
    const uint64_t hi = uint64_t(m >> 64), lo = uint64_t(m);
    if (hi == 0) {
        remainder = lo % d;
        return lo / d;
    }
#if defined(__x86_64__)
    if (hi < d) {
        uint64_t q, r;
        __asm__("divq %4" : "=a"(q), "=d"(r) : "a"(lo), "d"(hi), "rm"(d));
        remainder = r;
        return q;
    }
#endif
    remainder = uint64_t(m % d);
    return m / d;
}

u128 DivideBy(u128 m, uint64_t d) {
    uint64_t remainder;
    return DivideBy(m, d, remainder);
}

// Coef * 10^Exp. A non-zero Coef has exactly 15 digits, so equal values have
// equal representations and the exponents order the magnitudes.
struct TDecimal {
    int64_t Coef = 0;
    int Exp = 0;

    bool IsZero() const { return Coef == 0; }
    bool Negative() const { return Coef < 0; }
    int Sign() const { return (Coef > 0) - (Coef < 0); }
};

// Rounded half away from zero to 15 significant digits; false when out of
// range, a value too small for the range becomes 0.
bool TryMake(bool negative, u128 m, int exp, TDecimal& out) {
    out = {};
    if (m == 0) return true;
    const int digits = DigitCount(m);
    if (digits > kDigits) {
        const int drop = digits - kDigits;
        // At most 39 digits: a 64-bit divisor drops up to 19 at once.
        m = drop - 1 <= 19 ? DivideBy(m, uint64_t(kPow10[size_t(drop - 1)])) : m / kPow10[size_t(drop - 1)];
        uint64_t last;
        m = DivideBy(m, 10, last);
        m += last >= 5;
        exp += drop;
        if (m == kCoefEnd) {
            m /= 10;
            ++exp;
        }
    } else {
        m *= kPow10[kDigits - digits];
        exp -= kDigits - digits;
    }
    const int pointExp = exp + kDigits;
    if (pointExp > kMaxPointExp) return false;
    if (pointExp < kMinPointExp) return true;
    const auto coef = static_cast<int64_t>(m);
    out = {negative ? -coef : coef, exp};
    return true;
}

TDecimal Make(bool negative, u128 m, int exp) {
    TDecimal d;
    if (!TryMake(negative, m, exp, d)) Invalid();
    return d;
}

TDecimal Make(__int128 v, int exp) { return Make(v < 0, static_cast<u128>(v < 0 ? -v : v), exp); }

u128 Magnitude(const TDecimal& d) { return static_cast<u128>(d.Coef < 0 ? -d.Coef : d.Coef); }

TDecimal Negate(const TDecimal& d) { return {-d.Coef, d.Exp}; }

TDecimal Add(const TDecimal& a, const TDecimal& b) {
    if (a.IsZero()) return b;
    if (b.IsZero()) return a;
    const TDecimal& hi = a.Exp >= b.Exp ? a : b;
    const TDecimal& lo = a.Exp >= b.Exp ? b : a;
    // The smaller is then below a thousandth of the larger's last digit.
    if (hi.Exp - lo.Exp > 17) return hi;
    const __int128 sum = __int128(hi.Coef) * __int128(kPow10[hi.Exp - lo.Exp]) + lo.Coef;
    return Make(sum, lo.Exp);
}

TDecimal Multiply(const TDecimal& a, const TDecimal& b) {
    return Make(a.Negative() != b.Negative(), Magnitude(a) * Magnitude(b), a.Exp + b.Exp);
}

TDecimal Divide(const TDecimal& a, const TDecimal& b) {
    if (b.IsZero()) Invalid();
    // 17 digits of quotient or more, so the first dropped digit is exact.
    const u128 q = DivideBy(Magnitude(a) * kPow10[17], uint64_t(Magnitude(b)));
    return Make(a.Negative() != b.Negative(), q, a.Exp - b.Exp - 17);
}

int Compare(const TDecimal& a, const TDecimal& b) {
    if (a.Coef == b.Coef && a.Exp == b.Exp) return 0;
    if (a.Sign() != b.Sign()) return a.Sign() < b.Sign() ? -1 : 1;
    const bool smaller = a.Exp != b.Exp ? a.Exp < b.Exp : Magnitude(a) < Magnitude(b);
    return smaller == (a.Sign() > 0) ? -1 : 1;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Optional sign, digits with an optional point, optional exponent.
bool TryParseDecimal(std::string_view s, TDecimal& out) {
    size_t i = 0;
    const bool negative = i < s.size() && s[i] == '-';
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    // One digit past the fifteen decides the rounding, the rest cannot.
    uint64_t m = 0;
    int kept = 0, exp = 0;
    bool anyDigit = false, point = false;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (!IsDigit(c)) break;
        anyDigit = true;
        if (m == 0 && c == '0') {
            if (point) --exp;
        } else if (kept <= kDigits) {
            m = m * 10 + uint64_t(c - '0');
            ++kept;
            if (point) --exp;
        } else if (!point) {
            ++exp;
        }
    }
    if (!anyDigit) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        const bool expNegative = i < s.size() && s[i] == '-';
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        if (i == s.size() || !IsDigit(s[i])) return false;
        int e = 0;
        for (; i < s.size() && IsDigit(s[i]); ++i) e = e < 100000 ? e * 10 + (s[i] - '0') : e;
        exp += expNegative ? -e : e;
    }
    return i == s.size() && TryMake(negative, m, exp, out);
}

TDecimal Number(std::string_view text) {
    TDecimal d;
    if (!TryParseDecimal(text, d)) Invalid();
    return d;
}

// General format: fixed unless the point would sit more than 15 digits to
// the right or more than 3 zeros to the left of the digits (then 1E-6).
std::string ToText(const TDecimal& d) {
    if (d.IsZero()) return "0";
    u128 m = Magnitude(d);
    int exp = d.Exp;
    while (m % 10 == 0) {
        m /= 10;
        ++exp;
    }
    std::string digits;
    for (; m; m /= 10) digits.insert(digits.begin(), char('0' + int(m % 10)));
    const int n = static_cast<int>(digits.size());
    const int pointExp = n + exp;
    std::string text = d.Negative() ? "-" : "";
    if (pointExp > kDigits || pointExp < -3) {
        text += digits[0];
        if (n > 1) (text += '.').append(digits, 1);
        return text + 'E' + std::to_string(pointExp - 1);
    }
    if (pointExp <= 0) return text + "0." + std::string(size_t(-pointExp), '0') + digits;
    if (pointExp >= n) return text + digits + std::string(size_t(pointExp - n), '0');
    return text + digits.substr(0, size_t(pointExp)) + '.' + digits.substr(size_t(pointExp));
}

// ---- Operators ------------------------------------------------------------------

enum Op {
    kOperand = 0,
    kAdd, kSub, kMul, kDiv, kOpen, kClose, kMark,
    kGreater, kLess, kGreaterEq, kLessEq, kEqual, kNotEqual,
    kAnd, kCond, kComma, kMax,
};

constexpr std::string_view kOpTexts[] = {"",   "+",  "-",  "*", "/",  "(", ")", "#", ">",
                                         "<",  ">=", "<=", "=", "<>", "&", ":", ",", "max("};

Op OpOf(std::string_view token) {
    for (int op = kAdd; op <= kMax; ++op)
        if (kOpTexts[op] == token) return static_cast<Op>(op);
    return kOperand;
}

// Rows and columns: + -, * /, (, ), #, comparisons, &, :, ",", max(.
constexpr int kGroupOf[] = {-1, 0, 0, 1, 1, 2, 3, 4, 5, 5, 5, 5, 5, 5, 6, 7, 8, 9};
constexpr const char* kRelation[10] = {
    "><<>>>>>><", ">><>>>>>><", "<<<=><<<<<", ">>=>>>>>>=", "<<<<<<<<<<",
    "<<<>>>>>><", "<<<>><>>><", "<<<>><<>><", "<<<=><<<<<", "<<<=><<<<<",
};

char Relation(Op top, Op incoming) {
    // The mark at the bottom of the stack was taken by a stray ")" or ",".
    if (top == kOperand) Invalid();
    return kRelation[kGroupOf[top]][kGroupOf[incoming]];
}

std::string Truth(bool b) { return b ? "1" : "0"; }

std::string Apply(Op op, const std::string& l, const std::string& r) {
    switch (op) {
        case kAdd:
            if (l.empty() || r.empty()) return l.empty() && r.empty() ? "0" : l + r;
            return ToText(Add(Number(l), Number(r)));
        case kSub:
            if (l.empty()) return ToText(Negate(Number(r)));
            return ToText(Add(Number(l), Negate(Number(r))));
        case kMul: return ToText(Multiply(Number(l), Number(r)));
        case kDiv: return ToText(Divide(Number(l), Number(r)));
        case kGreater: return Truth(Compare(Number(l), Number(r)) > 0);
        case kLess: return Truth(Compare(Number(l), Number(r)) < 0);
        case kGreaterEq: return Truth(Compare(Number(l), Number(r)) >= 0);
        case kLessEq: return Truth(Compare(Number(l), Number(r)) <= 0);
        case kEqual: return Truth(Compare(Number(l), Number(r)) == 0);
        case kNotEqual: return Truth(Compare(Number(l), Number(r)) != 0);
        case kAnd: return Truth(!Number(l).IsZero() && !Number(r).IsZero());
        case kCond: return Number(l).IsZero() ? "0" : r;
        default: Invalid();  // a parenthesis, mark, comma or max( left open
    }
}

// A ")" met its opening: a parenthesis closes, max( takes its arguments.
void CloseGroup(TCalcStack& ops, TCalcStack& operands) {
    std::string op = ops.Pop();
    if (op == "(") return;
    int count = 1;
    for (; op == ","; op = ops.Pop()) ++count;
    if (op != "max(") return;
    TDecimal best = Number(operands.Pop());
    for (int i = 1; i < count; ++i) {
        const TDecimal d = Number(operands.Pop());
        if (Compare(d, best) > 0) best = d;
    }
    operands.Push(ToText(best));
}

bool DigitOrPoint(char c) { return IsDigit(c) || c == '.'; }

bool Continues(std::string_view token, char c) {
    if (token.empty()) return true;
    if (token.find('-', 1) != std::string_view::npos || c == '-') return false;
    if (DigitOrPoint(token.back()) && DigitOrPoint(c)) return true;
    if (token == ">" && c == '=') return true;
    if (token == "<" && (c == '=' || c == '>')) return true;
    // "m", "ma", "max" grow into "max(".
    constexpr std::string_view kMaxText = "max(";
    for (size_t at = 0; at + token.size() < kMaxText.size(); ++at)
        if (kMaxText.substr(at, token.size()) == token && kMaxText[at + token.size()] == c) return true;
    return false;
}

}  // namespace

// ---- TCalcExpr ------------------------------------------------------------------

TCalcExpr::TCalcExpr(std::string_view expression) : text_(LowerCase(expression) + "#") {}

std::string_view TCalcExpr::NextToken() {
    if (next_ >= text_.size()) {
        atEnd_ = true;
        return {};
    }
    // Only a leading blank can be met inside a token, so the token is a
    // stretch of the text.
    size_t begin = next_, end = next_;
    do {
        if (text_[next_] == ' ')
            begin = end = next_ + 1;
        else
            end = next_ + 1;
        ++next_;
    } while (next_ < text_.size() &&
             Continues(std::string_view(text_).substr(begin, end - begin), text_[next_]));
    return std::string_view(text_).substr(begin, end - begin);
}

// ---- TCalcStack -----------------------------------------------------------------

std::string TCalcStack::Pop() {
    if (items_.empty()) return {};
    std::string top = std::move(items_.back());
    items_.pop_back();
    return top;
}

const std::string& TCalcStack::Top() const {
    static const std::string kEmpty;
    return items_.empty() ? kEmpty : items_.back();
}

// ---- Calc -------------------------------------------------------------------

std::string Calc(std::string_view expression) {
    TDecimal unused;
    if (TryParseDecimal(expression, unused)) return std::string(expression);
    TCalcExpr expr(expression);
    TCalcStack ops, operands;
    ops.Push("#");
    std::string_view token = expr.NextToken();
    while (!(token == "#" && ops.Top() == "#") && !expr.AtEnd()) {
        const Op op = OpOf(token);
        if (op == kOperand) {
            operands.Push(std::string(token));
            token = expr.NextToken();
            continue;
        }
        switch (Relation(OpOf(ops.Top()), op)) {
            case '<':
                ops.Push(std::string(token));
                token = expr.NextToken();
                break;
            case '=':
                CloseGroup(ops, operands);
                token = expr.NextToken();
                break;
            default: {
                const Op top = OpOf(ops.Pop());
                const std::string r = operands.Pop();
                const std::string l = operands.Pop();
                operands.Push(Apply(top, l, r));
            }
        }
    }
    return operands.Top();
}

}  // namespace kv

// ---- TCalcProgram ---------------------------------------------------------------

namespace kv {
namespace {

using TStep = TCalcProgram::TStep;

// The marker the name is read as: a token of its own wherever the name is
// bounded by an operator, a blank or an end, as the amount's digits are.
constexpr char kAmountMark = '\x01';

bool BoundsAName(char c) { return std::string_view("+-*/()#><=&:, ").find(c) != std::string_view::npos; }

// Only these make up a number text; a text holding anything else never is one.
bool InNumberText(char c) { return IsDigit(c) || std::string_view(".eE+-").find(c) != std::string_view::npos; }

// A number as Currency::ToShortString writes one: digits with an optional
// point and digits, after an optional "-".
bool IsPlainAmount(std::string_view a) {
    if (!a.empty() && a[0] == '-') a.remove_prefix(1);
    if (a.empty() || !IsDigit(a[0])) return false;
    bool point = false;
    for (char c : a) {
        if (c == '.' && !point) point = true;
        else if (!IsDigit(c)) return false;
    }
    return IsDigit(a.back());
}

// A value while a program runs: nothing (an empty stack), a text as
// written, or a computed number, whose text is ToText of it.
struct TValue {
    enum { None, Text, Decimal } Kind = None;
    std::string_view Written;
    bool Number = false;  // Written reads as a number
    TDecimal Value;

    TDecimal Num() const {
        if (Kind == Decimal || (Kind == Text && Number)) return Value;
        Invalid();
    }
    std::string Out() const { return Kind == Decimal ? ToText(Value) : std::string(Written); }
};

TValue Computed(TDecimal d) { return {TValue::Decimal, {}, true, d}; }
TValue TruthValue(bool b) { return Computed(Make(false, b ? 1 : 0, 0)); }

// Apply of the reading, on values instead of texts.
TValue ApplyValue(Op op, const TValue& l, const TValue& r) {
    switch (op) {
        case kAdd:
            if (l.Kind == TValue::None || r.Kind == TValue::None)
                return l.Kind == TValue::None && r.Kind == TValue::None ? Computed({}) : l.Kind == TValue::None ? r : l;
            return Computed(Add(l.Num(), r.Num()));
        case kSub:
            if (l.Kind == TValue::None) return Computed(Negate(r.Num()));
            return Computed(Add(l.Num(), Negate(r.Num())));
        case kMul: return Computed(Multiply(l.Num(), r.Num()));
        case kDiv: return Computed(Divide(l.Num(), r.Num()));
        case kGreater: return TruthValue(Compare(l.Num(), r.Num()) > 0);
        case kLess: return TruthValue(Compare(l.Num(), r.Num()) < 0);
        case kGreaterEq: return TruthValue(Compare(l.Num(), r.Num()) >= 0);
        case kLessEq: return TruthValue(Compare(l.Num(), r.Num()) <= 0);
        case kEqual: return TruthValue(Compare(l.Num(), r.Num()) == 0);
        case kNotEqual: return TruthValue(Compare(l.Num(), r.Num()) != 0);
        case kAnd: return TruthValue(!l.Num().IsZero() && !r.Num().IsZero());
        case kCond: return l.Num().IsZero() ? Computed({}) : r;
        default: Invalid();
    }
}

// Currency::TryParse of ToText(d), without the text: the value rounded half
// away from zero to four decimals; false past the range, or where ToText
// writes an exponent TryParse does not take.
bool ToMoney(const TDecimal& d, Currency& out) {
    if (d.IsZero()) {
        out = Currency();
        return true;
    }
    const int pointExp = kDigits + d.Exp;
    if ((pointExp > kDigits || pointExp < -3) && (pointExp - 1 > 40 || pointExp - 1 < -40)) return false;
    constexpr u128 kMax = u128(INT64_MAX);
    u128 m = Magnitude(d);
    const int shift = d.Exp + 4;
    if (shift >= 0) {
        for (int i = 0; i < shift; ++i)
            if ((m *= 10) > kMax) return false;
    } else {
        m = -shift >= int(kPow10.size()) ? 0
            : -shift <= 19             ? DivideBy(m + kPow10[size_t(-shift)] / 2, uint64_t(kPow10[size_t(-shift)]))
                                       : (m + kPow10[size_t(-shift)] / 2) / kPow10[size_t(-shift)];
    }
    if (m > kMax) return false;
    out = Currency::FromRaw(d.Negative() ? -int64_t(m) : int64_t(m));
    return true;
}

}  // namespace

struct TCalcProgram::TTokens {
    struct TToken {
        Op Kind;
        std::string Text;
        bool IsAmount;
    };
    std::vector<TToken> Items;
};

TCalcProgram::TCalcProgram(std::string_view expression, std::string_view name)
    : text_(expression), name_(name) {
    compiled_ = !name_.empty() && Compile(LowerCase(expression));
}

bool TCalcProgram::Compile(const std::string& lowered) {
    const std::string name = LowerCase(name_);
    if (lowered == name) return identity_ = true;
    // The name read as the marker, where it is bounded as a number would be.
    std::string marked;
    bool numberText = true;
    for (size_t i = 0; i < lowered.size();) {
        if (lowered.compare(i, name.size(), name) == 0) {
            const bool bounded = (i == 0 || BoundsAName(lowered[i - 1])) &&
                                 (i + name.size() == lowered.size() || BoundsAName(lowered[i + name.size()]));
            if (!bounded) return false;
            marked += kAmountMark;
            i += name.size();
            continue;
        }
        numberText = numberText && InNumberText(lowered[i]);
        marked += lowered[i++];
    }
    if (numberText) return false;
    TCalcExpr expr(marked);
    TTokens positive, negative;
    for (std::string_view t = expr.NextToken(); !expr.AtEnd(); t = expr.NextToken()) {
        const bool amount = t.find(kAmountMark) != std::string_view::npos;
        if (amount && t.size() != 1) return false;
        if (amount) negative.Items.push_back({kSub, "-", false});
        positive.Items.push_back({OpOf(t), std::string(t), amount});
        negative.Items.push_back(positive.Items.back());
    }
    positive_ = Read(positive);
    negative_ = Read(negative);
    linear_ = ReadLinear();
    if (linear_) PrepareExact();
    return true;
}

bool TCalcProgram::ReadLinear() {
    const std::vector<TStep>& s = positive_;
    const auto number = [&s](size_t i) { return s[i].Kind == TStep::Constant && s[i].Number; };
    const auto applies = [&s](size_t i, int left, int right) {
        return s[i].Kind == TStep::Apply && s[i].Left == left && s[i].Right == right;
    };
    if (s.size() < 3 || s[0].Kind != TStep::Amount || !number(1) || !applies(2, 0, 1) || s[2].Op != kMul) return false;
    factorCoef_ = s[1].Coef;
    factorExp_ = s[1].Exp;
    if (s.size() == 3) return true;
    if (s.size() != 5 || !number(3) || !applies(4, 2, 3) || (s[4].Op != kAdd && s[4].Op != kSub)) return false;
    linearOffset_ = true;
    linearSubtracts_ = s[4].Op == kSub;
    offsetCoef_ = s[3].Coef;
    offsetExp_ = s[3].Exp;
    return true;
}

namespace {

// (v + 10^n / 2) / 10^n for n of 1 to 18: each power a constant, which the
// compiler divides by with a multiplication; a machine division by a power
// read at the run is most of a linear formula's time.
template <size_t... N>
uint64_t RoundedByPow10(uint64_t v, size_t n, std::index_sequence<N...>) {
    uint64_t q = 0;
    ((n == N + 1 ? (q = (v + uint64_t(kPow10[N + 1]) / 2) / uint64_t(kPow10[N + 1]), true) : false) || ...);
    return q;
}
uint64_t RoundedByPow10(uint64_t v, size_t n) { return RoundedByPow10(v, n, std::make_index_sequence<18>()); }

// A coefficient and exponent without the coefficient's trailing zeros.
void Reduce(int64_t coef, int exp, int64_t& reduced, int& reducedExp) {
    while (coef != 0 && coef % 10 == 0) {
        coef /= 10;
        ++exp;
    }
    reduced = coef;
    reducedExp = coef == 0 ? 0 : exp;
}

}  // namespace

void TCalcProgram::PrepareExact() {
    Reduce(factorCoef_, factorExp_, exactFactor_, exactFactorExp_);
    int64_t offset = 0;
    if (linearOffset_) Reduce(offsetCoef_, offsetExp_, offset, exactOffsetExp_);
    exactOffset_ = linearSubtracts_ ? -offset : offset;
}

bool TCalcProgram::RunExact(int64_t raw, Currency& money) const {
    // Below 10^15 each value has at most the arithmetic's fifteen digits,
    // so neither the amount's reading, nor the product, nor the sum rounds,
    // and money is the exact value rounded half away from zero.
    constexpr __int128 kExact = 1000000000000000;
    constexpr int kLowest = -22, kHighest = 2;
    const int productExp = exactFactorExp_ - 4;
    if (raw >= kExact || productExp < kLowest || productExp > kHighest || exactOffsetExp_ < kLowest ||
        exactOffsetExp_ > kHighest)
        return false;
    const __int128 product = __int128(raw) * exactFactor_;
    if (product >= kExact || product <= -kExact) return false;
    // The two at the lower exponent: one shifted past fifteen digits makes
    // a sum of more than fifteen.
    const int exp = exactOffset_ == 0 ? productExp : std::min(productExp, exactOffsetExp_);
    const int productShift = productExp - exp, offsetShift = exactOffset_ == 0 ? 0 : exactOffsetExp_ - exp;
    if (productShift > 15 || offsetShift > 15) return false;
    const __int128 sum = product * __int128(kPow10[size_t(productShift)]) +
                         (exactOffset_ == 0 ? 0 : __int128(exactOffset_) * __int128(kPow10[size_t(offsetShift)]));
    if (sum >= kExact || sum <= -kExact) return false;
    const u128 magnitude = u128(sum < 0 ? -sum : sum);
    u128 m;
    if (exp >= -4) {
        m = magnitude * kPow10[size_t(exp + 4)];
    } else {
        m = RoundedByPow10(uint64_t(magnitude), size_t(-4 - exp));
    }
    // Past the range of money: the arithmetic tells why.
    if (m > u128(INT64_MAX)) return false;
    money = Currency::FromRaw(sum < 0 ? -int64_t(m) : int64_t(m));
    return true;
}

// Calc's reading of the tokens, with the steps of its values kept instead
// of the values.
std::vector<TStep> TCalcProgram::Read(const TTokens& tokens) {
    std::vector<TStep> steps;
    std::vector<Op> ops{kMark};
    std::vector<int> operands;
    const auto push = [&](TStep step) {
        steps.push_back(std::move(step));
        return int(steps.size()) - 1;
    };
    const auto popOperand = [&] {
        if (operands.empty()) return push({TStep::Nothing});
        const int top = operands.back();
        operands.pop_back();
        return top;
    };
    const auto popOp = [&] {
        if (ops.empty()) return kOperand;
        const Op top = ops.back();
        ops.pop_back();
        return top;
    };
    const auto topOp = [&] { return ops.empty() ? kOperand : ops.back(); };
    size_t next = 0;
    bool atEnd = false;
    const auto nextToken = [&]() -> const TTokens::TToken* {
        if (next >= tokens.Items.size()) {
            atEnd = true;
            return nullptr;
        }
        return &tokens.Items[next++];
    };
    try {
        const TTokens::TToken* token = nextToken();
        while (!atEnd && !(token->Kind == kMark && topOp() == kMark)) {
            const Op op = token->Kind;
            if (op == kOperand) {
                if (token->IsAmount) {
                    operands.push_back(push({TStep::Amount}));
                } else {
                    TStep c{TStep::Constant};
                    c.Text = token->Text;
                    TDecimal d;
                    c.Number = TryParseDecimal(c.Text, d);
                    c.Coef = d.Coef;
                    c.Exp = d.Exp;
                    operands.push_back(push(std::move(c)));
                }
                token = nextToken();
                continue;
            }
            switch (Relation(topOp(), op)) {
                case '<':
                    ops.push_back(op);
                    token = nextToken();
                    break;
                case '=': {
                    Op open = popOp();
                    if (open != kOpen) {
                        int count = 1;
                        for (; open == kComma; open = popOp()) ++count;
                        if (open == kMax) {
                            TStep max{TStep::Max};
                            for (int i = 0; i < count; ++i) max.Args.push_back(popOperand());
                            operands.push_back(push(std::move(max)));
                        }
                    }
                    token = nextToken();
                    break;
                }
                default: {
                    TStep apply{TStep::Apply};
                    apply.Op = popOp();
                    apply.Right = popOperand();
                    apply.Left = popOperand();
                    operands.push_back(push(std::move(apply)));
                }
            }
        }
    } catch (const ECalcError&) {
        push({TStep::Fail});
        return steps;
    }
    // The result: the top of the stack, nothing when it is empty.
    if (operands.empty()) push({TStep::Nothing});
    else if (operands.back() != int(steps.size()) - 1) {
        TStep top{TStep::Copy};
        top.Left = operands.back();
        push(std::move(top));
    }
    return steps;
}

std::string TCalcProgram::Run(std::string_view amount) const {
    std::string text;
    bool isMoney = false;
    RunInto(amount, text, nullptr, isMoney);
    return text;
}

bool TCalcProgram::RunMoney(std::string_view amount, Currency& money) const {
    std::string text;
    bool isMoney = false;
    if (RunInto(amount, text, &money, isMoney)) return isMoney;
    return Currency::TryParse(Trim(text), money);
}

namespace {

// The value of the steps with the amount's value in place of the amount.
TValue RunSteps(const std::vector<TStep>& steps, const TValue& amountValue) {
    // The steps of a formula are a handful: their values stay on the stack,
    // each written by its step before any later step reads it, so the
    // room is not cleared first (a run is a few steps, the room 24).
    constexpr size_t kFew = 24;
    static_assert(std::is_aggregate_v<TValue> && std::is_trivially_copyable_v<TValue>);
    alignas(TValue) unsigned char few[kFew * sizeof(TValue)];
    std::vector<TValue> many(steps.size() > kFew ? steps.size() : 0);
    TValue* const values = steps.size() > kFew ? many.data() : reinterpret_cast<TValue*>(few);
    for (size_t i = 0; i < steps.size(); ++i) {
        const TStep& s = steps[i];
        TValue& v = values[i];
        switch (s.Kind) {
            case TStep::Constant: v = {TValue::Text, s.Text, s.Number, {s.Coef, s.Exp}}; break;
            case TStep::Amount: v = amountValue; break;
            case TStep::Nothing: v = TValue{}; break;
            case TStep::Apply: v = ApplyValue(Op(s.Op), values[size_t(s.Left)], values[size_t(s.Right)]); break;
            case TStep::Copy: v = values[size_t(s.Left)]; break;
            case TStep::Max: {
                TDecimal best = values[size_t(s.Args[0])].Num();
                for (size_t a = 1; a < s.Args.size(); ++a) {
                    const TDecimal d = values[size_t(s.Args[a])].Num();
                    if (Compare(d, best) > 0) best = d;
                }
                v = Computed(best);
                break;
            }
            case TStep::Fail: Invalid();
        }
    }
    return values[steps.size() - 1];
}

}  // namespace

bool TCalcProgram::RunInto(std::string_view amount, std::string& text, Currency* money, bool& isMoney) const {
    isMoney = false;
    if (identity_ && IsPlainAmount(amount)) {
        text = std::string(amount);
        return false;
    }
    if (!compiled_ || !IsPlainAmount(amount)) {
        text = Calc(StringReplace(text_, name_, amount, true, true));
        return false;
    }
    const bool negative = amount[0] == '-';
    const std::string_view digits = negative ? amount.substr(1) : amount;
    TValue amountValue{TValue::Text, digits, true, {}};
    amountValue.Number = TryParseDecimal(digits, amountValue.Value);
    const TValue result = RunSteps(negative ? negative_ : positive_, amountValue);
    if (money && result.Kind == TValue::Decimal) {
        isMoney = ToMoney(result.Value, *money);
        return true;
    }
    text = result.Out();
    return false;
}

// ---- TCalcAmount ------------------------------------------------------------------

void TCalcAmount::ReadDigits() const {
    if (digitsRead_) return;
    digitsRead_ = true;
    const int64_t raw = amount_.Raw();
    const u128 magnitude = raw < 0 ? u128(0) - u128(raw) : u128(raw);
    // What the digits of ToShortString read as: the same rounding to 15 digits.
    TDecimal d;
    TryMake(false, magnitude, -4, d);
    coef_ = d.Coef;
    exp_ = d.Exp;
}

const std::string& TCalcAmount::Text() const {
    if (text_.empty()) text_ = amount_.ToShortString();
    return text_;
}

bool TCalcProgram::RunMoney(const TCalcAmount& amount, Currency& money) const {
    // The identity and the texts read at each run keep to the written amount.
    if (identity_ || !compiled_) return RunMoney(amount.Text(), money);
    const bool negative = amount.amount_.Raw() < 0;
    if (linear_ && !negative) {
        if (RunExact(amount.amount_.Raw(), money)) return true;
        amount.ReadDigits();
        // What the steps' Apply gives, by the same arithmetic.
        TDecimal value = Multiply({amount.coef_, amount.exp_}, {factorCoef_, factorExp_});
        if (linearOffset_) {
            const TDecimal offset{offsetCoef_, offsetExp_};
            value = Add(value, linearSubtracts_ ? Negate(offset) : offset);
        }
        return ToMoney(value, money);
    }
    // The digits' text is needed only where the result is the amount as
    // written: such a run goes the written way.
    amount.ReadDigits();
    const TValue amountValue{TValue::Text, {}, true, {amount.coef_, amount.exp_}};
    const TValue result = RunSteps(negative ? negative_ : positive_, amountValue);
    if (result.Kind != TValue::Decimal) return RunMoney(amount.Text(), money);
    return ToMoney(result.Value, money);
}

}  // namespace kv
