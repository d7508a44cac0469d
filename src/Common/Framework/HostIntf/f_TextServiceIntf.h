// The host's text-file service. Its table operations join when the service
// is built; the hub hands out the host's instance already.
#pragma once

#include "f_Interface.h"

namespace kv {

struct ITextService : virtual IInterface {
    KV_DECLARE_IID("{95BC65E1-024A-480A-B40D-EAF20780236E}");
};

}  // namespace kv
