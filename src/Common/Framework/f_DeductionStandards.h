// The standards of the special additional deductions by kind, case and tax
// period, and the time limits of the kinds that have one: the one table that
// the wage rows' checks, the business-operation annual check, the deduction
// records of the host and the simulator read; beside them the share of a
// restricted-share transfer's income that stands for an original value not
// proved. Header only, so that the simulator, which links no framework
// library, reads the same figures.
//
// The rules: the State Council's interim measures (Guo Fa [2018] No. 41)
// from 2019-01; infant care added from 2022-01 (Guo Fa [2022] No. 8), 1,000
// a child; Guo Fa [2023] No. 13 raised children's education and infant care
// to 2,000 a child and the support of the elderly to 3,000, a sibling's
// share at most 1,500, from 2023-01.
#pragma once

#include <string_view>
#include <utility>

#include "f_Currency.h"

namespace kv {

// The kinds with a standard, by their codes in the special-deduction code
// dictionary; serious illness ("0203") has a yearly threshold, not a
// standard.
enum class TDeductionKind {
    ChildEducation,       // "0201", per child
    ContinuingEducation,  // "0202"
    HousingLoan,          // "0204"
    HousingRent,          // "0205"
    ElderlySupport,       // "0206"
    InfantCare,           // "0207", per child
};

// Which of a kind's standards.
enum class TDeductionCase {
    // A month's amount: a child's for the two children's kinds, an only
    // child's for the elderly, a degree's for continuing education, the
    // largest cities' rent.
    Monthly,
    // The elderly: the most one sibling may take a month of the amount the
    // siblings share.
    SiblingShare,
    // Continuing education: the amount of the year a qualification is
    // obtained, once.
    Qualification,
    // Rent in a city the rent dictionary does not list.
    SmallCityRent,
};

struct TDeductionStandard {
    TDeductionKind Kind;
    TDeductionCase Case;
    int FromPeriod;  // "yyyymm" as a number: the first tax period of the amount
    int Amount;      // yuan a month; a qualification's yuan once in the year
};

// Newest first within a kind and case; before its first period a kind has
// no standard (0).
inline constexpr TDeductionStandard kDeductionStandards[] = {
    {TDeductionKind::ChildEducation, TDeductionCase::Monthly, 202301, 2000},
    {TDeductionKind::ChildEducation, TDeductionCase::Monthly, 201901, 1000},
    {TDeductionKind::ContinuingEducation, TDeductionCase::Monthly, 201901, 400},
    {TDeductionKind::ContinuingEducation, TDeductionCase::Qualification, 201901, 3600},
    {TDeductionKind::HousingLoan, TDeductionCase::Monthly, 201901, 1000},
    {TDeductionKind::HousingRent, TDeductionCase::Monthly, 201901, 1500},
    {TDeductionKind::HousingRent, TDeductionCase::SmallCityRent, 201901, 800},
    {TDeductionKind::ElderlySupport, TDeductionCase::Monthly, 202301, 3000},
    {TDeductionKind::ElderlySupport, TDeductionCase::Monthly, 201901, 2000},
    {TDeductionKind::ElderlySupport, TDeductionCase::SiblingShare, 202301, 1500},
    {TDeductionKind::ElderlySupport, TDeductionCase::SiblingShare, 201901, 1000},
    {TDeductionKind::InfantCare, TDeductionCase::Monthly, 202301, 2000},
    {TDeductionKind::InfantCare, TDeductionCase::Monthly, 202201, 1000},
};

// The deduction records keep one monthly amount a year, so a standard may
// change only with a tax year.
constexpr bool StandardsChangeInJanuary() {
    for (const TDeductionStandard& s : kDeductionStandards)
        if (s.FromPeriod % 100 != 1) return false;
    return true;
}
static_assert(StandardsChangeInJanuary(), "a deduction standard starts in the middle of a tax year");

// The amount in yuan of kind and case in the tax period year × 100 + month;
// 0 before the kind's first period.
constexpr int DeductionStandardYuan(TDeductionKind kind, TDeductionCase c, int year, int month = 1) {
    const int period = year * 100 + month;
    for (const TDeductionStandard& s : kDeductionStandards)
        if (s.Kind == kind && s.Case == c && period >= s.FromPeriod) return s.Amount;
    return 0;
}

// The standard of a month; with the month left out, the year's: the monthly
// amount a deduction record of the year carries.
constexpr Currency MonthlyDeductionStandard(TDeductionKind kind, TDeductionCase c, int year, int month = 1) {
    return Currency(DeductionStandardYuan(kind, c, year, month));
}

// The cumulative limit of the first `months` months of year that lie from
// period from to period to (0 leaves that side open).
constexpr Currency CumulativeDeductionStandardWithin(TDeductionKind kind, TDeductionCase c, int year, int months,
                                                     int from, int to) {
    int64_t yuan = 0;
    for (int m = 1; m <= months && m <= 12; ++m) {
        const int period = year * 100 + m;
        if ((from && period < from) || (to && period > to)) continue;
        yuan += DeductionStandardYuan(kind, c, year, m);
    }
    return Currency(yuan);
}

// The cumulative limit of the first `months` months of year: the sum of
// their monthly standards; a qualification's amount counts once.
constexpr Currency CumulativeDeductionStandard(TDeductionKind kind, TDeductionCase c, int year, int months) {
    if (c == TDeductionCase::Qualification) return months > 0 ? MonthlyDeductionStandard(kind, c, year) : Currency();
    return CumulativeDeductionStandardWithin(kind, c, year, months, 0, 0);
}

// The limit of a whole year.
constexpr Currency YearlyDeductionStandard(TDeductionKind kind, TDeductionCase c, int year) {
    return CumulativeDeductionStandard(kind, c, year, 12);
}

// What continuing education allows for the first `months` months of year
// whatever the person's records: a degree each month and one qualification.
constexpr Currency ContinuingEducationLimit(int year, int months) {
    constexpr TDeductionKind kind = TDeductionKind::ContinuingEducation;
    return Currency::FromRaw(CumulativeDeductionStandard(kind, TDeductionCase::Monthly, year, months).Raw() +
                             CumulativeDeductionStandard(kind, TDeductionCase::Qualification, year, months).Raw());
}

// ---- time limits ------------------------------------------------------------

// Guo Fa [2018] No. 41: a degree's continuing education is deducted from the
// month of admission for at most 48 months of the same degree (article 8),
// housing-loan interest from the month of the first repayment for at most
// 240 months, whatever the loan's term (article 14).
struct TDeductionTerm {
    TDeductionKind Kind;
    TDeductionCase Case;
    int Months;
};

inline constexpr TDeductionTerm kDeductionTerms[] = {
    {TDeductionKind::ContinuingEducation, TDeductionCase::Monthly, 48},
    {TDeductionKind::HousingLoan, TDeductionCase::Monthly, 240},
};

// The most months kind and case are deducted from their first month; 0 for
// no limit.
constexpr int DeductionTermMonths(TDeductionKind kind, TDeductionCase c = TDeductionCase::Monthly) {
    for (const TDeductionTerm& t : kDeductionTerms)
        if (t.Kind == kind && t.Case == c) return t.Months;
    return 0;
}

// The period ("yyyymm" as a number) months after period.
constexpr int PeriodAfter(int period, int months) {
    const int index = (period / 100) * 12 + period % 100 - 1 + months;
    return index / 12 * 100 + index % 12 + 1;
}

// The last period of the term that starts in period first; an own term
// (a loan's months) shorter than the limit ends it earlier, 0 when not
// known. 0 for a kind without limit and no own term.
constexpr int LastPeriodOfTerm(TDeductionKind kind, TDeductionCase c, int first, int ownMonths = 0) {
    int months = DeductionTermMonths(kind, c);
    if (ownMonths > 0 && (months == 0 || ownMonths < months)) months = ownMonths;
    return months > 0 ? PeriodAfter(first, months - 1) : 0;
}

// The kind of a code of the special-deduction code dictionary; false for a
// code without a standard.
constexpr bool DeductionKindOfCode(std::string_view code, TDeductionKind& kind) {
    constexpr std::pair<std::string_view, TDeductionKind> kCodes[] = {
        {"0201", TDeductionKind::ChildEducation}, {"0202", TDeductionKind::ContinuingEducation},
        {"0204", TDeductionKind::HousingLoan},    {"0205", TDeductionKind::HousingRent},
        {"0206", TDeductionKind::ElderlySupport}, {"0207", TDeductionKind::InfantCare},
    };
    for (const auto& [c, k] : kCodes)
        if (c == code) {
            kind = k;
            return true;
        }
    return false;
}

// ---- restricted shares ----------------------------------------------------------

// A restricted share whose original value is not proved: 15 % of the
// transfer income stands for the original value and the reasonable fees
// together (Cai Shui [2009] No. 167, article 5).
inline constexpr int kRestrictedShareDeemedCostPercent = 15;

}  // namespace kv
