// The network managers: one channel each to a service of the tax authority.
// Only what the global-variables hub calls of them is declared so far; the
// request operations join when the channels are built.
#pragma once

#include "f_CommonIntf.h"

namespace kv {

struct INetManager : virtual IInterface {
    KV_DECLARE_IID("{AFE0DE50-13C0-40D2-8625-BAEDA0A46CBF}");
    virtual IPtr<IErrorInfo> GetErrorInfo() = 0;
    // Prepares the channel's HTTP client: 0 ready, -1 failed (see GetErrorInfo).
    virtual int Init() = 0;
};

}  // namespace kv
