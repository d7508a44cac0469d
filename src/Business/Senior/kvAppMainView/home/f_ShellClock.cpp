#include "f_ShellClock.h"

#include <mutex>

namespace kv::appmain {
namespace {

std::mutex g_mu;
std::function<TDateTime()> g_clock;

}  // namespace

TDateTime ShellNow() {
    std::function<TDateTime()> clock;
    {
        std::lock_guard<std::mutex> g(g_mu);
        clock = g_clock;
    }
    return clock ? clock() : Now();
}

int ShellYear() {
    int y = 0, m = 0, d = 0;
    DecodeDate(ShellNow(), y, m, d);
    return y;
}

bool SplitMonth(const std::string& month, int& year, int& monthOfYear) {
    if (month.size() != 6) return false;
    year = StrToIntDef(month.substr(0, 4), 0);
    monthOfYear = StrToIntDef(month.substr(4, 2), 0);
    return year > 0 && monthOfYear >= 1 && monthOfYear <= 12;
}

void SetShellClock(std::function<TDateTime()> clock) {
    std::lock_guard<std::mutex> g(g_mu);
    g_clock = std::move(clock);
}

}  // namespace kv::appmain
