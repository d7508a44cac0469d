// What the tax office may hold of a request whose answer the client gave
// up waiting for (answered past the time-out, lost on the way, heard twice,
// or a run killed after sending). Within the office's working time an
// answer that it holds nothing of the request, or that nothing was paid,
// says nothing yet; only the office's own outcome or the end of its working
// time do. A refusal of a serial number the office already has means it
// holds that very request. The working time is the system setting
// [SysConfig] OfficeWorkSeconds, default 600.
#pragma once

#include <string>

#include "f_SysUtils.h"

namespace kv {

int OfficeWorkingSeconds();

// The time of a request as it is stored with what it sent,
// "yyyy-mm-dd hh:nn:ss" now.
std::string RequestSentNow();

// The office may still be working on a request stored as sent at that
// time; an empty or unreadable time was sent long ago.
bool OfficeMayStillBeWorking(const std::string& sent);
// The same of a request sent at that time (0, never set: long ago).
bool OfficeMayStillBeWorking(TDateTime sent);

// The office's answer refuses a request for its serial number, which it
// already holds: "流水号重复" naming that serial.
bool RefusedAsHeldSerial(const std::string& answer, const std::string& serial);

// The office's words that it holds nothing of the serial asked about.
bool SaysHoldsNone(const std::string& message);

}  // namespace kv
