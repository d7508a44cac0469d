#include "f_OfficeSuite.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace kv {

std::string OfficeSuiteProgram() {
    const char* setting = std::getenv(kOfficeSuiteSetting);
    return setting && *setting ? setting : kDefaultOfficeSuite;
}

bool OfficeSuiteInstalled() {
    const std::string program = OfficeSuiteProgram();
    struct stat st {};
    return ::stat(program.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(program.c_str(), X_OK) == 0;
}

}  // namespace kv
