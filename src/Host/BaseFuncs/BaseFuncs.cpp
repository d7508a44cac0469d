#include "BaseFuncs.h"

#include "f_BusinessIntf.h"
#include "f_WorkNumberOrder.h"

namespace kvhost {

int TBaseFuncs::CompareGH(const std::string& a, const std::string& b) {
    try {
        return kv::CompareWorkNumbers(a, b);
    } catch (const std::exception& e) {
        kv::LogMethodError("TBaseFuncs.CompareGH", e);
        const int c = a.compare(b);
        return c > 0 ? 1 : c < 0 ? -1 : 0;
    }
}

}  // namespace kvhost
