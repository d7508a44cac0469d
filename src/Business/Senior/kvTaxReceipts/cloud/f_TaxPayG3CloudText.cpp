#include "f_TaxPayG3CloudText.h"

#include "f_BaseFuncsIntf.h"
#include "f_SysUtils.h"
#include "f_TaxPayG3MgrImpl.h"

namespace kv {

nlohmann::json SerialValue(const std::string& sbxh) {
    int64_t value = 0;
    // Only a text that the integer writes back the same (no sign, no
    // leading zero) travels as a number.
    const bool canonical = !sbxh.empty() && sbxh.find_first_not_of("0123456789") == std::string::npos &&
                           (sbxh.size() == 1 || sbxh[0] != '0');
    if (canonical && TryStrToInt64(sbxh, value) && std::to_string(value) == sbxh) return value;
    return sbxh;
}

std::string PaymentAgentDjxh() { return CurrentPaymentAgent()->GetDJXH(); }

std::string PeriodName(const std::string& sdyf) { return GetBaseFuncs()->FormatPeriod(sdyf, "yyyy年MM月"); }

std::string PeriodRangeName(const std::string& from, const std::string& to) {
    return from == to ? PeriodName(from) : PeriodName(from) + " 至 " + PeriodName(to);
}

std::string BatchName(const ITaxPayG3PCItem& batch) {
    return "【" + PeriodName(batch.GetSDYF()) + "】[" + GetReportName(batch.GetBBLB()) + "]";
}

}  // namespace kv
