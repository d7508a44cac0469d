// What the declaration manager's exchanges with the tax office share: the
// business type and name of the return, the days of its period, the
// operation log line, and reading the answers.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>

#include "f_ARU_DeclareInfoIntf.h"
#include "f_UIIntf.h"

namespace kv {

inline constexpr const char* kYKYJBusinessType = "A061005019";
inline constexpr const char* kYKYJReportName = "综合所得预扣预缴";

struct TMonthDays {
    std::string First, Last;  // yyyy-mm-dd
};
TMonthDays MonthDays(const std::string& sdyf);

// "ID[..]税号[..]登记序号[..]所得月份[..]报表类别[..]：<what>。" of the record
// and the current agent.
std::string DeclareLogText(IARU_DeclareInfo* record, const char* what);

// Ends the progress view however the operation leaves.
struct TProgressEnd {
    IProgressView* View;
    ~TProgressEnd() { View->Finish(); }
};

// 0 to n - 1, for the small random steps of the progress bars.
int RandomBelow(int n);

// A member of an answer as text: a string as it is, another value as JSON,
// empty when absent or null.
std::string AnswerText(const nlohmann::json& object, const char* key);
// The answer's data object; an empty object when it has none.
const nlohmann::json& AnswerData(const nlohmann::json& answer);

}  // namespace kv
