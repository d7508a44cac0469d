// The one clock of the home page: today and the time of day, so that the
// once-a-day and twelfth-of-the-month rules can be tested.
#pragma once

#include <functional>
#include <string>

#include "f_SysUtils.h"

namespace kv::appmain {

TDateTime ShellNow();
int ShellYear();
// The year and month of a "yyyyMM" text; false when it is none.
bool SplitMonth(const std::string& month, int& year, int& monthOfYear);
// Nil puts the system clock back.
void SetShellClock(std::function<TDateTime()> clock);

}  // namespace kv::appmain
