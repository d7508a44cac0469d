// The donation schedule module's view entry: InternalViewCenter serves
// "19-01-00-00" (the routine its view registers); any other code is -1.
#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "f_ViewMessages.h"

namespace kv {

// The one code the entry serves.
inline constexpr const char* kJZKCViewCode = "19-01-00-00";

// The caller is the live window of Handle, nil when there is none.
using TJZKCEntryRoutine = std::function<TWindowHandle(QWidget* caller, const std::string& params)>;
TJZKCEntryRoutine RegisterJZKCEntryRoutine(const std::string& name, TJZKCEntryRoutine routine);

}  // namespace kv

extern "C" __attribute__((visibility("default"))) kv::TWindowHandle InternalViewCenter(QWidget* parent,
                                                                                     const char* code,
                                                                                     const char* params);
