// The insurance services as the peer checks and answers them: the identity
// voucher NO005 on the cloud service, and on the insurance service (the
// tax-risk envelope, agent by the Sxfw-Qydjxh header, voucher by Sxfw-Sfpz)
// the downloads NO009 (health policies) and NO010 (pension accounts) and
// the uploads J025 and J061 of a month's deductions.
//
// NO005 holds exactly yblsh, djxh, nsrsbh, rzfs, sbmm and data, all texts:
// djxh the requester's, nsrsbh the agent code and sbmm the declaration
// password seeded for the agent, rzfs "0001", data the Base64 of djxh and
// a yblsh never seen before; the answer's "data" is a new voucher of the
// agent. The downloads hold exactly skssqq and skssqz, the first and last
// day ("yyyy-MM-dd") of one month, and answer the policies seeded for that
// month in "data", only under a voucher issued to that agent. The uploads
// hold pzzldm "BDA0610135", (J061) tbrsf "扣缴义务人", the month's days,
// fbscsj "yyyy-MM-dd HH:mm:ss" and mxsjx, each item exactly its members as
// texts (ndbf optional, amounts decimal texts, dates "yyyy-MM-dd"); an
// accepted upload is kept.
//
// Control "insurance": POST {djxh, nsrsbh, sbmm, health: {yyyymm: [...]},
// pension: {yyyymm: [...]}, refuse: {code: {code, message}}, nodata:
// [codes answered without "data"], vouchers: [texts issued besides]} seeds
// (each member optional); GET
// {djxh} gives the agent's insurance state (vouchers, uploads).
#pragma once

#include "TaxSim.h"

namespace taxsim {

inline constexpr const char* kInsurancePath = "/sxfw/";
inline constexpr const char* kInsuranceRefused = "10070";

// The agent's state under the insurance services.
json& InsuranceState(TAgent& agent);

void RegisterInsuranceHandlers(TSimulator& sim);

}  // namespace taxsim
