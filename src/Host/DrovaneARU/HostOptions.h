// The host program's command line: what each option means, the usage
// text, and the exit codes of a run.
#pragma once

#include <string>
#include <vector>

namespace kvhost {

struct THostOptions {
    std::string Modules;
    std::string Params = "STARTTYPE=1";
    std::string Logs;
    std::string Install;
    std::string TaxSim;
    std::string UI = "headless";  // or "window"
    std::string Screenshots;      // folder of the pictures
    std::string Walk;             // folder of the walk's pictures
    std::string WalkDriver;       // the library of the walk's steps
    bool Help = false;
    bool Verbose = false;  // how the client started, besides the result
};

// The exit codes: the job done, the job failed (the reason on the error
// output), the command line not understood (with the usage text).
inline constexpr int kExitDone = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

// The arguments after the program's name. False with the reason when an
// option is unknown, lacks its value or has one it cannot take.
bool ParseHostOptions(const std::vector<std::string>& args, THostOptions& options, std::string& error);

std::string HostUsage(const std::string& program);

// An installation folder whose absolute path the client can carry: its
// path goes into UTF-8 texts (status files, requests, logs), so bytes that
// are not UTF-8 are refused before anything is made or filed. False with
// the reason, the path shown with such bytes as \xHH.
bool CheckInstallationPath(const std::string& folder, std::string& error);

}  // namespace kvhost
