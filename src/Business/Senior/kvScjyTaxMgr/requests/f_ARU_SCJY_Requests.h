// The engine's synchronous requests to the tax authority's JSON services
// through the cloud network manager.
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "f_CommonIntf.h"

namespace kv::scjy {

// Posts the request text under the business code: true with the answer's
// text; false with the network manager's error copied into error.
bool PostRequest(const char* code, const std::string& request, std::string& answer, IErrorInfo* error);

// The network manager's last error text.
std::string NetErrorText();

// An archive number as a JSON token: digits without a leading zero go as
// that number token, written from the text itself so no digit is lost;
// any other text as a string.
std::string ArchiveToken(const std::string& text);

// A member of an answer element as an amount: its text (a string or a
// number) read as Currency, 0 when missing or not a number.
Currency JsonAmount(const nlohmann::json& element, const char* key);

}  // namespace kv::scjy
