// The persons' special-deduction cases that the wage rows' limits depend
// on, read from the deduction records of a year (the tables the host's
// deduction services keep): one person's at a time, or every person's of
// the year at once for a run that checks many rows.
#pragma once

#include <string>
#include <unordered_map>

#include "f_ARU_YKYJ_TaxItemEnv.h"

namespace kv {

// One person's case; a failed read is logged and leaves the case of a
// person without records.
TPersonDeductionCase ReadPersonDeductionCase(int agent, const std::string& nsrid, int year);

// Every person's case of an agent's year, read at the first question in
// four statements. While one lives, the client's environment answers the
// questions of its agent and year from it, so a run that checks many rows
// (an import, an error export) asks no statement per row.
class TDeductionCasesOfYear {
public:
    TDeductionCasesOfYear(int agent, int year);
    ~TDeductionCasesOfYear();
    TDeductionCasesOfYear(const TDeductionCasesOfYear&) = delete;
    TDeductionCasesOfYear& operator=(const TDeductionCasesOfYear&) = delete;

    // The innermost living one of agent and year, nullptr when none.
    static TDeductionCasesOfYear* Active(int agent, int year);
    TPersonDeductionCase Of(const std::string& nsrid);

private:
    int FAgent, FYear;
    bool FLoaded = false;
    std::unordered_map<std::string, TPersonDeductionCase> FCases;
    TDeductionCasesOfYear* FOuter;
};

}  // namespace kv
