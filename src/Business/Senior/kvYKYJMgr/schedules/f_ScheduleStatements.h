// The statements of a schedule's save, row after row: each format is
// prepared once on the main connection and bound for every row, and a
// failure is reported as TScheduleSQL::Run reports it (code 1 with the
// message, the statement with its values and the reason in the log).
#pragma once

#include <string>
#include <string_view>

#include "f_ARU_YKYJ_TaxCalcEnv.h"
#include "f_ScheduleSQL.h"

namespace kv {

class TScheduleStatements {
public:
    TScheduleStatements(IErrorInfo& error, const char* cls) : FLog{error, cls} {}

    // fmt must be a literal: its statement is kept by the literal's address.
    bool Run(std::string_view fmt, TVarRecs args, const char* method, const char* message) {
        std::string sql, reason;
        if (FSQL.Execute(fmt, args, sql, reason)) return true;
        FLog.Error.SetError(1, message);
        LogError(FLog.Bracketed(method) + message + sql + " " + reason);
        return false;
    }

private:
    TScheduleSQL FLog;
    TPreparedSQL FSQL;
};

}  // namespace kv
