// The module's view entry: ShowScjyPayTaxReceiptsView serves the host's
// codes from one table, code → view creator by trace name. A view unit
// makes itself known by registering its creator under its trace name from
// its own source; a code whose creator is not registered, or a code
// outside the table, answers -1.
#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "f_ViewMessages.h"

namespace kv {

// Makes the view; may raise.
using TScjyViewCreator = std::function<QWidget*()>;
// Registers (or with an empty creator removes) the creator of a trace name
// ("ShowSKJN"); the creator registered before.
TScjyViewCreator RegisterScjyViewCreator(const std::string& trace, TScjyViewCreator creator);

// The host's window the module's dialogs belong to (nil until the host
// gave one).
QWidget* ScjyModuleAppWindow();

}  // namespace kv

extern "C" __attribute__((visibility("default"))) kv::TWindowHandle ShowScjyPayTaxReceiptsView(
    QWidget* parent, const char* code, const char* params);
