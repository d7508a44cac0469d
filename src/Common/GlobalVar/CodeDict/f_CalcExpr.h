// Evaluator of the short arithmetic texts of the tax formulas ("case"
// conditions, tax, rate and quick-deduction expressions) once the named
// quantities in them have been replaced by numbers. Values travel as decimal
// texts and are computed as exact decimals rounded to 15 significant digits.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "f_Currency.h"
#include "f_SysUtils.h"

namespace kv {

// An operand that is not a number, a division by zero, a malformed
// expression or a result out of range.
class ECalcError : public Exception {
    using Exception::Exception;
};

// The tokenizer of one expression, lower-cased and ended by "#".
class TCalcExpr {
public:
    explicit TCalcExpr(std::string_view expression);

    // Empty once past the end, which sets AtEnd. Valid while the tokenizer
    // lives.
    std::string_view NextToken();

    const std::string& Text() const { return text_; }
    // 1-based, the next character to read.
    int Position() const { return static_cast<int>(next_) + 1; }
    int Length() const { return static_cast<int>(text_.size()); }
    bool AtEnd() const { return atEnd_; }

private:
    std::string text_;
    size_t next_ = 0;
    bool atEnd_ = false;
};

class TCalcStack {
public:
    void Push(std::string text) { items_.push_back(std::move(text)); }
    // The empty text when the stack is empty.
    std::string Pop();
    const std::string& Top() const;

private:
    std::vector<std::string> items_;
};

// The value of the expression as a number text; a number text is returned
// as written. Raises ECalcError.
std::string Calc(std::string_view expression);

// An amount of money read once for every program run on it: its value as
// an exact decimal and its text (as Currency::ToShortString writes it), each
// only where a run needs it (most runs work on the four-decimal amount).
class TCalcAmount {
public:
    explicit TCalcAmount(Currency amount) : amount_(amount) {}
    Currency Money() const { return amount_; }
    const std::string& Text() const;

private:
    friend class TCalcProgram;
    // The magnitude, as the amount's digits read: Coef * 10^Exp.
    void ReadDigits() const;
    Currency amount_;
    mutable bool digitsRead_ = false;
    mutable int64_t coef_ = 0;
    mutable int exp_ = 0;
    mutable std::string text_;
};

// An expression with one open quantity, the amount, read once: Run gives
// what Calc gives for the text with the amount written in place of every
// occurrence of the name (letter case ignored), without reading the text
// again. A text whose reading could depend on the amount's digits (the
// name joined to a number or a word, a text that is a number once the
// amount is in it) is worked out from the written text at each run.
class TCalcProgram {
public:
    TCalcProgram() = default;
    TCalcProgram(std::string_view expression, std::string_view name);

    // amount: a number text. Raises ECalcError.
    std::string Run(std::string_view amount) const;
    // Run's text read as money (half away from zero to four decimals, as
    // Currency::TryParse reads it) without writing it; false where that
    // text is no money (not a number, or out of range). Raises ECalcError.
    bool RunMoney(std::string_view amount, Currency& money) const;
    // The same for an amount read once: no text is written or read where
    // the value is a computed number.
    bool RunMoney(const TCalcAmount& amount, Currency& money) const;
    // The text is the amount alone ("jsje"): its value is the amount.
    bool IsIdentity() const { return identity_; }
    // False when each run reads the written text.
    bool Compiled() const { return compiled_; }

    // One step of the reading: a value pushed (a constant, the amount, the
    // nothing of an empty stack), an operator applied, max( over values
    // taken, an earlier value as the result, or the failure the reading met.
    struct TStep {
        enum TKind { Constant, Amount, Nothing, Apply, Max, Copy, Fail };
        TStep(TKind kind) : Kind(kind) {}
        TKind Kind;
        int Op = 0;
        int Left = -1, Right = -1;  // earlier steps
        std::vector<int> Args;      // of max(, in the order taken
        std::string Text;           // of a constant
        bool Number = false;        // the constant reads as a number
        int64_t Coef = 0;
        int Exp = 0;
    };

private:
    struct TTokens;
    bool Compile(const std::string& lowered);
    // Run's value: the text in text, or, when money is given and the value
    // is a computed number, the money in money (true once it is there).
    bool RunInto(std::string_view amount, std::string& text, Currency* money, bool& isMoney) const;
    static std::vector<TStep> Read(const TTokens& tokens);
    // Whether the steps for an amount without a sign are the amount times a
    // number, then plus or minus a number (the tax of most items): their
    // values are then worked out without walking the steps.
    bool ReadLinear();
    // The linear constants as RunExact reads them.
    void PrepareExact();
    // The linear value of an amount without a sign (raw: its four-decimal
    // digits) as money, worked out in whole numbers; false where a step of
    // the exact decimals would round, which leaves it to that arithmetic.
    bool RunExact(int64_t raw, Currency& money) const;

    std::string text_, name_;
    bool compiled_ = false, identity_ = false;
    bool linear_ = false, linearOffset_ = false, linearSubtracts_ = false;
    int64_t factorCoef_ = 0, offsetCoef_ = 0;
    int factorExp_ = 0, offsetExp_ = 0;
    // The constants without their trailing zeros, the offset with its sign.
    int64_t exactFactor_ = 0, exactOffset_ = 0;
    int exactFactorExp_ = 0, exactOffsetExp_ = 0;
    // The steps for an amount without and with a sign, which the reading
    // takes as an operator of its own.
    std::vector<TStep> positive_, negative_;
};

}  // namespace kv
