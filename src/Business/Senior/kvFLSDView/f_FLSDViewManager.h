// The module's view entry: InternalViewCenter serves the host's codes of
// the classified-income return from one table, code → routine. A view unit
// registers its routine from its own source; a code whose routine is not
// registered, or that the table does not hold, answers -1.
#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "f_CallerWindow.h"
#include "f_ViewEntryTable.h"
#include "f_ViewMessages.h"

namespace kv {

// The host's codes the entry serves, in the order they are compared, each
// with the trace name of its routine.
inline constexpr TViewEntryCode kFLSDViewCodes[] = {
    {"05-01-00-00", "ShowFLSDMgr"},
    {"05-02-01-00", "ShowLGHList"},
    {"05-02-02-00", "ShowCCZLList"},
    {"05-02-03-00", "ShowCCZRSDList"},
    {"05-02-06-00", "ShowORSDList"},
    {"05-03-01-00", "ShowJMXXList"},
    {"05-03-02-00", "ShowGQZRFB"},
    {"05-03-03-00", "ShowJZQKList"},
    {"05-03-04-00", "ShowGQZRFBEditor"},
};

// The view of a host code: the window that opened it (Handle of the
// parameters, nil when missing, no number or closed) and the parameters;
// the view's handle or -1.
using TFLSDEntryRoutine = TViewEntryRoutine;
// Registers (or with an empty routine removes) the routine of a trace name
// of the entry table ("ShowFLSDMgr"); the routine registered before.
TFLSDEntryRoutine RegisterFLSDEntryRoutine(const std::string& name, TFLSDEntryRoutine routine);
// The codes of the entry table, in the order they are compared.
std::vector<std::string> FLSDEntryCodes();

}  // namespace kv

extern "C" __attribute__((visibility("default"))) kv::TWindowHandle InternalViewCenter(QWidget* parent,
                                                                                     const char* code,
                                                                                     const char* params);
