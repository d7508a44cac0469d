// The peer's business-operation income services: the investors'
// prepaid-tax information (NR009), last year's taxable income (NR005), the
// annual return's queries (NR011, NR013, NR019), the deferral's (NR016 to
// NR018) and the report on held equity investments (NR020, NR021).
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
//
// The annual return's queries, each a JSON object with exactly the members
// named, else a FAIL with kBadScjyRequest; periods are first and last days
// of months of one year, years four-digit strings:
// - NR011 {"zrrdahs": [one archive number], "skssqq", "skssqz",
//   "zxfjkclxDms": the six kinds "0201" to "0206", "sflj": "1", "swjgDm":
//   the agent's tax office as seeded, "kjywrdah": the agent's DJXH, "sgqxq",
//   "sgqxz"} answers "data": [the person's seeded amounts], or null when
//   none (or null) were seeded.
// - NR013 {"skssnd", "zrrdahs": 1 to 50 archive numbers (strings or
//   whole-number tokens)} answers "data": [{"zrrdah", "sfbmd"}] for each,
//   "sfbmd" as seeded or "N".
// - NR019 {"zrrdah", "skssnd"} answers "data": what was seeded for the
//   person and year, or null.
// The deferral's queries: NR016 {"skssqq", "skssqz"} answers "data":
// {"qyhxlxDm"}, the code NR018 {"qyhxlxDm", "mdnd": year} saved (or that
// was seeded) for the year of skssqq, else ""; NR017 {"skssqq", "skssqz"}
// answers "data": {"sfscsb"} as seeded for the period, no "data" when none.
// The equity report: NR021 {"sfcyqyxtz": "Y" or "N", "yxqq", "yxqz",
// "xgrq": dates, yxqq not after yxqz} keeps the report with a serial number
// "qyxtzxxxh"; NR020 "{}" (every report) or {"bgrqq", "bgrqz"} (reports
// changed between the two dates) answers "data": the reports kept.
//
// Control: POST /taxsim/scjyqueries {"djxh", and any of "zgswjgDm",
// "zxfjkc": {zrrdah: amounts or null}, "hnbmd": {zrrdah: "Y"}, "zhsd":
// {zrrdah: {year: data}}, "qygm": {year: code}, "sfscsb": {"skssqq~skssqz":
// bool}, "reports": [...]} replaces those members of the agent's state;
// GET /taxsim/scjyqueries?djxh=.. reads it back.
#pragma once

#include <string>

#include "TaxSim.h"

namespace taxsim {

inline constexpr const char* kBadScjyRequest = "10070";
inline constexpr int kMaxPrepaidInvestors = 180;
inline constexpr int kMaxLastYearInvestors = 50;
inline constexpr int kMaxHainanInvestors = 50;

void RegisterScjyHandlers(TSimulator& sim);

// Empty when the two days ("yyyy-mm-dd" strings) bound whole months of one
// year; else the refusal's text.
std::string WholeMonthsFault(const json& skssqq, const json& skssqz);

// The control operation without HTTP.
bool SeedPrepaid(TSimulator& sim, const std::string& djxh, const std::string& zgswjgDm, const json& figures,
                 std::string* error = nullptr);

// Replaces the members of state in the agent's state of the queries.
bool SeedScjyQueries(TSimulator& sim, const std::string& djxh, const json& state, std::string* error = nullptr);

bool SeedLastYearIncome(TSimulator& sim, const std::string& djxh, const json& figures, std::string* error = nullptr);

}  // namespace taxsim
