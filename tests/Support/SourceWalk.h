// The project's own sources as a test reads them (the test's target defines
// KV_SOURCE_ROOT, the source folder): the lines under src/ that hold a text,
// for the rules a reviewer would otherwise check by hand.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace kvtest {

struct TSourceLine {
    std::string File;  // the file's name, without its folder
    std::string Path;  // under the source folder
    int Line = 0;
    std::string Text;
};

inline std::vector<TSourceLine> SourceLinesWith(const std::vector<std::string>& needles) {
    std::vector<TSourceLine> found;
    const std::string root = KV_SOURCE_ROOT;
    namespace fs = std::filesystem;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(root) / "src")) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        std::ifstream in(entry.path());
        std::string text;
        for (int n = 1; std::getline(in, text); ++n)
            for (const std::string& needle : needles)
                if (text.find(needle) != std::string::npos) {
                    found.push_back({entry.path().filename().string(),
                                     fs::relative(entry.path(), root).string(), n, text});
                    break;
                }
    }
    return found;
}

}  // namespace kvtest
