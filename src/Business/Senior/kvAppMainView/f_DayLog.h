// The shell's day log: one file a month under the installation,
// "AppModules/ARUKHD/Logs/日志_<yyyy-MM>.LOG", in the 8-bit code page, a line
// "[yyyy-MM-dd hh:nn:ss][信息]  <text>" with CR LF per call.
#pragma once

#include <string>

#include "f_SysUtils.h"

namespace kv::appmain {

// The file of the month of at, under root (with a trailing "/").
std::string DayLogFile(const std::string& root, TDateTime at);
// Nothing for an empty text or a file that cannot be written.
void WriteDayLog(const std::string& text);

}  // namespace kv::appmain
