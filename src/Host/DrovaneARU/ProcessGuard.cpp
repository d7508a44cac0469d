#include "ProcessGuard.h"

#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace kvhost {

bool GuardProcess(std::string& error) {
    // Set here only: a umask changed and restored around a write would
    // change it for every other thread's files meanwhile.
    ::umask(077);
    const rlimit noCore{0, 0};
    if (::setrlimit(RLIMIT_CORE, &noCore) != 0) {
        error = std::string("无法关闭核心转储：") + std::strerror(errno);
        return false;
    }
    // Also keeps other processes of the user from reading its memory.
    if (::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) != 0) {
        error = std::string("无法禁止进程转储：") + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace kvhost
