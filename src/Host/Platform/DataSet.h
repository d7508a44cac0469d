// The installation's data set as the manifest of the data folder lists it
// ("manifest"): each file copied as it is kept (plain; built, made at build
// time into the build's data folder) or sealed for the installation
// (sealed, with its data-file key; textsealed, a sealed text under its
// sealed-text key), and whether a file the installation holds is still the
// one it was given.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kvhost {

class TInstallation;

struct TDataFile {
    std::string Kind;    // plain, built, sealed or textsealed
    std::string Source;  // below the data folder (built: the build's)
    std::string Target;  // below the installation

    // Written under a key of the installation (sealed and textsealed).
    bool Keyed() const { return Kind != "plain" && Kind != "built"; }
};

class TDataSet {
public:
    // Raises when the manifest is missing or holds a line it cannot read.
    TDataSet(const TInstallation& installation, std::filesystem::path dataFolder);

    const std::vector<TDataFile>& Files() const { return files_; }
    // Writes the file from its source, its folders made; raises.
    void Install(const TDataFile& file);
    // The file is there and, when sealed, opens under the installation's
    // key with every byte as sealed (plain and built files: there).
    bool Intact(const TDataFile& file) const;
    std::filesystem::path TargetOf(const TDataFile& file) const;

private:
    std::filesystem::path SourceOf(const TDataFile& file) const;
    // The installation's key of a sealed kind; raises when it has none.
    std::string KeyOf(const TDataFile& file) const;

    const TInstallation& installation_;
    std::filesystem::path dataFolder_;
    std::vector<TDataFile> files_;
};

// Where the files made at build time from the data folder are (templates).
std::filesystem::path BuiltDataFolder();

}  // namespace kvhost
