// The peer's business-operation income services: the investors'
// prepaid-tax information (NR009) and last year's taxable income (NR005).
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
// NR005 (POST /dkdj/NR005) takes {"skssqq", "skssqz", "tzzxxList"}: the
// first and last days of months of one year, and 1 to 50 archive numbers
// of the agent (strings or whole-number tokens) whose income was seeded;
// anything else is a FAIL with kBadScjyRequest. The answer is SUCCESS with
// "data" [{"zrrdah", "snyynssde"}] for each listed number, the income as
// it was seeded.
//
// Control: POST /taxsim/lastyear {"djxh", "figures": {"<zrrdah>": income}}
// replaces the agent's figures; GET /taxsim/lastyear?djxh=.. reads them
// back with "lastRequest", the text of the latest NR005 body.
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
inline constexpr int kMaxLastYearInvestors = 50;

void RegisterScjyHandlers(TSimulator& sim);

// The control operation without HTTP.
bool SeedPrepaid(TSimulator& sim, const std::string& djxh, const std::string& zgswjgDm, const json& figures,
                 std::string* error = nullptr);

bool SeedLastYearIncome(TSimulator& sim, const std::string& djxh, const json& figures, std::string* error = nullptr);

}  // namespace taxsim
