// The engine's plan of a statement, for the statements that read a large
// month: a page may search along an index, never sort the rows into a
// temporary tree nor scan a whole table or index, which every page would
// pay again; a statement read once finds its rows along an index.
#pragma once

#include <string>
#include <vector>

#include "f_DBIntf.h"

namespace kv::test {

// The steps of the plan, one detail text each; one text naming the error
// when the statement cannot be planned.
inline std::vector<std::string> QueryPlan(IDBMechanism& db, const std::string& sql) {
    IPtr<IDBQuery> q = db.NewQuery();
    if (!q->OpenSQL("EXPLAIN QUERY PLAN " + sql)) return {"cannot plan: " + q->GetLastError()};
    std::vector<std::string> steps;
    for (IPtr<IDBFields> f = q->GetFields(); !q->Eof(); q->Next()) steps.push_back(f->FieldByName("detail")->GetAsString());
    q->Close();
    return steps;
}

namespace detail {
inline std::vector<std::string> StepsWith(IDBMechanism& db, const std::string& sql, bool sorts) {
    std::vector<std::string> found;
    const std::vector<std::string> steps = QueryPlan(db, sql);
    if (steps.empty()) found.push_back("no plan");
    for (const std::string& step : steps)
        if ((sorts && step.find("USE TEMP B-TREE") != std::string::npos) || step.rfind("SCAN ", 0) == 0 ||
            step.rfind("cannot plan", 0) == 0)
            found.push_back(step);
    return found;
}
}  // namespace detail

// The steps that a page would pay for the whole month: empty when each page
// reads only its own rows along an index.
inline std::vector<std::string> CostlyPlanSteps(IDBMechanism& db, const std::string& sql) {
    return detail::StepsWith(db, sql, true);
}

// The scans of a whole table or index, for a statement read once: empty
// when it finds its rows along an index.
inline std::vector<std::string> TableScans(IDBMechanism& db, const std::string& sql) {
    return detail::StepsWith(db, sql, false);
}

}  // namespace kv::test
