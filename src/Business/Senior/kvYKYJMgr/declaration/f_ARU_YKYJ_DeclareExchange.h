// What the declaration side's units share: the business type and name of
// the return, and the end of a progress view; the exchanges with the tax
// office are the framework's declaration operations.
#pragma once

#include <string>

#include "f_ARU_DeclareInfoIntf.h"
#include "f_DeclareManagerBase.h"
#include "f_UIIntf.h"

namespace kv {

inline constexpr const char* kYKYJBusinessType = "A061005019";
inline constexpr const char* kYKYJReportName = "综合所得预扣预缴";

// Ends the progress view however the operation leaves.
struct TProgressEnd {
    IProgressView* View;
    ~TProgressEnd() { View->Finish(); }
};

}  // namespace kv
