#include "FixLog.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "f_BusinessIntf.h"

namespace kvfix {
namespace {

std::string Now(const char* format) {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    ::localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, format, &local);
    return text;
}

int Millis() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return int(std::chrono::duration_cast<std::chrono::milliseconds>(now).count() % 1000);
}

}  // namespace

std::string TFixLog::File() const { return root_ + "AppModules/ARUKHD/Logs/FixTool_" + Now("%Y-%m-%d") + ".log"; }

void TFixLog::Line(const std::string& text) const {
    char millis[8];
    std::snprintf(millis, sizeof millis, ".%03d", Millis());
    const std::string line =
        Now("%H:%M:%S") + millis + ": [Trd:" + std::to_string(long(::syscall(SYS_gettid))) + "]" + text;
    std::printf("%s\n", text.c_str());
    std::fflush(stdout);
    try {
        kv::ForceOwnerOnlyFolders(std::filesystem::path(File()).parent_path().string());
        kv::AppendStringToFile(line + "\n", File());
    } catch (const std::exception&) {
        // A line the log cannot take is still on the output.
    }
}

}  // namespace kvfix
