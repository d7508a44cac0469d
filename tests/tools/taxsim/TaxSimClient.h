// A business request to the simulator as the host's HTTP client sends it:
// the token and the agent in the headers, a JSON body.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <string>

#include "TaxSim.h"
#include "f_HttpClientIntf.h"

namespace taxsim_test {

// The answer as JSON (discarded when it is none). Without a status to fill,
// an answer other than HTTP 200 fails the test. control: the simulator's
// control secret, for its control routes.
inline taxsim::json PostJson(int port, const std::string& token, const std::string& path, const taxsim::json& body,
                             const std::string& djxh, int* status = nullptr, const std::string& control = {}) {
    httplib::Client c("127.0.0.1", port);
    c.set_read_timeout(10, 0);
    httplib::Headers h{{kv::kHttpTokenHeader, token}, {kv::kHttpDjxhHeader, djxh}};
    if (!control.empty()) h.emplace(taxsim::kControlHeader, control);
    auto r = c.Post(path.c_str(), h, body.dump(), "application/json");
    if (!r || (!status && r->status != 200)) {
        ADD_FAILURE() << path << ": no 200 answer";
        return taxsim::json::object();
    }
    if (status) *status = r->status;
    return taxsim::json::parse(r->body, nullptr, false);
}

}  // namespace taxsim_test
