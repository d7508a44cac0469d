#include "f_ReturnViewServices.h"

namespace kv {

bool TReturnCategory::Enabled() const {
    for (const TReturnReport& r : Reports)
        if (r.Enabled) return true;
    return false;
}

}  // namespace kv
