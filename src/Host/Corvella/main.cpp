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

std::atomic<bool> g_stop{false};

void OnInterrupt(int) { g_stop = true; }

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
    struct sigaction sa {};
    sa.sa_handler = OnInterrupt;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    return corvella::Run(options, g_stop);
}
