// Corvella: the deduction import's workbook reader (CorvellaRun.h).
#include <dlfcn.h>
#include <signal.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "CorvellaRun.h"
#include "f_OfficeSuite.h"

namespace {

// The signal that stops the run: an interrupt (the clerk's stop, which
// leaves the stop marker) or an end (the client ending its reader).
std::atomic<int> g_stop{0};

// The first one holds: an end after the clerk's stop still leaves the marker.
void OnStop(int signal) {
    int none = 0;
    g_stop.compare_exchange_strong(none, signal);
}

// Beside this program, where the build and an installation put it.
std::string Beside(const char* name) {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : (self.parent_path() / name).string();
}

}  // namespace

int main(int argc, char** argv) {
    corvella::TRunOptions options;
    std::string error;
    if (!corvella::ParseArguments(std::vector<std::string>(argv, argv + argc), options, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    options.Office = kv::OfficeSuiteProgram();
    options.XlsChild = Beside("XlsCells");
    // Caught, so that the office suite of a repair and its folder go first.
    struct sigaction sa {};
    sa.sa_handler = OnStop;
    sigemptyset(&sa.sa_mask);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &sa, nullptr);
    return corvella::Run(options, g_stop);
}
