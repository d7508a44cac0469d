// The local number of a YHBA filing (WYSBH): the kind's leading code, the
// agent's code, the time as "YYYYMMDDHHNNSSZZZ", the filing type and a
// tail, joined by "_". Saves delete by WYSBH, so no two numbers of one
// process share a time: a number asked within the same millisecond as the
// last one takes the next millisecond.
#pragma once

#include <climits>
#include <cstdint>
#include <mutex>
#include <string>

#include "f_SysUtils.h"

namespace kv {

// Hands out 17-digit time stamps, each later than the one before.
class TYHBAStamps {
public:
    std::string Next(TDateTime now);

private:
    std::mutex FGuard;
    int64_t FLast = INT64_MIN;  // milliseconds since 1899-12-30
};

// The stamps of every filing number of the process.
TYHBAStamps& YHBAStamps();

std::string MakeYHBAWYSBH(const std::string& code, const std::string& agentCode, int32_t sblx,
                          const std::string& tail = "01", TDateTime now = Now(),
                          TYHBAStamps& stamps = YHBAStamps());

}  // namespace kv
