// The service configuration "ServiceConfig.app": which host services and
// which modules a product needs. An INI text:
//   [HostServices]  name={GUID}  a class must be registered under the GUID
//   [Modules]       name={GUID}  the module must be loaded: a service it
//                                registers must be there
#pragma once

#include <functional>
#include <string>

namespace kvhost {

inline constexpr const char* kServiceConfigFile = "ServiceConfig.app";

// False with the reason when the file is missing, unreadable, names no
// service, or something it requires is not there. hasClass answers whether
// a class is registered under a GUID text.
bool CheckServiceConfig(const std::string& file, const std::function<bool(const std::string&)>& hasClass,
                        std::string& error);

}  // namespace kvhost
