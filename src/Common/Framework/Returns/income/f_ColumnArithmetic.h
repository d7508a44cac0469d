// One step of the income managers' whole-column change: "=" writes the
// operand as it stands; the full-width "＋", "－", "×", "÷" compute on an
// integer column (type 1) or an amount column (types 2 and 3) from the
// cell's text. Text that is no number counts as 0, a divisor as 1.
#pragma once

#include <string>

#include "f_Currency.h"
#include "f_SysUtils.h"

namespace kv {

class TColumnStep {
public:
    TColumnStep(std::string operation, int columnType, const std::string& operand)
        : op_(std::move(operation)), type_(columnType), operand_(operand) {
        const std::string v = Trim(operand);
        const bool divide = op_ == "÷";
        integer_ = StrToInt64Def(v, divide ? 1 : 0);
        if (!Currency::TryParse(v, amount_)) amount_ = divide ? Currency(1) : Currency();
    }

    const std::string& Operation() const { return op_; }

    // "÷" by a zero operand on a column it computes on.
    bool DividesByZero() const {
        if (op_ != "÷") return false;
        return (type_ == 1 && integer_ == 0) || (IsAmount() && amount_.IsZero());
    }

    // The cell's new text from its old one; false for an operation the
    // column does not support.
    bool Apply(const std::string& old, std::string& text) const {
        if (op_ == "=") {
            text = operand_;
            return true;
        }
        if (type_ == 1) {
            int64_t result = 0;
            if (!Compute(StrToInt64Def(Trim(old), 0), integer_, result)) return false;
            text = std::to_string(result);
            return true;
        }
        if (!IsAmount()) return false;
        Currency value;
        if (!Currency::TryParse(Trim(old), value)) value = Currency();
        Currency result;
        if (!ComputeAmount(value, result)) return false;
        text = result.ToShortString();
        return true;
    }

private:
    bool IsAmount() const { return type_ == 2 || type_ == 3; }

    // Integer division truncates towards zero.
    bool Compute(int64_t a, int64_t b, int64_t& out) const {
        if (op_ == "＋") out = a + b;
        else if (op_ == "－") out = a - b;
        else if (op_ == "×") out = a * b;
        else if (op_ == "÷") out = a / b;
        else return false;
        return true;
    }

    // Products and quotients rounded to four decimals, halves to even.
    bool ComputeAmount(Currency a, Currency& out) const {
        const __int128 s = Currency::Scale;
        if (op_ == "＋") out = a + amount_;
        else if (op_ == "－") out = a - amount_;
        else if (op_ == "×") out = Currency::FromRaw(HalfEven(__int128(a.Raw()) * amount_.Raw(), s));
        else if (op_ == "÷") out = Currency::FromRaw(HalfEven(__int128(a.Raw()) * s, amount_.Raw()));
        else return false;
        return true;
    }

    static int64_t HalfEven(__int128 n, __int128 d) {
        if (d < 0) n = -n, d = -d;
        __int128 q = n / d, r = n % d;
        if (r < 0) r += d, q -= 1;  // floor division, 0 <= r < d
        if (2 * r > d || (2 * r == d && (q & 1))) q += 1;
        return int64_t(q);
    }

    std::string op_;
    int type_;
    std::string operand_;
    int64_t integer_ = 0;
    Currency amount_;
};

}  // namespace kv
