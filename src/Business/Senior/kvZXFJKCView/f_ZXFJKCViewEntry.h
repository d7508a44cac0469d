// The module's view entry: the host's code "08-00-00-00" opens the
// deduction list, one live list at a time; every other code answers -1.
#pragma once

#include "f_ViewMessages.h"

namespace kv {

inline constexpr const char* kZXFJKCViewCode = "08-00-00-00";

// The list made for the host (the previous one closed); -1 on failure.
TWindowHandle ShowZXFJKCMgrView();

}  // namespace kv

extern "C" __attribute__((visibility("default"))) kv::TWindowHandle InternalViewCenter(QWidget* parent,
                                                                                     const char* code,
                                                                                     const char* params);
