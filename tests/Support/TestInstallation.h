// A scratch installation for tests that run the modules as the host runs
// them: a demo installation in a temporary folder, the host pointed at it,
// the modules linked into the test started once, and the hub at hand.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "f_DBIntf.h"
#include "f_VarConstIntf.h"

namespace kv::test {

// Runs the registrations of the module code linked into the test binary,
// as the host's ServicesInit would; once per process.
void StartLinkedModules();

class TTestInstallation {
public:
    // Platform.ini values to set before anything reads them, e.g.
    // {"InstalledApps", "57"}.
    // folder: where the installation is (made, or taken as it stands); it
    // stays. Empty: a new temporary folder, removed with the installation.
    // Every installation of a test binary is a copy of one made once, with
    // its keys; Own makes one with keys of its own (a test of what differs
    // between two installations).
    enum class TKeys { Shared, Own };
    explicit TTestInstallation(std::initializer_list<std::pair<std::string, std::string>> platform = {},
                               std::string startParams = "STARTTYPE=1", std::filesystem::path folder = {},
                               TKeys keys = TKeys::Shared);
    ~TTestInstallation();
    TTestInstallation(const TTestInstallation&) = delete;
    TTestInstallation& operator=(const TTestInstallation&) = delete;

    // With a trailing "/".
    std::string Root() const { return root_.string() + "/"; }
    std::string AppFolder() const { return Root() + "AppModules/ARUKHD/"; }
    std::string File(const std::string& relative) const { return Root() + relative; }

    // The hub of this installation, made on first use; InitHub runs its
    // start-up with the start parameters and fails the test when it fails.
    IPtr<IGlobalVars> Hub();
    void InitHub();
    // Forgets every service and every key derived, as a restart of the
    // client would; the files stay.
    void Restart();
    // The stretching key derivations this process ran so far: the file
    // cipher's and the database layer's.
    static int KeyDerivations();
    // Forgets every service and moves the installation's folder.
    void MoveTo(const std::filesystem::path& folder);

    // Points the installation's servers at a loopback service on port: the
    // cloud and tax-risk communication files and the platform's acceptance
    // server; timeoutSeconds bounds each exchange.
    void UseLoopbackServices(int port, int timeoutSeconds = 5);
    // Changes a Platform.ini value of the running installation.
    void SetPlatformValue(const std::string& key, const std::string& value);
    // Writes a file below the installation (folders made as needed).
    void WriteFile(const std::string& relative, const std::string& text);

    IPtr<IDBMechanism> DB();
    void Exec(const std::string& sql);
    // The first column of the first row, empty when there is no row.
    std::string Value(const std::string& sql);
    int Count(const std::string& table, const std::string& where = {});
    // The table's rows where the condition holds as one text: the columns
    // named ("A,B"; every column when none) quoted, the rows in a fixed
    // order, so two states of a table compare as texts.
    std::string Dump(const std::string& table, const std::string& where = "1=1", const std::string& columns = {});

private:
    std::filesystem::path root_;
    bool ownsFolder_ = true;
    std::string startParams_;
};

// An installation started for a month's work (STARTTYPE=1, the month
// given), its hub up and the agent the current one.
std::unique_ptr<TTestInstallation> StartedForAgent(int32_t agent, const std::string& month = "202103");

}  // namespace kv::test
