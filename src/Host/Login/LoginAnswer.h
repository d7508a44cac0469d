// What the login server answers: {"type": "SUCCESS", "body": {...}} or a
// refusal with its "errorMessage".
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "HostApi.h"

namespace kvhost {

// The answer's "body" object (empty when it has none); raises with the
// service's message for a refusal, and for a text that is no JSON object or
// nests too deep.
KVHOST_API nlohmann::json ReadLoginAnswer(const std::string& text);

}  // namespace kvhost
