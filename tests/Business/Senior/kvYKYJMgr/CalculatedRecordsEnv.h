// Calculated records of the YKYJ kinds written by SQL for the tests of the
// return's workbooks: a calculation row (table A) beside its income row
// (table B) of one person, item and month of agent 7.
#pragma once

#include <string>
#include <utility>

#include "TestInstallation.h"
#include "f_BusinessIntf.h"
#include "f_SysUtils.h"

namespace kv::test {

// The tables of an income kind and its item code.
struct TKind {
    const char* Calc;
    const char* Income;
    const char* SDXM;
};

// "COL=value, COL=value" as the column list and the value list of an INSERT,
// each beginning with a comma.
inline std::pair<std::string, std::string> Assignments(const std::string& text) {
    std::string cols, values;
    for (const std::string& part : SplitString(text, ',')) {
        const size_t eq = part.find('=');
        if (eq == std::string::npos) continue;
        cols += ", " + Trim(part.substr(0, eq));
        values += ", " + Trim(part.substr(eq + 1));
    }
    return {cols, values};
}

// A calculated record of the kind with its income row over the month
// "yyyymm"; the rate 3 unless the calculation's columns say otherwise. The
// labour rows are matched by their row id.
inline void InsertCalculatedRecord(TTestInstallation& install, const TKind& kind, const std::string& month,
                                   const std::string& nsrid, const std::string& calc, const std::string& income) {
    const auto [calcCols, calcValues] = Assignments(calc.find("SL=") == std::string::npos ? "SL=3," + calc : calc);
    const auto [incomeCols, incomeValues] = Assignments(income);
    const std::string wyid = QuotedSQL(nsrid + kind.SDXM);
    const bool fee = std::string(kind.Calc) == "ARU_YKYJ_FGZXJJSB";
    const bool rowId =
        fee || std::string(kind.Income) == "ARU_YKYJ_GZXJB" || std::string(kind.Income) == "ARU_YKYJ_FGZXJB";
    const int year = std::stoi(month.substr(0, 4)), m = std::stoi(month.substr(4, 2));
    const std::string first = Format("%04d-%02d-01", {year, m}),
                      last = Format("%04d-%02d-%02d", {year, m, DaysInMonth(year, m)});
    install.Exec(Format("INSERT INTO %s (KJYWRID, SDYF, NSRID, SDXM%s%s) VALUES (7, '%s', '%s', '%s'%s%s)",
                        {kind.Calc, std::string(fee ? ", WYID" : ""), calcCols, month, nsrid, kind.SDXM,
                         fee ? ", " + wyid : std::string(), calcValues}));
    install.Exec(Format("INSERT INTO %s (KJYWRID, NSRID, SDYF, SDXM, QSRQ, ZZRQ%s%s) VALUES (7, '%s', '%s', '%s', "
                        "'%s', '%s'%s%s)",
                        {kind.Income, std::string(rowId ? ", WYID" : ""), incomeCols, nsrid, month, kind.SDXM, first,
                         last, rowId ? ", " + wyid : std::string(), incomeValues}));
}

}  // namespace kv::test
