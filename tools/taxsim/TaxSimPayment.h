// The agent's payment ledger as the peer keeps it. So far its three-party
// agreements (agreement, bank and tax office), which NM003 lists.
//
// NM003 (POST /dkdj/NM003) takes {"nsrlxDm": "1", "zjlxdm": "", "zjhm": "",
// "xm": "", "gjdqdm": ""}: the four person keys present and empty (the
// agent asks for its own agreements). Any other request is a FAIL with
// kBadPaymentRequest. The answer is SUCCESS with "data" the agent's
// agreements as seeded, in order (an empty array when none).
//
// Control: POST /taxsim/agreements {"djxh", "agreements": [{...}, ...]}
// replaces the agent's agreements (objects with the peer's keys: sfxyh,
// sfxyztDm, jkzh, ...; given as they are); GET /taxsim/agreements?djxh=..
// reads them back.
#pragma once

#include <string>

#include "TaxSim.h"

namespace taxsim {

inline constexpr const char* kBadPaymentRequest = "10060";

void RegisterPaymentHandlers(TSimulator& sim);

// The control operation without HTTP.
bool SeedAgreements(TSimulator& sim, const std::string& djxh, const json& agreements, std::string* error = nullptr);

}  // namespace taxsim
