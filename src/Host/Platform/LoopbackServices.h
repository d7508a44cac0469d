// Points the current installation at tax services on this machine (the
// simulator): the cloud and tax-risk communication files of the
// withholding client and the platform's acceptance server.
#pragma once

#include <string>

#include "HostApi.h"

namespace kvhost {

KVHOST_API bool UseLoopbackServices(int port, int timeoutSeconds, std::string& error);

}  // namespace kvhost
