// The tax authority's login services as the installation's server ([Server]
// of Platform.ini) offers them: the account, captcha, QR-code and
// declaration-password logins. Passwords and tokens go only into the
// requests, never into a log.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "LoginAnswer.h"

namespace kvhost {

// True when the installation names a server for the logins.
bool HasLoginService();
// Posts body to the service's path; the answer's "body" on success, else
// raises with the service's message.
nlohmann::json CallLoginService(const std::string& path, const nlohmann::json& body);
// "http" only for a loopback host that is not configured for "https"; any
// other host is reached over TLS with its certificate verified.
KVHOST_API std::string LoginScheme(const std::string& configured, const std::string& host);
// The QR symbol of the text as the bytes of a PNG picture (4-pixel modules,
// a margin of 2 modules); raises when it cannot be encoded.
std::string QRCodePng(const std::string& text);

}  // namespace kvhost
