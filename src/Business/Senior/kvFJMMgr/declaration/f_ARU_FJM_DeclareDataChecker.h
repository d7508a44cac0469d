// The check before the FJM month is filed: every person of the month's
// income rows was once submitted to the tax office with success (has a
// natural-person archive number).
#pragma once

#include <string>

#include "f_CommonIntf.h"

namespace kv {

class TFJMDeclareDataChecker {
public:
    TFJMDeclareDataChecker();
    // True when no person of the agent's month lacks the archive number;
    // false with the reason.
    bool DOcheckNSRDjxh(const std::string& sdyf);
    IPtr<IErrorInfo> GetLastError() const { return FError; }

private:
    IPtr<IErrorInfo> FError;
};

}  // namespace kv
