// What a view tells the host's platform manager about the functions it
// runs itself: the platform manager answers this beside IPlatformManager,
// so that the interface every module was built against keeps its layout.
#pragma once

#include <string>

#include "f_PlatformManagerIntf.h"

namespace kv {

struct IPlatformFunctionNotice : virtual IInterface {
    KV_DECLARE_IID("{3F6B2C1D-8E47-4A95-B0D2-6C1E9A7F5B34}");
    // Told after a view opened a function directly (CallFunction with its
    // code), so that the platform follows where the user is.
    virtual void FunctionOpened(const std::string& funcCode) = 0;
};

// FunctionOpened of the platform manager; nothing when it has no ear for it.
inline void NotifyFunctionOpened(IPlatformManager* platform, const std::string& funcCode) {
    if (IPtr<IPlatformFunctionNotice> notice = Supports<IPlatformFunctionNotice>(platform))
        notice->FunctionOpened(funcCode);
}

}  // namespace kv
