// The date the business months and the dated settings go by. Tests that link
// the module's code set their own; the module itself uses the system clock.
#pragma once

#include "f_SysUtils.h"

namespace kv {

using TClockProc = TDateTime (*)();

TDateTime ModuleNow();
TDateTime ModuleToday();
// nullptr gives the system clock back.
void SetModuleClock(TClockProc clock);

}  // namespace kv
