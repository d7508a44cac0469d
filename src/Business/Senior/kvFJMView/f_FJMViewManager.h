// The module's view entry: InternalViewCenter serves the host's codes of
// the non-residents' return from one table, code → routine. A view unit
// registers its routine from its own source; a code whose routine is not
// registered, or that the table does not hold, answers -1.
#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "f_CallerWindow.h"
#include "f_ViewEntryTable.h"
#include "f_ViewMessages.h"

namespace kv {

// The host's codes the entry serves, in the order they are compared, each
// with the trace name of its routine.
inline constexpr TViewEntryCode kFJMViewCodes[] = {
    {"09-01-00-00", "ShowFJMMgr"},
    {"09-02-01-00", "ShowWJRZCGZXJList"},
    {"09-02-02-00", "ShowWJRYSYJJList"},
    {"09-02-03-00", "ShowJCLDHTYCXBCList"},
    {"09-02-04-00", "ShowGPQQXQSRList"},
    {"09-02-05-00", "ShowLWBCList"},
    {"09-02-06-00", "ShowGCSDList"},
    {"09-02-07-00", "ShowTXQSYFSDList"},
    {"09-02-08-00", "ShowLGHList"},
    {"09-02-09-00", "ShowQTCCZLList"},
    {"09-02-10-00", "ShowCCZRSDList"},
    {"09-02-13-00", "ShowORSDList"},
    {"09-02-14-00", "ShowFJMJMXXList"},
    {"09-02-15-00", "ShowGQZRFB"},
    {"09-02-16-00", "ShowGQZRFBEditor"},
    {"09-02-17-00", "ShowQNJList"},
    {"09-02-18-00", "ShowSSDYXSYYLJList"},
};

// The view of a host code: the window that opened it (Handle of the
// parameters, nil when missing, no number or closed) and the parameters;
// the view's handle or -1.
using TFJMEntryRoutine = TViewEntryRoutine;
// Registers (or with an empty routine removes) the routine of a trace name
// of the entry table ("ShowFJMMgr"); the routine registered before.
TFJMEntryRoutine RegisterFJMEntryRoutine(const std::string& name, TFJMEntryRoutine routine);

}  // namespace kv

extern "C" __attribute__((visibility("default"))) kv::TWindowHandle InternalViewCenter(QWidget* parent,
                                                                                     const char* code,
                                                                                     const char* params);
