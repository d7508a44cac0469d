#include "f_NsrPageInfoImpl.h"

namespace kv {

TNsrPageInfo::TNsrPageInfo() {
    try {
        inner_ = CreatePageInfo();
    } catch (const std::exception& e) {
        LogMethodError("TNsrPageInfo.Create", e);
    }
}

}  // namespace kv
