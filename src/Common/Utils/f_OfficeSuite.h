// The office suite that saves again, headless, the workbooks the deduction
// import's reader could not read (LibreOffice's soffice). It is optional:
// without it the import says so instead of offering the repair. The
// environment variable KV_CORVELLA_OFFICE names another program; the
// client and its reader, which inherits the client's environment, ask the
// same way.
#pragma once

#include <string>

namespace kv {

inline constexpr const char* kOfficeSuiteSetting = "KV_CORVELLA_OFFICE";
inline constexpr const char* kDefaultOfficeSuite = "/usr/bin/soffice";

// The setting's program, else the default.
std::string OfficeSuiteProgram();
// True when that program is a file this user may run.
bool OfficeSuiteInstalled();

}  // namespace kv
