// Starting the outside programs of the shell (the service centre, the hall
// tool): by path and argument list, never through a shell, without waiting.
// Tests replace the starter to see what would start.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kv::appmain {

using TProgramStarter =
    std::function<bool(const std::string& program, const std::vector<std::string>& args, const std::string& folder)>;

// The program runs with folder (empty: the caller's) as its working folder;
// false when it cannot be started.
bool StartProgram(const std::string& program, const std::vector<std::string>& args, const std::string& folder);
// nullptr puts the real starter back.
void SetProgramStarter(TProgramStarter starter);
// The process of the last real start (0 none), for those who wait for it.
int LastStartedProcess();

}  // namespace kv::appmain
