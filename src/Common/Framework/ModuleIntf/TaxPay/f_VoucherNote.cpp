#include "f_VoucherNote.h"

namespace kv {

std::string VoucherNote(const std::string& deadline, TDateTime printed, Currency lateFee) {
    const std::string due = deadline.substr(0, 10);
    if (due.empty() || FormatDateTime("yyyy-mm-dd", printed) <= due) return "请持本凭证在限缴日期前到银行柜台缴纳税款。";
    const std::string fee = lateFee > Currency() ? "含税务机关加收的滞纳金" + lateFee.ToString(2) + "元"
                                                 : std::string("税务机关按日加收滞纳金");
    return "本凭证打印时已超过限缴日期" + due + "，" + fee + "，请尽快到银行柜台缴纳。";
}

}  // namespace kv
