// A file name in the temporary folder that no other test process uses: the
// suite runs one process a case, and several checkouts may run at once.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

namespace kvtest {

inline std::string ScratchPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("kv-" + std::to_string(::getpid()) + "-" + name)).string();
}

}  // namespace kvtest
