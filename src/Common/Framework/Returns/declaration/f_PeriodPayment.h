// What a month has already paid, carried by its amendment: the tax office
// keeps one account per month and return kind, so an amendment owes only
// what its tax exceeds the month's payments by, and one with less tax owes
// nothing. The amendment's paid tax (YKJSE) grows by what was paid and its
// tax to pay (YBTSE) falls by it, never below nothing; once filed, the
// office's own figure (its payment result) has the last word.
#pragma once

#include <string>
#include <vector>

#include "f_ARU_DeclareInfoIntf.h"
#include "f_Currency.h"

namespace kv {

// What the month's earlier returns of the record's kind (its agent and
// month, a lower SBCS) were paid: the tax to pay of each accepted one whose
// payment the office confirmed. False with the reason when the records
// cannot be read.
bool PeriodPaidBefore(const IARU_DeclareInfo& record, Currency& paid, std::string& why);

// What an amendment's month was paid before it, as a view shows it;
// nothing for any other record (or none). Raises the reason when the
// records cannot be read.
Currency AmendmentPaidBefore(IARU_DeclareInfo* record);

// Totals that the income rows gave, less what the month paid.
void TakePeriodPayment(IARU_DeclareInfo& record, Currency paid);

// For an amendment (SBLX 1) whose totals were just taken from the income
// rows: the month's earlier payments taken off. True for any other record;
// false with the reason when the table cannot be read.
bool ChargeOnlyTheDifference(IARU_DeclareInfo& record, std::string& why);

// What the record owes of a tax to pay the income rows gave: for an
// amendment less what the month paid, never below nothing (its paid tax is
// left as it is). False with the reason when the records cannot be read.
bool OwedAfterPeriodPayment(const IARU_DeclareInfo& record, Currency tax, Currency& owed, std::string& why);

// The totals an amendment starts with from the return it amends: what that
// return was paid moves from its tax to pay to the paid tax.
void CarryPeriodPayment(const IARU_DeclareInfo& filed, IARU_DeclareInfo& amendment);

// The office's answer after an accepted amendment: what it says is left
// to pay becomes the record's tax to pay, the rest of the tax paid.
void TakeOfficeDue(IARU_DeclareInfo& record, Currency due);

// A line of a view's return: its paid tax and its tax to pay.
struct TPaymentLine {
    Currency* Paid;
    Currency* ToPay;
};
// Spreads what the month paid over the lines, in order: each line's tax to
// pay falls by what is left of it and its paid tax rises as much; what
// exceeds every line's tax to pay adds to the first line's paid tax.
void SpreadPeriodPayment(const std::vector<TPaymentLine>& lines, Currency paid);

}  // namespace kv
