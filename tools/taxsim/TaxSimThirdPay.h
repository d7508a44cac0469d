// The payment platform's payment of the payment ledger. NM016 {"sbxhs": []}
// answers "data" the agent's open main-tax lines, each with its voucher kind
// ("yzpzzlDm", by default the YKYJ return's "BDA0611062"), amounts as JSON
// numbers ("ybtse", "ybtye", "xnZnj" its late fee) and its open late-fee
// lines as "sbbStZnjDjskDTOs" [{zsSbxh, znjSbxh, djznjse}]. NM018 takes an
// array of {"sbxh", "se", "znj", "skssswjgDm"}, all texts: each names an
// open line once, a main-tax line with its ybtye and znj, a late-fee line
// with its ybtye and "znj" "0.00", both with the main line's tax office;
// it answers {dataId, appId, sign, url}. Visiting the url (GET or POST)
// with dataId, appId and sign pays those lines.
#pragma once

#include "TaxSim.h"

namespace taxsim {

inline constexpr const char* kThirdPayAppId = "TAXSIM-PAY";

void RegisterThirdPayHandlers(TSimulator& sim);

}  // namespace taxsim
