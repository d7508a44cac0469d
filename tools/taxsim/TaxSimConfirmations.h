// The declaration confirmations of the persons whose objection to the
// agent's declaration was found true.
//
// NX010 {"djxh"} answers data: the agent's records, a list of {"nsrid",
// "xm", "zzlx", "zzhm", "gjdq", "yqqrzt"} (state "0" not sent, "1"
// disagreed, "2" awaiting, "3" agreed).
//
// G011010 {"djxh", "sdyf" (yyyymm), "fqsj", "ryxxlb": [{"nsrid", "zzlx",
// "zzhm"}]} invites the persons listed: each must be a record of the agent
// in state "0" or "1", else the whole request is refused (FAIL
// kConfirmationRefused) and nothing changes; the invited records go to "2".
//
// Control: POST /taxsim/confirmations {"djxh", "records": [...]} seeds the
// records; GET /taxsim/confirmations?djxh= reads them and the invitations
// received ("invitations": the bodies, in order).
#pragma once

#include "TaxSim.h"

namespace taxsim {

inline constexpr const char* kConfirmationRefused = "10061";

void RegisterConfirmationHandlers(TSimulator& sim);
// The demo company's records: two not sent, one disagreed, one awaiting,
// one agreed.
void SeedDemoConfirmations(TSimulator& sim, const std::string& djxh);

}  // namespace taxsim
