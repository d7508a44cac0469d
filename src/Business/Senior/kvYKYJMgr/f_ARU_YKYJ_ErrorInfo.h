// Error information for the YKYJ objects: the global services' object when
// the module can reach it, else one of the module's own.
#pragma once

#include "f_CommonIntf.h"

namespace kv {

IPtr<IErrorInfo> NewYKYJErrorInfo();

}  // namespace kv
