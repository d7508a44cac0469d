// The module's view entry: ShowScjyPayTaxReceiptsView serves the host's
// codes from one table, code → view creator by trace name. A view unit
// makes itself known by registering its creator under its trace name from
// its own source; a code whose creator is not registered, or a code
// outside the table, answers -1.
#pragma once

#include "f_ViewCreators.h"

namespace kv {

// The module's views by trace name ("ShowSKJN") and the host's window its
// dialogs belong to.
TViewCreators& ScjyPayViews();

}  // namespace kv

extern "C" __attribute__((visibility("default"))) kv::TWindowHandle ShowScjyPayTaxReceiptsView(
    QWidget* parent, const char* code, const char* params);
