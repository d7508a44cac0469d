// The register of withholding agents by tax number and the code table of
// the tax authorities, as the client's company forms ask them.
//
// NC002 {"codeType": "DM_GY_SWJG", "codes": [texts]} answers data: an
// array of {"code", "name"} for the codes the simulator knows (its table
// of tax authorities and those of the registered units); another codeType,
// more than 100 codes or a code that is no text is refused (FAIL
// kBadCodeQuery).
//
// QY001 {"nsrsbh"} answers data: the units registered under the tax number
// (an array of objects with the agent record's fields: "djxh", "nsrmc",
// "zgswjg", "zgswjgmc", "zgswskfjDm", "zgswskfjMc", ...); an unknown
// number is refused (FAIL kUnknownTaxNumber).
//
// POST /taxsim/companies {"nsrsbh", "units": [...]} replaces the units of
// a number, {"authorities": {"code": "name"}} adds authority names; GET
// /taxsim/companies answers {"nc002": requests so far, "qy001": ...}.
#pragma once

#include "TaxSim.h"

namespace taxsim {

inline constexpr const char* kBadCodeQuery = "10071";
inline constexpr const char* kUnknownTaxNumber = "10072";
inline constexpr size_t kMaxCodesPerQuery = 100;

void RegisterCompanyHandlers(TSimulator& sim);
// The demo company's unit under its tax number.
void SeedDemoCompany(TSimulator& sim, const std::string& nsrsbh, const std::string& djxh);

}  // namespace taxsim
