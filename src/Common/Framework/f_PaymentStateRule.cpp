#include "f_PaymentStateRule.h"

#include "f_JsonLimit.h"

#include <nlohmann/json.hpp>

#include "f_SysUtils.h"

namespace kv {
namespace {

using json = nlohmann::json;

// The states of the rule, in the order they are tested.
constexpr int32_t kUnpaid = 0, kPaid = 1, kNothingDue = 3, kUnknown = 6;

}  // namespace

bool ReadPaymentResultAnswer(const std::string& answerText, TPaymentResultAnswer& answer) {
    const json root = ParseJsonLimited(answerText);
    if (!root.is_object()) return false;
    const auto data = root.find("data");
    if (data == root.end() || !data->is_object() || data->empty()) return false;
    TPaymentResultAnswer read;
    const std::string left = Trim(JsonText(*data, "ybtye"));
    double amount = 0;
    read.HasLeft = TryStrToFloat(left, amount);
    read.Left = Currency::FromDouble(read.HasLeft ? amount : 0).Round(2);
    // A list that is missing or no array counts as no voucher.
    const auto list = data->find("spList");
    if (list != data->end() && list->is_array())
        for (const json& voucher : *list) {
            const std::string state = voucher.is_object() ? JsonText(voucher, "jsztDm") : std::string();
            read.Vouchers += state == "A1" ? '1' : state == "A2" ? '2' : '3';
        }
    answer = read;
    return true;
}

TPaymentOutcome PaymentOutcome(const TPaymentResultAnswer& answer) {
    const Currency zero;
    const bool unpaid = answer.Vouchers.find('1') != std::string::npos;
    const bool unknown = answer.Vouchers.find('3') != std::string::npos;
    if (answer.Left < zero || (answer.Left == zero && answer.Vouchers.empty())) return {kNothingDue, "005", 0};
    if (unpaid) return {kUnpaid, "", -1};
    if (unknown) return {kUnknown, "004", 2};
    // Every voucher paid: settled only when nothing is left.
    if (answer.Left == zero) return {kPaid, "000", 0};
    return {kUnpaid, "", -1};
}

std::string PaymentResultText(const TPaymentResultAnswer& answer, int32_t kkfkbz, int mode) {
    const bool filing = mode == 1;
    if (kkfkbz == kUnpaid) return filing ? "申报成功，请及时缴纳税款。" : "缴款状态更新成功，请及时缴纳税款。";
    if (kkfkbz == kUnknown) {
        if (filing) return "申报成功，请及通过税款缴纳功能查询是否有欠税信息并及时缴纳税款。";
        return answer.Left == Currency()
                   ? "缴款状态未获取到，请确认账户是否扣款成功或联系税局查询缴款情况。若缴款成功，请更新缴款结果（建议第二天"
                     "更新）。若缴款失败，请重新缴款。"
                   : "缴款状态未获取到，请稍后再试（建议缴款后的第二天）。";
    }
    return filing ? "申报成功。" : "缴款状态更新成功。";
}

}  // namespace kv
