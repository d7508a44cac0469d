#include "f_TaxPayState.h"

#include "f_SysUtils.h"

namespace kv {
namespace {

enum class TMessage { None, Amount, Reason };

struct TReturnCode {
    const char* Code;
    int32_t State;
    TMessage Kind;
    const char* Format;
};

constexpr TReturnCode kReturnCodes[] = {
    {"000", psPaid, TMessage::Amount, "缴款成功，扣款金额[%.2f]！"},
    {"001", psUnpaid, TMessage::Amount,
     "部分扣款成功，已缴金额[%.2f],若您的银行账户余额不足，请尽快充值后重新缴纳剩余税款。"},
    {"002", psFailed, TMessage::Reason, "缴款失败，失败原因[%s]！"},
    {"003", psProcessing, TMessage::None, ""},
    {"004", psUnknown, TMessage::None, ""},
    {"005", psNothingDue, TMessage::None, ""},
    {"", psUnpaid, TMessage::None, ""},
};
// A code the table does not know is taken for a failed deduction.
constexpr const TReturnCode& kFailed = kReturnCodes[2];

const TReturnCode& Lookup(const std::string& code) {
    for (const TReturnCode& c : kReturnCodes)
        if (code == c.Code) return c;
    return kFailed;
}

}  // namespace

std::string PaymentStateName(int32_t state) {
    static const char* const names[] = {"未缴款", "缴款成功", "缴款失败", "无需缴款", "缴款已冻结", "处理中", "状态不明"};
    return state >= 0 && state < int32_t(std::size(names)) ? names[state] : "";
}

int32_t PaymentStateOfCode(const std::string& kkfhdm) { return Lookup(kkfhdm).State; }

int32_t DeductionFeedback(const ITaxPayG3PCItem& batch, std::string& message) {
    const TReturnCode& c = Lookup(batch.GetKKFHDM());
    switch (c.Kind) {
        case TMessage::None: message.clear(); break;
        case TMessage::Amount: message = Format(c.Format, {batch.GetSJSE()}) + "\r\n"; break;
        case TMessage::Reason: message = Format(c.Format, {batch.GetKKFHMC()}) + "\r\n"; break;
    }
    return c.State;
}

}  // namespace kv
