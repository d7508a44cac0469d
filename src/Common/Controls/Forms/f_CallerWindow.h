// The window a view was opened by, as its parameters name it (Handle,
// PreHandle): a decimal widget handle taken only while a live window of
// the process has it, so a stale or made-up number reaches nothing.
#pragma once

#include <string>

class QWidget;

namespace kv {

// nil for a missing, non-numeric, 0, -1 or closed one.
QWidget* CallerWindowOf(const std::string& params, const char* key);

}  // namespace kv
