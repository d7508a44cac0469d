#include "f_InsuranceCode.h"

#include "f_SysUtils.h"

namespace kv {

bool IsInsuranceCode(std::string_view code) {
    const std::string bytes = Utf8ToGbk(code);
    if (bytes.size() != 18 || bytes.back() != '1') return false;
    int64_t year = 0;
    return TryStrToInt64(std::string_view(bytes).substr(0, 4), year) && year > 2014;
}

}  // namespace kv
