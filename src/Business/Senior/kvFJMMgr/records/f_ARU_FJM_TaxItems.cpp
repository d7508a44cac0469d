// The keyed record list's helpers: the business months and the month-count texts.
#include "f_ARU_FJM_TaxItemImpl.h"

#include "f_VarConstIntf.h"

namespace kv {

std::string TFJMPublic::GetSDYF() { return GetGlobalSystemBusinessInfo()->GetSDYF(); }
std::string TFJMPublic::GetKJYF() { return GetGlobalSystemBusinessInfo()->GetKJYF(); }

TFJMPublic& GetFJMPublic() {
    static TFJMPublic instance;
    return instance;
}

int MonthCountFromText(const std::string& text) {
    if (text == "12个月以上") return 13;
    std::string number = text;
    if (const size_t at = number.find("个月"); at != std::string::npos) number.erase(at, std::string("个月").size());
    const int count = StrToIntDef(Trim(number), 0);
    return count < 0 ? 0 : count > 13 ? 13 : count;
}

std::string MonthCountToText(int count) {
    if (count <= 0) return {};
    if (count > 12) return "12个月以上";
    return std::to_string(count) + "个月";
}

}  // namespace kv
