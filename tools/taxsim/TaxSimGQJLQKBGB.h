// The equity-incentive situation report (ywlxDm "A061015") as the peer
// checks and answers it, on top of the YHBA filing channel (TaxSimYHBA.h).
//
// NO007: the envelope holds exactly yblsh, djxh, nsrsbh, ywlxDm, sblx,
// swjgDm and ywbw; the body holds exactly jylxDm, gqjlqkbgbaZbDTO and
// gqjlqkbgbaMxDTOS; the summary exactly its members, every one a string
// (ssqyszsf six digits and present exactly when ssqygjhdq is "156"; baxh
// and babh exactly for a correction), bars the number of distinct zrrdah,
// dates "yyyy-mm-dd", a requestid never used before; each row exactly its
// members, sygs and syjg JSON numbers and the others strings, zw "1" or
// "9" when present. sblx "1" (with jylxDm "1") corrects a report: its
// baxh and babh must be a pair the peer issued to the agent and not
// invalidated.
// NO008 of an accepted report answers data {yblsh, babh, baxh} with a
// filing serial (baxh) the peer issues; while pending, data.baxh is
// "null".
// NO022 {"ywlxDm": "A061015", "baxhs": [...]} invalidates the listed
// serials when every one was issued to the agent and is still valid; any
// other list is refused as a whole.
#pragma once

#include <string>

#include "TaxSim.h"

namespace taxsim {

inline constexpr const char* kGQJLQKBGBYwlx = "A061015";
inline constexpr const char* kGQJLQKBGBUnknownBaxh = "10066";  // NO022 or a correction of a serial not issued

// The error code of a body fault: a correction of an unknown serial, else
// a bad body.
inline const char* GQJLQKBGBFaultCode(const std::string& fault) {
    return fault.find("备案序号") != std::string::npos ? kGQJLQKBGBUnknownBaxh : "10062";
}
// The body's faults given the envelope; "" when none.
std::string GQJLQKBGBBodyFault(const json& envelope, const json& body, TAgent& agent);
// Issues the filing serial of an accepted report; kept with its number.
std::string GQJLQKBGBIssueSerial(TAgent& agent, const std::string& babh);

void RegisterGQJLQKBGBHandlers(TSimulator& sim);

}  // namespace taxsim
