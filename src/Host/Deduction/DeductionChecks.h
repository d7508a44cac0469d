// The checks of the deduction rows, a table per kind: required properties
// with the captions the editors show, the resident ID numbers by the host's
// check, nationality against ID type, shares, and the validity inside the
// deduction year; and the validity the children's kinds work out.
#pragma once

#include <string>
#include <vector>

#include "DeductionRecords.h"
#include "f_DeductionStandards.h"

namespace kvhost::deduction {

enum class TCheck {
    Required,          // not empty (a date: not the empty date)
    RequiredUnlessPreschool,
    ResidentId,        // a "201" number of the row's Other ID type passes the host's check
    NationalityFits,   // IsGJDQAllowed(Other, value)
    Share,             // 50 or 100
    ValidFrom2019,     // inside the deduction year, not before 2019-01
    ValidFrom2022,     // inside the deduction year, not before 2022-01
    DegreeTerm,        // a degree's months from admission left some in the deduction year
    QualificationYear, // a qualification's certificate obtained in the deduction year
    LoanTerm,          // a loan's months from the first repayment left some in the deduction year
};

struct TRowRule {
    const char* Prop;
    const char* Caption;
    TCheck Check;
    const char* Other = "";
};

// The rules of each section of rows.
extern const std::vector<TRowRule> kZNJYRules, kYYZHRules, kXLJYRules, kFXLJYRules, kZFZJRules, kZFDKRules,
    kSYLRRules, kGTSYRRules, kDBYLRules;

// "" when the row passes the rules of prop (all of them when prop is
// empty), else the first failure's text.
std::string CheckRow(IBusinessObject& row, const std::vector<TRowRule>& rules, const std::string& prop,
                     const std::string& year);

// The month validity of a child's row inside the year; false when the
// year leaves none.
bool ChildrenEducationValidity(IARU_ZXFJKC_ZNJYMXB& row, int year, TDate& from, TDate& to);
bool InfantCareValidity(IARU_ZXFJKC_YYZHMXB& row, int year, TDate& from, TDate& to);
// The months a row of a kind's section has in year by its own dates (the
// education, the birthdays, the study, the certificate, the lease, the
// loans); false when the year leaves none. A row of last year keeps these
// when it is moved into the next.
bool ValidityInYear(TKind kind, size_t section, TRow& row, int year, TDate& from, TDate& to);

// The last day of the time limit of kind from the month of start, a loan's
// own term (months, 0 when not known) ending it earlier; the empty date
// without start or a limit.
TDate TermEnd(TDeductionKind kind, TDate start, int ownMonths = 0);

// The head fields of a main record and its row count; "" when valid.
std::string CheckHead(TMainRecord& record);

// The family record: at most one spouse, each member checked.
std::string CheckMember(IARU_ZXFJKC_JTCYItem& member, const std::string& prop);

}  // namespace kvhost::deduction
