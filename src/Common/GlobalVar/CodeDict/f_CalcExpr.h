// Evaluator of the short arithmetic texts of the tax formulas ("case"
// conditions, tax, rate and quick-deduction expressions) once the named
// quantities in them have been replaced by numbers. Values travel as decimal
// texts and are computed as exact decimals rounded to 15 significant digits.
#pragma once

#include <string>
#include <string_view>
#include <vector>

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

}  // namespace kv
