// The special-deduction services of the peer, under business codes of the
// installation's own (no authority code starts "ZXFJKC_"). Items are kept
// per agent, person (zrrdah) and year.
//
// ZXFJKC_SUBMIT {djxh, kcnd "yyyy", ryxx [{zrrdah, kcxx [{kclx, mxlx,
// kcyxqq, kcyxqz, cyxx {member: text}}]}]}: strict, all or nothing. The djxh
// must be the requester's, every zrrdah one the staff service issued to
// this agent, every item of a known kind carry its required members and
// dates "yyyy-MM-dd" inside the year (from not after to), a degree's and a
// loan's not past the time limit of their kind from the admission (RXSJ)
// or the first repayment (GJJ_SCHKRQ, SYD_SCHKRQ with their DKQX). A person's items
// replace those kept of the year; an empty kcxx withdraws them and is
// refused when nothing is kept. A refusal is a FAIL and keeps nothing; else
// every person's items wait for the feedback, answered data [{zrrdah, code
// "SUCCESS"}].
// ZXFJKC_FEEDBACK {djxh, kcnd, zrrdahs [...]}, answered by the asynchronous
// polls: data [{zrrdah, zt, message, sbxh, kcje [{kclx, kcyxqq, kcyxqz,
// kcje, ydbz}]}] with zt "2" accepted (the submission's serial sbxh, the
// monthly amounts from the standards table of the kind and year), "3"
// refused with the scripted reason, "0" nothing received.
// ZXFJKC_DOWNLOAD {djxh, kcnd, zrrdahs [...] (empty: every person)}: data
// [{zrrdah, kcxx [...]}] of the items the taxpayers collected themselves.
//
// Control: POST /taxsim/deduction {"djxh", "refuse": {zrrdah: reason},
// "taxpayer": {zrrdah: {kcnd: [items]}}} scripts refusals and seeds the
// taxpayers' own items; GET /taxsim/deduction?djxh= reads what is kept.
#pragma once

#include "TaxSim.h"

namespace taxsim {

inline constexpr const char* kDeductionBadRequest = "10070";
inline constexpr const char* kDeductionUnknownPerson = "10071";

// The monthly amount of a kind (and section) in a year; 0 for none.
int DeductionStandard(const std::string& kclx, int mxlx, int year);
// The refusal of one submitted item of the year, "" when it may be kept.
std::string DeductionItemRefusal(const json& item, const std::string& year);

void RegisterDeductionHandlers(TSimulator& sim);

}  // namespace taxsim
