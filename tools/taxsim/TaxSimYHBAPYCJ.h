// The report on staff dispatched abroad (ywlxDm "A06100911") as the peer
// takes it, beside the other YHBA filings (TaxSimYHBA.h).
//
// NO007: the envelope carries exactly yblsh, djxh, nsrsbh, sblx ("0" or
// "1"), ywlxDm, ywbw, swjgDm, qsrq and zzrq, the last two the first and
// the last day of one calendar year. The body holds "pycjbgZbDTO" (baxh,
// babh, nsrdah the djxh, lrrDm, xgrDm, sjgsdq, sjxgdq, jyqdDm, slswjgDm,
// slrDm, slrq and tbrq dates, jylxDm, nsrlxDm, pcssnd the year of qsrq,
// bars the number of distinct persons of the rows, sfdlsb) and a non-empty
// "pycjbgMxDTOS" whose rows carry mxxh 1 to n, the person (zrrdah, xm,
// sfzjlxDm, sfzjhm, gjhdqDm), zwDm "1" or "9" when present, pwgjhdq (not
// China), jwgzdwmc, jwgzdwdz, pqqxq and pqqxz (a dispatch containing the
// year), jnwsr (a decimal text), jsqk and bz; every value a string.
// jylxDm "0" files a new report (baxh and babh empty); "1" changes one
// the peer accepted before, named by the baxh and babh it issued.
//
// NO008 of an accepted report answers data {yblsh, babh, baxh}; a changed
// report keeps its numbers.
#pragma once

#include <string>

#include "TaxSim.h"

namespace taxsim {

inline constexpr const char* kPYCJYwlxDm = "A06100911";

bool IsPYCJ(const json& envelope);
// The envelope's faults of this report (members, filing type, year); "" when none.
std::string PYCJEnvelopeFault(const json& envelope);
// The body's faults, the agent's earlier filings at hand; "" when none.
std::string PYCJBodyFault(const json& body, const json& envelope, const std::string& djxh, const json& filings);
// Notes in the kept filing which report a change filing changes.
void PYCJFiled(json& filing, const json& body);
// Gives an accepted report its serial (baxh), or the changed report's numbers.
void PYCJAccepted(json& office, json& filing);

}  // namespace taxsim
