// The reader program copied into a test's own installation, beside its
// modules as an installation keeps it.
#pragma once

#include <filesystem>
#include <string>

namespace kv::test {

inline std::string OwnReaderFolder(const std::string& installationRoot) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(installationRoot) / "modules";
    fs::create_directories(folder);
    for (const char* name : {"Corvella", "XlsCells"}) {
        const fs::path built = fs::path(KV_CORVELLA_DIR) / name;
        if (fs::exists(built)) fs::copy_file(built, folder / name, fs::copy_options::overwrite_existing);
    }
    return folder.string();
}

}  // namespace kv::test
