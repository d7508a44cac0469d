// The usage reports of the client after a filing.
//
// NO006 takes one JSON object of exactly these eighteen members, each a
// text: CJDM, DWDJXH, FBMBH, SKSSYF, XZQHDM, CZXTBBH, AREACODE, SVCPACK,
// WINVER, RUNFAILED, MAC, ARUVER, XTRQ, XTCJSJ, NSRS, MAINEXE, PAYTAX,
// ARUKHDABCLOADTIME. Any other body is refused (FAIL kUsageRefused) and
// nothing kept; an accepted report is kept with the agent.
//
// Control: GET /taxsim/usage?djxh= reads the reports kept ("reports", in
// order of arrival).
#pragma once

#include "TaxSim.h"

namespace taxsim {

inline constexpr const char* kUsageRefused = "10071";

void RegisterUsageHandlers(TSimulator& sim);

}  // namespace taxsim
