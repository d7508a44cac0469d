// The module's view entry: InternalViewCenter serves the host's codes from
// one table, code → notice first, view creator by trace name. A view unit
// makes itself known by registering its creator under its trace name from
// its own source; a code of the table whose creator is not registered
// answers -1, a code outside the table 0.
#pragma once

#include "f_ViewCreators.h"

namespace kv {

// The host's codes the entry serves, in the order they are compared; a code
// without a view gives the notice that the function moved.
inline constexpr TViewEntry kPayTaxViewCodes[] = {
    {"07-01-00-00", "PayTaxG3SKJN", true},
    {"07-02-00-00", nullptr},
    {"07-03-00-00", "PayTaxYHDJKPZ", true},
    {"07-04-00-00", "ShowHdTfSxf"},
    {"07-05-00-00", "ShowYLJKView", true},
    {"20-00-00-00", "ShowPayTaxThirdMainView"},
};

// The module's views by trace name ("PayTaxG3SKJN") and the host's window
// its dialogs belong to.
TViewCreators& PayTaxViews();

// Tells the user that a change of the payment mode less than half an hour
// ago may hide arrears for a while.
void CheckPayTaxModeChangeTime();

}  // namespace kv

extern "C" __attribute__((visibility("default"))) kv::TWindowHandle InternalViewCenter(QWidget* parent,
                                                                                     const char* code,
                                                                                     const char* params);
