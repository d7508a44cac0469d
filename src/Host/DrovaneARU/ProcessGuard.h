// What the host program sets once, first thing, for the whole process:
// whatever it makes is its user's only, and a crash writes no core file
// (the memory holds the database key, the tokens and the passwords).
#pragma once

#include <string>

namespace kvhost {

// The umask 077, the process not dumpable and its core size 0. False with
// the reason when the system refuses one of them.
bool GuardProcess(std::string& error);

}  // namespace kvhost
