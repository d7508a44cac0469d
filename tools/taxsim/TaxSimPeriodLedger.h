// What the office holds paid for one period and return kind: the returns of
// a period are one ledger, so an amendment owes its tax less what the
// period's earlier returns were paid (only the difference), and an
// amendment with less tax than was paid owes nothing.
//
// A filing's payment is the amount of its paid vouchers (jsztDm "A2", the
// vouchers NM002 answers with); an amendment keeps its own tax as "tax",
// what the period was paid before it as "paidBefore", and owes (ybtse,
// sfxyjk) the difference, which its feedback, NM001, NM002 and the period's
// ND004 answer.
#pragma once

#include <cstdint>
#include <string>

#include "TaxSim.h"

namespace taxsim {

// Hundredths paid on the filing.
int64_t PaidCents(const json& filing);

// Hundredths paid on the period's returns of the filing's business type,
// the filing itself (by its yblsh) left out.
int64_t PeriodPaidCents(json& desk, const json& filing, const std::string& yblsh);

// An accepted amendment owes its tax less what the period was paid.
void OweOnlyTheDifference(json& desk, json& filing, const std::string& yblsh);

// The feedback text of an accepted filing.
std::string AcceptedText(const json& filing);

}  // namespace taxsim
