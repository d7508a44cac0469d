// What the repair tool does to an installation no client holds: the
// shipped files that are missing or fail their seal written again from the
// build's data, the database checked and never changed, the temporary
// folders emptied. Each step says what it did through say.
#pragma once

#include <functional>
#include <string>

namespace kvfix {

struct TRepairOutcome {
    bool FilesRestored = true;   // every file that needed it was written
    bool DatabaseIntact = true;  // whole, or not made yet
};

// The current installation (the host's), repaired from dataFolder.
TRepairOutcome RepairCurrentInstallation(const std::string& dataFolder, const std::function<void(const std::string&)>& say);

}  // namespace kvfix
