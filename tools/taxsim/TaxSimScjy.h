// The peer's business-operation income services. So far the investors'
// prepaid-tax information, which NR009 gives.
//
// NR009 (POST /dkdj/NR009) takes a JSON array of 1 to 180 objects, each
// with exactly the six string members "skssqq", "skssqz", "zrrdah",
// "zgswjgDm" (the agent's tax office, as seeded), "zspmDm" ("101060200")
// and "ywlxDm" ("A061001031" prepayment, "A061001032" annual); anything
// else is a FAIL with kBadScjyRequest. The answer is SUCCESS with "data"
// one element per requested archive number whose figures were seeded:
// {"zrrdah", "yjseye", "zrrysyyjse", "ysyyjse", "zrrysbsyyjse", "yjse"}
// with the seeded values as they were given (no element for an unknown
// archive number).
//
// Control: POST /taxsim/prepaid {"djxh", "zgswjgDm", "figures":
// {"<zrrdah>": {"yjseye": ..., ...}, ...}} sets the agent's tax office and
// replaces its figures; GET /taxsim/prepaid?djxh=.. reads them back.
#pragma once

#include <string>

#include "TaxSim.h"

namespace taxsim {

inline constexpr const char* kBadScjyRequest = "10070";
inline constexpr int kMaxPrepaidInvestors = 180;

void RegisterScjyHandlers(TSimulator& sim);

// The control operation without HTTP.
bool SeedPrepaid(TSimulator& sim, const std::string& djxh, const std::string& zgswjgDm, const json& figures,
                 std::string* error = nullptr);

}  // namespace taxsim
