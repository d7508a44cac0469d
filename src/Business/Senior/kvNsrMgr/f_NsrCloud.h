// What the staff service's exchanges with the tax authority share: reading
// answer values, one request posted and its answer.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

#include "f_CommonIntf.h"
#include "f_JsonLimit.h"
#include "f_NetMgrIntf.h"

namespace kv {

using TJson = nlohmann::json;

// The answer text parsed; a discarded value when it is no JSON.
TJson ParseAnswer(const std::string& text);
// A body as the peer takes it: compact, every character outside ASCII as
// a \u escape when ascii is set.
std::string JsonBody(const TJson& body, bool ascii);

// One request of the code posted on the cloud channel. The net info is
// kept for its answer and error code; false when it could not be made or
// the post failed, the channel's error then in error.
struct TCloudPost {
    IPtr<INetInfo> Info;
    bool Post(const char* code, const std::string& request, IErrorInfo& error);
    std::string Answer() const;
};

}  // namespace kv
