// The message centre and the period query of the agent's desk.
//
// NX001 {"djxh"} answers data: the agent's notices, a list of {"id",
// "title", "content", "time", "type", "ext"} set by POST /taxsim/notices
// {"djxh", "notices": [...]}.
//
// NQ004 {"skssqq": first day of a month, "skssqz": its last day, "cxlxDm":
// "0"}, all "yyyy-MM-dd" texts, answers data {"ysbxxlb": the returns due
// for the period, "yisbxxlb": the returns the office accepted for it,
// "yjsxxlb": the tax payable}. An accepted YKYJ return of the period files
// the wages item (kWagesZspmDm); the returns due and the tax payable are
// set by POST /taxsim/period {"djxh", "skssqq", "ysbxxlb": [{"zspmDm", ...}],
// "yjsxxlb": [{"zspmDm", "ybtye", ...}]}. A period that is not one whole
// month, or another cxlxDm, is refused (FAIL kBadPeriodQuery).
#pragma once

#include "TaxSim.h"

namespace taxsim {

inline constexpr const char* kWagesZspmDm = "101060100";
inline constexpr const char* kBadPeriodQuery = "10060";

void RegisterNoticeHandlers(TSimulator& sim);
// The demo company's pending notices: seven of the kinds the home page lists.
void SeedDemoNotices(TSimulator& sim, const std::string& djxh);

}  // namespace taxsim
