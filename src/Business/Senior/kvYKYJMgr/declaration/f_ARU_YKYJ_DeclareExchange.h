// What the declaration manager's exchanges with the tax office share: the
// business type and name of the return, the operation log line; the days
// of a period and the reading of the answers come from the framework's
// declaration steps.
#pragma once

#include <string>

#include "f_ARU_DeclareInfoIntf.h"
#include "f_DeclareManagerBase.h"
#include "f_UIIntf.h"

namespace kv {

inline constexpr const char* kYKYJBusinessType = "A061005019";
inline constexpr const char* kYKYJReportName = "综合所得预扣预缴";

// "ID[..]税号[..]登记序号[..]所得月份[..]报表类别[..]：<what>。" of the record
// and the current agent.
std::string DeclareLogText(IARU_DeclareInfo* record, const char* what);

// Ends the progress view however the operation leaves.
struct TProgressEnd {
    IProgressView* View;
    ~TProgressEnd() { View->Finish(); }
};

}  // namespace kv
