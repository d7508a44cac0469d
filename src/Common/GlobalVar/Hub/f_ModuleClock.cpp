#include "f_ModuleClock.h"

#include <cmath>

namespace kv {
namespace {
TClockProc g_clock = nullptr;
}

TDateTime ModuleNow() { return g_clock ? g_clock() : Now(); }
TDateTime ModuleToday() { return TDateTime(std::floor(ModuleNow().Value)); }
void SetModuleClock(TClockProc clock) { g_clock = clock; }

}  // namespace kv
