// The host services that modules obtain by GUID and do not implement
// themselves, made available to CreateService as host classes.
#include "HostApi.h"

namespace kvhost {

void RegisterBuiltinHostServices() {}

}  // namespace kvhost
