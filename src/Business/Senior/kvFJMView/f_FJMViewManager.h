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
