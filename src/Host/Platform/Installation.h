// The installation the host runs on: a folder with the host settings file
// Platform.ini, the secrets file Common/secrets.ini (owner-only, made with
// random values at first start and read once) and the sub-applications
// under AppModules/. The platform manager reports what it holds.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "HostApi.h"

namespace kvhost {

inline constexpr const char* kPlatformFile = "Platform.ini";
inline constexpr const char* kSecretsFile = "Common/secrets.ini";

// Makes folder the installation (its settings are read now); an empty text
// leaves the host without one.
KVHOST_API void SetInstallationFolder(const std::string& folder);
KVHOST_API std::string InstallationFolder();
// Lays out a demo installation in folder unless it holds one already: the
// folders, Platform.ini, the secrets file, the settings document of the
// withholding client from dataFolder, the modules folder to load, the
// database layer dbLibrary linked where the platform and the client look for
// it, and the sealed database configuration. False with the reason when the
// folder cannot be made one.
KVHOST_API bool CreateDemoInstallation(const std::string& folder, const std::string& dataFolder,
                                       const std::string& modulesFolder, const std::string& dbLibrary,
                                       std::string& error);
// The modules folder the installation names; empty when it names none.
KVHOST_API std::string InstallationModulesFolder();

// The repair of the current installation, which no client holds: every
// file of the data folder's data set that is missing or fails its seal
// written again (with the installation's keys), the database's
// configuration made again when it does not open, each named below the
// installation in restored. False with the reason when the installation's
// keys are gone while its database is there (new keys would open nothing
// of it) or a file cannot be written; what was restored before stays.
KVHOST_API bool RepairInstallation(const std::string& dataFolder, std::vector<std::string>& restored,
                                   std::string& error);
// The keys the installation's database opens with: the current one and
// the one before it (empty when there is none). False with the reason.
KVHOST_API bool InstallationDatabaseKeys(std::string& current, std::string& previous, std::string& error);
// The repair tool program in the client's folder of the current
// installation, as a link, unless one is there.
KVHOST_API void LinkRepairTool(const std::string& program);

// The code is one of the withholding client's sub-applications (its
// editions "M9", "57" and "03" share the client's folder).
KVHOST_API bool IsWithholdingClientApp(const std::string& code);

// The host process's start arguments as the common functions report them;
// without a call, those of the process.
KVHOST_API void SetStartArguments(const std::vector<std::string>& args);
KVHOST_API std::vector<std::string> StartArguments();

struct TAppEntry {
    std::string Code, Name, Path, UserDataPath, ProductCode, Version, FrameLowVersion;
    bool Enabled = false;
};

class TInstallation {
public:
    explicit TInstallation(std::string root);

    const std::string& Root() const { return root_; }  // with a trailing "/"
    std::string Value(const char* key) const;
    const std::vector<std::string>& InstalledApps() const { return installed_; }
    TAppEntry App(const std::string& code) const;
    // From the secrets file; made at the first request when it is missing.
    bool Secret(const std::string& name, std::string& value) const;

private:
    void LoadSecrets() const;

    std::string root_;
    std::vector<std::pair<std::string, std::string>> platform_;  // [Platform] keys
    std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> apps_;
    std::vector<std::string> installed_;
    mutable std::once_flag secretsOnce_;
    mutable std::vector<std::pair<std::string, std::string>> secrets_;
};

// nullptr while the host has no installation.
std::shared_ptr<const TInstallation> CurrentInstallation();

}  // namespace kvhost
