// What the declaration desk of the simulator keeps per agent (the returns
// of every business type, YKYJ and XSGZR) and the helpers its
// services share: the filings by request serial number, the periods with
// their filings in order, the queued answers of /taxsim/next, the serial
// numbers it hands out, and the SUCCESS envelope a scripted entry may
// change.
#pragma once

#include <string>

#include "TaxSim.h"

namespace taxsim {

// {"returns": {yblsh: filing}, "periods": {skssqq: [yblsh...]},
//  "script": [entry...], "seq": n}, kept in TAgent::Data (so Reset
// forgets it).
json& Desk(TAgent& agent);

// The member as text; empty when absent or not a string.
std::string Text(const json& j, const char* name);

// A serial number of the peer: kind digit, period, agent, running count.
std::string NewSerial(json& desk, char kind, const std::string& skssqq);

// The yblsh of the period's latest accepted filing of the business type
// (the YKYJ return unless named), or "".
std::string InForce(const json& desk, const std::string& skssqq, const std::string& ywlxDm = "A061005019");

// The filing whose member key is the (non-empty) value, with its yblsh;
// null when none.
json* FindFiling(json& desk, const char* key, const std::string& value, std::string& yblsh);

// The first queued entry for this code (and filing), taken off the queue;
// null when none.
json TakeScript(json& desk, const std::string& code, const std::string& yblsh);

// A SUCCESS answer with data; a scripted entry's "data" and "answer" go over
// what the peer would say.
json Envelope(json data, const json& entry, const char* code = "", const std::string& message = "");

// Every member named is present in the body as a string; the first missing
// one, else "".
template <size_t N>
std::string MissingText(const json& body, const char* const (&names)[N]) {
    for (const char* name : names)
        if (!body.contains(name) || !body[name].is_string()) return name;
    return {};
}

}  // namespace taxsim
